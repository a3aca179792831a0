/*
 * Runs the account stored procedures on one connection and branches on the configured mode.
 * Embedded mode hashes passwords and passes the hash to the procedures. Server mode sends no hash:
 * it changes the own password with ALTER CURRENT USER and creates users through Provisioning as
 * SYSDBA.
 */
#include "UserAccounts.h"

#include "Database.h"
#include "PasswordHash.h"
#include "Provisioning.h"
#include "RowId.h"
#include "SqlScript.h"

UserAccounts::Info UserAccounts::load(const QString &userId)
{
    const Dataset row = m_db.selectProc(QStringLiteral("COMPANY_SEL"), {userId});
    Info info;
    info.userName = row.value(QStringLiteral("USER_NAME")).toString();
    info.loginId = row.value(QStringLiteral("LOGIN_ID")).toString();
    info.remark = row.value(QStringLiteral("REMARK")).toString();
    info.email = row.value(QStringLiteral("EMAIL")).toString();
    info.compName = row.value(QStringLiteral("COMP_NAME")).toString();
    info.regDate = row.value(QStringLiteral("REG_DATE")).toDate();
    return info;
}

bool UserAccounts::serverMode() const { return m_db.config().mode == ServerConfig::Mode::Server; }

bool UserAccounts::canChangeLoginId() const { return !serverMode(); }

void UserAccounts::save(const QString &userId, const Info &info, const QString &newPassword, const QDate &today)
{
    const bool server = serverMode();
    // The hash is empty both when no new password was given and in server mode, so COMPANY_UPD
    // never receives a Firebird password; the fifth argument is always an empty string.
    const QString hash = newPassword.isEmpty() || server ? QString() : PasswordHash::create(newPassword);
    m_db.execProc(QStringLiteral("COMPANY_UPD"), {userId, info.userName, info.loginId, hash, QString(), today,
                                                   info.remark, info.email, info.compName});
    if (server && !newPassword.isEmpty())
        m_db.exec(QStringLiteral("ALTER CURRENT USER SET PASSWORD ") + sqlStringLiteral(newPassword));
}

bool UserAccounts::loginIdTaken(const QString &loginId)
{
    const Dataset count = m_db.selectProc(QStringLiteral("COMPANY_LOGIN_ID_CNT"), {loginId});
    // True when at least one account already uses loginId.
    return count.value(QStringLiteral("CNT")).toInt() > 0;
}

Dataset UserAccounts::companyUsers(const QString &compId)
{
    return m_db.selectProc(QStringLiteral("COMPANY_USERS_SEL"), {compId});
}

void UserAccounts::setKind(const QString &loginId, int kind)
{
    m_db.execProc(QStringLiteral("COMPANY_KIND_UPD"), {loginId, kind});
}

void UserAccounts::remove(const QString &loginId)
{
    m_db.execProc(QStringLiteral("COMPANY_DEL"), {loginId});
}

void UserAccounts::add(const NewAccount &account, const QString &compId, const QString &sysdbaPassword)
{
    if (serverMode()) {
        // A copy of the session's config with SYSDBA credentials; the new Firebird user is created
        // through it and not through the session connection.
        const ServerConfig administrator = m_db.config().as(QStringLiteral("SYSDBA"), sysdbaPassword);
        Provisioning::addUser(administrator, {account.loginId, account.userName, account.kind, account.password, compId});
        return;
    }
    // newRowId supplies the id, and the registration date comes from the clock here, while save is
    // handed its date.
    m_db.execProc(QStringLiteral("COMPANY_INS"), {newRowId(), account.userName, account.loginId,
                                                   PasswordHash::create(account.password), account.kind,
                                                   QDate::currentDate()});
}

QString UserAccounts::kindText(int kind)
{
    switch (kind) {
    case 0:
        return QStringLiteral("사용자");
    case 1:
        return QStringLiteral("관리자");
    case 2:
        return QStringLiteral("시스템");
    }
    // Kinds outside 0–2 show as their number, e.g. 5 gives "5".
    return QString::number(kind);
}
