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
    const QStringList files = QDir(folder).entryList({QStringLiteral("*.sql")}, QDir::Files, QDir::Name);
    for (const QString &file : files) {
        bool ok = false;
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
    const Dataset exists = db.select(QStringLiteral(
        "select count(*) from RDB$RELATIONS where RDB$RELATION_NAME = 'SCHEMA_VERSION'"));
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

int SchemaManager::upgrade(Database &db, Kind kind, int target)
{
    requireSupported(db, kind);
    if (target < 0)
        target = latestVersion(kind);
    int applied = 0;
    for (const Script &script : scripts(kind)) {
        if (script.version <= currentVersion(db) || script.version > target)
            continue;
        QFile file(script.path);
        if (!file.open(QIODevice::ReadOnly))
            throw DbError(QStringLiteral("스키마 파일을 열 수 없습니다: %1").arg(script.path));
        // DDL must be committed before later statements can use it, so each statement
        // commits by itself; the version row is written last.
        for (const QString &statement : splitSqlScript(QString::fromUtf8(file.readAll())))
            db.exec(statement);
        db.exec(QStringLiteral("insert into SCHEMA_VERSION (VERSION, APPLIED_AT) values (?, current_timestamp)"),
                {script.version});
        ++applied;
    }
    return applied;
}
