#pragma once

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>
#include <optional>

namespace kinetrix::backup {

// What a verified copy held, counted in the restored database.
struct Contents {
    qint64 members = 0;
    qint64 pictures = 0;
    qint64 pictureBytes = 0;
    qint64 payments = 0;
    QDate lastPayment; // null when there is none
    qint64 accounts = 0; // user database: accounts; company database: unused

    bool operator==(const Contents &) const = default;
};

// One backup file of a set.
struct BackupEntry {
    QString file;        // name inside the set's folder
    QDateTime created;   // local time
    int level = 0;       // nbackup level: 0 full, 1 changes since the full
    QString base;        // file this one builds on (empty for a full)
    qint64 size = 0;
    QString sha256;      // of the file as written
    qint64 databaseSize = 0;
    bool verified = false;
    QString problem;     // why verification failed (Korean), empty when verified
    Contents contents;
};

// The catalogue of one database's backups, kept as "manifest.json" beside them. It names the
// company (or the user database) the set belongs to, so a foreign set is recognised.
struct BackupManifest {
    static QString fileName() { return QStringLiteral("manifest.json"); }
    static QString userDatabaseKey() { return QStringLiteral("user"); }

    QString key;         // the company id, or userDatabaseKey()
    QString companyName; // for the user database: empty
    QList<BackupEntry> entries;

    const BackupEntry *find(const QString &file) const;
    // The files a restore of `entry` reads, full first; empty when a base is missing.
    QStringList chain(const BackupEntry &entry) const;
    std::optional<BackupEntry> newestVerified() const;
    std::optional<BackupEntry> newestVerifiedFull() const;

    QByteArray toJson() const;
    // Empty optional for bytes that are not a manifest of this program.
    static std::optional<BackupManifest> fromJson(const QByteArray &bytes);
};

} // namespace kinetrix::backup
