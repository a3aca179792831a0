#pragma once

#include "BackupManifest.h"
#include "ServerConfig.h"

#include <QDateTime>
#include <QString>
#include <chrono>
#include <functional>
#include <optional>
#include <stdexcept>

namespace kinetrix::backup {

// Why a backup or a restore did not happen, in Korean; `detail` keeps the engine's own text.
class BackupError : public std::runtime_error {
public:
    enum class Kind { FolderGone, NoRights, DiskFull, Damaged, Foreign, OtherCompany, InUse, Cancelled, Failed };
    BackupError(Kind kind, const QString &message, const QString &detail = {})
        : std::runtime_error(message.toStdString()), m_kind(kind), m_message(message), m_detail(detail) {}
    Kind kind() const { return m_kind; }
    QString message() const { return m_message; }
    QString detail() const { return m_detail; }

private:
    Kind m_kind;
    QString m_message;
    QString m_detail;
};

// The server event a restore on the server posts before it waits for the workstations to
// sign out: each one still signed in tells its user and closes.
inline QString restoreSignOutEvent() { return QStringLiteral("KINETRIX_RESTORE_SIGN_OUT"); }

// One database to back up: a company's or the user database.
struct BackupTarget {
    QString key; // the company id, or BackupManifest::userDatabaseKey()
    QString companyName;
    QString databasePath; // as the engine sees it
    bool isCompany() const { return key != BackupManifest::userDatabaseKey(); }

    static BackupTarget company(const ServerConfig &config, const QString &compId, const QString &name);
    static BackupTarget userDatabase(const ServerConfig &config);
    // The user database and every company it lists.
    static QList<BackupTarget> all(const ServerConfig &config);
};

// Which level the next backup takes: a full one when the newest verified full is a week
// old or gone, or when the database's own history names another full (a failed or foreign
// one) that an increment would build on; otherwise the changes since that full.
int chooseLevel(const BackupManifest &manifest, const QDateTime &now, const QString &lastFullInHistory);
// Files that retention lets go: kept are the last 14 days, the newest full of each of the
// last 8 weeks and 12 months, what these build on, and everything not older than the newest
// verified full. Nothing goes while there is no verified full.
QStringList expiredFiles(const BackupManifest &manifest, const QDateTime &now);

// Backups through Firebird's services manager (nbackup), each verified by restoring it into
// a temporary database that is validated and counted before the backup counts as good.
// Each database gets a folder of its own under the backup folder (named by its key) with
// its files and manifest.json.
class BackupEngine {
public:
    // Progress of the running step; returning false asks to stop after the running
    // Firebird service (the services manager of Firebird 3 cannot stop one midway).
    using Progress = std::function<bool(const QString &step, int percent)>;

    // `config`: the engine's account (the embedded engine, or the server's SYSDBA).
    BackupEngine(const ServerConfig &config, const QString &folder);

    void setTempFolder(const QString &folder) { m_tempFolder = folder; }
    void setClock(std::function<QDateTime()> clock) { m_clock = std::move(clock); }
    // Checks the restored copy's counts against the database's own, read just before the
    // backup: only where nobody else writes meanwhile (the embedded engine).
    void setCompareWithSource(bool compare) { m_compareWithSource = compare; }
    void setProgress(Progress progress) { m_progress = std::move(progress); }
    // Server mode: how long a restore waits for the workstations it told to sign out.
    void setSignOutWait(std::chrono::seconds wait) { m_signOutWait = wait; }

    QString folder() const { return m_folder; }
    QString setFolder(const BackupTarget &target) const;

    // Takes, verifies and catalogues one backup, then lets expired files go. The level is
    // chosen by chooseLevel() unless given. A failed backup leaves no file behind.
    BackupEntry backup(const BackupTarget &target, std::optional<int> level = {});
    // The target's catalogue; an empty one when the set does not exist yet. Refuses a
    // folder holding another company's set or something that is not a set of this program.
    BackupManifest manifest(const BackupTarget &target) const;
    // When the newest verified backup of the target was taken; invalid when there is none.
    QDateTime lastGood(const BackupTarget &target) const;
    // Checks the files of `entry` and restores them into `destination` (a new file).
    Contents restoreCopy(const BackupTarget &target, const QString &file, const QString &destination);
    // Replaces the target's database by the backup `file`: restored beside it and checked
    // first, the current database kept aside until the restored one opened. On a server the
    // workstations signed in are told to sign out first (restoreSignOutEvent); the restore
    // waits for them and is refused, nothing changed, if any is still there after the wait.
    Contents restore(const BackupTarget &target, const QString &file);
    // The two halves of restore(), for a program that holds the database open: the restored
    // copy is prepared beside the database while it runs, and put in its place at the next
    // start, before anything opens the database.
    Contents prepareRestore(const BackupTarget &target, const QString &file);
    static bool hasPendingRestore(const BackupTarget &target);
    Contents finishRestore(const BackupTarget &target);
    static QString pendingRestorePath(const BackupTarget &target);

    // Counts of the main tables (every picture's bytes read).
    Contents count(const BackupTarget &target, const QString &databasePath) const;

private:
    void step(const QString &text, int percent);
    QString tempPath(const QString &stem) const;
    void checkFolder(bool writing) const;
    void checkSpace(const QString &folder, qint64 needed) const;
    [[noreturn]] void failWrite(const QString &path, const QString &detail) const;
    void writeManifest(const BackupTarget &target, const BackupManifest &manifest) const;
    void verifiedRestore(const BackupTarget &target, const BackupManifest &manifest, const BackupEntry &entry,
                         const QString &destination);
    void checkRestored(const QString &path, const QString &detail);
    QString lastFullInHistory(const QString &databasePath) const;
    void prune(const BackupTarget &target, BackupManifest &manifest);
    int othersAttached(const QString &databasePath) const;
    QStringList signedInDatabases(const BackupTarget &target) const;
    void signOutOthers(const BackupTarget &target);

    ServerConfig m_config;
    QString m_folder;
    QString m_tempFolder;
    std::function<QDateTime()> m_clock;
    Progress m_progress;
    bool m_compareWithSource = false;
    bool m_stopAsked = false;
    std::chrono::seconds m_signOutWait{90};
};

} // namespace kinetrix::backup
