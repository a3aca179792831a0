#pragma once

#include "FtpDownload.h"

#include <QByteArray>
#include <QString>
#include <functional>

class DownloadDialog;

// Installing a newer version: an installer runs only when its Ed25519 signature verifies
// against the publisher key of the settings; otherwise the file is deleted and the user
// told why. After starting it the program closes through its normal close path and asks
// the other running copies to do the same.
struct UpdateContext {
    QString appFolder;
    QString publisherKey;
    // Starts the installer (the shell's "open"); false when it could not be started.
    std::function<bool(const QString &file)> launch;
    // Asks the other copies to close, then closes this one through its close path.
    std::function<void()> closeAll;

    // From "Update.ini", the shell, and the given close path.
    static UpdateContext system(const QString &appFolder, std::function<void()> closeAll);
};

namespace UpdateInstall {

// An installer as published: the version it is offered as, its bytes and their signature.
struct SignedInstaller {
    QString version;
    QByteArray file;
    QByteArray signature;
};

// Writes the installer to `target`, verifies it, starts it and closes everything.
// True when the installer was started; otherwise the user has been told why.
bool installSigned(const UpdateContext &context, const QString &target, const SignedInstaller &installer);

// The login-time installer's file name in the application folder.
QString loginInstallerName();

} // namespace UpdateInstall

// "업데이트 확인" from the main window: the company database's newest version, the
// question, the FTP download with its progress dialog, the signature, the installer.
class MenuUpdate {
public:
    struct Source {
        std::function<QString()> checkUpdate; // the newest version; fills gsUpdateFileName
        FtpDownload::Source ftp;              // remotePath is the folder; the file name is added
    };
    MenuUpdate(Source source, UpdateContext context) : m_source(std::move(source)), m_context(std::move(context)) {}

    // Shown while downloading; tests watch it.
    std::function<void(DownloadDialog &)> onDialog;

    void run(const QString &currentVersion);

private:
    FtpDownload::Result download(const QString &remote, const QString &target, DownloadDialog &dialog);

    Source m_source;
    UpdateContext m_context;
};
