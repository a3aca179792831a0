#pragma once

#include <QString>
#include <QThread>
#include <atomic>

class QObject;

// A TCP relay on a loopback port, in a thread of its own, in front of a server: a client
// connected through it can have its connection cut while the server's side stays open, as
// when a network breaks between the workstation and a server that goes on working.
class CuttingProxy : public QThread {
    Q_OBJECT
public:
    CuttingProxy(QString host, int port);
    ~CuttingProxy() override;
    // Starts relaying; the port clients connect to (0 when it failed).
    int open();
    // From now on the clients connected so far hear nothing from the server (the server
    // still hears them). May be called from any thread.
    void holdReplies();
    // Cuts every client connection made so far; their server sides stay open until the
    // proxy ends. May be called from any thread.
    void cutClients();

protected:
    void run() override;

private:
    QString m_host;
    int m_serverPort;
    std::atomic<int> m_port{-1};
    QObject *m_context = nullptr;
};
