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

// The server's administrator (SYSDBA) or the embedded engine: may change the schema.
bool isServerAdministrator(const ServerConfig &config);
// Opens the database; as the server's administrator applies missing schema scripts,
// as a workstation's user only checks that the schema is this program's. Refuses a newer one.
void openAndUpgrade(Database &db, SchemaManager::Kind kind);

// Login ids that can be Firebird user names: a letter, then letters, digits or '_', 10 at most.
bool isFirebirdLoginId(const QString &loginId);

bool userDatabaseExists(const ServerConfig &config);
void createUserDatabase(const ServerConfig &config);
// Creates the company database and lists it in the user database. Returns the company id.
QString addCompany(const ServerConfig &config, const QString &name);
// Returns the new account id. Throws DbError for a taken login id or an unknown company.
// Server mode: creates the Firebird user with the password, lists it in the login
// directory and grants its kind's role in its company's database only.
QString addUser(const ServerConfig &config, const NewUser &user);
// Server mode: sets a Firebird user's password (the server's administrator only).
void setPassword(const ServerConfig &config, const QString &loginId, const QString &password);
// Server mode: turns the hash accounts of the user database into Firebird users with a
// new random password each, reported once through `report` (login id, password), and
// removes their hashes. Accounts already in the login directory are left alone.
int migrateAccounts(const ServerConfig &config,
                    const std::function<void(const QString &loginId, const QString &password)> &report);
QStringList companyIds(const ServerConfig &config);
// Whether a login id is taken: by a hash account, or by a server account in the directory.
bool loginIdTaken(const ServerConfig &config, const QString &loginId);
// Upgrades the user database and every company database; reports each one. Then makes the
// thumbnails that a company's pictures lack (PictureStore::makeMissingThumbnails), telling
// `thumbnails` how far it got after each committed batch; it returns false to stop. A company
// whose thumbnails are all made then has its oversized face photos shrunk, reported through
// `facePhotos` (PictureStore::shrinkOversizedFacePhotos).
void upgradeAll(const ServerConfig &config, const std::function<void(const QString &path, int applied)> &report,
                const std::function<bool(const QString &path, int made, int total)> &thumbnails = {},
                const std::function<void(const QString &path, int examined, int shrunk)> &facePhotos = {});

} // namespace Provisioning
