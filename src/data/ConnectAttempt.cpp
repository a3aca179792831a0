/*
 * Runs one connection attempt to a Firebird database. For a server it makes a timed TCP connect,
 * then a timed attach through the client library that is detached at once, then the Qt driver's
 * own open; an embedded target goes straight to the driver. Tries that time out or read as a lost
 * connection are repeated after each listed pause. start() does this on a detached std::thread
 * that shares a Shared block with the owner: the worker either hands the connected driver to the
 * owner's thread and posts finished(), or closes the connection itself once abandon() has cleared
 * the owner. A global count of running workers lets waitForAbandoned() hold back program exit.
 */
#include "ConnectAttempt.h"

#include "FirebirdErrors.h"
#include "FirebirdStatus.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QSqlDatabase>
#include <QSqlDriver>
#include <QSqlError>
#include <QTcpSocket>
#include <QtEndian>
#include <QThread>
#include <condition_variable>
#include <mutex>
#include <thread>

// The worker keeps its own shared_ptr, so this state outlives the ConnectAttempt; the mutex guards
// both fields and makes the worker's handover and abandon() exclude each other.
struct ConnectAttempt::Shared {
    std::mutex mutex;
    std::condition_variable wake;
    ConnectAttempt *owner = nullptr; // null once the owner stopped waiting
    bool handedOver = false;         // the connection now belongs to the owner's thread
};

namespace {
using Target = ConnectAttempt::Target;
using Result = ConnectAttempt::Result;

// Detached workers that have started and not yet ended, changed under g_runningMutex and signalled
// through g_runningChanged for waitForAbandoned().
std::mutex g_runningMutex;
std::condition_variable g_runningChanged;
int g_running = 0;

// Appends one DPB cluster: item byte, one length byte, then the value. Because the length must fit
// in a byte, a 300-byte value is written as length 255 followed by its first 255 bytes.
void appendItem(QByteArray &dpb, char item, const QByteArray &value)
{
    dpb.append(item);
    dpb.append(char(qMin<qsizetype>(value.size(), 255)));
    dpb.append(value.left(255));
}

// Qt's driver cannot pass a connect timeout, so a bounded attach through the client library
// checks first that the server answers, and is detached at once.
bool probeServer(const Target &t, QString *error)
{
    QByteArray dpb(1, char(isc_dpb_version1));
    appendItem(dpb, char(isc_dpb_user_name), t.user.toUtf8());
    appendItem(dpb, char(isc_dpb_password), t.password.toUtf8());
    // The connect timeout travels as a 4-byte little-endian integer, so 10 seconds becomes the
    // bytes 0A 00 00 00.
    const qint32 seconds = qToLittleEndian(qint32(t.timeoutSeconds));
    appendItem(dpb, char(isc_dpb_connect_timeout), QByteArray(reinterpret_cast<const char *>(&seconds), 4));
    const QByteArray name = QStringLiteral("%1/%2:%3").arg(t.host).arg(t.port).arg(t.path).toUtf8();
    ISC_STATUS_ARRAY status{};
    isc_db_handle handle = 0;
    if (isc_attach_database(status, short(name.size()), name.constData(), &handle, short(dpb.size()),
                            dpb.constData())) {
        *error = firebirdStatusText(status);
        return false;
    }
    // Only the success of the attach matters here, so the detach's status is not checked.
    isc_detach_database(status, &handle);
    return true;
}

// The inner scope destroys the QSqlDatabase handle before removeDatabase runs; on success the
// named connection stays registered for the caller.
bool openDriver(const Target &t, QString *error)
{
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QIBASE"), t.connectionName);
        if (!db.isValid()) {
            *error = QStringLiteral("Firebird 드라이버(QIBASE)를 불러올 수 없습니다.");
        } else {
            // With an empty host no host or port is set, so the driver opens the path through the
            // embedded engine.
            if (!t.host.isEmpty()) {
                db.setHostName(t.host);
                db.setPort(t.port);
            }
            db.setDatabaseName(t.path);
            db.setUserName(t.user);
            db.setPassword(t.password);
            db.setConnectOptions(t.options);
            if (db.open())
                return true;
            const QSqlError e = db.lastError();
            *error = e.databaseText().trimmed().isEmpty() ? e.text().trimmed() : e.databaseText().trimmed();
        }
    }
    QSqlDatabase::removeDatabase(t.connectionName);
    return false;
}

// The client library's connect timeout does not cover the TCP connect itself: an address
// that swallows packets would hold the attach for the system's two minutes of retries.
bool reachable(const Target &t, QString *error)
{
    QTcpSocket socket;
    socket.connectToHost(t.host, quint16(t.port));
    // The wait is given in milliseconds, so with the default of 10 seconds the socket waits up to
    // 10000 ms.
    if (socket.waitForConnected(t.timeoutSeconds * 1000)) {
        // The socket only had to show that the port answers, so it is dropped at once.
        socket.abort();
        return true;
    }
    *error = socket.errorString();
    return false;
}

Result tryOnce(const Target &t)
{
    Result r;
    QElapsedTimer clock;
    clock.start();
    if (!t.host.isEmpty() && !reachable(t, &r.serverText)) {
        // A failure that took nearly the whole timeout counts as a timeout: with 10 seconds, 9750
        // ms or more is timedOut, while anything faster is a refusal.
        r.timedOut = clock.elapsed() >= qint64(t.timeoutSeconds) * 1000 - 250;
        if (!r.timedOut) // refused or no route: the library's own words for it
            r.serverText = QStringLiteral("Unable to complete network request to host \"%1\".\n%2")
                               .arg(t.host, r.serverText);
        return r;
    }
    if (!t.host.isEmpty() && !probeServer(t, &r.serverText)) {
        r.timedOut = clock.elapsed() >= qint64(t.timeoutSeconds) * 1000 - 250;
        return r;
    }
    r.connected = openDriver(t, &r.serverText);
    return r;
}

// Only timeouts and network-looking failures are tried again; a refused login fails at once.
bool worthRetrying(const Result &r)
{
    return r.timedOut || FirebirdErrors::classify(r.serverText) == DbError::Kind::ConnectionLost;
}

// Abandoned attempts end within their timeout; the client library must outlive them.
void waitAtExit() { ConnectAttempt::waitForAbandoned(60000); }

void closeConnection(const QString &name)
{
    {
        QSqlDatabase db = QSqlDatabase::database(name, false);
        db.close();
    }
    QSqlDatabase::removeDatabase(name);
}
} // namespace

ConnectAttempt::ConnectAttempt(Target target, QObject *parent)
    : QObject(parent), m_target(std::move(target)), m_shared(std::make_shared<Shared>())
{
    m_shared->owner = this;
}

ConnectAttempt::~ConnectAttempt() { abandon(); }

QString ConnectAttempt::where() const
{
    return m_target.host.isEmpty() ? m_target.path : QStringLiteral("%1:%2").arg(m_target.host).arg(m_target.port);
}

// Runs the same retry loop as start(), but it sleeps on the calling thread and cannot be woken.
// The connection was opened on this thread, so handedOver is set directly.
void ConnectAttempt::runHere()
{
    Result r = tryOnce(m_target);
    for (int pause : m_target.retryPausesMs) {
        if (r.connected || !worthRetrying(r))
            break;
        QThread::msleep(ulong(pause));
        r = tryOnce(m_target);
    }
    m_result = r;
    m_shared->handedOver = r.connected;
    m_finished = true;
    emit finished();
}

void ConnectAttempt::start()
{
    // The exit routine is registered only once, on the first start(), so the program waits at most
    // 60 s for abandoned workers before the client library goes away.
    static std::once_flag registered;
    std::call_once(registered, [] { qAddPostRoutine(waitAtExit); });
    {
        // The count goes up before the thread exists, so waitForAbandoned() never sees zero while
        // a worker is still being launched.
        std::lock_guard lock(g_runningMutex);
        ++g_running;
    }
    QThread *home = thread();
    // The lambda copies the target and the shared block; it reaches the owner only through
    // shared->owner, under the mutex.
    std::thread([target = m_target, shared = m_shared, home] {
        Result r = tryOnce(target);
        for (int pause : target.retryPausesMs) {
            if (r.connected || !worthRetrying(r))
                break;
            std::unique_lock lock(shared->mutex);
            // The predicate makes wait_for return true as soon as abandon() clears the owner,
            // which ends the retries instead of sleeping out the pause.
            if (shared->wake.wait_for(lock, std::chrono::milliseconds(pause), [&] { return !shared->owner; }))
                break;
            // The lock is released during a try, so abandon() is not blocked for the seconds that
            // a try can take.
            lock.unlock();
            r = tryOnce(target);
        }
        // Checking the owner, handing over and posting all happen under one lock, so abandon()
        // cannot clear the owner between the check and the handover.
        std::unique_lock lock(shared->mutex);
        if (shared->owner) {
            if (r.connected) {
                // The driver was created on this worker thread; it is moved to the owner's thread,
                // where its later calls and notifications run.
                QSqlDatabase::database(target.connectionName, false).driver()->moveToThread(home);
                shared->handedOver = true;
            }
            ConnectAttempt *owner = shared->owner;
            // With the owner as the context object, the queued call runs on the owner's thread,
            // and Qt drops it if the owner is destroyed first.
            QMetaObject::invokeMethod(owner, [owner, r] {
                owner->m_result = r;
                owner->m_finished = true;
                emit owner->finished();
            }, Qt::QueuedConnection);
        } else if (r.connected) {
            lock.unlock();
            closeConnection(target.connectionName);
        }
        // The count goes down only after the last use of the connection, so a zero count means no
        // worker is still using it.
        std::lock_guard running(g_runningMutex);
        --g_running;
        g_runningChanged.notify_all();
    }).detach();
}

void ConnectAttempt::abandon()
{
    std::unique_lock lock(m_shared->mutex);
    // Returns here on a second call, for example from the destructor after an explicit abandon().
    if (!m_shared->owner)
        return;
    m_shared->owner = nullptr;
    m_shared->wake.notify_all();
    // Handed over but not taken by the caller: the connection is ours to close.
    const bool closeHere = m_shared->handedOver && !m_taken;
    lock.unlock();
    if (closeHere)
        closeConnection(m_target.connectionName);
}

bool ConnectAttempt::takeConnection()
{
    // Once this returns true, abandon() and the destructor leave the connection open.
    m_taken = m_finished && m_result.connected;
    return m_taken;
}

bool ConnectAttempt::waitForAbandoned(int limitMs)
{
    std::unique_lock lock(g_runningMutex);
    // Returns false when the limit passes while g_running is still above zero.
    return g_runningChanged.wait_for(lock, std::chrono::milliseconds(limitMs), [] { return g_running == 0; });
}
