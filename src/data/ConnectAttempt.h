#pragma once

#include <QList>
#include <QObject>
#include <QString>
#include <memory>

// One attempt to open a QIBASE connection, made on a worker thread so that the UI thread
// can show that it waits and can stop waiting. Each try is bounded by the connect timeout
// (a server that accepts but never answers would otherwise hold it for the client
// library's three minutes); failures that look like the network are retried after the
// given pauses. An abandoned attempt closes whatever it opened by itself.
class ConnectAttempt : public QObject {
    Q_OBJECT
public:
    struct Target {
        QString connectionName;
        QString host; // empty: the embedded engine on a local file
        int port = 3050;
        QString path;
        QString user;
        QString password;
        QString options;
        int timeoutSeconds = 10;
        QList<int> retryPausesMs; // one more try after each pause
    };
    struct Result {
        bool connected = false;
        bool timedOut = false;
        QString serverText; // the last failure's text
    };

    explicit ConnectAttempt(Target target, QObject *parent = nullptr);
    ~ConnectAttempt() override; // abandons a running attempt

    // On a worker thread; finished() is emitted on this object's thread.
    void start();
    // Here and now, on the calling thread (the embedded engine answers at once).
    void runHere();
    bool isFinished() const { return m_finished; }
    // Stops waiting: the worker cleans up after itself when its try ends.
    void abandon();
    Result result() const { return m_result; }
    // After finished(): true when connected; the connection is then the caller's to keep.
    bool takeConnection();
    QString where() const;

    // Waits (bounded) for abandoned attempts still running; called when the program ends.
    // False when some are still running after the limit.
    static bool waitForAbandoned(int limitMs);

signals:
    void finished();

private:
    struct Shared;
    Target m_target;
    std::shared_ptr<Shared> m_shared;
    Result m_result;
    bool m_finished = false;
    bool m_taken = false;
};
