#include "Database.h"

#include "DbError.h"
#include "ServerException.h"

#include <QAtomicInt>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QRegularExpression>
#include <QSqlDatabase>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QThread>

namespace {
QAtomicInt g_connectionCounter;

QString errorText(const QSqlError &e)
{
    const QString db = e.databaseText().trimmed();
    // Our procedures' exceptions are written for the user: show their text alone.
    const QString raised = ServerException::messageOf(db);
    if (!raised.isEmpty())
        return raised;
    return db.isEmpty() ? e.text().trimmed() : db;
}

void requireIdentifier(const QString &name)
{
    static const QRegularExpression ident(QStringLiteral("^[A-Za-z_][A-Za-z0-9_$]*$"));
    if (!ident.match(name).hasMatch())
        throw DbError(QStringLiteral("잘못된 프로시저 이름: %1").arg(name));
}
} // namespace

Database::Database(const ServerConfig &config, const QString &path, QObject *parent)
    : QObject(parent), m_config(config), m_path(path),
      m_connectionName(QStringLiteral("kinetrix-%1").arg(g_connectionCounter.fetchAndAddRelaxed(1)))
{
}

Database::~Database()
{
    close();
    QSqlDatabase::removeDatabase(m_connectionName);
}

void Database::open()
{
    QSqlDatabase db = QSqlDatabase::contains(m_connectionName)
                          ? QSqlDatabase::database(m_connectionName, false)
                          : QSqlDatabase::addDatabase(QStringLiteral("QIBASE"), m_connectionName);
    if (!db.isValid())
        throw DbError(QStringLiteral("Firebird 드라이버(QIBASE)를 불러올 수 없습니다."));
    if (m_config.mode == ServerConfig::Mode::Server) {
        db.setHostName(m_config.host);
        db.setPort(m_config.port);
    }
    db.setDatabaseName(m_path);
    db.setUserName(m_config.user.isEmpty() ? QStringLiteral("SYSDBA") : m_config.user);
    db.setPassword(m_config.password);
    QString options = QStringLiteral("ISC_DPB_LC_CTYPE=UTF8");
    if (!m_config.role.isEmpty())
        options += QStringLiteral(";ISC_DPB_SQL_ROLE_NAME=") + m_config.role;
    db.setConnectOptions(options);
    if (!db.open())
        throw DbError(errorText(db.lastError()), m_path);
    connect(db.driver(), &QSqlDriver::notification, this,
            [this](const QString &name, QSqlDriver::NotificationSource, const QVariant &) { emit notification(name); });
}

namespace {
// Counts the driver's queued calls: each one is an event delivery from fbclient's thread.
class DeliveryCounter : public QObject {
public:
    int count = 0;
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::MetaCall)
            ++count;
        return false;
    }
};

// fbclient can crash when events are cancelled while a delivery is under way or has been
// consumed but not yet re-registered (the driver re-registers through a queued call).
// Deliveries follow commits within milliseconds, so wait until none has come for a short
// quiet spell (bounded), running the re-registrations as they arrive.
void settleEventDeliveries(QSqlDriver *driver)
{
    constexpr int kQuietMs = 30;
    constexpr int kLimitMs = 300;
    DeliveryCounter counter;
    driver->installEventFilter(&counter);
    QElapsedTimer total;
    total.start();
    QElapsedTimer quiet;
    quiet.start();
    int seen = -1;
    while (quiet.elapsed() < kQuietMs && total.elapsed() < kLimitMs) {
        QCoreApplication::sendPostedEvents(driver, QEvent::MetaCall);
        if (counter.count != seen) {
            seen = counter.count;
            quiet.restart();
        }
        QThread::msleep(2);
    }
    driver->removeEventFilter(&counter);
}
} // namespace

void Database::close()
{
    if (!QSqlDatabase::contains(m_connectionName))
        return;
    QSqlDatabase db = QSqlDatabase::database(m_connectionName, false);
    if (db.isOpen()) {
        if (!db.driver()->subscribedToNotifications().isEmpty())
            settleEventDeliveries(db.driver());
        for (const QString &event : db.driver()->subscribedToNotifications())
            db.driver()->unsubscribeFromNotification(event);
        db.close();
    }
}

bool Database::isOpen() const
{
    return QSqlDatabase::contains(m_connectionName) && QSqlDatabase::database(m_connectionName, false).isOpen();
}

Dataset Database::select(const QString &sql, const QVariantList &params)
{
    QSqlQuery q(QSqlDatabase::database(m_connectionName, false));
    q.setForwardOnly(true);
    if (!q.prepare(sql))
        throw DbError(errorText(q.lastError()), sql);
    for (const QVariant &p : params)
        q.addBindValue(p);
    if (!q.exec())
        throw DbError(errorText(q.lastError()), sql);
    QStringList fields;
    const QSqlRecord rec = q.record();
    for (int i = 0; i < rec.count(); ++i)
        fields << rec.fieldName(i).toUpper();
    QVector<Dataset::Row> rows;
    while (q.next()) {
        Dataset::Row row;
        row.reserve(rec.count());
        for (int i = 0; i < rec.count(); ++i)
            row.append(q.value(i));
        rows.append(std::move(row));
    }
    if (q.lastError().isValid())
        throw DbError(errorText(q.lastError()), sql);
    return Dataset(fields, rows);
}

void Database::exec(const QString &sql, const QVariantList &params)
{
    QSqlQuery q(QSqlDatabase::database(m_connectionName, false));
    if (params.isEmpty()) {
        // Unprepared, so that ":NAME" inside procedure bodies is left to the server.
        if (!q.exec(sql))
            throw DbError(errorText(q.lastError()), sql);
        return;
    }
    if (!q.prepare(sql))
        throw DbError(errorText(q.lastError()), sql);
    for (const QVariant &p : params)
        q.addBindValue(p);
    if (!q.exec())
        throw DbError(errorText(q.lastError()), sql);
}

QString Database::callText(const QString &prefix, const QString &procedure, int paramCount)
{
    requireIdentifier(procedure);
    QString text = prefix + procedure;
    if (paramCount > 0) {
        QStringList marks;
        for (int i = 0; i < paramCount; ++i)
            marks << QStringLiteral("?");
        text += u'(' + marks.join(u", ") + u')';
    }
    return text;
}

Dataset Database::selectProc(const QString &procedure, const QVariantList &params)
{
    return select(callText(QStringLiteral("SELECT * FROM "), procedure, int(params.size())), params);
}

void Database::execProc(const QString &procedure, const QVariantList &params)
{
    exec(callText(QStringLiteral("EXECUTE PROCEDURE "), procedure, int(params.size())), params);
}

void Database::begin()
{
    if (!QSqlDatabase::database(m_connectionName, false).transaction())
        throw DbError(errorText(QSqlDatabase::database(m_connectionName, false).lastError()));
    m_inTransaction = true;
}

void Database::commit()
{
    m_inTransaction = false;
    if (!QSqlDatabase::database(m_connectionName, false).commit())
        throw DbError(errorText(QSqlDatabase::database(m_connectionName, false).lastError()));
}

void Database::rollback()
{
    m_inTransaction = false;
    QSqlDatabase::database(m_connectionName, false).rollback();
}

void Database::subscribe(const QString &event)
{
    QSqlDatabase db = QSqlDatabase::database(m_connectionName, false);
    if (!db.driver()->subscribeToNotification(event))
        throw DbError(QStringLiteral("이벤트 등록 실패: %1").arg(event));
}

TransactionGuard::~TransactionGuard()
{
    if (!m_done)
        m_db.rollback();
}

void TransactionGuard::commit()
{
    m_done = true;
    m_db.commit();
}
