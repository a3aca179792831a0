#pragma once

#include "Dataset.h"
#include "ServerConfig.h"

#include <QObject>
#include <QStringList>
#include <QVariantList>
#include <chrono>
#include <functional>
#include <memory>

class ConnectAttempt;
class QSqlQuery;
class PreparedStatement;

// One connection to one Firebird database. Every call binds its values as parameters and
// throws DbError on failure; each statement commits by itself unless a transaction is open.
//
// A call that finds the connection broken throws DbError (Kind::ConnectionLost) and marks it
// lost; the next call connects again first, trying a few times with growing pauses.
// Connecting to a server runs on a worker thread, bounded by a timeout, while the UI
// thread waits through the connect-wait function (a window with a cancel button).
class Database : public QObject {
    Q_OBJECT
public:
    // Waits until `attempt` finished; false when the user cancelled.
    using ConnectWait = std::function<bool(ConnectAttempt &attempt)>;

    Database(const ServerConfig &config, const QString &path, QObject *parent = nullptr);
    ~Database() override;

    // How every connection waits for the server; the default waits without a window.
    static void setConnectWait(ConnectWait wait);
    // Runs after every successful connect (the client library installs its own signal
    // handlers on its first connection; the program puts its own back here).
    static void setAfterConnect(std::function<void()> hook);

    void setConnectTimeout(int seconds) { m_timeoutSeconds = seconds; }
    // How long a call to a server may take before it is cancelled and fails with
    // DbError::Kind::Timeout ("서버가 응답하지 않습니다"); zero waits without limit. The
    // program sets a default for every connection; the embedded engine is never limited.
    static void setDefaultStatementDeadline(std::chrono::milliseconds deadline);
    void setStatementDeadline(std::chrono::milliseconds deadline) { m_deadline = deadline; }
    std::chrono::milliseconds statementDeadline() const { return m_deadline; }
    void setRetryPauses(const QList<int> &pausesMs) { m_retryPausesMs = pausesMs; }

    // Throws DbError: Kind::Unreachable, Timeout or Cancelled, or the server's refusal.
    void open();
    void close();
    bool isOpen() const;
    // Connects again (closing the broken connection) and subscribes the events again.
    void reconnect();
    bool isConnectionLost() const { return m_lost; }
    QString path() const { return m_path; }
    const ServerConfig &config() const { return m_config; }

    Dataset select(const QString &sql, const QVariantList &params = {});
    // The number of rows the statement changed.
    int exec(const QString &sql, const QVariantList &params = {});
    Dataset selectProc(const QString &procedure, const QVariantList &params = {});
    // A selectable procedure that writes (e.g. the check-in), committed before it returns:
    // never repeated after a broken connection, since the server may have done it before
    // the connection broke.
    Dataset selectWritingProc(const QString &procedure, const QVariantList &params = {});
    void execProc(const QString &procedure, const QVariantList &params = {});

    void begin();
    void commit();
    void rollback();
    bool inTransaction() const { return m_inTransaction; }

    // Server events (POST_EVENT) arrive as notification() on the UI thread.
    void subscribe(const QString &event);

signals:
    void notification(const QString &event);
    void connectionLost();
    void reconnected();

private:
    friend class PreparedStatement;
    static QString callText(const QString &prefix, const QString &procedure, int paramCount);
    void connectNow(const QList<int> &retryPausesMs);
    void ensureConnected();
    // Throws the translated error; a broken connection is marked lost first.
    [[noreturn]] void fail(const QString &serverText, const QString &statement);
    Dataset runSelect(const QString &sql, const QVariantList &params);
    void runPrepared(QSqlQuery &q, const QString &sql, const QVariantList &params);
    QString serverKey() const;
    // Runs one call of the client library under the statement deadline; a call cut or
    // cancelled by it fails as Kind::Timeout, with the connection marked lost when cut.
    void watched(const std::function<void()> &call, const QString &statement);
    bool watchesCalls() const;

    ServerConfig m_config;
    QString m_path;
    QString m_connectionName;
    QStringList m_events;
    int m_timeoutSeconds = 10;
    std::chrono::milliseconds m_deadline;
    QList<int> m_retryPausesMs{500, 1000, 2000};
    bool m_inTransaction = false;
    bool m_lost = false;
};

// One statement prepared once and run many times with new values: bulk writes inside an open
// transaction, without preparing each row again. Valid until that transaction ends.
class PreparedStatement {
public:
    PreparedStatement(Database &db, const QString &sql);
    ~PreparedStatement();
    void exec(const QVariantList &params);
    PreparedStatement(const PreparedStatement &) = delete;
    PreparedStatement &operator=(const PreparedStatement &) = delete;

private:
    Database &m_db;
    QString m_sql;
    std::unique_ptr<QSqlQuery> m_query;
};

// Commits several writes together or not at all: rolls back when the scope ends without commit().
class TransactionGuard {
public:
    explicit TransactionGuard(Database &db) : m_db(db) { m_db.begin(); }
    ~TransactionGuard();
    void commit();
    TransactionGuard(const TransactionGuard &) = delete;
    TransactionGuard &operator=(const TransactionGuard &) = delete;

private:
    Database &m_db;
    bool m_done = false;
};
