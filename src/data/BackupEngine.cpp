/*
 * Backs up and restores Firebird databases with nbackup through FirebirdService. Each target has
 * its own subfolder under the backup root, with a JSON catalogue (BackupManifest) of its files.
 * backup picks a level, writes the file, then proves it by restoring a temporary copy, validating
 * it and, when enabled, comparing row counts with the source. Only a proven entry is marked
 * verified; the catalogue is rewritten, and old files are pruned after a verified backup. Restore
 * has two halves: prepareRestore builds a verified copy beside the live database, and
 * finishRestore swaps the files, in server mode after signing out other workstations, and puts the
 * old file back if the swap fails.
 */
#include "BackupEngine.h"

#include "Database.h"
#include "DbError.h"
#include "FirebirdServices.h"
#include "Provisioning.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QSaveFile>
#include <QSet>
#include <QStorageInfo>
#include <QTemporaryFile>
#include <QThread>
#include <QUuid>
#include <memory>
#include <openssl/evp.h>

namespace kinetrix::backup {

namespace {
// Retention: a new full backup after 7 days; everything under 14 days old is kept, plus the newest
// verified full of each of the last 8 weeks and 12 months.
constexpr int kFullEveryDays = 7;
constexpr int kKeepDays = 14;
constexpr int kKeepWeeks = 8;
constexpr int kKeepMonths = 12;

QString native(const QString &path) { return QDir::toNativeSeparators(path); }

// OpenSSL's SHA-256 uses the processor's SHA instructions: several times faster than a
// portable one, and the chain of a large database is read at every verification.
QString sha256Of(const QString &path)
{
    // Reads in 1 MiB chunks, so memory use stays flat for large files. Any open, read or digest
    // failure returns an empty string, which fails to match any non-empty stored hash.
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)> context(EVP_MD_CTX_new(), &EVP_MD_CTX_free);
    if (!context || EVP_DigestInit_ex(context.get(), EVP_sha256(), nullptr) != 1)
        return {};
    QByteArray chunk(1 << 20, Qt::Uninitialized);
    for (;;) {
        const qint64 read = file.read(chunk.data(), chunk.size());
        if (read < 0)
            return {};
        if (read == 0)
            break;
        if (EVP_DigestUpdate(context.get(), chunk.constData(), size_t(read)) != 1)
            return {};
    }
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    if (EVP_DigestFinal_ex(context.get(), digest, &length) != 1)
        return {};
    // The result is lowercase hex, 64 characters for SHA-256, the form that is compared with the
    // catalogue's sha256.
    return QString::fromLatin1(QByteArray(reinterpret_cast<const char *>(digest), int(length)).toHex());
}

// Gives the first column of the first row as a number, and 0 when no row comes back.
qint64 scalar(Database &db, const QString &sql)
{
    const Dataset rows = db.select(sql);
    return rows.isEmpty() ? 0 : rows.value(0, rows.fieldNames().value(0)).toLongLong();
}

// A case-insensitive substring test used to sort operating-system error text into kinds, so the
// result depends on how the platform words its messages.
bool textSays(const QString &detail, std::initializer_list<const char *> words)
{
    for (const char *w : words)
        if (detail.contains(QLatin1String(w), Qt::CaseInsensitive))
            return true;
    return false;
}

QString damagedText(const QString &file)
{
    return QStringLiteral("백업 파일이 손상되었습니다: %1\n이 백업으로는 복원할 수 없습니다. 다른 날짜의 백업을 선택하세요.")
        .arg(native(file));
}
} // namespace

BackupTarget BackupTarget::company(const ServerConfig &config, const QString &compId, const QString &name)
{
    return {compId, name, config.companyDatabasePath(compId)};
}

BackupTarget BackupTarget::userDatabase(const ServerConfig &config)
{
    return {BackupManifest::userDatabaseKey(), QString(), config.userDatabasePath()};
}

// The user database comes first, then one target per COMPANY_LIST row, in COMP_ID order.
QList<BackupTarget> BackupTarget::all(const ServerConfig &config)
{
    QList<BackupTarget> targets{userDatabase(config)};
    Database users(config, config.userDatabasePath());
    users.open();
    const Dataset rows = users.select(QStringLiteral("select COMP_ID, COMP_NAME from COMPANY_LIST order by COMP_ID"));
    for (const auto &row : rows.allRows())
        targets << company(config, row.value(0).toString(), row.value(1).toString());
    return targets;
}

// Gives a full backup (0) when there is no verified full or the newest one is 7 or more calendar
// days old. Otherwise it gives an increment (1) only when the database's own history names the
// same file for its last level-0 backup, because nbackup bases level 1 on the full that the
// database recorded. Only file names are compared, since the history can hold a full path.
// Example: a full 6 days ago with matching history gives 1, and at 7 days the result is 0.
int chooseLevel(const BackupManifest &manifest, const QDateTime &now, const QString &lastFullInHistory)
{
    const auto full = manifest.newestVerifiedFull();
    if (!full || full->created.date().daysTo(now.date()) >= kFullEveryDays)
        return 0;
    return QFileInfo(lastFullInHistory).fileName() == full->file ? 1 : 0;
}

// With no verified full, nothing expires. Kept are: every entry created at or after the newest
// verified full, every entry under 14 days old, the newest verified full of each qualifying week
// and month, and every file that a kept entry's chain needs. Everything else is returned.
QStringList expiredFiles(const BackupManifest &manifest, const QDateTime &now)
{
    const auto newestFull = manifest.newestVerifiedFull();
    if (!newestFull)
        return {};
    const QDate today = now.date();
    QSet<QString> keep;
    QMap<QString, BackupEntry> newestOfPeriod; // "w2026-50" / "m2026-12" -> newest verified full
    for (const BackupEntry &e : manifest.entries) {
        const QDate day = e.created.date();
        if (e.created >= newestFull->created || day.daysTo(today) < kKeepDays)
            keep.insert(e.file);
        if (e.level != 0 || !e.verified)
            continue;
        int weekYear = 0;
        const int week = day.weekNumber(&weekYear);
        // dayOfWeek is 1 for Monday, so this is the Monday of the current week, or today itself on
        // a Monday. A full 55 days before that Monday still counts for its week; one 56 days
        // before does not.
        const QDate weekStart = today.addDays(1 - today.dayOfWeek());
        if (day.daysTo(weekStart) < 7 * kKeepWeeks) {
            const QString k = QStringLiteral("w%1-%2").arg(weekYear).arg(week);
            if (!newestOfPeriod.contains(k) || newestOfPeriod[k].created < e.created)
                newestOfPeriod[k] = e;
        }
        // Counted in calendar months: in March, a full from April of last year is 11 months back
        // and is considered, while one from March of last year is 12 months back and is not.
        const int monthsBack = (today.year() - day.year()) * 12 + today.month() - day.month();
        if (monthsBack < kKeepMonths) {
            const QString k = QStringLiteral("m%1-%2").arg(day.year()).arg(day.month());
            if (!newestOfPeriod.contains(k) || newestOfPeriod[k].created < e.created)
                newestOfPeriod[k] = e;
        }
    }
    for (const BackupEntry &e : std::as_const(newestOfPeriod))
        keep.insert(e.file);
    // what kept increments build on stays too
    for (const BackupEntry &e : manifest.entries)
        if (keep.contains(e.file))
            for (const QString &f : manifest.chain(e))
                keep.insert(f);
    // Whatever was not marked to keep is returned, in catalogue order.
    QStringList expired;
    for (const BackupEntry &e : manifest.entries)
        if (!keep.contains(e.file))
            expired << e.file;
    return expired;
}

// m_clock supplies "now" to backup and prune. Temporary verification copies go to the system temp
// folder.
BackupEngine::BackupEngine(const ServerConfig &config, const QString &folder)
    : m_config(config), m_folder(QDir::cleanPath(folder)), m_tempFolder(QDir::tempPath()),
      m_clock([] { return QDateTime::currentDateTime(); })
{
}

// Each target's files and catalogue sit in a subfolder named by the target's key.
QString BackupEngine::setFolder(const BackupTarget &target) const { return m_folder + u'/' + target.key; }

// A progress callback that returns false only sets m_stopAsked. Each operation checks that flag at
// its own checkpoints and stops there.
void BackupEngine::step(const QString &text, int percent)
{
    if (m_progress && !m_progress(text, percent))
        m_stopAsked = true;
}

QString BackupEngine::tempPath(const QString &stem) const
{
    // A random UUID in the name keeps two temporary copies from colliding.
    return m_tempFolder + u'/' + stem + u'-' + QUuid::createUuid().toString(QUuid::Id128) + QStringLiteral(".fdb");
}

void BackupEngine::checkFolder(bool writing) const
{
    // A missing root throws FolderGone. With writing set, a temporary file is created as a probe
    // and removed again when the probe goes out of scope. Out-of-space text gives DiskFull; any
    // other failure gives NoRights.
    const QFileInfo folder(m_folder);
    if (!folder.isDir())
        throw BackupError(BackupError::Kind::FolderGone,
                          QStringLiteral("백업 폴더를 찾을 수 없습니다: %1\n드라이브가 연결되어 있는지, 폴더가 있는지 확인하세요.")
                              .arg(native(m_folder)));
    if (!writing)
        return;
    // a file actually made tells more than the permission bits (an administrator, a
    // read-only share, a locked folder)
    QTemporaryFile probe(m_folder + QStringLiteral("/.kinetrix-probe-XXXXXX"));
    if (!folder.isWritable() || !probe.open()) {
        const QString why = probe.errorString();
        if (textSays(why, {"No space left"}))
            throw BackupError(BackupError::Kind::DiskFull,
                              QStringLiteral("디스크 공간이 부족하여 백업하지 못했습니다: %1").arg(native(m_folder)), why);
        throw BackupError(BackupError::Kind::NoRights,
                          QStringLiteral("백업 폴더에 쓸 권한이 없습니다: %1").arg(native(m_folder)), why);
    }
}

void BackupEngine::checkSpace(const QString &folder, qint64 needed) const
{
    // Skipped when the storage cannot be queried. The needed figure adds one to the whole MiB, so
    // 5 MiB and 5.5 MiB both show as 6.
    const QStorageInfo storage(folder);
    if (storage.isValid() && storage.bytesAvailable() < needed)
        throw BackupError(BackupError::Kind::DiskFull,
                          QStringLiteral("디스크 공간이 부족합니다: %1\n필요한 공간 %2 MB, 남은 공간 %3 MB")
                              .arg(native(folder))
                              .arg(needed / (1024 * 1024) + 1)
                              .arg(storage.bytesAvailable() / (1024 * 1024)));
}

void BackupEngine::failWrite(const QString &path, const QString &detail) const
{
    // Always throws. The order decides the kind: a missing root or parent folder first, then disk
    // full by error text or under 64 KiB free, then no rights by a read-only folder or error text,
    // and otherwise Failed carrying the raw detail.
    const QFileInfo file(path);
    const QFileInfo folder(file.absolutePath());
    if (!QFileInfo(m_folder).isDir() || !folder.isDir())
        throw BackupError(BackupError::Kind::FolderGone,
                          QStringLiteral("백업 폴더를 찾을 수 없습니다: %1\n드라이브가 연결되어 있는지, 폴더가 있는지 확인하세요.")
                              .arg(native(m_folder)),
                          detail);
    const QStorageInfo storage(folder.absoluteFilePath());
    if (textSays(detail, {"No space left", "disk full", "ENOSPC", "insufficient disk"})
        || (storage.isValid() && storage.bytesAvailable() < 64 * 1024))
        throw BackupError(BackupError::Kind::DiskFull,
                          QStringLiteral("디스크 공간이 부족하여 백업하지 못했습니다: %1").arg(native(folder.absoluteFilePath())),
                          detail);
    if (!folder.isWritable() || textSays(detail, {"Permission denied", "Access is denied", "access denied"}))
        throw BackupError(BackupError::Kind::NoRights,
                          QStringLiteral("백업 폴더에 쓸 권한이 없습니다: %1").arg(native(folder.absoluteFilePath())), detail);
    throw BackupError(BackupError::Kind::Failed,
                      QStringLiteral("백업하지 못했습니다: %1").arg(native(path)), detail);
}

BackupManifest BackupEngine::manifest(const BackupTarget &target) const
{
    checkFolder(false);
    const QString dir = setFolder(target);
    QFile file(dir + u'/' + BackupManifest::fileName());
    // A missing catalogue in an absent or empty folder means a fresh target, which gets an empty
    // catalogue with the target's key and name.
    if (!file.exists()) {
        // backup files without their catalogue cannot be told apart from foreign ones
        if (QDir(dir).exists() && !QDir(dir).entryList(QDir::Files | QDir::NoDotAndDotDot).isEmpty())
            throw BackupError(BackupError::Kind::Foreign,
                              QStringLiteral("이 프로그램의 백업이 아닌 파일이 백업 폴더에 있습니다: %1").arg(native(dir)));
        return {target.key, target.companyName, {}};
    }
    if (!file.open(QIODevice::ReadOnly))
        throw BackupError(BackupError::Kind::NoRights,
                          QStringLiteral("백업 목록을 읽을 수 없습니다: %1").arg(native(file.fileName())));
    const auto m = BackupManifest::fromJson(file.readAll());
    if (!m)
        throw BackupError(BackupError::Kind::Foreign,
                          QStringLiteral("백업 목록이 손상되었거나 이 프로그램의 백업이 아닙니다: %1").arg(native(file.fileName())));
    // A catalogue that names another key gives OtherCompany. The message shows that catalogue's
    // company name, or its key when the name is empty.
    if (m->key != target.key)
        throw BackupError(BackupError::Kind::OtherCompany,
                          target.isCompany()
                              ? QStringLiteral("다른 회사의 백업입니다 (%1). 이 회사의 백업이 아니므로 사용할 수 없습니다.")
                                    .arg(m->companyName.isEmpty() ? m->key : m->companyName)
                              : QStringLiteral("사용자 데이터베이스의 백업이 아닙니다: %1").arg(native(dir)));
    return *m;
}

QDateTime BackupEngine::lastGood(const BackupTarget &target) const
{
    // Returns a null QDateTime when no verified entry exists.
    const auto entry = manifest(target).newestVerified();
    return entry ? entry->created : QDateTime();
}

void BackupEngine::writeManifest(const BackupTarget &target, const BackupManifest &manifest) const
{
    const QString path = setFolder(target) + u'/' + BackupManifest::fileName();
    // QSaveFile replaces the catalogue only on commit, so a failed write leaves the old catalogue
    // whole. Failure goes through failWrite, which throws.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(manifest.toJson()) < 0 || !file.commit())
        failWrite(path, file.errorString());
}

QString BackupEngine::lastFullInHistory(const QString &databasePath) const
{
    Database db(m_config, databasePath);
    db.open();
    // Asks the database itself rather than the catalogue. The name is trimmed of blanks before
    // chooseLevel compares it.
    const Dataset rows = db.select(QStringLiteral(
        "select first 1 RDB$FILE_NAME from RDB$BACKUP_HISTORY where RDB$BACKUP_LEVEL = 0 order by RDB$TIMESTAMP desc"));
    return rows.isEmpty() ? QString() : rows.value(0, QStringLiteral("RDB$FILE_NAME")).toString().trimmed();
}

Contents BackupEngine::count(const BackupTarget &target, const QString &databasePath) const
{
    Database db(m_config, databasePath);
    db.open();
    Contents c;
    // A company database counts members, pictures, picture bytes (image plus drawing blobs),
    // payments with CASH_IN > 0 and the last payment date. The user database stores its COMPANY
    // count as accounts and its COMPANY_LIST count as members. The same counts are taken of the
    // source, the restored copy and the live file, and compared with ==.
    if (target.isCompany()) {
        c.members = scalar(db, QStringLiteral("select count(*) from CUSTOMER"));
        c.pictures = scalar(db, QStringLiteral("select count(*) from CUSTOMER_IMAGE3"));
        c.pictureBytes = scalar(db, QStringLiteral("select coalesce(sum(octet_length(IMAGE_DATA)), 0) + "
                                                   "coalesce(sum(octet_length(DRAW_DATA)), 0) from CUSTOMER_IMAGE3"));
        c.payments = scalar(db, QStringLiteral("select count(*) from CASH_INOUT where CASH_IN > 0"));
        const Dataset last = db.select(QStringLiteral("select max(C_DATE) as D from CASH_INOUT where CASH_IN > 0"));
        c.lastPayment = last.isEmpty() ? QDate() : last.value(0, QStringLiteral("D")).toDate();
    } else {
        c.accounts = scalar(db, QStringLiteral("select count(*) from COMPANY"));
        c.members = scalar(db, QStringLiteral("select count(*) from COMPANY_LIST"));
    }
    return c;
}

void BackupEngine::checkRestored(const QString &path, const QString &detail)
{
    FirebirdService service(m_config);
    // Each validation progress tick goes through step, so a stop request is recorded.
    const QStringList report = service.validate(path, [this] { step({}, -1); });
    // Any line with "ERROR" in exact case, or "corrupt" in any case, counts as damage; the whole
    // report becomes the error detail.
    for (const QString &line : report)
        if (line.contains(QLatin1String("ERROR")) || line.contains(QLatin1String("corrupt"), Qt::CaseInsensitive))
            throw BackupError(BackupError::Kind::Damaged, damagedText(detail), report.join(u'\n'));
}

void BackupEngine::verifiedRestore(const BackupTarget &target, const BackupManifest &manifest, const BackupEntry &entry,
                                   const QString &destination)
{
    const QString dir = setFolder(target);
    // An empty chain means the base full is no longer listed, so nothing can be restored.
    const QStringList chain = manifest.chain(entry);
    if (chain.isEmpty())
        throw BackupError(BackupError::Kind::Damaged,
                          QStringLiteral("이 백업이 기초로 하는 전체 백업이 없습니다: %1").arg(entry.file));
    QStringList paths;
    for (const QString &name : chain) {
        const QString path = dir + u'/' + name;
        const BackupEntry *e = manifest.find(name);
        if (!QFileInfo::exists(path))
            throw BackupError(BackupError::Kind::Damaged,
                              QStringLiteral("백업 파일이 없습니다: %1").arg(native(path)));
        // Every file in the chain is hashed before the restore. An entry with no stored hash is
        // not checked.
        if (!e->sha256.isEmpty() && sha256Of(path) != e->sha256)
            throw BackupError(BackupError::Kind::Damaged, damagedText(path));
        paths << path;
    }
    step(QStringLiteral("백업을 임시 데이터베이스로 복원하는 중"), -1);
    try {
        FirebirdService service(m_config);
        // nrestore gets the chain's paths in the order chain() returns them. On a service failure
        // the destination is removed, so the caller never finds a half-restored file.
        service.nrestore(destination, paths, [this] { step({}, -1); });
    } catch (const ServiceError &e) {
        QFile::remove(destination);
        throw BackupError(BackupError::Kind::Damaged, damagedText(dir + u'/' + entry.file), e.detail());
    }
    step(QStringLiteral("복원한 데이터베이스를 검사하는 중"), -1);
    try {
        checkRestored(destination, dir + u'/' + entry.file);
    } catch (const ServiceError &e) {
        QFile::remove(destination);
        throw BackupError(BackupError::Kind::Damaged, damagedText(dir + u'/' + entry.file), e.detail());
    } catch (...) {
        QFile::remove(destination);
        throw;
    }
}

BackupEntry BackupEngine::backup(const BackupTarget &target, std::optional<int> level)
{
    // Reset on each run, because step only ever sets the flag.
    m_stopAsked = false;
    checkFolder(true);
    BackupManifest catalogue = manifest(target);
    // A company name given by the caller replaces the stored one; an empty one keeps the stored
    // name.
    catalogue.companyName = target.companyName.isEmpty() ? catalogue.companyName : target.companyName;
    const QString dir = setFolder(target);
    // When mkpath fails, failWrite classifies the failure using a path inside dir.
    if (!QDir().mkpath(dir))
        failWrite(dir + QStringLiteral("/x"), QString());

    const QDateTime now = m_clock();
    // A level given by the caller wins; otherwise chooseLevel decides, using the database's own
    // backup history.
    const int chosen = level ? *level : chooseLevel(catalogue, now, lastFullInHistory(target.databasePath));
    const auto full = catalogue.newestVerifiedFull();
    // An increment needs a verified full to name as its base.
    if (chosen > 0 && !full)
        throw BackupError(BackupError::Kind::Failed, QStringLiteral("증분 백업의 기초가 되는 전체 백업이 없습니다."));
    const qint64 databaseSize = QFileInfo(target.databasePath).size();
    // Space is checked only for a full backup, against the whole database size.
    if (chosen == 0)
        checkSpace(dir, databaseSize);

    BackupEntry entry;
    entry.created = now;
    entry.level = chosen;
    entry.base = chosen > 0 ? full->file : QString();
    entry.databaseSize = databaseSize;
    // The name is the target key, the creation time to the second and the level, so two backups of
    // one target in the same second would share a name, and the check below refuses the second.
    entry.file = QStringLiteral("%1-%2-L%3.nbk").arg(target.key, now.toString(QStringLiteral("yyyyMMdd-HHmmss"))).arg(chosen);
    const QString path = dir + u'/' + entry.file;
    if (QFileInfo::exists(path))
        throw BackupError(BackupError::Kind::Failed, QStringLiteral("같은 시각의 백업 파일이 이미 있습니다: %1").arg(native(path)));

    const QString what = target.isCompany() ? QStringLiteral("회사 데이터") : QStringLiteral("사용자 데이터");
    std::optional<Contents> source;
    // Source counts are taken before the backup, and only when comparison is enabled.
    if (m_compareWithSource)
        source = count(target, target.databasePath);
    step(QStringLiteral("%1 백업 중").arg(what), 0);
    try {
        FirebirdService service(m_config);
        // For a full backup, progress is bytes written against the database size, capped at 99 so
        // that 100 is left for the end: 300 MB of 400 MB gives 75. Increments report -1.
        service.nbackup(target.databasePath, path, chosen, [&] {
            const qint64 written = QFileInfo(path).size();
            step(QStringLiteral("%1 백업 중").arg(what),
                 chosen == 0 && databaseSize > 0 ? int(qMin<qint64>(99, written * 100 / databaseSize)) : -1);
        });
    } catch (const ServiceError &e) {
        // The partial file is removed before failWrite throws with its classified kind.
        QFile::remove(path);
        failWrite(path, e.detail());
    }
    // Removes the backup file and throws; used for outcomes that must leave no catalogue line.
    const auto giveUp = [&](const BackupError &error) {
        QFile::remove(path);
        throw error;
    };
    if (m_stopAsked)
        giveUp(BackupError(BackupError::Kind::Cancelled, QStringLiteral("백업을 취소했습니다.")));
    entry.size = QFileInfo(path).size();
    // The hash is taken before verification, so verifiedRestore checks the same bytes it restores.
    entry.sha256 = sha256Of(path);

    // verification: the backup counts only once a copy restored from it proved sound
    const QString copy = tempPath(QStringLiteral("kinetrix-verify"));
    // verifiedRestore needs the new entry inside a catalogue to resolve its chain. withEntry is a
    // scratch copy; catalogue gets the entry only after verification ends.
    BackupManifest withEntry = catalogue;
    withEntry.entries << entry;
    try {
        checkSpace(m_tempFolder, databaseSize);
        verifiedRestore(target, withEntry, entry, copy);
        if (m_stopAsked)
            throw BackupError(BackupError::Kind::Cancelled, QStringLiteral("백업을 취소했습니다."));
        step(QStringLiteral("복원한 데이터를 세는 중"), -1);
        entry.contents = count(target, copy);
        QFile::remove(copy);
        if (source && !(*source == entry.contents))
            throw BackupError(BackupError::Kind::Damaged,
                              QStringLiteral("백업에서 복원한 자료가 원본과 다릅니다. 백업을 다시 하세요."));
        entry.verified = true;
    } catch (const BackupError &e) {
        QFile::remove(copy);
        // Cancel and disk-full abort with no catalogue line. Any other verification failure is
        // kept as entry.problem.
        if (e.kind() == BackupError::Kind::Cancelled || e.kind() == BackupError::Kind::DiskFull)
            giveUp(e);
        entry.problem = e.message();
    } catch (const std::exception &) {
        QFile::remove(copy);
        entry.problem = QStringLiteral("백업을 검증하지 못했습니다.");
    }
    if (!entry.verified) {
        // a failed backup keeps its line in the catalogue but not its file
        QFile::remove(path);
        // The size is zeroed to match the removed file.
        entry.size = 0;
    }
    catalogue.entries << entry;
    try {
        // When the catalogue cannot be written, the new file is removed, so no backup file is left
        // unlisted.
        writeManifest(target, catalogue);
    } catch (...) {
        QFile::remove(path);
        throw;
    }
    // Thrown only after the failed entry has been written to the catalogue.
    if (!entry.verified)
        throw BackupError(BackupError::Kind::Damaged, QStringLiteral("백업을 검증하지 못했습니다. %1").arg(entry.problem));
    // Pruning runs only after a verified backup.
    prune(target, catalogue);
    step(QStringLiteral("%1 백업을 마쳤습니다").arg(what), 100);
    return entry;
}

void BackupEngine::prune(const BackupTarget &target, BackupManifest &manifest)
{
    const QStringList expired = expiredFiles(manifest, m_clock());
    if (expired.isEmpty())
        return;
    // the catalogue forgets the files first: a file left over is harmless, a listed one missing is not
    BackupManifest kept = manifest;
    kept.entries.removeIf([&](const BackupEntry &e) { return expired.contains(e.file); });
    writeManifest(target, kept);
    // The caller's catalogue is updated in place to the kept entries. The results of the file
    // removals below are not checked.
    manifest = kept;
    for (const QString &file : expired)
        QFile::remove(setFolder(target) + u'/' + file);
}

Contents BackupEngine::restoreCopy(const BackupTarget &target, const QString &file, const QString &destination)
{
    m_stopAsked = false;
    checkFolder(false);
    const BackupManifest catalogue = manifest(target);
    const BackupEntry *entry = catalogue.find(file);
    // Only verified catalogue entries can be restored, and never over an existing file.
    if (!entry || !entry->verified)
        throw BackupError(BackupError::Kind::Damaged,
                          QStringLiteral("검증된 백업 목록에 없는 파일입니다: %1").arg(file));
    if (QFileInfo::exists(destination))
        throw BackupError(BackupError::Kind::Failed,
                          QStringLiteral("복원할 위치에 파일이 이미 있습니다: %1").arg(native(destination)));
    verifiedRestore(target, catalogue, *entry, destination);
    try {
        // Returns the counts of the restored copy. If counting fails, the copy is removed and the
        // error becomes Damaged.
        return count(target, destination);
    } catch (const std::exception &e) {
        QFile::remove(destination);
        throw BackupError(BackupError::Kind::Damaged, damagedText(file), QString::fromUtf8(e.what()));
    }
}

int BackupEngine::othersAttached(const QString &databasePath) const
{
    Database db(m_config, databasePath);
    db.open();
    // Counts user attachments other than this connection; attachments with a non-zero
    // MON$SYSTEM_FLAG are left out.
    return int(scalar(db, QStringLiteral("select count(*) from MON$ATTACHMENTS where MON$ATTACHMENT_ID <> CURRENT_CONNECTION "
                                         "and MON$SYSTEM_FLAG = 0")));
}

// Workstations keep their company database open; restoring the user database, which holds
// everyone's accounts, signs out the workstations of every company.
QStringList BackupEngine::signedInDatabases(const BackupTarget &target) const
{
    if (target.isCompany())
        return {target.databasePath};
    QStringList paths;
    for (const BackupTarget &t : BackupTarget::all(m_config))
        paths << t.databasePath;
    return paths;
}

void BackupEngine::signOutOthers(const BackupTarget &target)
{
    // Posts the sign-out event in every affected database, then polls about once a second until no
    // other user attachment remains. Reaching m_signOutWait throws InUse with the number still
    // attached, and a stop request throws Cancelled.
    const QStringList paths = signedInDatabases(target);
    for (const QString &path : paths) {
        Database db(m_config, path);
        db.open();
        db.exec(QStringLiteral("execute block as begin post_event '%1'; end").arg(restoreSignOutEvent()));
    }
    const auto until = std::chrono::steady_clock::now() + m_signOutWait;
    for (;;) {
        int left = 0;
        for (const QString &path : paths)
            left += othersAttached(path);
        if (left == 0)
            return;
        if (std::chrono::steady_clock::now() >= until)
            throw BackupError(BackupError::Kind::InUse,
                              QStringLiteral("작업자 %1명이 아직 접속해 있습니다. 모든 작업자가 로그아웃한 뒤 복원하세요.").arg(left));
        step(QStringLiteral("작업자 %1명이 로그아웃하기를 기다리는 중").arg(left), -1);
        if (m_stopAsked)
            throw BackupError(BackupError::Kind::Cancelled, QStringLiteral("복원을 취소했습니다."));
        QThread::sleep(1);
    }
}

QString BackupEngine::pendingRestorePath(const BackupTarget &target)
{
    // The pending file sits beside the live one: "comp.fdb" gives "comp.fdb.restoring".
    return target.databasePath + QStringLiteral(".restoring");
}

Contents BackupEngine::prepareRestore(const BackupTarget &target, const QString &file)
{
    const QString live = target.databasePath;
    const QString ready = pendingRestorePath(target);
    // The restore goes to a ".part" file and is renamed to the pending name only when complete, so
    // hasPendingRestore never sees a half-written file. A ".part" left from an earlier run is
    // removed first.
    const QString writing = ready + QStringLiteral(".part");
    QFile::remove(writing);
    // Space is checked beside the live database, against its current size.
    checkSpace(QFileInfo(live).absolutePath(), QFileInfo(live).size());
    const Contents contents = restoreCopy(target, file, writing);
    if (m_stopAsked) {
        QFile::remove(writing);
        throw BackupError(BackupError::Kind::Cancelled, QStringLiteral("복원을 취소했습니다."));
    }
    QFile::remove(ready);
    if (!QFile::rename(writing, ready)) {
        QFile::remove(writing);
        throw BackupError(BackupError::Kind::Failed, QStringLiteral("복원한 데이터베이스를 준비하지 못했습니다."));
    }
    return contents;
}

bool BackupEngine::hasPendingRestore(const BackupTarget &target)
{
    // Only the file's existence is checked.
    return QFileInfo::exists(pendingRestorePath(target));
}

Contents BackupEngine::finishRestore(const BackupTarget &target)
{
    const QString live = target.databasePath;
    const QString restored = pendingRestorePath(target);
    const QString aside = live + QStringLiteral(".before-restore");
    step(QStringLiteral("데이터베이스를 바꾸는 중"), -1);
    Contents contents;
    try {
        // The pending file is counted first; one that cannot be opened is deleted.
        contents = count(target, restored);
    } catch (const std::exception &e) {
        QFile::remove(restored);
        throw BackupError(BackupError::Kind::Damaged, QStringLiteral("복원할 데이터베이스를 열 수 없습니다."),
                          QString::fromUtf8(e.what()));
    }
    // Outside server mode there is no sign-out or shutdown; a rename below that fails while the
    // file is held gives InUse.
    const bool server = m_config.mode == ServerConfig::Mode::Server;
    if (server) {
        try {
            signOutOthers(target);
            // nobody attaches while the files change places
            FirebirdService(m_config).shutDown(live);
        } catch (const ServiceError &e) {
            QFile::remove(restored);
            throw BackupError(BackupError::Kind::Failed, QStringLiteral("데이터베이스의 접속을 막지 못했습니다."), e.detail());
        } catch (...) {
            QFile::remove(restored);
            throw;
        }
    }
    // A failure to bring the database online is only logged, so the original error still reaches
    // the caller.
    const auto backOnline = [&] {
        try {
            if (server)
                FirebirdService(m_config).bringOnline(live);
        } catch (const ServiceError &e) {
            qWarning("the database stays shut down: %s", qUtf8Printable(e.detail()));
        }
    };
    // An old aside file is removed so the live file can take its name.
    QFile::remove(aside);
    if (!QFile::rename(live, aside)) {
        QFile::remove(restored);
        backOnline();
        throw BackupError(BackupError::Kind::InUse,
                          QStringLiteral("지금 데이터베이스를 옮길 수 없습니다. 프로그램과 다른 연결을 모두 닫은 뒤 다시 하세요."));
    }
    try {
        if (!QFile::rename(restored, live))
            throw BackupError(BackupError::Kind::Failed, QStringLiteral("복원한 데이터베이스를 제자리로 옮기지 못했습니다."));
        // The recount of the live file must equal the counts of the pending file taken before the
        // swap.
        if (!(count(target, live) == contents))
            throw BackupError(BackupError::Kind::Damaged, QStringLiteral("복원한 데이터베이스를 열어 확인하지 못했습니다."));
    } catch (const std::exception &e) {
        // the current database goes back where it was
        QFile::remove(live);
        QFile::rename(aside, live);
        QFile::remove(restored);
        backOnline();
        // BackupErrors pass through unchanged; other exceptions become Failed with their text as
        // detail.
        if (const auto *b = dynamic_cast<const BackupError *>(&e))
            throw *b;
        throw BackupError(BackupError::Kind::Failed, QStringLiteral("복원한 데이터베이스를 열지 못했습니다."),
                          QString::fromUtf8(e.what()));
    }
    // The previous database is deleted only after the new one has counted the same.
    QFile::remove(aside);
    return contents;
}

Contents BackupEngine::restore(const BackupTarget &target, const QString &file)
{
    // Both halves in one call: finishRestore picks up the pending file that prepareRestore leaves.
    prepareRestore(target, file);
    return finishRestore(target);
}

} // namespace kinetrix::backup
