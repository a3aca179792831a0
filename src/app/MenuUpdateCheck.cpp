/*
 * Builds the menu's update action. Each run reads the update settings afresh, assembles the FTP
 * source and hands it, with the data module's version query, to MenuUpdate, whose run is wrapped
 * in runGuarded.
 */
#include "MenuUpdateCheck.h"

#include "AppSettings.h"
#include "GlobalVar.h"
#include "Prompt.h"
#include "SecretStore.h"
#include "UdmDBCommon.h"

FtpDownload::Source updateFtpSource(const QString &appFolder, const QString &databaseHost, SecretStore *secrets)
{
    using AppSettings::UpdateSettings;
    const UpdateSettings settings = UpdateSettings::load(appFolder);
    FtpDownload::Source ftp;
    // An empty FTP host in the settings falls back to the database host. Port, user and folder are
    // taken as stored, and with no secret store the password is empty.
    ftp.host = settings.ftpHost.isEmpty() ? databaseHost : settings.ftpHost;
    ftp.port = settings.ftpPort;
    ftp.user = settings.ftpUser;
    ftp.password = secrets ? secrets->read(UpdateSettings::ftpPasswordSecret()) : QString();
    ftp.remotePath = settings.ftpFolder;
    return ftp;
}

std::function<void()> menuUpdateCheck(TdmDBCommon &dataModule, const QString &databaseHost, SecretStore *secrets,
                                      UpdateContext context)
{
    // The data module is captured by reference, so it must outlive the returned function; the
    // host, store pointer and context are copied in.
    return [&dataModule, databaseHost, secrets, context = std::move(context)] {
        MenuUpdate update({[&dataModule] { return dataModule.CheckUpdate(); },
                           updateFtpSource(context.appFolder, databaseHost, secrets)},
                          context);
        runGuarded([&] { update.run(gsVersion); });
    };
}
