#pragma once

#include <QByteArray>
#include <QString>

class Database;

// The user database's version table and installer blob (login-time updates).
namespace UpdateStore {

// CURRENT_VERSION of VERSION_MANAGER_SEL's first row; empty when there is none.
QString latestVersion(Database &userDb);

struct Installer {
    QByteArray file;
    QByteArray signature; // empty when the row carries none
    bool found = false;
};
// UPDATE_FILE_SEL with FILE_ID "1": the newest installer, read only to install it.
Installer installer(Database &userDb);

// Publishes a version with its installer and detached signature, in one transaction
// (kinetrix-db, run by the database's owner). Only the last few installers are kept.
void publish(Database &userDb, const QString &version, const QByteArray &file, const QByteArray &signature);

} // namespace UpdateStore
