/*
 * Reads and writes enrolments, their cash-book postings and their lockers through server
 * procedures. add, edit, remove, refund and cancelRefund each open a TransactionGuard, work from
 * the enrolment as read back by its key, and call commit only as their last step. Postings are
 * keyed by the lesson ID and come in two parts, fee and refund, which removePosting deletes
 * separately. The fee and refund posting texts are built from the member's name and telephone
 * taken from the stored row, not from the caller's values.
 */
#include "EnrolmentStore.h"

#include "CentreCodes.h"
#include "Database.h"
#include "DbError.h"
#include "FirebirdErrors.h"
#include "RowId.h"

namespace {
// Refund dates are kept as text in this form; dateFromText trims the text first, and text in any
// other form parses to an invalid QDate.
const QString kFormat = QStringLiteral("yyyy-MM-dd");

// An invalid date, such as the missing end of a lifetime enrolment, is sent as a typed null date,
// so the procedure receives NULL rather than an invalid value.
QVariant dateOrNull(const QDate &date)
{
    return date.isValid() ? QVariant(date) : QVariant(QMetaType(QMetaType::QDate));
}

// Reads only the first row. Keys are trimmed so padded values compare equal, and centerId comes
// from the IS_ACTIVE field. OUT_PRICE and OUT_KIND stay QVariants so a not-refunded enrolment
// keeps its nulls.
Enrolment fromRow(const Dataset &row)
{
    const auto v = [&](const char *field) { return row.value(0, QString::fromLatin1(field)); };
    Enrolment e;
    e.id = v("ID_OUT").toString().trimmed();
    e.regDate = v("REG_DATE").toDate();
    e.memberUid = v("MEMBER_UID").toString().trimmed();
    e.startDate = v("START_DATE").toDate();
    e.endDate = v("END_DATE").toDate();
    e.lecMonth = v("LEC_MONTH").toInt();
    e.lecCode = v("LEC_CODE").toString();
    e.isDone = v("IS_DONE").toInt();
    e.mKind = v("M_KIND").toInt();
    e.lockerNo = v("LOCKER_NO").toString();
    e.newOrRenew = v("NEW_OR_RENEW").toInt();
    e.lecDesc = v("LEC_DESC").toString();
    e.lecPrice = v("LEC_PRICE").toDouble();
    e.payKind = v("PAY_KIND").toInt();
    e.cname = v("CNAME").toString();
    e.ctel = v("CTEL").toString();
    e.outDate = v("OUT_DATE").toString();
    e.outPrice = v("OUT_PRICE");
    e.outKind = v("OUT_KIND");
    e.outReason = v("OUT_REASON").toString();
    e.usedCnt = v("USED_CNT").toInt(); // null counts as 0
    e.centerId = v("IS_ACTIVE").toInt();
    e.changeNo = v("CHANGE_NO").toInt();
    return e;
}
} // namespace

// An invalid date gives an empty string, matching the empty OUT_DATE of an enrolment that has no
// refund.
QString EnrolmentStore::dateText(const QDate &date) { return date.isValid() ? date.toString(kFormat) : QString(); }

QDate EnrolmentStore::dateFromText(const QString &text) { return QDate::fromString(text.trimmed(), kFormat); }

// For name "A" and tel "010" this gives "수강료:A(010)"; refundText follows the same pattern with the
// refund prefix.
QString EnrolmentStore::feeText(const QString &name, const QString &tel)
{
    return QStringLiteral("수강료:%1(%2)").arg(name, tel);
}

QString EnrolmentStore::refundText(const QString &name, const QString &tel)
{
    return QStringLiteral("수강료 환불:%1(%2)").arg(name, tel);
}

// Returns nullopt when the procedure returns no row for the key.
std::optional<Enrolment> EnrolmentStore::read(const QString &id)
{
    const Dataset row = m_db.selectProc(QStringLiteral("LESSON_CUSTOMER_SEL_ONE"), {id});
    if (row.isEmpty())
        return std::nullopt;
    return fromRow(row);
}

// Each posting gets a fresh row ID and goes to the tuition account. `in` and `out` are the two
// sides, so a fee is (fee, 0) and a refund is (0, price).
void EnrolmentStore::postCash(const QString &lessonId, const QDate &date, const QString &text, double in, double out)
{
    // No centre from here: the server books a lesson's entries to the enrolment's centre.
    m_db.execProc(QStringLiteral("CASH_INOUT_INS"), {newRowId(), date, CentreCodes::kAccountTuition, text, in, out,
                                                     lessonId, QString(), QVariant(QMetaType(QMetaType::Int))});
}

void EnrolmentStore::postFee(const QString &id, const QDate &date, double fee, const QString &name, const QString &tel)
{
    postCash(id, date, feeText(name, tel), fee, 0);
}

// The part is sent as its number: 0 for the fee posting, 1 for the refund posting.
void EnrolmentStore::removePosting(const QString &id, Part part)
{
    m_db.execProc(QStringLiteral("CASH_INOUT_DEL_LESSON_PART"), {id, int(part)});
}

void EnrolmentStore::holdLocker(const QString &id, const QString &lockerNo, bool chosen)
{
    m_db.execProc(QStringLiteral("LESSON_CUSTOMER_LOCKER_SET"), {id, lockerNo, chosen ? 1 : 0});
}

// The ID is made on the client before the insert, so the new row can be read back and used as the
// postings' lesson ID. The read-back supplies the member's name and telephone for the fee text. A
// fee is posted only when paid in cash, and a locker is held only when a number was given.
QString EnrolmentStore::add(const Enrolment &values, const QString &companyId)
{
    const QString id = newRowId();
    TransactionGuard transaction(m_db);
    m_db.execProc(QStringLiteral("LESSON_CUSTOMER_INS"),
                  {id, values.regDate, values.memberUid, values.startDate, dateOrNull(values.endDate), values.lecMonth,
                   values.lecCode, companyId, CentreCodes::kDoneAttending, values.mKind, values.lockerNo,
                   values.newOrRenew, values.lecDesc, values.lecPrice, values.payKind});
    const std::optional<Enrolment> stored = read(id);
    if (values.payKind == CentreCodes::kPayCash)
        postFee(id, values.regDate, values.lecPrice, stored->cname, stored->ctel);
    if (!values.lockerNo.isEmpty())
        holdLocker(id, values.lockerNo, true);
    transaction.commit();
    return id;
}

// The stored row is read inside the transaction; if it is missing, the edit throws MissingRow
// carrying the ID. changeNo goes to the update with the other values.
void EnrolmentStore::edit(const Enrolment &values)
{
    TransactionGuard transaction(m_db);
    const std::optional<Enrolment> stored = read(values.id);
    if (!stored)
        throw DbError(DbError::Kind::MissingRow, FirebirdErrors::userText(DbError::Kind::MissingRow), values.id);
    m_db.execProc(QStringLiteral("LESSON_CUSTOMER_UPD"),
                  {values.id, values.regDate, values.startDate, dateOrNull(values.endDate), values.lecMonth,
                   values.lecCode, values.mKind, values.lockerNo, values.newOrRenew, values.lecDesc, values.lecPrice,
                   values.payKind, values.isDone, values.changeNo});
    // Only the fee's posting follows the fee; a refund keeps its own.
    if (values.payKind != CentreCodes::kPayCash) {
        // A non-cash payment leaves no fee in the cash book, so any earlier fee posting is
        // removed.
        removePosting(values.id, Part::Fee);
    } else {
        const Dataset fee = m_db.selectProc(QStringLiteral("GET_CASH_INOUT_LESSONID"), {values.id});
        // A non-blank CASH_INOUT_ID means a fee posting exists, and it is moved to the new date
        // and price; otherwise a first fee posting is made.
        if (!fee.value(0, QStringLiteral("CASH_INOUT_ID")).toString().trimmed().isEmpty())
            m_db.execProc(QStringLiteral("CASH_INOUT_UPD_BY_LESSON"), {values.id, values.regDate, values.lecPrice, 0});
        else
            postFee(values.id, values.regDate, values.lecPrice, stored->cname, stored->ctel);
    }
    // A number the enrolment already had is kept only while its locker is still this enrolment's.
    holdLocker(values.id, values.lockerNo, values.lockerNo.trimmed() != stored->lockerNo.trimmed());
    transaction.commit();
}

// The locker is released first, with an empty number, while the enrolment still exists. Then the
// enrolment and every posting with its lesson ID are deleted.
void EnrolmentStore::remove(const QString &id)
{
    TransactionGuard transaction(m_db);
    holdLocker(id, QString(), false);
    m_db.execProc(QStringLiteral("LESSON_CUSTOMER_DEL"), {id});
    m_db.execProc(QStringLiteral("CASH_INOUT_DEL_BY_LESSON"), {id});
    transaction.commit();
}

// A refunded state writes the date as text, the price, the kind and the reason cut to 50
// characters. Any other state writes empty text and typed nulls, which clears the refund fields.
// The refund posting is removed in both cases, and refund() posts again afterwards when cash
// moves.
void EnrolmentStore::writeRefund(const QString &id, int changeNo, int state, const Refund &refund)
{
    const bool refunded = state == CentreCodes::kDoneRefunded;
    m_db.execProc(QStringLiteral("LESSON_CUSTOMER_UPD_CANCEL"),
                  {id, state, refunded ? dateText(refund.date) : QString(),
                   refunded ? QVariant(refund.price) : QVariant(QMetaType(QMetaType::Double)),
                   refunded ? QVariant(refund.kind) : QVariant(QMetaType(QMetaType::Int)),
                   refunded ? refund.reason.left(50) : QString(), changeNo});
    // One refund, one posting: a correction replaces it, a cancel removes it.
    removePosting(id, Part::Refund);
}

// The stored row must exist, and it also supplies the name and telephone for the refund posting
// text.
void EnrolmentStore::refund(const QString &id, int changeNo, const Refund &refund)
{
    TransactionGuard transaction(m_db);
    const std::optional<Enrolment> stored = read(id);
    if (!stored)
        throw DbError(DbError::Kind::MissingRow, FirebirdErrors::userText(DbError::Kind::MissingRow), id);
    writeRefund(id, changeNo, CentreCodes::kDoneRefunded, refund);
    // A refund of nothing moves no cash; it would also read back as the fee entry.
    if (refund.kind == CentreCodes::kPayCash && refund.price != 0)
        postCash(id, refund.date, refundText(stored->cname, stored->ctel), 0, refund.price);
    transaction.commit();
}

// A default Refund together with the attending state clears the refund fields and removes the
// refund posting.
void EnrolmentStore::cancelRefund(const QString &id, int changeNo)
{
    TransactionGuard transaction(m_db);
    writeRefund(id, changeNo, CentreCodes::kDoneAttending, Refund{});
    transaction.commit();
}

EnrolmentStore::Step EnrolmentStore::stepCount(const QString &id, bool up)
{
    // A write: committed before it is told done, and never repeated after a broken connection.
    const Dataset result = m_db.selectWritingProc(QStringLiteral("LESSON_CUSTOMER_STEP"), {id, up ? 1 : 0});
    // RESULT codes 1 to 3 name why the step was refused; any other value, including 0 or null,
    // counts as done.
    switch (result.value(0, QStringLiteral("RESULT")).toInt()) {
    case 1:
        return Step::NotCountKind;
    case 2:
        return Step::UsedUp;
    case 3:
        return Step::AtZero;
    default:
        return Step::Done;
    }
}
