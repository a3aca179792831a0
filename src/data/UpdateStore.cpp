/*
 * Reads and writes the user database's version rows and installer blobs using fixed procedure and
 * table names. latestVersion and installer each read only the first row their procedure returns.
 * publish adds an installer row and a version row, each under an ID one past its table's current
 * maximum, and then prunes older installers. All of it runs inside one transaction, which is
 * rolled back on any failure before the error is rethrown.
 */
#include "UpdateStore.h"

#include "Database.h"

#include <QDate>

namespace UpdateStore {

namespace {
constexpr int kProgramId = 1;
const QString kFileId = QStringLiteral("1");
// Installers kept in the database: the newest and a couple to go back to.
constexpr int kKeptInstallers = 3;

// Gives one past the highest ID in the table, or 1 when the table is empty, because coalesce turns
// a null max into 0.
int nextId(Database &db, const QString &table)
{
    const Dataset ids = db.select(QStringLiteral("select coalesce(max(ID), 0) + 1 as NEXT_ID from ") + table);
    return ids.value(0, QStringLiteral("NEXT_ID")).toInt();
}
} // namespace

QString latestVersion(Database &userDb)
{
    const Dataset rows = userDb.selectProc(QStringLiteral("VERSION_MANAGER_SEL"), {kProgramId});
    // The version is trimmed of surrounding whitespace, and an empty result also stands for "no
    // row".
    return rows.isEmpty() ? QString() : rows.value(0, QStringLiteral("CURRENT_VERSION")).toString().trimmed();
}

Installer installer(Database &userDb)
{
    const Dataset rows = userDb.selectProc(QStringLiteral("UPDATE_FILE_SEL"), {kFileId});
    if (rows.isEmpty())
        return {};
    return {rows.value(0, QStringLiteral("UPDATE_FILE")).toByteArray(), rows.value(0, QStringLiteral("SIGNATURE")).toByteArray(),
            true};
}

void publish(Database &userDb, const QString &version, const QByteArray &file, const QByteArray &signature)
{
    // The table names are fixed here, never taken from input.
    userDb.begin();
    try {
        userDb.exec(QStringLiteral("insert into UPDATE_FILE (ID, FILE_ID, UPDATE_FILE, SIGNATURE) values (?, ?, ?, ?)"),
                    {nextId(userDb, QStringLiteral("UPDATE_FILE")), kFileId, file, signature});
        userDb.exec(QStringLiteral("insert into VERSION_MANAGER (ID, PROGRAM_ID, UPDATE_DATE, CURRENT_VERSION) "
                                   "values (?, ?, ?, ?)"),
                    {nextId(userDb, QStringLiteral("VERSION_MANAGER")), kProgramId, QDate::currentDate(), version});
        // Keeps only the kKeptInstallers newest rows of FILE_ID "1". The inner select takes the
        // three highest IDs, and every row below the smallest of them is deleted; with IDs 1 to 5,
        // rows 1 and 2 go.
        userDb.exec(QStringLiteral("delete from UPDATE_FILE where FILE_ID = ? and ID < (select min(ID) from "
                                   "(select first %1 ID from UPDATE_FILE where FILE_ID = ? order by ID desc))")
                        .arg(kKeptInstallers),
                    {kFileId, kFileId});
        userDb.commit();
    } catch (...) {
        // Undoes the inserts already made before the error reaches the caller.
        userDb.rollback();
        throw;
    }
}

} // namespace UpdateStore
