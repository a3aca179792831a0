/*
 * Picks the login check by mode and hands out connections. In embedded mode, one user database
 * connection serves the login, the account windows and the update check. In server mode, separate
 * connections open on first request with the logged-in session's settings, so they may be asked
 * for only after a successful check, and each is kept for later calls.
 */
#include "LoginSession.h"

#include "OwnerOnly.h"
#include "Provisioning.h"

LoginSession::LoginSession(const ServerConfig &config) : m_config(config)
{
    if (config.mode == ServerConfig::Mode::Server) {
        m_checker = std::make_unique<ServerLogin>(config);
        return;
    }
    m_userDb = std::make_unique<Database>(config, config.userDatabasePath());
    m_checker = std::make_unique<HashLogin>(*m_userDb);
}

LoginSession::~LoginSession() = default;

void LoginSession::prepare()
{
    if (!m_userDb)
        return;
    restrictToOwner(m_config.root);
    Provisioning::openAndUpgrade(*m_userDb, SchemaManager::Kind::User);
}

Database &LoginSession::accountDb(const QString &compId)
{
    if (m_userDb)
        return *m_userDb;
    if (!m_accountDb) {
        const ServerConfig s = session();
        m_accountDb = std::make_unique<Database>(s, s.companyDatabasePath(compId));
        m_accountDb->open();
    }
    return *m_accountDb;
}

Database &LoginSession::updateDb()
{
    if (m_userDb)
        return *m_userDb;
    if (!m_updateDb) {
        const ServerConfig s = session();
        m_updateDb = std::make_unique<Database>(s, s.userDatabasePath());
        m_updateDb->open();
    }
    return *m_updateDb;
}
