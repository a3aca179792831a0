/*
 * Works out where settings and data go. An uninstalled copy keeps both beside the executable. A
 * copy with a share/kinetrix/installed marker next to its bin folder uses the XDG config and data
 * folders plus a read-only system folder. create() makes the per-user folders private, and
 * settingsFile() chooses which copy of a settings file to use.
 */
#include "AppFolders.h"

#include "OwnerOnly.h"

#include <QDir>
#include <QFileInfo>

namespace {

// Absolute form plus '/', so callers can append a file name directly.
QString withSeparator(const QString &folder) { return QDir(folder).absolutePath() + u'/'; }

// The XDG base folder from the environment, or its default under the home folder.
QString xdgFolder(const char *variable, const QString &underHome)
{
    const QString set = qEnvironmentVariable(variable);
    // An unset or relative value is ignored and the default under the home folder is used instead.
    if (!set.isEmpty() && QDir::isAbsolutePath(set))
        return set;
    return QDir::homePath() + u'/' + underHome;
}

} // namespace

bool AppFolders::isInstalled(const QString &programFolder)
{
    return QFileInfo::exists(programFolder + QStringLiteral("/../share/kinetrix/installed"));
}

AppFolders AppFolders::forProgram(const QString &programFolder)
{
    if (!isInstalled(programFolder)) {
        const QString beside = withSeparator(programFolder);
        // Build or unpacked copy: config and data are the same folder and there is no system
        // settings folder.
        return AppFolders{beside, beside, {}};
    }
    // Example with HOME=/home/u and neither XDG variable set: config is /home/u/.config/kinetrix/
    // and data is /home/u/.local/share/kinetrix/.
    return AppFolders{withSeparator(xdgFolder("XDG_CONFIG_HOME", QStringLiteral(".config")) + QStringLiteral("/kinetrix")),
                      withSeparator(xdgFolder("XDG_DATA_HOME", QStringLiteral(".local/share")) + QStringLiteral("/kinetrix")),
                      QStringLiteral("/etc/kinetrix/")};
}

bool AppFolders::create() const
{
    for (const QString &folder : {config, data}) {
        // Folders that already exist are left untouched; the loop returns at the first folder that
        // cannot be made.
        if (!QFileInfo(folder).isDir() && !createPrivateFolder(folder))
            return false;
    }
    return true;
}

QString AppFolders::settingsFile(const QString &name) const
{
    const QString own = config + name;
    // The user's own file wins. The system copy is used only when the user has none and the system
    // copy exists. Otherwise the user's path is returned, so a later write creates it there.
    if (!systemConfig.isEmpty() && !QFileInfo::exists(own) && QFileInfo::exists(systemConfig + name))
        return systemConfig + name;
    return own;
}
