#pragma once

#include "Database.h"
#include "LoginService.h"

#include <memory>

// What a mode needs for the login and, after it, the session's account connection.
// Embedded: the user database is opened (and upgraded) before the login, the hash check
// binds the account to it, and the account windows use that same connection. Server: the
// login itself connects as the user; afterwards the account windows use a connection to
// the company database as that user, with the role of the user's kind.
class LoginSession {
public:
    explicit LoginSession(const ServerConfig &config);
    ~LoginSession();

    // Embedded: opens the user database and keeps its folder private. Throws DbError.
    void prepare();
    LoginChecker &checker() { return *m_checker; }
    // The connection settings of the logged-in user.
    ServerConfig session() const { return m_checker->session(); }
    // Opened on first use (server mode). Throws DbError.
    Database &accountDb(const QString &compId);
    // The user database for the update check: embedded, the login's own connection; server,
    // a connection as the logged-in user (so only after the login). Throws DbError.
    Database &updateDb();
    bool updateBeforeLogin() const { return bool(m_userDb); }

private:
    ServerConfig m_config;
    std::unique_ptr<Database> m_userDb;
    std::unique_ptr<Database> m_accountDb;
    std::unique_ptr<Database> m_updateDb;
    std::unique_ptr<LoginChecker> m_checker;
};
