/*
 * Lets copies of the program find and close each other. listen names this copy, serves that name
 * on a local socket and leaves an empty file of the same name in the shared folder.
 * askOthersToClose walks the folder, sends a close line to every other name and counts the ok
 * replies. The destructor removes this copy's file.
 */
#include "RunningCopies.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QLocalServer>
#include <QLocalSocket>
#include <QRandomGenerator>
#include <QStandardPaths>
#include <QTimer>

namespace {
// The protocol is one line each way, and replies are compared as whole lines, newline included.
const QByteArray kClose = QByteArrayLiteral("close\n");
const QByteArray kOk = QByteArrayLiteral("ok\n");
constexpr int kAnswerMs = 5000; // a copy that does not answer in this time is left alone
} // namespace

RunningCopies::RunningCopies(const QString &folder, QObject *parent) : QObject(parent), m_folder(folder) {}

RunningCopies::~RunningCopies()
{
    // A copy that never got a name removes nothing; otherwise only its own entry is deleted.
    if (!m_name.isEmpty())
        QFile::remove(QDir(m_folder).filePath(m_name));
}

// Copies started from the same executable path share a folder keyed by the first 16 hex characters
// of that path's SHA-256.
QString RunningCopies::defaultFolder()
{
    // Copies of the same installation share a folder; other installations are not asked.
    const QByteArray app = QCryptographicHash::hash(QCoreApplication::applicationFilePath().toUtf8(),
                                                    QCryptographicHash::Sha256).toHex().left(16);
    QString base = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (base.isEmpty())
        base = QDir::tempPath();
    return base + QStringLiteral("/kinetrix-copies-") + QString::fromLatin1(app);
}

bool RunningCopies::listen(std::function<void()> closeRequested)
{
    m_closeRequested = std::move(closeRequested);
    // If the folder cannot be made, nothing is registered, though the callback is still kept.
    if (!QDir().mkpath(m_folder))
        return false;
    // Example: pid 4120 gives kinetrix-4120- followed by a random 64-bit value in hex, so a reused
    // pid does not collide with a leftover entry.
    m_name = QStringLiteral("kinetrix-%1-%2")
                 .arg(QCoreApplication::applicationPid())
                 .arg(QRandomGenerator::global()->generate64(), 0, 16);
    m_server = new QLocalServer(this);
    m_server->setSocketOptions(QLocalServer::UserAccessOption); // only this user's copies may ask
    // When listening fails, no entry file is written, so other copies never try this name.
    if (!m_server->listen(m_name))
        return false;
    connect(m_server, &QLocalServer::newConnection, this, &RunningCopies::answer);
    // The empty file is the registration, and its name is also the server name that others connect
    // to.
    QFile entry(QDir(m_folder).filePath(m_name));
    return entry.open(QIODevice::WriteOnly);
}

void RunningCopies::answer()
{
    // Drains every pending connection; each socket deletes itself after the peer disconnects.
    while (QLocalSocket *socket = m_server->nextPendingConnection()) {
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        connect(socket, &QLocalSocket::readyRead, this, [this, socket] {
            // Waits for a full line and ignores anything but the exact close line. The callback is
            // queued rather than called, so the reply is flushed before the close starts.
            if (!socket->canReadLine() || socket->readLine() != kClose)
                return;
            socket->write(kOk);
            socket->flush();
            if (m_closeRequested)
                QTimer::singleShot(0, this, m_closeRequested);
        });
    }
}

int RunningCopies::askOthersToClose()
{
    int confirmed = 0;
    const QDir folder(m_folder);
    // Every file in the folder except this copy's own is taken as another copy's server name.
    for (const QString &name : folder.entryList(QDir::Files)) {
        if (name == m_name)
            continue;
        QLocalSocket socket;
        socket.connectToServer(name);
        // These calls block. Each unresponsive copy can cost up to 10 seconds, 5000 ms to connect
        // plus 5000 ms for the reply, and a copy that connects but never replies ok is simply not
        // counted.
        if (!socket.waitForConnected(kAnswerMs)) {
            QFile::remove(folder.filePath(name)); // that copy is gone
            continue;
        }
        socket.write(kClose);
        socket.flush();
        // A confirmation means the request arrived, not that the copy has closed; its closing runs
        // later on its own event loop.
        if (socket.waitForReadyRead(kAnswerMs) && socket.readLine() == kOk)
            ++confirmed;
        socket.disconnectFromServer();
    }
    return confirmed;
}
