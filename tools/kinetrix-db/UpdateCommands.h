#pragma once

#include "ServerConfig.h"

#include <QString>
#include <QTextStream>

// kinetrix-db's commands for signed updates: a publisher key pair, a detached signature
// beside an installer (for the FTP server), and publishing into the user database.
namespace UpdateCommands {

// Writes the secret key to `keyFile` (owner-only, never over an existing file); returns
// the public key for "Update.ini". Throws std::runtime_error.
QString generateKeys(const QString &keyFile);
// Writes `installer` + ".sig", the signature of the installer as `version`; returns its path.
QString signInstaller(const QString &version, const QString &installer, const QString &keyFile);
// Signs and stores the installer with its version in the user database, keeping the
// installers of the last few versions only.
void publish(const ServerConfig &config, const QString &version, const QString &installer, const QString &keyFile);

} // namespace UpdateCommands
