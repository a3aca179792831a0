/*
 * Finds the numbered .sql scripts in the resource folder for the kind, reads the database's
 * version from SCHEMA_VERSION, and applies the scripts above it. requireSupported and
 * requireCurrent compare currentVersion with latestVersion. upgrade runs each pending script
 * statement by statement, records its version, and then calls grantRoutineRights so that every
 * trigger and procedure may use what it depends on.
 */
#include "SchemaManager.h"

#include "Database.h"
#include "DbError.h"
#include "SqlScript.h"

#include <QDir>
#include <QFile>

QList<SchemaManager::Script> SchemaManager::scripts(Kind kind)
{
    const QString folder = kind == Kind::User ? QStringLiteral(":/db/user") : QStringLiteral(":/db/company");
    QList<Script> list;
    // Script order, and the entry that latestVersion takes as last, follow file-name order, not
    // the parsed numbers.
    const QStringList files = QDir(folder).entryList({QStringLiteral("*.sql")}, QDir::Files, QDir::Name);
    for (const QString &file : files) {
        bool ok = false;
        // The version is the text before the first underscore: for example, "003_members.sql"
        // gives 3. Files whose prefix is not a number are skipped.
        const int version = file.section(u'_', 0, 0).toInt(&ok);
        if (ok)
            list.append({version, folder + u'/' + file});
    }
    return list;
}

int SchemaManager::latestVersion(Kind kind)
{
    const auto list = scripts(kind);
    return list.isEmpty() ? 0 : list.last().version;
}

int SchemaManager::currentVersion(Database &db)
{
    // An unaliased count(*) comes back as a column named COUNT, which the next line reads.
    const Dataset exists = db.select(QStringLiteral(
        "select count(*) from RDB$RELATIONS where RDB$RELATION_NAME = 'SCHEMA_VERSION'"));
    // With no SCHEMA_VERSION table the version is 0, so upgrade applies every script.
    if (exists.value(0, QStringLiteral("COUNT")).toInt() == 0)
        return 0;
    const Dataset v = db.select(QStringLiteral("select max(VERSION) as VERSION from SCHEMA_VERSION"));
    return v.value(0, QStringLiteral("VERSION")).toInt();
}

void SchemaManager::requireSupported(Database &db, Kind kind)
{
    const int current = currentVersion(db);
    const int latest = latestVersion(kind);
    if (current > latest)
        throw DbError(QStringLiteral("데이터베이스가 이 프로그램보다 새 버전입니다.\n"
                                     "데이터베이스 버전 %1, 프로그램이 아는 버전 %2.\n"
                                     "프로그램을 최신 버전으로 업데이트하세요.")
                          .arg(current)
                          .arg(latest),
                      db.path());
}

void SchemaManager::requireCurrent(Database &db, Kind kind)
{
    requireSupported(db, kind);
    const int current = currentVersion(db);
    if (current < latestVersion(kind))
        throw DbError(QStringLiteral("서버의 데이터베이스가 이 프로그램보다 이전 버전입니다.\n"
                                     "데이터베이스 버전 %1, 프로그램 버전 %2.\n"
                                     "서버 관리자가 kinetrix-db upgrade 를 실행해야 합니다.")
                          .arg(current)
                          .arg(latestVersion(kind)),
                      db.path());
}

void SchemaManager::grantRoutineRights(Database &db)
{
    // Dependency kinds: 0 table, 1 view, 2 trigger, 5 procedure, 7 exception, 14 generator.
    const Dataset deps = db.select(QStringLiteral(
        "select distinct trim(RDB$DEPENDENT_NAME) as DEPENDENT, RDB$DEPENDENT_TYPE as DEPENDENT_TYPE, "
        "trim(RDB$DEPENDED_ON_NAME) as DEPENDED_ON, RDB$DEPENDED_ON_TYPE as DEPENDED_ON_TYPE "
        "from RDB$DEPENDENCIES where RDB$DEPENDENT_TYPE in (2, 5) and RDB$DEPENDED_ON_TYPE in (0, 1, 5, 7, 14) "
        "and RDB$DEPENDED_ON_NAME not starting with 'RDB$' and RDB$DEPENDED_ON_NAME not starting with 'MON$' "
        "and RDB$DEPENDED_ON_NAME not starting with 'SEC$' and RDB$DEPENDENT_NAME not starting with 'RDB$'"));
    for (int i = 0; i < deps.recordCount(); ++i) {
        // Dependent type 2 is a trigger; the query lets through only 2 and 5, so anything else is
        // a procedure.
        const QString routine = (deps.value(i, QStringLiteral("DEPENDENT_TYPE")).toInt() == 2
                                     ? QStringLiteral("trigger ")
                                     : QStringLiteral("procedure ")) +
                                deps.value(i, QStringLiteral("DEPENDENT")).toString();
        const QString object = deps.value(i, QStringLiteral("DEPENDED_ON")).toString();
        QString what;
        switch (deps.value(i, QStringLiteral("DEPENDED_ON_TYPE")).toInt()) {
        case 5:
            what = QStringLiteral("execute on procedure ");
            break;
        case 7:
            what = QStringLiteral("usage on exception ");
            break;
        case 14:
            what = QStringLiteral("usage on generator ");
            break;
        // Tables (0) and views (1) get all privileges.
        default:
            what = QStringLiteral("all on ");
        }
        // Names come from the system tables of our own schema, not from any user.
        db.exec(QStringLiteral("grant ") + what + object + QStringLiteral(" to ") + routine);
    }
}

int SchemaManager::upgrade(Database &db, Kind kind, int target)
{
    requireSupported(db, kind);
    if (target < 0)
        target = latestVersion(kind);
    int applied = 0;
    for (const Script &script : scripts(kind)) {
        // The version is reread for every script, and scripts above target are skipped, so upgrade
        // can stop at an intermediate version.
        if (script.version <= currentVersion(db) || script.version > target)
            continue;
        QFile file(script.path);
        if (!file.open(QIODevice::ReadOnly))
            throw DbError(QStringLiteral("스키마 파일을 열 수 없습니다: %1").arg(script.path));
        // DDL must be committed before later statements can use it, so each statement
        // commits by itself; the version row is written last.
        for (const QString &statement : splitSqlScript(QString::fromUtf8(file.readAll())))
            db.exec(statement);
        // The version row is written after every statement has run, so a script that throws midway
        // is rerun from its start by the next upgrade.
        db.exec(QStringLiteral("insert into SCHEMA_VERSION (VERSION, APPLIED_AT) values (?, current_timestamp)"),
                {script.version});
        ++applied;
    }
    // Grants are refreshed only when a script ran; a database already at target is left untouched.
    if (applied > 0)
        grantRoutineRights(db);
    return applied;
}
