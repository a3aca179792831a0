#pragma once

#include "UpdateInstall.h"

#include <QString>
#include <functional>

class SecretStore;
class TdmDBCommon;

// What "업데이트 확인" runs in the program: the data module's newest version, the file server
// of "Update.ini" (the database server's host when none is set) with the password from the
// keychain, the download with its dialog, the signature and the installer through `context`.
// The settings are read on each run, so an account saved meanwhile is used at once.
std::function<void()> menuUpdateCheck(TdmDBCommon &dataModule, const QString &databaseHost, SecretStore *secrets,
                                      UpdateContext context);

// The file server of the menu-time update.
FtpDownload::Source updateFtpSource(const QString &appFolder, const QString &databaseHost, SecretStore *secrets);
