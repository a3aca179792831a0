#pragma once

#include <QString>

// Where the program keeps what it writes. Run from its build folder (or an unpacked copy),
// everything stays beside the executable as it always has. An installed copy (the package
// leaves share/kinetrix/installed beside its bin/) keeps settings in the user's config
// folder and databases and downloads in the user's data folder, both private to the user;
// a Server.ini for the whole computer may live in /etc/kinetrix/.
struct AppFolders {
    QString config; // settings files (*.ini); trailing separator
    QString data;   // embedded databases, downloaded content, temporary files; trailing separator
    QString systemConfig; // read-only settings for every user; empty when there are none

    // For the program whose executable lies in `programFolder`. Reads XDG_CONFIG_HOME,
    // XDG_DATA_HOME and HOME for an installed copy; creates nothing.
    static AppFolders forProgram(const QString &programFolder);
    static bool isInstalled(const QString &programFolder);
    // Creates the config and data folders private to the user (an installed copy only: the
    // build folder exists already). False, with nothing else changed, when one cannot be made.
    bool create() const;
    // The settings file `name`: the user's own, else the computer's, else where the user's
    // would be written.
    QString settingsFile(const QString &name) const;
};
