#pragma once

#include "SchemaManager.h"
#include "ServerConfig.h"

#include <QString>
#include <functional>

class Database;

// Creating and upgrading the databases: used by kinetrix-db and by the client's first run.
namespace Provisioning {

struct NewUser {
    QString loginId;
    QString name;
    int kind = 0; // 0 user, 1 administrator, 2 administrator who edits evaluation items
    QString password;
    QString compId;
};

// Opens the database and applies missing schema scripts; refuses a newer database.
void openAndUpgrade(Database &db, SchemaManager::Kind kind);

bool userDatabaseExists(const ServerConfig &config);
void createUserDatabase(const ServerConfig &config);
// Creates the company database and lists it in the user database. Returns the company id.
QString addCompany(const ServerConfig &config, const QString &name);
// Returns the new account id. Throws DbError for a taken login id or an unknown company.
QString addUser(const ServerConfig &config, const NewUser &user);
QStringList companyIds(const ServerConfig &config);
// Upgrades the user database and every company database; reports each one.
void upgradeAll(const ServerConfig &config, const std::function<void(const QString &path, int applied)> &report);

} // namespace Provisioning
