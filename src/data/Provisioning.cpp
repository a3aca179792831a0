#include "Provisioning.h"

#include "Database.h"
#include "DatabaseCreator.h"
#include "DbError.h"
#include "PasswordHash.h"
#include "RowId.h"

#include <QDate>
#include <QFile>

namespace Provisioning {

void openAndUpgrade(Database &db, SchemaManager::Kind kind)
{
    db.open();
    SchemaManager::upgrade(db, kind);
}

bool userDatabaseExists(const ServerConfig &config)
{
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
    users.exec(QStringLiteral("insert into COMPANY_LIST (COMP_ID, COMP_NAME, REG_DATE) values (?, ?, ?)"),
               {compId, name, QDate::currentDate()});
    return compId;
}

QString addUser(const ServerConfig &config, const NewUser &user)
{
    if (user.loginId.isEmpty() || user.loginId.size() > 10)
        throw DbError(QStringLiteral("로그인 ID는 1~10자여야 합니다."));
    if (user.password.isEmpty())
        throw DbError(QStringLiteral("비밀번호를 입력하세요."));
    if (user.kind < 0 || user.kind > 2)
        throw DbError(QStringLiteral("사용자 구분은 0, 1, 2 중 하나입니다."));
    Database users(config, config.userDatabasePath());
    openAndUpgrade(users, SchemaManager::Kind::User);
    const Dataset company = users.select(
        QStringLiteral("select COMP_NAME from COMPANY_LIST where COMP_ID = ?"), {user.compId});
    if (company.isEmpty())
        throw DbError(QStringLiteral("등록되지 않은 회사입니다: %1").arg(user.compId));
    const Dataset taken = users.select(QStringLiteral("select count(*) as N from COMPANY where LOGIN_ID = ?"),
                                       {user.loginId});
    if (taken.value(0, QStringLiteral("N")).toInt() > 0)
        throw DbError(QStringLiteral("이미 사용중인 로그인 ID입니다: %1").arg(user.loginId));
    const QString id = newRowId();
    users.exec(QStringLiteral("insert into COMPANY (ID, USER_NAME, LOGIN_ID, LOGIN_PASS, REG_DATE, COMP_ID, "
                              "COMP_NAME, USER_KIND) values (?, ?, ?, ?, ?, ?, ?, ?)"),
               {id, user.name, user.loginId, PasswordHash::create(user.password), QDate::currentDate(), user.compId,
                company.value(0, QStringLiteral("COMP_NAME")), user.kind});
    return id;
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

void upgradeAll(const ServerConfig &config, const std::function<void(const QString &, int)> &report)
{
    {
        Database users(config, config.userDatabasePath());
        users.open();
        report(users.path(), SchemaManager::upgrade(users, SchemaManager::Kind::User));
    }
    for (const QString &compId : companyIds(config)) {
        Database company(config, config.companyDatabasePath(compId));
        company.open();
        report(company.path(), SchemaManager::upgrade(company, SchemaManager::Kind::Company));
    }
}

} // namespace Provisioning
