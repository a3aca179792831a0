#pragma once

#include <QString>
#include <functional>
#include <stdexcept>

// A failed database call. Carries the message as the user should see it (Korean), the
// server's own text for the "자세히" detail, and what kind of failure it was.
class DbError : public std::runtime_error {
public:
    enum class Kind {
        Other,
        ConnectionLost, // the connection broke during a call
        Unreachable,    // connecting failed
        Timeout,        // connecting took longer than allowed
        Cancelled,      // the user cancelled connecting
        Truncation,
        Conflict, // lock or update conflict with another connection
        UniqueKey,
        NoPermission,
        StaleRow,   // another workstation changed the row since it was read
        MissingRow, // the row to change or delete is no longer there
        InUse,      // another program holds the embedded database
        Referenced, // a foreign key: the row is still used elsewhere, or what it points to is gone
    };

    explicit DbError(const QString &message, const QString &statement = {})
        : DbError(Kind::Other, message, QString(), statement) {}
    DbError(Kind kind, const QString &message, const QString &detail, const QString &statement = {})
        : std::runtime_error(message.toStdString()), m_kind(kind), m_message(message), m_detail(detail),
          m_statement(statement) {}

    QString message() const { return m_message; }
    QString detail() const { return m_detail; }
    QString statement() const { return m_statement; }
    Kind kind() const { return m_kind; }
    // The server could not be reached or the connection broke: reconnecting may help.
    bool isConnectionFault() const
    {
        return m_kind == Kind::ConnectionLost || m_kind == Kind::Unreachable || m_kind == Kind::Timeout;
    }

    // Set on connection faults of an open connection: connects it again (throws DbError).
    std::function<void()> reconnect;

private:
    Kind m_kind;
    QString m_message;
    QString m_detail;
    QString m_statement;
};
