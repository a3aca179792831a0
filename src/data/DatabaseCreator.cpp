/*
 * Creates an empty Firebird database from a ServerConfig. For a local setup it first makes the
 * target's folder. It then builds one CREATE DATABASE statement and runs it through the client
 * library's execute-immediate call, which creates the file and attaches to it. That attachment is
 * detached straight away, so callers open the database on their own afterwards.
 */
#include "DatabaseCreator.h"

#include "DbError.h"
#include "FirebirdStatus.h"
#include "OwnerOnly.h"

#include <QDir>
#include <QFileInfo>

namespace {
// Literal for CREATE DATABASE, which takes no parameters: quotes are doubled.
QByteArray quoted(const QString &text)
{
    QString t = text;
    // Example: O'Brien becomes 'O''Brien'.
    t.replace(u'\'', QStringLiteral("''"));
    return "'" + t.toUtf8() + "'";
}
} // namespace

void createFirebirdDatabase(const ServerConfig &config, const QString &path)
{
    // Embedded databases get their folder from createPrivateFolder. Otherwise, for a local config,
    // the folder is made only when the path holds no backslash.
    if (config.isLocal() && config.mode == ServerConfig::Mode::Embedded)
        createPrivateFolder(QFileInfo(path).absolutePath());
    else if (config.isLocal() && !path.contains(u'\\'))
        QDir().mkpath(QFileInfo(path).absolutePath()); // a server on this machine with a local root

    QString target = path;
    // Example: host db1, port 3050 and path /data/a.fdb give db1/3050:/data/a.fdb.
    if (config.mode == ServerConfig::Mode::Server)
        target = QStringLiteral("%1/%2:%3").arg(config.host).arg(config.port).arg(path);
    const QString user = config.user.isEmpty() ? QStringLiteral("SYSDBA") : config.user;
    const QByteArray sql = "CREATE DATABASE " + quoted(target) + " USER " + quoted(user) + " PASSWORD " +
                           quoted(config.password) + " PAGE_SIZE 16384 DEFAULT CHARACTER SET UTF8";

    ISC_STATUS_ARRAY status{};
    isc_db_handle db = 0;
    isc_tr_handle tr = 0;
    // Both handles start at zero, which lets execute-immediate take a CREATE DATABASE and fill db
    // with the new attachment. A nonzero result means failure: the status vector's text becomes
    // the error, with the path as its statement.
    if (isc_dsql_execute_immediate(status, &db, &tr, 0, sql.constData(), SQL_DIALECT_V6, nullptr))
        throw DbError(firebirdStatusText(status), path);
    isc_detach_database(status, &db);
}
