/*
 * Implements two login checks and the remembered login. HashLogin defers to checkLogin, which
 * derives the presented hash from the account's stored settings and lets the user database's
 * procedure match it. ServerLogin instead connects with the credentials themselves, reads the
 * company from the user database and the account from that company's database, then keeps a
 * session config carrying the role for the account's kind. RememberedLogin keeps the id and
 * auto-login flag in an ini file and the password only in the secret store.
 */
#include "LoginService.h"

#include "Database.h"
#include "DbError.h"
#include "GlobalVar.h"
#include "PasswordHash.h"
#include "Provisioning.h"
#include "SecretStore.h"

#include "AppSettings.h"
#include "IniFile.h"

namespace {
// The login section's keys are fetched once at static initialisation; the secret store uses its
// own key name, separate from the ini's password key.
const QString kSection = AppSettings::LoginInfo::section();
const QString kIdKey = AppSettings::LoginInfo::loginIdKey();
const QString kPwKey = AppSettings::LoginInfo::passwordKey();
const QString kAutoKey = AppSettings::LoginInfo::autoLoginKey();
const QString kSecretKey = QStringLiteral("LoginPassword");
} // namespace

namespace {
// Maps the login procedure's named columns into a LoginRow; both callers check that the dataset is
// not empty before calling it.
LoginRow rowOf(const Dataset &rows)
{
    LoginRow row;
    row.userId = rows.value(QStringLiteral("USER_ID")).toString();
    row.compId = rows.value(QStringLiteral("COMP_ID")).toString();
    row.userName = rows.value(QStringLiteral("USER_NAME")).toString();
    row.loginId = rows.value(QStringLiteral("LOGIN_ID")).toString();
    row.loginPass = rows.value(QStringLiteral("LOGIN_PASS")).toString();
    row.userKind = rows.value(QStringLiteral("USER_KIND")).toInt();
    return row;
}

// Firebird answers an unknown user and a wrong password alike.
bool loginRefused(const DbError &e)
{
    // A refusal is told apart from other open failures only by this phrase in the message; any
    // other DbError is rethrown by the caller.
    return e.message().contains(QStringLiteral("user name and password are not defined"), Qt::CaseInsensitive);
}
} // namespace

std::optional<LoginRow> checkLogin(Database &userDb, const QString &loginId, const QString &password)
{
    // Two round trips: the first fetches the stored hash settings for the id so the same
    // derivation can reproduce the stored hash, and the second passes the derived hash, where an
    // empty result means no match.
    const Dataset salt = userDb.selectProc(QStringLiteral("SP_LOGIN_SALT"), {loginId});
    const QString presented = PasswordHash::derive(password, salt.value(0, QStringLiteral("SETTINGS")).toString());
    const Dataset rows = userDb.selectProc(QStringLiteral("SP_CHECK_LOGIN_USER"), {loginId, presented});
    if (rows.isEmpty())
        return std::nullopt;
    return rowOf(rows);
}

std::optional<LoginRow> HashLogin::check(const QString &loginId, const QString &password)
{
    return checkLogin(m_userDb, loginId, password);
}

ServerConfig HashLogin::session() const { return m_userDb.config(); }

// Kind 1 maps to the admin role and 2 to the item-admin role; any other value, 0 and unknown kinds
// included, gets the plain user role.
QString ServerLogin::roleOf(int userKind)
{
    switch (userKind) {
    case 1:
        return QStringLiteral("KX_ADMIN");
    case 2:
        return QStringLiteral("KX_ITEM_ADMIN");
    }
    return QStringLiteral("KX_USER");
}

std::optional<LoginRow> ServerLogin::check(const QString &loginId, const QString &password)
{
    if (!Provisioning::isFirebirdLoginId(loginId))
        return std::nullopt; // no Firebird user can have this name
    // The login connects as the user. A refused open means a wrong id or password and yields no
    // value, while any other failure propagates as DbError.
    const ServerConfig account = m_config.as(loginId, password);
    Database directory(account, m_config.userDatabasePath());
    try {
        directory.open();
    } catch (const DbError &e) {
        if (loginRefused(e))
            return std::nullopt;
        throw;
    }
    // The procedure runs as the logged-in user. A company id that fails validation ends the login
    // without a value, before any database path is built from it.
    const Dataset company = directory.selectProc(QStringLiteral("SP_LOGIN_COMPANY"));
    const QString compId = company.value(0, QStringLiteral("COMP_ID")).toString();
    if (!ServerConfig::isValidCompanyId(compId))
        return std::nullopt;
    Database companyDb(account, m_config.companyDatabasePath(compId));
    companyDb.open();
    const Dataset rows = companyDb.selectProc(QStringLiteral("SP_CHECK_LOGIN_USER"));
    if (rows.isEmpty())
        return std::nullopt; // an account deleted from its company keeps no way in
    // The company id comes from the user database, not from the row. m_session is set only on
    // success, so session() before that returns the default config.
    LoginRow row = rowOf(rows);
    row.compId = compId;
    m_session = m_config.as(loginId, password, roleOf(row.userKind));
    return row;
}

void applyLoginGlobals(const LoginRow &row)
{
    gsUserID = row.userId;
    gsUserName = row.userName;
    gsLoginID = row.loginId;
    gsCompID = row.compId;
    gsLoginPass = row.loginPass;
    giUserKind = row.userKind;
}

QString RememberedLogin::fileName() { return AppSettings::LoginInfo::fileName(); }

RememberedLogin::RememberedLogin(const QString &appFolder, SecretStore *secrets)
    : m_file(appFolder + fileName()), m_secrets(secrets)
{
}

RememberedLogin::Values RememberedLogin::load() const
{
    const IniFile ini(m_file);
    Values v;
    // Anything but the text 1 counts as off, and with auto-login off the id and password are left
    // empty even if stored.
    v.autoLogin = ini.value(kSection, kAutoKey) == u"1";
    if (!v.autoLogin)
        return v;
    v.loginId = ini.value(kSection, kIdKey);
    // Without a secret store the password stays empty.
    if (m_secrets)
        v.password = m_secrets->read(kSecretKey);
    return v;
}

void RememberedLogin::save(bool remember, const QString &loginId, const QString &password) const
{
    IniFile ini(m_file);
    // Forgetting blanks the id and writes 0. The password key is always written empty, which
    // clears any value the file holds.
    ini.setValue(kSection, kIdKey, remember ? loginId : QString());
    ini.setValue(kSection, kPwKey, QString()); // the password never goes to the file
    ini.setValue(kSection, kAutoKey, remember ? QStringLiteral("1") : QStringLiteral("0"));
    ini.save();
    if (!m_secrets)
        return;
    // The keychain entry follows the flag: it is written on remember and removed otherwise.
    if (remember)
        m_secrets->write(kSecretKey, password);
    else
        m_secrets->remove(kSecretKey);
}
