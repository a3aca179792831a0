#pragma once

#include "Dataset.h"
#include "ServerConfig.h"

#include <QObject>
#include <QVariantList>

// One connection to one Firebird database. Every call binds its values as parameters and
// throws DbError on failure; each statement commits by itself unless a transaction is open.
class Database : public QObject {
    Q_OBJECT
public:
    Database(const ServerConfig &config, const QString &path, QObject *parent = nullptr);
    ~Database() override;

    void open();
    void close();
    bool isOpen() const;
    QString path() const { return m_path; }
    const ServerConfig &config() const { return m_config; }

    Dataset select(const QString &sql, const QVariantList &params = {});
    void exec(const QString &sql, const QVariantList &params = {});
    Dataset selectProc(const QString &procedure, const QVariantList &params = {});
    void execProc(const QString &procedure, const QVariantList &params = {});

    void begin();
    void commit();
    void rollback();
    bool inTransaction() const { return m_inTransaction; }

    // Server events (POST_EVENT) arrive as notification() on the UI thread.
    void subscribe(const QString &event);

signals:
    void notification(const QString &event);

private:
    static QString callText(const QString &prefix, const QString &procedure, int paramCount);

    ServerConfig m_config;
    QString m_path;
    QString m_connectionName;
    bool m_inTransaction = false;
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
