/*
 * Wraps one named QIBASE connection. connectNow() builds a ConnectAttempt and waits for it: on the
 * calling thread for the embedded engine, or for a server through the connect-wait function or a
 * local event loop. It keeps only the connection's name, and each statement looks the connection
 * up by that name. Every client-library call passes through watched(), which puts a
 * StatementWatchdog watch on it when a deadline applies and turns a late failure into Timeout.
 * Errors go through fail(), which marks a lost connection; ensureConnected() reconnects before the
 * next call, and reconnect() subscribes the recorded events again. m_inTransaction decides whether
 * a failed read may be repeated.
 */
#include "Database.h"

#include "ConnectAttempt.h"
#include "DbError.h"
#include "FirebirdErrors.h"
#include "StatementWatchdog.h"

#include <QAtomicInt>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QPointer>
#include <QRegularExpression>
#include <QSqlDatabase>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QThread>
#include <ibase.h>
#include <optional>

namespace {
// Shared by every Database and atomic, so each attempt gets a connection name "kinetrix-N" of its
// own, even one that is abandoned while still connecting.
QAtomicInt g_connectionCounter;
// Zero until the program sets it, so by default no call is watched.
std::chrono::milliseconds g_defaultDeadline{0};
// A detach on a healthy server takes milliseconds; waiting longer only delays closing.
constexpr std::chrono::milliseconds kDetachDeadline{2000};

// Returns 0 when the driver's handle variant is not an isc_db_handle; otherwise the watchdog gets
// the handle it needs to cut the call.
unsigned connectionHandle(const QSqlDatabase &db)
{
    // The driver hands it out as its plain integer type.
    const QVariant v = db.driver()->handle();
    if (v.metaType() != QMetaType::fromType<isc_db_handle>())
        return 0;
    return *static_cast<const isc_db_handle *>(v.constData());
}

// Function-local statics: a single connect-wait function and a single hook serve every Database.
Database::ConnectWait &connectWait()
{
    static Database::ConnectWait wait;
    return wait;
}

std::function<void()> &afterConnect()
{
    static std::function<void()> hook;
    return hook;
}

// Without a window: an event loop until the attempt ends.
bool waitWithoutWindow(ConnectAttempt &attempt)
{
    QEventLoop loop;
    QObject::connect(&attempt, &ConnectAttempt::finished, &loop, &QEventLoop::quit);
    // The loop runs only when finished() has not yet been emitted; a loop started after the signal
    // would never quit. No cancel exists here, so the result is always true.
    if (!attempt.isFinished())
        loop.exec();
    return true;
}

QString errorText(const QSqlError &e)
{
    // The whole text: FirebirdErrors picks out a raised exception's own message.
    const QString db = e.databaseText().trimmed();
    return db.isEmpty() ? e.text().trimmed() : db;
}

void requireIdentifier(const QString &name)
{
    // The procedure name is pasted into the SQL text, so only plain identifiers pass: "ADD_VISIT"
    // passes, while a name containing a space or a semicolon throws.
    static const QRegularExpression ident(QStringLiteral("^[A-Za-z_][A-Za-z0-9_$]*$"));
    if (!ident.match(name).hasMatch())
        throw DbError(QStringLiteral("잘못된 프로시저 이름: %1").arg(name));
}

DbError connectError(const ConnectAttempt::Result &r, const QString &path)
{
    using Kind = DbError::Kind;
    if (r.timedOut)
        return DbError(Kind::Timeout, FirebirdErrors::userText(Kind::Timeout), r.serverText, path);
    DbError e = FirebirdErrors::translate(r.serverText, path);
    // While connecting there was never a connection to lose, so a network-looking failure is
    // reported as Unreachable instead.
    if (e.kind() == Kind::ConnectionLost)
        return DbError(Kind::Unreachable, FirebirdErrors::userText(Kind::Unreachable), r.serverText, path);
    return e;
}
} // namespace

// The default deadline is copied here, so changing it later affects only Database objects made
// afterwards.
Database::Database(const ServerConfig &config, const QString &path, QObject *parent)
    : QObject(parent), m_config(config), m_path(path), m_deadline(g_defaultDeadline)
{
}

void Database::setDefaultStatementDeadline(std::chrono::milliseconds deadline) { g_defaultDeadline = deadline; }

QString Database::serverKey() const { return QStringLiteral("%1:%2").arg(m_config.host).arg(m_config.port); }

bool Database::watchesCalls() const
{
    // The embedded engine is never watched, and a zero deadline turns watching off.
    return m_config.mode == ServerConfig::Mode::Server && m_deadline.count() > 0;
}

void Database::watched(const std::function<void()> &call, const QString &statement)
{
    if (!watchesCalls()) {
        call();
        return;
    }
    QSqlDatabase db = QSqlDatabase::database(m_connectionName, false);
    StatementWatchdog::Watch watch(connectionHandle(db), serverKey(), m_deadline);
    try {
        call();
    } catch (const DbError &e) {
        const StatementWatchdog::Outcome outcome = watch.outcome();
        // The error did not come from the deadline, so it passes on unchanged.
        if (outcome == StatementWatchdog::Outcome::InTime)
            throw;
        // Cut means the watchdog severed the connection, so it is marked lost and the signal fires
        // once. Any other late outcome keeps the connection but still fails as Timeout.
        if (outcome == StatementWatchdog::Outcome::Cut && !m_lost) {
            m_lost = true;
            m_inTransaction = false;
            emit connectionLost();
        }
        DbError late(DbError::Kind::Timeout, FirebirdErrors::userText(DbError::Kind::Timeout),
                     e.detail().isEmpty() ? e.message() : e.detail(), statement);
        // The QPointer makes a reconnect handler that runs after this Database is gone do nothing.
        late.reconnect = [self = QPointer<Database>(this)] {
            if (self)
                self->reconnect();
        };
        throw late;
    }
}

Database::~Database() { close(); }

void Database::setConnectWait(ConnectWait wait) { connectWait() = std::move(wait); }

void Database::setAfterConnect(std::function<void()> hook) { afterConnect() = std::move(hook); }

// A first open has no retry pauses, so it makes a single try.
void Database::open() { connectNow({}); }

void Database::connectNow(const QList<int> &retryPausesMs)
{
    ConnectAttempt::Target target;
    target.connectionName = QStringLiteral("kinetrix-%1").arg(g_connectionCounter.fetchAndAddRelaxed(1));
    if (m_config.mode == ServerConfig::Mode::Server) {
        target.host = m_config.host;
        target.port = m_config.port;
    }
    target.path = m_path;
    // With no user configured, the attempt logs in as SYSDBA.
    target.user = m_config.user.isEmpty() ? QStringLiteral("SYSDBA") : m_config.user;
    target.password = m_config.password;
    target.options = QStringLiteral("ISC_DPB_LC_CTYPE=UTF8");
    if (!m_config.role.isEmpty())
        target.options += QStringLiteral(";ISC_DPB_SQL_ROLE_NAME=") + m_config.role;
    target.timeoutSeconds = m_timeoutSeconds;
    target.retryPausesMs = retryPausesMs;

    ConnectAttempt attempt(target);
    bool waited = true;
    // An embedded target runs on the calling thread without a wait; only a server goes through the
    // worker and the wait.
    if (target.host.isEmpty()) {
        attempt.runHere();
    } else {
        attempt.start();
        waited = connectWait() ? connectWait()(attempt) : waitWithoutWindow(attempt);
    }
    // On cancel, the attempt's destructor at scope end abandons it, and the worker closes anything
    // it opens.
    if (!waited)
        throw DbError(DbError::Kind::Cancelled, FirebirdErrors::userText(DbError::Kind::Cancelled), QString(), m_path);
    if (!attempt.takeConnection())
        throw connectError(attempt.result(), m_path);

    m_connectionName = target.connectionName;
    m_lost = false;
    if (!target.host.isEmpty())
        StatementWatchdog::markResponsive(serverKey());
    m_inTransaction = false;
    QSqlDatabase db = QSqlDatabase::database(m_connectionName, false);
    // The attempt already moved the driver to this thread, so its notifications arrive here and
    // are passed on by name.
    connect(db.driver(), &QSqlDriver::notification, this,
            [this](const QString &name, QSqlDriver::NotificationSource, const QVariant &) { emit notification(name); });
    if (afterConnect())
        afterConnect()();
}

void Database::reconnect()
{
    close();
    // Reconnecting uses m_retryPausesMs; with the default 500, 1000 and 2000 ms that is up to four
    // tries.
    connectNow(m_retryPausesMs);
    // The list is copied and cleared because subscribe() adds each event back as it succeeds.
    const QStringList events = m_events;
    m_events.clear();
    for (const QString &event : events)
        subscribe(event);
    emit reconnected();
}

void Database::ensureConnected()
{
    if (m_lost)
        reconnect();
}

void Database::fail(const QString &serverText, const QString &statement)
{
    DbError e = FirebirdErrors::translate(serverText, statement);
    if (e.kind() == DbError::Kind::ConnectionLost) {
        // Several calls can fail on the same broken connection; connectionLost() is emitted only
        // for the first of them.
        const bool wasLost = m_lost;
        m_lost = true;
        m_inTransaction = false;
        e.reconnect = [self = QPointer<Database>(this)] {
            if (self)
                self->reconnect();
        };
        if (!wasLost)
            emit connectionLost();
    }
    throw e;
}

namespace {
// Counts the driver's queued calls: each one is an event delivery from fbclient's thread.
class DeliveryCounter : public QObject {
public:
    // Counts the MetaCall events sent to the driver; returning false lets each event still be
    // delivered.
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
    // The loop ends after 30 ms with no new delivery, or after 300 ms in all. With one delivery at
    // 20 ms it ends near 50 ms; with none, near 30 ms.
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
        // This loop blocks the event loop, so the driver's queued re-registrations are run here by
        // hand.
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
    // Nothing to do when the connection was never opened or has already been removed.
    if (m_connectionName.isEmpty() || !QSqlDatabase::contains(m_connectionName))
        return;
    {
        // The inner scope releases this handle before removeDatabase() runs.
        QSqlDatabase db = QSqlDatabase::database(m_connectionName, false);
        if (db.isOpen()) {
            // Closing never waits on a server that does not answer: the detach is cut.
            std::optional<StatementWatchdog::Watch> watch;
            if (watchesCalls())
                watch.emplace(connectionHandle(db), serverKey(), kDetachDeadline,
                              StatementWatchdog::Watch::Kind::Detach);
            // Settling is skipped when nothing is subscribed or the connection is lost.
            if (!db.driver()->subscribedToNotifications().isEmpty() && !m_lost)
                settleEventDeliveries(db.driver());
            for (const QString &event : db.driver()->subscribedToNotifications())
                db.driver()->unsubscribeFromNotification(event);
            db.close();
        }
    }
    QSqlDatabase::removeDatabase(m_connectionName);
    m_connectionName.clear();
    m_inTransaction = false;
}

bool Database::isOpen() const
{
    return !m_connectionName.isEmpty() && QSqlDatabase::contains(m_connectionName) &&
           QSqlDatabase::database(m_connectionName, false).isOpen();
}

Dataset Database::select(const QString &sql, const QVariantList &params)
{
    ensureConnected();
    // Inside a transaction a reconnect would drop the transaction's earlier work, so any error
    // passes straight to the caller.
    if (m_inTransaction)
        return runSelect(sql, params);
    // A read outside a transaction is safe to repeat: after a broken connection it is
    // answered through a new one at once.
    try {
        return runSelect(sql, params);
    } catch (const DbError &e) {
        if (e.kind() != DbError::Kind::ConnectionLost)
            throw;
    }
    // The read is repeated once on the new connection; a second failure propagates.
    reconnect();
    return runSelect(sql, params);
}

void Database::runPrepared(QSqlQuery &q, const QString &sql, const QVariantList &params)
{
    if (!q.prepare(sql))
        fail(errorText(q.lastError()), sql);
    // Values bind positionally, in the order of params, to the ? marks.
    for (const QVariant &p : params)
        q.addBindValue(p);
    if (!q.exec())
        fail(errorText(q.lastError()), sql);
}

PreparedStatement::PreparedStatement(Database &db, const QString &sql) : m_db(db), m_sql(sql)
{
    // Reconnects first if the connection was marked lost, then prepares once on the current
    // connection.
    db.ensureConnected();
    m_query = std::make_unique<QSqlQuery>(QSqlDatabase::database(db.m_connectionName, false));
    if (!m_query->prepare(sql))
        db.fail(errorText(m_query->lastError()), sql);
}

PreparedStatement::~PreparedStatement() = default;

void PreparedStatement::exec(const QVariantList &params)
{
    // Binding by index replaces the previous row's values before each run.
    for (int i = 0; i < params.size(); ++i)
        m_query->bindValue(i, params.at(i));
    if (!m_query->exec())
        m_db.fail(errorText(m_query->lastError()), m_sql);
}

Dataset Database::runSelect(const QString &sql, const QVariantList &params)
{
    Dataset result;
    watched([&] {
        QSqlQuery q(QSqlDatabase::database(m_connectionName, false));
        // Forward-only, because rows are read once, front to back.
        q.setForwardOnly(true);
        runPrepared(q, sql, params);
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
        // Checked after the loop, so an error while fetching rows also fails the call instead of
        // returning the rows read so far.
        if (q.lastError().isValid())
            fail(errorText(q.lastError()), sql);
        result = Dataset(fields, rows);
    }, sql);
    return result;
}

namespace {
bool changesRows(const QString &sql)
{
    // Leading whitespace is allowed: "  UPDATE members" matches, while "CREATE TABLE" or "SELECT"
    // does not and makes exec() return -1.
    static const QRegularExpression dml(QStringLiteral("^\\s*(insert|update|delete|merge)\\b"),
                                        QRegularExpression::CaseInsensitiveOption);
    return dml.match(sql).hasMatch();
}
} // namespace

int Database::exec(const QString &sql, const QVariantList &params)
{
    ensureConnected();
    // Stays -1 when the count is not asked for.
    int changed = -1;
    watched([&] {
        QSqlQuery q(QSqlDatabase::database(m_connectionName, false));
        if (params.isEmpty()) {
            // Unprepared, so that ":NAME" inside procedure bodies is left to the server.
            if (!q.exec(sql))
                fail(errorText(q.lastError()), sql);
            // Asking after a schema statement only makes the driver complain on the console.
            changed = changesRows(sql) ? q.numRowsAffected() : -1;
            return;
        }
        runPrepared(q, sql, params);
        changed = q.numRowsAffected();
    }, sql);
    return changed;
}

// Builds the call text, e.g. procedure "P" with 2 parameters gives "EXECUTE PROCEDURE P(?, ?)";
// with no parameters no parentheses are added.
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

Dataset Database::selectWritingProc(const QString &procedure, const QVariantList &params)
{
    ensureConnected();
    const QString sql = callText(QStringLiteral("SELECT * FROM "), procedure, int(params.size()));
    if (m_inTransaction)
        return runSelect(sql, params);
    // In a transaction of its own: the driver would commit a select on its own and drop
    // the commit's failure, reporting a write that was never stored.
    TransactionGuard transaction(*this);
    Dataset rows = runSelect(sql, params);
    transaction.commit();
    return rows;
}

void Database::execProc(const QString &procedure, const QVariantList &params)
{
    exec(callText(QStringLiteral("EXECUTE PROCEDURE "), procedure, int(params.size())), params);
}

void Database::begin()
{
    ensureConnected();
    watched([this] {
        QSqlDatabase db = QSqlDatabase::database(m_connectionName, false);
        if (!db.transaction())
            fail(errorText(db.lastError()), QString());
    }, QString());
    // Set only after the transaction really began, so a failed begin leaves no transaction marked
    // open.
    m_inTransaction = true;
}

void Database::commit()
{
    // Cleared before the commit, so after a failed commit no transaction is marked open and a
    // later rollback returns at once.
    m_inTransaction = false;
    watched([this] {
        QSqlDatabase db = QSqlDatabase::database(m_connectionName, false);
        if (!db.commit())
            fail(errorText(db.lastError()), QString());
    }, QString());
}

void Database::rollback()
{
    // A rollback with no open transaction does nothing.
    const bool open = m_inTransaction;
    m_inTransaction = false;
    // A broken connection has no transaction left to roll back: the server dropped it.
    if (!open || m_lost)
        return;
    try {
        watched([this] { QSqlDatabase::database(m_connectionName, false).rollback(); }, QString());
    } catch (const DbError &) {
        // Rolling back is what the caller does after a failure: the first error is the one to show.
    }
}

void Database::subscribe(const QString &event)
{
    ensureConnected();
    bool subscribed = false;
    watched([&] {
        subscribed = QSqlDatabase::database(m_connectionName, false).driver()->subscribeToNotification(event);
    }, QString());
    if (!subscribed)
        throw DbError(QStringLiteral("이벤트 등록 실패: %1").arg(event));
    // Each event is recorded once, after it succeeds, so that reconnect() can subscribe it again.
    if (!m_events.contains(event))
        m_events << event;
}

TransactionGuard::~TransactionGuard()
{
    // Runs only when commit() was never reached.
    if (!m_done)
        m_db.rollback();
}

void TransactionGuard::commit()
{
    // Set before committing, so a failed commit is not followed by a rollback from the destructor.
    m_done = true;
    m_db.commit();
}
