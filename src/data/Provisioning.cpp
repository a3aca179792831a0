/*
 * Creates and upgrades the user database and the per-company databases, along with the accounts in
 * them. Each public function opens its own Database on the config's paths and passes it through
 * openAndUpgrade. That call changes the schema only for the server administrator or the embedded
 * engine and otherwise demands the current version. In server mode an account is a Firebird user:
 * it is created on the server, listed in LOGIN_COMPANY, recorded in its company's USER_ACCOUNT and
 * given a role by KX_SET_ROLE. Otherwise an account is a COMPANY row holding a PasswordHash hash.
 */
#include "Provisioning.h"

#include "Database.h"
#include "DatabaseCreator.h"
#include "DbError.h"
#include "PasswordHash.h"
#include "PictureStore.h"
#include "RowId.h"
#include "SqlScript.h"

#include <QDate>
#include <QFile>
#include <QRegularExpression>

namespace Provisioning {

namespace {
bool serverMode(const ServerConfig &config) { return config.mode == ServerConfig::Mode::Server; }

// Firebird folds unquoted user names to upper case; every name we create is stored so.
QString firebirdUser(const QString &loginId) { return loginId.toUpper(); }

// The name is the company id prefixed with KXG_.
QString grantorOf(const QString &compId) { return QStringLiteral("KXG_") + compId; }

// CREATE USER is DDL and takes no bound parameters, so the name and password are spliced into the
// text through sqlIdentifier and sqlStringLiteral.
void createServerUser(Database &asAdministrator, const QString &user, const QString &password)
{
    asAdministrator.exec(QStringLiteral("CREATE USER ") + sqlIdentifier(user) + QStringLiteral(" PASSWORD ") +
                         sqlStringLiteral(password) + QStringLiteral(" USING PLUGIN Srp"));
}

// The company's grantor: the only holder of the account roles' admin option, so that every
// role grant in the company has one grantor who can also revoke it.
void createGrantor(Database &users, Database &company, const QString &compId)
{
    const QString grantor = grantorOf(compId);
    // This is 24 random bytes, so 48 hex characters. It is kept in the company's KX_GRANTOR so
    // that the grantor can later be logged in as.
    const QString password = PasswordHash::randomHex(24);
    createServerUser(users, grantor, password);
    company.exec(QStringLiteral("insert into KX_GRANTOR (USER_NAME, PASSWD) values (?, ?)"), {grantor, password});
    for (const char *role : {"KX_USER", "KX_ADMIN", "KX_ITEM_ADMIN"})
        company.exec(QStringLiteral("grant %1 to %2 with admin option").arg(QLatin1String(role), sqlIdentifier(grantor)));
}

// Throws when the company id is not in COMPANY_LIST, so no account is made for an unknown company.
QString companyName(Database &users, const QString &compId)
{
    const Dataset company =
        users.select(QStringLiteral("select COMP_NAME from COMPANY_LIST where COMP_ID = ?"), {compId});
    if (company.isEmpty())
        throw DbError(QStringLiteral("등록되지 않은 회사입니다: %1").arg(compId));
    return company.value(0, QStringLiteral("COMP_NAME")).toString();
}

void validate(const ServerConfig &config, const NewUser &user)
{
    // Length 1 to 10 applies in both modes. Server mode also needs isFirebirdLoginId: for example,
    // "kim_01" passes in both modes, while "1kim" passes only outside server mode.
    if (user.loginId.isEmpty() || user.loginId.size() > 10)
        throw DbError(QStringLiteral("로그인 ID는 1~10자여야 합니다."));
    if (serverMode(config) && !isFirebirdLoginId(user.loginId))
        throw DbError(QStringLiteral("서버 모드의 로그인 ID는 영문자로 시작하고 영문자, 숫자, _ 로 된 10자 이하여야 합니다."));
    if (user.password.isEmpty())
        throw DbError(QStringLiteral("비밀번호를 입력하세요."));
    if (user.kind < 0 || user.kind > 2)
        throw DbError(QStringLiteral("사용자 구분은 0, 1, 2 중 하나입니다."));
}

// The account in its company's database, its role granted there, and its directory entry.
QString addServerUser(const ServerConfig &config, Database &users, const NewUser &user, const QString &id,
                      const QString &compName, const QString &remark = {}, const QString &email = {})
{
    // The login is upper-cased before both the directory check and user creation, so "kim" and
    // "KIM" are the same account.
    const QString name = firebirdUser(user.loginId);
    const Dataset listed = users.select(QStringLiteral("select count(*) as N from LOGIN_COMPANY where LOGIN_ID = ?"), {name});
    if (listed.value(0, QStringLiteral("N")).toInt() > 0)
        throw DbError(QStringLiteral("이미 사용중인 로그인 ID입니다: %1").arg(user.loginId));
    createServerUser(users, name, user.password); // fails for any existing server user
    users.exec(QStringLiteral("insert into LOGIN_COMPANY (LOGIN_ID, COMP_ID) values (?, ?)"), {name, user.compId});
    // The account row and the role live in the company's own database, which is opened and
    // upgraded here.
    Database company(config, config.companyDatabasePath(user.compId));
    openAndUpgrade(company, SchemaManager::Kind::Company);
    company.exec(QStringLiteral("insert into USER_ACCOUNT (ID, LOGIN_ID, USER_NAME, REG_DATE, COMP_NAME, REMARK, EMAIL) "
                                "values (?, ?, ?, ?, ?, ?, ?)"),
                 {id, name, user.name, QDate::currentDate(), compName, remark, email});
    // The account's kind (0, 1 or 2) chooses the role that KX_SET_ROLE grants.
    company.execProc(QStringLiteral("KX_SET_ROLE"), {name, user.kind});
    return id;
}
} // namespace

bool isFirebirdLoginId(const QString &loginId)
{
    // A letter followed by up to nine letters, digits or underscores makes at most 10 characters,
    // matching validate's length limit.
    static const QRegularExpression pattern(QStringLiteral("^[A-Za-z][A-Za-z0-9_]{0,9}$"));
    return pattern.match(loginId).hasMatch();
}

bool isServerAdministrator(const ServerConfig &config)
{
    // An empty configured user also counts as the administrator.
    return config.mode == ServerConfig::Mode::Embedded || config.user.isEmpty() ||
           config.user.compare(u"SYSDBA", Qt::CaseInsensitive) == 0;
}

void openAndUpgrade(Database &db, SchemaManager::Kind kind)
{
    // The schema is checked only after opening. A non-administrator never runs scripts; it only
    // gets a DbError when the versions differ.
    db.open();
    if (isServerAdministrator(db.config()))
        SchemaManager::upgrade(db, kind);
    else
        SchemaManager::requireCurrent(db, kind);
}

bool userDatabaseExists(const ServerConfig &config)
{
    // In embedded mode the file's presence decides; on a server only a successful open does, and
    // any DbError reads as absent.
    if (config.mode == ServerConfig::Mode::Embedded)
        return QFile::exists(config.userDatabasePath());
    Database db(config, config.userDatabasePath());
    try {
        db.open();
        return true;
    } catch (const DbError &) {
        return false;
    }
}

void createUserDatabase(const ServerConfig &config)
{
    createFirebirdDatabase(config, config.userDatabasePath());
    Database db(config, config.userDatabasePath());
    openAndUpgrade(db, SchemaManager::Kind::User);
}

// The company database is created, upgraded and (in server mode) given its grantor before the
// COMPANY_LIST row is inserted. companyIds and companyName therefore see a company only once its
// database exists.
QString addCompany(const ServerConfig &config, const QString &name)
{
    if (name.trimmed().isEmpty())
        throw DbError(QStringLiteral("회사명을 입력하세요."));
    const QString compId = newRowId();
    Database users(config, config.userDatabasePath());
    openAndUpgrade(users, SchemaManager::Kind::User);
    createFirebirdDatabase(config, config.companyDatabasePath(compId));
    Database company(config, config.companyDatabasePath(compId));
    openAndUpgrade(company, SchemaManager::Kind::Company);
    if (serverMode(config))
        createGrantor(users, company, compId);
    users.exec(QStringLiteral("insert into COMPANY_LIST (COMP_ID, COMP_NAME, REG_DATE) values (?, ?, ?)"),
               {compId, name, QDate::currentDate()});
    return compId;
}

QString addUser(const ServerConfig &config, const NewUser &user)
{
    validate(config, user);
    Database users(config, config.userDatabasePath());
    openAndUpgrade(users, SchemaManager::Kind::User);
    const QString compName = companyName(users, user.compId);
    const QString id = newRowId();
    if (serverMode(config))
        return addServerUser(config, users, user, id, compName);
    // A hash account keeps the login id as typed, not upper-cased, and is checked only against
    // COMPANY.
    const Dataset taken = users.select(QStringLiteral("select count(*) as N from COMPANY where LOGIN_ID = ?"),
                                       {user.loginId});
    if (taken.value(0, QStringLiteral("N")).toInt() > 0)
        throw DbError(QStringLiteral("이미 사용중인 로그인 ID입니다: %1").arg(user.loginId));
    users.exec(QStringLiteral("insert into COMPANY (ID, USER_NAME, LOGIN_ID, LOGIN_PASS, REG_DATE, COMP_ID, "
                              "COMP_NAME, USER_KIND) values (?, ?, ?, ?, ?, ?, ?, ?)"),
               {id, user.name, user.loginId, PasswordHash::create(user.password), QDate::currentDate(), user.compId,
                compName, user.kind});
    return id;
}

void setPassword(const ServerConfig &config, const QString &loginId, const QString &password)
{
    if (!serverMode(config))
        throw DbError(QStringLiteral("비밀번호 재설정은 서버 모드의 계정에만 있습니다."));
    if (password.isEmpty())
        throw DbError(QStringLiteral("비밀번호를 입력하세요."));
    Database users(config, config.userDatabasePath());
    openAndUpgrade(users, SchemaManager::Kind::User);
    // The same upper-casing as at creation finds the server user; a login that is not in
    // LOGIN_COMPANY is refused before ALTER USER runs.
    const QString name = firebirdUser(loginId);
    const Dataset listed = users.select(QStringLiteral("select count(*) as N from LOGIN_COMPANY where LOGIN_ID = ?"), {name});
    if (listed.value(0, QStringLiteral("N")).toInt() == 0)
        throw DbError(QStringLiteral("등록되지 않은 로그인 ID입니다: %1").arg(loginId));
    users.exec(QStringLiteral("ALTER USER ") + sqlIdentifier(name) + QStringLiteral(" SET PASSWORD ") +
               sqlStringLiteral(password));
}

// Selects the hash accounts (LOGIN_PASS not null) whose upper-cased login is not yet in
// LOGIN_COMPANY, and handles them one at a time. An exception on one account stops the run, but
// earlier accounts stay migrated; a rerun skips them, because they are now listed and their hashes
// are null.
int migrateAccounts(const ServerConfig &config,
                    const std::function<void(const QString &loginId, const QString &password)> &report)
{
    if (!serverMode(config))
        throw DbError(QStringLiteral("계정 이전은 서버 모드에서만 합니다."));
    Database users(config, config.userDatabasePath());
    openAndUpgrade(users, SchemaManager::Kind::User);
    const Dataset accounts = users.select(QStringLiteral(
        "select ID, LOGIN_ID, USER_NAME, COMP_ID, USER_KIND, REMARK, EMAIL from COMPANY c where LOGIN_PASS is not null "
        "and not exists(select 1 from LOGIN_COMPANY d where d.LOGIN_ID = upper(c.LOGIN_ID)) order by ID"));
    int migrated = 0;
    for (int i = 0; i < accounts.recordCount(); ++i) {
        auto column = [&](const char *name) { return accounts.value(i, QString::fromLatin1(name)); };
        // Ten characters: what the user-information dialog accepts when it is changed.
        const NewUser user{column("LOGIN_ID").toString(), column("USER_NAME").toString(), column("USER_KIND").toInt(),
                           PasswordHash::randomHex(5), column("COMP_ID").toString()};
        validate(config, user);
        // The server account keeps the old row's ID, remark and email, so the USER_ACCOUNT row
        // carries the same identity.
        addServerUser(config, users, user, column("ID").toString(), companyName(users, user.compId),
                      column("REMARK").toString(), column("EMAIL").toString());
        // Hashes are cleared only after the server user exists, so a failure in addServerUser
        // leaves the account usable with its old password.
        users.exec(QStringLiteral("update COMPANY set LOGIN_PASS = null, LOGIN_PASS2 = null where ID = ?"), {column("ID")});
        // The generated password is not stored anywhere else; this call is the only place it is
        // handed out.
        report(user.loginId, user.password);
        ++migrated;
    }
    return migrated;
}

QStringList companyIds(const ServerConfig &config)
{
    Database users(config, config.userDatabasePath());
    openAndUpgrade(users, SchemaManager::Kind::User);
    const Dataset rows = users.select(QStringLiteral("select COMP_ID from COMPANY_LIST order by COMP_ID"));
    QStringList ids;
    for (int i = 0; i < rows.recordCount(); ++i)
        ids << rows.value(i, QStringLiteral("COMP_ID")).toString();
    return ids;
}

bool loginIdTaken(const ServerConfig &config, const QString &loginId)
{
    Database users(config, config.userDatabasePath());
    openAndUpgrade(users, SchemaManager::Kind::User);
    // Hash accounts are compared as typed and server accounts upper-cased. RDB$DATABASE has
    // exactly one row, so the two counts come back as one sum.
    const Dataset taken = users.select(
        QStringLiteral("select (select count(*) from COMPANY where LOGIN_ID = ?) + "
                       "(select count(*) from LOGIN_COMPANY where LOGIN_ID = ?) as N from RDB$DATABASE"),
        {loginId, firebirdUser(loginId)});
    return taken.value(0, QStringLiteral("N")).toInt() > 0;
}

// Calls open and SchemaManager::upgrade directly instead of openAndUpgrade, so the schema is
// upgraded whichever user the config names.
void upgradeAll(const ServerConfig &config, const std::function<void(const QString &, int)> &report,
                const std::function<bool(const QString &, int, int)> &thumbnails,
                const std::function<void(const QString &, int, int)> &facePhotos)
{
    {
        // The inner scope closes this connection before companyIds opens its own on the same file.
        Database users(config, config.userDatabasePath());
        users.open();
        report(users.path(), SchemaManager::upgrade(users, SchemaManager::Kind::User));
    }
    for (const QString &compId : companyIds(config)) {
        Database company(config, config.companyDatabasePath(compId));
        company.open();
        report(company.path(), SchemaManager::upgrade(company, SchemaManager::Kind::Company));
        bool stopped = false;
        // stopped records whether the thumbnails callback asked to stop; with no callback the run
        // never stops.
        PictureStore::makeMissingThumbnails(company, 8, [&](int made, int total) {
            stopped = thumbnails && !thumbnails(company.path(), made, total);
            return !stopped;
        });
        // A stop ends the whole loop: this company's face photos and all later companies are
        // skipped.
        if (stopped)
            return;
        // This runs whenever the thumbnail run was not stopped by the callback, even if some rows
        // still lack a thumbnail.
        const PictureStore::FacePhotoRun photos = PictureStore::shrinkOversizedFacePhotos(company);
        if (facePhotos)
            facePhotos(company.path(), photos.examined, photos.shrunk);
    }
}

} // namespace Provisioning
