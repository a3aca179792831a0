/*
 * Runs a TCP relay in its own thread. run() builds a Relay on its own stack, publishes it through
 * m_context and its port through m_port, then runs the thread's event loop until the destructor
 * quits it. open() starts the thread and waits for that port. holdReplies() and cutClients()
 * invoke slots in the relay's thread and return only after the slot has run. Each accepted client
 * is paired with a fresh socket to the server, and readyRead and disconnected handlers pass bytes
 * and closes between the two.
 */
#include "CuttingProxy.h"

#include <QList>
#include <QPointer>
#include <QTcpServer>
#include <QTcpSocket>
#include <utility>

CuttingProxy::CuttingProxy(QString host, int port) : m_host(std::move(host)), m_serverPort(port) {}

CuttingProxy::~CuttingProxy()
{
    // quit() ends exec() in run(); wait() then joins, so the Relay and its sockets are gone before
    // the proxy's members are.
    quit();
    wait();
}

int CuttingProxy::open()
{
    start();
    // m_port starts at -1 and run() stores listen()'s result there, which is the port or 0, so the
    // loop ends whether listening worked or not.
    while (m_port.load() < 0)
        QThread::msleep(5);
    return m_port.load();
}

void CuttingProxy::holdReplies()
{
    // m_context is set in run() before m_port, so once open() has returned the relay pointer is
    // valid here.
    QMetaObject::invokeMethod(m_context, "hold", Qt::BlockingQueuedConnection);
}

void CuttingProxy::cutClients()
{
    QMetaObject::invokeMethod(m_context, "cut", Qt::BlockingQueuedConnection);
}

namespace {
// Lives in the proxy's thread: the listening socket and the relayed pairs.
class Relay : public QObject {
    Q_OBJECT
public:
    Relay(const QString &host, int port) : m_host(host), m_port(port)
    {
        connect(&m_listener, &QTcpServer::newConnection, this, &Relay::accept);
    }
    // 0 on failure is what open() hands back to the caller.
    int listen() { return m_listener.listen(QHostAddress::LocalHost) ? m_listener.serverPort() : 0; }

public slots:
    void hold()
    {
        // Only clients accepted so far are held; later ones still get replies.
        for (const QPointer<QTcpSocket> &client : std::as_const(m_clients))
            m_held.append(client);
    }
    void cut()
    {
        // m_clients is emptied before aborting, so the client's disconnected handler finds it gone
        // and leaves the server socket open.
        const QList<QPointer<QTcpSocket>> clients = std::exchange(m_clients, {});
        for (const QPointer<QTcpSocket> &client : clients)
            if (client)
                client->abort();
    }

private:
    void accept()
    {
        // Drains every pending connection, not only the one that raised newConnection.
        while (QTcpSocket *client = m_listener.nextPendingConnection()) {
            auto *server = new QTcpSocket(this);
            // Both sockets are children of the relay, so they are destroyed when run() returns.
            client->setParent(this);
            m_clients.append(client);
            QPointer<QTcpSocket> clientSide(client);
            connect(client, &QTcpSocket::readyRead, server, [client, server] { server->write(client->readAll()); });
            connect(server, &QTcpSocket::readyRead, this, [this, clientSide, server] {
                const QByteArray bytes = server->readAll(); // read even after the cut: the server goes on
                if (clientSide && !m_held.contains(clientSide) && clientSide->state() == QAbstractSocket::ConnectedState)
                    clientSide->write(bytes);
            });
            // Only a close the client starts itself still finds it in m_clients.
            connect(client, &QTcpSocket::disconnected, server, [client, server, this] {
                if (m_clients.contains(client)) // closed by the client itself: pass it on
                    server->disconnectFromHost();
            });
            // A close from the server is passed on if the client socket still exists.
            connect(server, &QTcpSocket::disconnected, client, [clientSide] {
                if (clientSide)
                    clientSide->disconnectFromHost();
            });
            server->connectToHost(m_host, quint16(m_port));
        }
    }

    QTcpServer m_listener;
    QString m_host;
    int m_port;
    QList<QPointer<QTcpSocket>> m_clients;
    QList<QPointer<QTcpSocket>> m_held;
};
} // namespace

void CuttingProxy::run()
{
    Relay relay(m_host, m_serverPort);
    m_context = &relay;
    m_port = relay.listen();
    exec();
    m_context = nullptr;
}

#include "CuttingProxy.moc"
