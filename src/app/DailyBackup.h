#pragma once

#include "BackupEngine.h"
#include "ServerConfig.h"

#include <QDateTime>
#include <QString>

// The embedded program's own backups: once a day, at the first sign-in or at closing,
// the company's database and the user database go to the folder chosen in "설정". On a
// server the backups belong to the server host (kinetrix-db backup), so none run here.
class DailyBackup {
public:
    struct Outcome {
        bool ok = false;
        bool cancelled = false;
        QString message; // Korean, what went wrong
        QString detail;
    };

    // `appFolder` holds Backup.ini; the default backup folder lies in `dataFolder` (the same
    // folder when empty: a build folder keeps both beside the program).
    DailyBackup(const ServerConfig &config, const QString &appFolder, const QString &compId,
                const QString &dataFolder = {});

    bool applies() const { return m_config.mode == ServerConfig::Mode::Embedded; }
    QString folder() const;
    // No verified backup of the company's database was taken today.
    bool isDue(const QDateTime &now) const;
    // Backs up the company's database, then the user database.
    Outcome run(const kinetrix::backup::BackupEngine::Progress &progress);
    // The newest verified backup of the company's database; invalid when none can be found.
    QDateTime lastGood() const;
    kinetrix::backup::BackupEngine engine() const;
    kinetrix::backup::BackupTarget companyTarget() const;
    kinetrix::backup::BackupTarget userTarget() const;

    // Puts restored databases prepared in an earlier run in place; before anything opens
    // them. Returns Korean lines saying what happened (empty when there was nothing to do).
    static QStringList finishPendingRestores(const ServerConfig &config);

    static constexpr int kOverdueDays = 7;
    static bool isOverdue(const QDateTime &lastGood, const QDateTime &now);
    static QString statusText(const QDateTime &lastGood);

    void setClock(std::function<QDateTime()> clock) { m_clock = std::move(clock); }

private:
    ServerConfig m_config;
    QString m_appFolder;
    QString m_dataFolder;
    QString m_compId;
    std::function<QDateTime()> m_clock;
};
