#pragma once

#include "ServerConfig.h"

#include <QString>
#include <optional>

class Database;
class SecretStore;

// The account row the login procedure returns.
struct LoginRow {
    QString userId, compId, userName, loginId, loginPass;
    int userKind = 0;
};

// Asks the user database whether an id and password match an account. The password is
// turned into its argon2id hash with the account's settings from the server; the server
// compares and decides, and binds the account to that connection. Throws DbError when the
// database fails.
std::optional<LoginRow> checkLogin(Database &userDb, const QString &loginId, const QString &password);

// Decides whether an id and password open an account, and how the session connects after it.
class LoginChecker {
public:
    virtual ~LoginChecker() = default;
    // No value for a wrong id or password; throws DbError when the server cannot be asked.
    virtual std::optional<LoginRow> check(const QString &loginId, const QString &password) = 0;
    // The connection settings of the logged-in session (valid after a successful check).
    virtual ServerConfig session() const = 0;
};

// Embedded mode: the salted argon2id hash, checked by the user database's procedure.
class HashLogin : public LoginChecker {
public:
    explicit HashLogin(Database &userDb) : m_userDb(userDb) {}
    std::optional<LoginRow> check(const QString &loginId, const QString &password) override;
    ServerConfig session() const override;

private:
    Database &m_userDb;
};

// Server mode: the id and password are the Firebird connection's credentials (SRP), so
// the server authenticates and no secret is compared or kept on the workstation. The
// user database's directory names the company; the company database names the account
// and its kind, from which the session's role follows.
class ServerLogin : public LoginChecker {
public:
    explicit ServerLogin(const ServerConfig &config) : m_config(config) {}
    std::optional<LoginRow> check(const QString &loginId, const QString &password) override;
    ServerConfig session() const override { return m_session; }

    // The Firebird role that carries a kind of user's rights.
    static QString roleOf(int userKind);

private:
    ServerConfig m_config;
    ServerConfig m_session;
};

// Fills the login globals from an accepted account.
void applyLoginGlobals(const LoginRow &row);

// "LoginInfo.ini" in the application folder remembers the id; the password goes to the
// OS keychain and is simply not remembered where there is none.
class RememberedLogin {
public:
    struct Values {
        bool autoLogin = false;
        QString loginId;
        QString password;
    };

    RememberedLogin(const QString &appFolder, SecretStore *secrets);
    Values load() const;
    void save(bool remember, const QString &loginId, const QString &password) const;
    static QString fileName();

private:
    QString m_file;
    SecretStore *m_secrets;
};
