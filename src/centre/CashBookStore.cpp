/*
 * Cash-book persistence over stored procedures. Entries are listed by period, read into a
 * CashEntry, inserted with a fresh row id, updated and deleted; the account kinds are managed
 * alongside them. Account names are cut to 20 characters before writing. Accounts 1 to 3 get a
 * fixed refusal text that callers can show before renaming or deleting them.
 */
#include "CashBookStore.h"

#include "Database.h"
#include "RowId.h"

Dataset CashBookStore::listing(const QDate &from, const QDate &to)
{
    // The period goes only to CASH_INOUT_SEL and the rows come from CASH_INOUT_REST_SEL
    // afterwards, so the two calls must stay in this order.
    m_db.execProc(QStringLiteral("CASH_INOUT_SEL"), {from, to});
    return m_db.selectProc(QStringLiteral("CASH_INOUT_REST_SEL"));
}

std::optional<CashEntry> CashBookStore::read(const QString &id)
{
    const Dataset row = m_db.selectProc(QStringLiteral("CASH_INOUT_SEL_ONE"), {id});
    // An unknown id gives nullopt rather than a default entry.
    if (row.isEmpty())
        return std::nullopt;
    const auto v = [&](const char *field) { return row.value(0, QString::fromLatin1(field)); };
    return CashEntry{v("C_DATE").toDate(),     v("K_CODE").toInt(),    v("C_DESC").toString(), v("CASH_IN").toDouble(),
                     v("CASH_OUT").toDouble(), v("CENTER_ID").toInt(), v("CHANGE_NO").toInt()};
}

QString CashBookStore::add(const CashEntry &entry)
{
    const QString id = newRowId();
    // The two parameters between the amounts and the centre are passed empty. The id is generated
    // here and returned to the caller.
    m_db.execProc(QStringLiteral("CASH_INOUT_INS"),
                  {id, entry.date, entry.account, entry.text, entry.in, entry.out, QString(), QString(), entry.centre});
    return id;
}

void CashBookStore::edit(const QString &id, const CashEntry &entry)
{
    m_db.execProc(QStringLiteral("CASH_INOUT_UPD"),
                  {id, entry.date, entry.account, entry.text, entry.in, entry.out, entry.centre, entry.changeNo});
}

void CashBookStore::remove(const QString &id) { m_db.execProc(QStringLiteral("CASH_INOUT_DEL"), {id}); }

Dataset CashBookStore::accounts() { return m_db.selectProc(QStringLiteral("CASH_INOUT_KIND_SEL")); }

Dataset CashBookStore::accountLookup() { return m_db.selectProc(QStringLiteral("CASH_INOUT_KIND_SEL_LOOK")); }

void CashBookStore::addAccount(const QString &name, const QString &companyId)
{
    m_db.execProc(QStringLiteral("CASH_INOUT_KIND_INS"), {name.left(20), companyId});
}

void CashBookStore::renameAccount(int id, const QString &name)
{
    m_db.execProc(QStringLiteral("CASH_INOUT_KIND_UPD"), {id, name.left(20)});
}

void CashBookStore::removeAccount(int id) { m_db.execProc(QStringLiteral("CASH_INOUT_KIND_DEL"), {id}); }

QString CashBookStore::fixedAccountMessage(int id, bool deleting)
{
    static const QStringList names = {QStringLiteral("전기이월"), QStringLiteral("수강료"), QStringLiteral("상품판매")};
    // Only ids 1 to 3 are fixed. Id 2 with deleting yields the 수강료 name together with 삭제.
    if (id < 1 || id > 3)
        return {};
    return QStringLiteral("%1 항목은 고정항목으로 %2할 수 없습니다.")
        .arg(names.at(id - 1), deleting ? QStringLiteral("삭제") : QStringLiteral("수정"));
}
