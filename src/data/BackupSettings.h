#pragma once

#include <QString>

namespace AppSettings {

// "Backup.ini", [Backup] Folder: where the daily backups go; empty means "backup/" beside
// the data folder (in the application folder).
struct BackupSettings {
    QString folder;

    static QString fileName() { return QStringLiteral("Backup.ini"); }
    static BackupSettings load(const QString &appFolder);
    bool save(const QString &appFolder) const;
    // The folder to use: the one chosen, or the default.
    QString effectiveFolder(const QString &appFolder) const;
    bool isDefault() const { return folder.trimmed().isEmpty(); }
};

} // namespace AppSettings
