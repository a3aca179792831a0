/*
 * Decides when the embedded program's daily backup is due and runs it through BackupEngine,
 * turning engine and database errors into an Outcome. engine() builds a fresh BackupEngine on
 * every call, for the folder read from Backup.ini at that moment and with the settable clock, so a
 * changed setting or a test clock counts from the next call. finishPendingRestores is static and
 * needs only the server configuration, so it can run before any database is opened.
 */
#include "DailyBackup.h"

#include "BackupSettings.h"
#include "Database.h"
#include "DbError.h"

#include "OwnerOnly.h"

#include <QDir>
#include <QFileInfo>

using namespace kinetrix::backup;

DailyBackup::DailyBackup(const ServerConfig &config, const QString &appFolder, const QString &compId,
                         const QString &dataFolder)
    : m_config(config), m_appFolder(appFolder), m_dataFolder(dataFolder.isEmpty() ? appFolder : dataFolder),
      m_compId(compId), m_clock([] { return QDateTime::currentDateTime(); })
{
}

QString DailyBackup::folder() const
{
    // The settings are read again on every call rather than kept.
    return AppSettings::BackupSettings::load(m_appFolder).effectiveFolder(m_dataFolder);
}

BackupEngine DailyBackup::engine() const
{
    BackupEngine engine(m_config, folder());
    engine.setClock(m_clock);
    // nobody else writes to an embedded database while this program holds it
    engine.setCompareWithSource(true);
    return engine;
}

BackupTarget DailyBackup::companyTarget() const
{
    // The name only labels the set, so a DbError while listing targets leaves it empty and the
    // backup still goes on.
    QString name;
    try {
        for (const BackupTarget &t : BackupTarget::all(m_config))
            if (t.key == m_compId)
                name = t.companyName;
    } catch (const DbError &) {
        // the name only labels the set
    }
    return BackupTarget::company(m_config, m_compId, name);
}

BackupTarget DailyBackup::userTarget() const { return BackupTarget::userDatabase(m_config); }

QDateTime DailyBackup::lastGood() const
{
    try {
        return engine().lastGood(BackupTarget::company(m_config, m_compId, {}));
    } catch (const BackupError &) {
        // Any BackupError counts as no backup found, so the status reads "없음" and isDue reports a
        // backup due.
        return {};
    }
}

bool DailyBackup::isDue(const QDateTime &now) const
{
    if (!applies())
        return false;
    const QDateTime last = lastGood();
    // Compared by calendar date only: a backup at 23:50 yesterday is due again at 00:10 today,
    // while a second check later the same day is not due.
    return !last.isValid() || last.date() < now.date();
}

DailyBackup::Outcome DailyBackup::run(const BackupEngine::Progress &progress)
{
    Outcome outcome;
    // the default folder beside the data is ours to make, private like the data folder
    const bool own = AppSettings::BackupSettings::load(m_appFolder).isDefault();
    // Only the default folder is created here; a folder chosen in the settings is not made by this
    // code.
    if (own && !QFileInfo(folder()).isDir())
        createPrivateFolder(folder());
    BackupEngine engine = this->engine();
    engine.setProgress(progress);
    try {
        // Company first: if it throws, the user database is not backed up and ok stays false.
        engine.backup(companyTarget());
        engine.backup(userTarget());
        outcome.ok = true;
        if (own)
            restrictToOwner(folder());
    } catch (const BackupError &e) {
        // Only a Cancelled error sets cancelled; every other failure leaves it false and carries
        // the message and detail.
        outcome.cancelled = e.kind() == BackupError::Kind::Cancelled;
        outcome.message = e.message();
        outcome.detail = e.detail();
    } catch (const DbError &e) {
        outcome.message = QStringLiteral("백업하지 못했습니다. %1").arg(e.message());
        outcome.detail = e.detail();
    }
    return outcome;
}

QStringList DailyBackup::finishPendingRestores(const ServerConfig &config)
{
    QStringList report;
    // In server mode nothing is staged here, so the report stays empty.
    if (config.mode != ServerConfig::Mode::Embedded)
        return report;
    QList<BackupTarget> targets{BackupTarget::userDatabase(config)};
    // Each subfolder of the root whose name is a valid company ID is treated as a company database
    // that may hold a staged restore.
    for (const QString &dir : QDir(config.root).entryList(QDir::Dirs | QDir::NoDotAndDotDot))
        if (ServerConfig::isValidCompanyId(dir))
            targets << BackupTarget::company(config, dir, {});
    for (const BackupTarget &target : targets) {
        if (!BackupEngine::hasPendingRestore(target))
            continue;
        BackupEngine engine(config, QString());
        try {
            engine.finishRestore(target);
            report << QStringLiteral("백업에서 복원한 데이터로 바꾸었습니다.");
        } catch (const BackupError &e) {
            report << QStringLiteral("복원하지 못했습니다. 지금까지의 데이터를 그대로 씁니다.\n%1").arg(e.message());
        }
    }
    return report;
}

bool DailyBackup::isOverdue(const QDateTime &lastGood, const QDateTime &now)
{
    // More than seven calendar days: a backup on the 1st is not overdue on the 8th (7 days) but is
    // on the 9th (8 days); no backup at all is always overdue.
    return !lastGood.isValid() || lastGood.date().daysTo(now.date()) > kOverdueDays;
}

QString DailyBackup::statusText(const QDateTime &lastGood)
{
    return lastGood.isValid() ? QStringLiteral("마지막 백업: %1").arg(lastGood.toString(QStringLiteral("yyyy-MM-dd")))
                              : QStringLiteral("마지막 백업: 없음");
}
