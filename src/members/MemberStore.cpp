/*
 * Maps MemberRecord onto the CUSTOMER procedures and statements through one Database. The full
 * insert and update share fullParameters, and update adds the change counter. The SMS opt-out flag
 * and the photo go through separate calls, which a caller groups in a transaction when they must
 * succeed together. memberNamePattern prepares the text that selectByName passes on.
 */
#include "MemberStore.h"

#include "BoundValues.h"
#include "Database.h"
#include "MemberPhoto.h"
#include "PictureStore.h"

using namespace BoundValues;

namespace {
// Counts as blank every code point up to 0x20, which covers the control characters, plus any other
// Unicode space.
bool isTrimmed(QChar c) { return c.unicode() <= 0x20 || c.isSpace(); }
} // namespace

// The list is positional: its order is the procedure's parameter order, and update appends
// changeNo after it.
QVariantList MemberStore::fullParameters(const MemberRecord &r) const
{
    return {r.uid,           r.cname,         r.sex,        r.cage,         r.ctel,        r.cemail,
            r.cbigo,         dateOrNull(r.regDate),         r.jobkind,      r.hobby,       r.howToCome,
            r.purpose,       r.blood,         r.bloodPressure,              r.bodyStatus,  r.foodKind,
            r.foodHowMuch,   r.foodHowOften,  r.companyId,  r.howToComeEtc, r.purposeEtc,  r.purposeDesc,
            intOrNull(r.isActive)};
}

void MemberStore::insert(const MemberRecord &r)
{
    m_db.execProc(QStringLiteral("CUSTOMER_INS"), fullParameters(r));
    // The flag is written only when set; the insert itself does not carry it.
    if (r.smsOptOut)
        setSmsOptOut(r.uid, true);
}

void MemberStore::update(const MemberRecord &r)
{
    m_db.execProc(QStringLiteral("CUSTOMER_UPD"), fullParameters(r) << r.changeNo);
    // Written on each update, so that clearing the flag is stored too.
    setSmsOptOut(r.uid, r.smsOptOut);
}

void MemberStore::setSmsOptOut(const QString &uid, bool optOut)
{
    m_db.execProc(QStringLiteral("CUSTOMER_SMS_OPT_OUT_UPD"), {uid, optOut ? 1 : 0});
}

bool MemberStore::smsOptOut(const QString &uid)
{
    const Dataset row = m_db.selectProc(QStringLiteral("CUSTOMER_SMS_OPT_OUT_SEL"), {uid});
    return !row.isEmpty() && row.value(0, QStringLiteral("SMS_OPT_OUT")).toInt() == 1;
}

void MemberStore::remove(const QString &uid) { m_db.execProc(QStringLiteral("CUSTOMER_DEL"), {uid}); }

std::optional<MemberRecord> MemberStore::load(const QString &uid, QByteArray *photo)
{
    Dataset row = m_db.selectProc(QStringLiteral("CUSTOMER_SEL_BYID"), {uid});
    // Moves to the first row so that value and fromCurrentRow read it.
    row.first();
    if (row.isEmpty())
        return std::nullopt;
    if (photo)
        *photo = row.value(QStringLiteral("PHOTO")).toByteArray();
    MemberRecord record = MemberRecord::fromCurrentRow(row);
    // The flag comes from its own procedure and replaces whatever the row's SMS_OPT_OUT gave.
    record.smsOptOut = smsOptOut(uid);
    return record;
}

void MemberStore::storePhoto(const QString &uid, const QByteArray &jpeg)
{
    // The bytes pass through boundedFacePhoto before binding, and empty bytes bind as null.
    m_db.exec(QStringLiteral("update customer set photo = :nphoto where uid = :uid"), {bytesOrNull(PictureStore::boundedFacePhoto(jpeg)), uid});
}

QByteArray MemberStore::photo(const QString &uid)
{
    Dataset row = m_db.select(QStringLiteral("select photo from customer where uid = :uid"), {uid});
    return row.isEmpty() ? QByteArray() : row.value(0, QStringLiteral("PHOTO")).toByteArray();
}

void MemberStore::insertBasic(const MemberRecord &r)
{
    m_db.execProc(QStringLiteral("CUSTOMER_BASIC_INS"),
                  {r.uid, r.cname, r.sex, r.ctel, r.cemail, r.cbigo, dateOrNull(r.regDate), r.jobkind, r.companyId,
                   intOrNull(r.isActive)});
}

Dataset MemberStore::selectByName(const QString &pattern)
{
    return m_db.selectProc(QStringLiteral("CUSTOMER_SELECT_NAME"), {pattern});
}

QString memberNamePattern(const QString &typed)
{
    qsizetype begin = 0;
    qsizetype end = typed.size();
    while (begin < end && isTrimmed(typed.at(begin)))
        ++begin;
    while (end > begin && isTrimmed(typed.at(end - 1)))
        --end;
    QString escaped;
    for (QChar c : typed.mid(begin, end - begin)) {
        if (c == u'%' || c == u'_' || c == u'\\')
            escaped += u'\\';
        escaped += c;
    }
    // For "  50%_a " the text is trimmed to "50%_a" and the result is "%50\%\_a%"; blank input
    // gives "%".
    return escaped.isEmpty() ? QStringLiteral("%") : u'%' + escaped + u'%';
}
