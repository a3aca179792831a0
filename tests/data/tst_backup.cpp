// Backups through Firebird's services manager on real databases: full and incremental
// backups, verification, retention, restores of each level and the refusals.
#include "BackupEngine.h"
#include "Database.h"
#include "RowId.h"
#include "TestSupport.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRandomGenerator>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QtTest>
#include <algorithm>

using namespace kinetrix::backup;

namespace {
// What a restore must bring back: members, payments and every picture's bytes.
struct Snapshot {
    // Each member as "UID=CNAME", ordered by UID.
    QStringList members;
    // Each payment as "ID=date=amount", with the date in ISO form.
    QStringList payments;
    // Picture bytes keyed by picture ID, so one changed byte makes two snapshots differ.
    QMap<QString, QByteArray> pictures;
    // The defaulted comparison checks all three fields, so any added, lost or changed row or
    // picture makes snapshots unequal.
    bool operator==(const Snapshot &) const = default;
};

// Opens its own connection to the given file, so it can read a restored copy as well as the live
// database. Every query is ordered, so equal data gives equal snapshots.
Snapshot snapshot(const ServerConfig &config, const QString &path)
{
    Database db(config, path);
    db.open();
    Snapshot s;
    const Dataset members = db.select(QStringLiteral("select UID, CNAME from CUSTOMER order by UID"));
    for (const auto &row : members.allRows())
        s.members << row.value(0).toString() + u'=' + row.value(1).toString();
    const Dataset payments = db.select(QStringLiteral("select ID, C_DATE, CASH_IN from CASH_INOUT order by ID"));
    for (const auto &row : payments.allRows())
        s.payments << row.value(0).toString() + u'=' + row.value(1).toDate().toString(Qt::ISODate) + u'='
                          + row.value(2).toString();
    const Dataset pictures = db.select(QStringLiteral("select ID, IMAGE_DATA from CUSTOMER_IMAGE3 order by ID"));
    for (const auto &row : pictures.allRows())
        s.pictures.insert(row.value(0).toString(), row.value(1).toByteArray());
    return s;
}

QByteArray randomBytes(int size)
{
    // Uninitialized storage is fine here because every byte is overwritten; bounded(256) gives
    // values 0 to 255.
    QByteArray bytes(size, Qt::Uninitialized);
    for (char &c : bytes)
        c = char(QRandomGenerator::global()->bounded(256));
    return bytes;
}

// A day's work: a member, a payment and a picture of `pictureBytes` random bytes.
void work(const ServerConfig &config, const QString &path, const QString &name, const QDate &day, int pictureBytes)
{
    // Each call opens its own connection and uses fresh row IDs, so repeated calls add rows and
    // never collide.
    Database db(config, path);
    db.open();
    const QString member = newRowId();
    db.exec(QStringLiteral("insert into CUSTOMER (UID, CNAME) values (?, ?)"), {member, name});
    db.exec(QStringLiteral("insert into CASH_INOUT (ID, C_DATE, K_CODE, C_DESC, CASH_IN) values (?, ?, 2, ?, ?)"),
            {newRowId(), day, name, 50000.0});
    db.exec(QStringLiteral("insert into CUSTOMER_IMAGE3 (ID, CHECK_ID, CUST_UID, IMAGE_IDX, IMAGE_DATA) values (?, ?, ?, 0, ?)"),
            {newRowId(), newRowId(), member, randomBytes(pictureBytes)});
}

BackupEntry entryAt(const QDateTime &when, int level, const QString &base = {}, bool verified = true)
{
    BackupEntry e;
    // Names follow the creation time and level, e.g. 2026-03-02 21:00 at level 1 gives
    // "20260302-210000-L1.nbk".
    e.file = when.toString(QStringLiteral("yyyyMMdd-HHmmss")) + QStringLiteral("-L%1.nbk").arg(level);
    e.created = when;
    e.level = level;
    e.base = base;
    e.verified = verified;
    return e;
}

// A year and a half of nightly backups: a full one on Mondays, increments on it otherwise.
BackupManifest nightly(const QDate &from, const QDate &to)
{
    // Days before the first Monday are dropped, because until a full exists there is nothing for
    // an increment to build on.
    BackupManifest m{QStringLiteral("c"), {}, {}};
    QString full;
    for (QDate d = from; d <= to; d = d.addDays(1)) {
        // A Monday gives a level-0 entry with no base; any other day gives a level-1 entry whose
        // base is the latest full's file.
        const BackupEntry e = entryAt(QDateTime(d, QTime(21, 0)), d.dayOfWeek() == 1 ? 0 : 1,
                                      d.dayOfWeek() == 1 ? QString() : full);
        // The full's name is recorded before the check below, so the Monday entry itself is kept.
        if (e.level == 0)
            full = e.file;
        if (!full.isEmpty())
            m.entries << e;
    }
    return m;
}

bool run(const QStringList &args, const QByteArray &input, QString *output)
{
    QProcess p;
    // Runs the command-line program under test with the given arguments.
    p.start(QStringLiteral(KINETRIX_DB_BINARY), args);
    // The input goes to standard input, and closing the channel lets the program see end of input
    // after reading it, e.g. a password line.
    p.write(input);
    p.closeWriteChannel();
    // Waits up to 600000 ms, ten minutes, since whole backups and restores run inside.
    p.waitForFinished(600000);
    *output = QString::fromUtf8(p.readAllStandardOutput() + p.readAllStandardError());
    // Standard output comes before standard error in the text; success means a normal exit with
    // code 0.
    return p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
}
} // namespace

// Each test builds its own test folder and backup directory. m_now is a fake clock shared by every
// engine, and tests move it forward a day so that the next backup builds on the last one.
class TestBackup : public QObject {
    Q_OBJECT

    QDateTime m_now = QDateTime(QDate(2026, 3, 2), QTime(20, 0));

    // The clock lambda reads m_now on each call, so moving m_now later also affects engines
    // already built.
    BackupEngine engineFor(const TestFolder &folder, const QString &dir)
    {
        BackupEngine engine(folder.config(), dir);
        engine.setClock([this] { return m_now; });
        engine.setCompareWithSource(true);
        return engine;
    }

private slots:
    void levelFollowsTheNewestVerifiedFull_data()
    {
        QTest::addColumn<int>("fullDaysAgo");
        QTest::addColumn<bool>("fullVerified");
        QTest::addColumn<QString>("history");
        QTest::addColumn<int>("level");
        QTest::newRow("no backup yet") << -1 << false << QString() << 0;
        QTest::newRow("full yesterday") << 1 << true << QStringLiteral("/b/F.nbk") << 1;
        QTest::newRow("full six days ago") << 6 << true << QStringLiteral("/b/F.nbk") << 1;
        QTest::newRow("full a week ago") << 7 << true << QStringLiteral("/b/F.nbk") << 0;
        QTest::newRow("full failed verification") << 1 << false << QStringLiteral("/b/F.nbk") << 0;
        QTest::newRow("database names another full") << 1 << true << QStringLiteral("/elsewhere/G.nbk") << 0;
    }
    // fullDaysAgo of -1 leaves the manifest empty. Otherwise one full is placed that many days
    // before m_now and renamed F.nbk, the file the "/b/F.nbk" history rows name.
    void levelFollowsTheNewestVerifiedFull()
    {
        QFETCH(int, fullDaysAgo);
        QFETCH(bool, fullVerified);
        QFETCH(QString, history);
        QFETCH(int, level);
        BackupManifest m{QStringLiteral("c"), {}, {}};
        if (fullDaysAgo >= 0) {
            BackupEntry full = entryAt(m_now.addDays(-fullDaysAgo), 0, {}, fullVerified);
            full.file = QStringLiteral("F.nbk");
            m.entries << full;
        }
        // The rows show the rule: level 1 needs a verified full under seven days old that the
        // database's history also names; anything else gives level 0.
        QCOMPARE(chooseLevel(m, m_now, history), level);
    }

    void retentionKeepsDaysWeeksAndMonths()
    {
        const QDate today(2026, 3, 2); // a Monday
        // About a year and a half of nightly backups, judged at 22:00 on the last day.
        BackupManifest m = nightly(today.addDays(-540), today);
        const QStringList expired = expiredFiles(m, QDateTime(today, QTime(22, 0)));
        QSet<QString> kept;
        for (const BackupEntry &e : m.entries)
            if (!expired.contains(e.file))
                kept.insert(e.file);
        int fulls = 0;
        for (const BackupEntry &e : m.entries) {
            // Age is counted in whole days from the entry's date to today.
            const qint64 age = e.created.date().daysTo(today);
            if (age < 14)
                QVERIFY2(kept.contains(e.file), qPrintable(e.file)); // every day of two weeks
            if (e.level == 0 && age < 7 * 8)
                QVERIFY2(kept.contains(e.file), qPrintable(e.file)); // every week of eight
            if (kept.contains(e.file) && e.level == 0)
                ++fulls;
            if (age > 400)
                QVERIFY2(!kept.contains(e.file), qPrintable(e.file)); // nothing older than a year
            if (kept.contains(e.file) && e.level == 1)
                QVERIFY(age < 14);
        }
        // eight weekly fulls plus the months before them, 12 months in all
        QVERIFY2(fulls >= 8 + 9 && fulls <= 8 + 12, qPrintable(QString::number(fulls)));
        // nothing goes before a newer full verified
        for (BackupEntry &e : m.entries)
            if (e.level == 0)
                e.verified = false;
        QVERIFY(expiredFiles(m, QDateTime(today, QTime(22, 0))).isEmpty());
    }

    // Three days of work, each followed by a backup: a full on the first day and increments on the
    // next two. Each level is then restored to a copy and compared with the state taken just
    // before it was made.
    void backsUpChangesAndRestoresEachLevel()
    {
        TestFolder folder;
        const ServerConfig config = folder.config();
        const BackupTarget target = BackupTarget::company(config, folder.compId(), QStringLiteral("테스트센터"));
        QTemporaryDir dir;
        BackupEngine engine = engineFor(folder, dir.path());
        QList<int> percents;
        engine.setProgress([&](const QString &, int percent) {
            percents << percent;
            return true;
        });

        // 400 KiB of random picture bytes on the first day.
        work(config, target.databasePath, QStringLiteral("김하나"), m_now.date(), 400 * 1024);
        const Snapshot first = snapshot(config, target.databasePath);
        const BackupEntry full = engine.backup(target);
        QCOMPARE(full.level, 0);
        QVERIFY(full.verified);
        // The entry records what it holds: the member count and the date of the last payment, the
        // day of the work.
        QCOMPARE(full.contents.members, qint64(first.members.size()));
        QCOMPARE(full.contents.lastPayment, m_now.date());
        // Progress was reported all the way to 100 percent.
        QVERIFY(percents.contains(100));

        // One day on, the full is a day old and verified, so the next backup is an increment.
        m_now = m_now.addDays(1);
        work(config, target.databasePath, QStringLiteral("이두리"), m_now.date(), 300 * 1024);
        const Snapshot second = snapshot(config, target.databasePath);
        QVERIFY(!(second == first));
        const BackupEntry inc1 = engine.backup(target);
        QCOMPARE(inc1.level, 1);
        QCOMPARE(inc1.base, full.file);
        QVERIFY(inc1.verified);
        // The increment holds only the second day's changes, so it must be smaller than the full.
        QVERIFY2(inc1.size < full.size, qPrintable(QStringLiteral("%1 vs %2").arg(inc1.size).arg(full.size)));

        m_now = m_now.addDays(1);
        work(config, target.databasePath, QStringLiteral("박세나"), m_now.date(), 200 * 1024);
        const Snapshot third = snapshot(config, target.databasePath);
        const BackupEntry inc2 = engine.backup(target);
        QCOMPARE(inc2.level, 1);

        const BackupManifest m = engine.manifest(target);
        QCOMPARE(m.entries.size(), 3);
        QCOMPARE(m.key, folder.compId());
        QCOMPARE(m.companyName, QStringLiteral("테스트센터"));
        // The last good backup is the time of the latest one, the clock's current value.
        QCOMPARE(engine.lastGood(target), m_now);

        QTemporaryDir out;
        // Each entry is paired with the snapshot taken just before it was made.
        const QList<std::pair<BackupEntry, Snapshot>> levels{{full, first}, {inc1, second}, {inc2, third}};
        for (const auto &[entry, expected] : levels) {
            const QString copy = out.filePath(entry.file + QStringLiteral(".fdb"));
            // An increment's restored copy must reproduce its own day exactly, not the full's day
            // or the latest state.
            const Contents c = engine.restoreCopy(target, entry.file, copy);
            QCOMPARE(c.members, qint64(expected.members.size()));
            QVERIFY2(snapshot(config, copy) == expected, qPrintable(entry.file));
        }

        // in place: the middle day comes back, the current database does not stay aside
        engine.restore(target, inc1.file);
        QVERIFY(snapshot(config, target.databasePath) == second);
        QVERIFY(!QFileInfo::exists(target.databasePath + QStringLiteral(".before-restore")));
        QVERIFY(!QFileInfo::exists(target.databasePath + QStringLiteral(".restoring")));
    }

    // The progress callback returning false cancels the backup. Checks that it was asked at least
    // once, that no backup file or catalogue entry is left, and that there is still no last good
    // time.
    void aCancelledBackupLeavesNothing()
    {
        TestFolder folder;
        const BackupTarget target = BackupTarget::company(folder.config(), folder.compId(), QStringLiteral("테스트센터"));
        QTemporaryDir dir;
        BackupEngine engine = engineFor(folder, dir.path());
        int asked = 0;
        engine.setProgress([&](const QString &, int) {
            ++asked;
            return false; // "취소" pressed at once
        });
        try {
            engine.backup(target);
            QFAIL("not cancelled");
        } catch (const BackupError &e) {
            QCOMPARE(int(e.kind()), int(BackupError::Kind::Cancelled));
        }
        QVERIFY(asked > 0);
        QVERIFY(QDir(engine.setFolder(target)).entryList({QStringLiteral("*.nbk")}, QDir::Files).isEmpty());
        QVERIFY(engine.manifest(target).entries.isEmpty());
        QVERIFY(!engine.lastGood(target).isValid());
        // the next backup is a full one again: nothing builds on the abandoned file
        engine.setProgress({});
        QCOMPARE(engine.backup(target).level, 0);
    }

    void userDatabaseIsBackedUpToo()
    {
        TestFolder folder;
        QTemporaryDir dir;
        BackupEngine engine = engineFor(folder, dir.path());
        // The user database's set lives in the "user" subfolder of the backup directory.
        const BackupEntry e = engine.backup(BackupTarget::userDatabase(folder.config()));
        QVERIFY(e.verified);
        // At least one account is counted in what the backup holds.
        QVERIFY(e.contents.accounts >= 1);
        QVERIFY(QFileInfo::exists(dir.filePath(QStringLiteral("user/") + e.file)));
        // the catalogue's checksum is the file's SHA-256, as catalogues already written hold it
        QFile file(dir.filePath(QStringLiteral("user/") + e.file));
        QVERIFY(file.open(QIODevice::ReadOnly));
        // The catalogue's checksum is the hex SHA-256 of the whole backup file.
        QCOMPARE(e.sha256, QString::fromLatin1(QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha256).toHex()));
    }

    // Every refusal leaves the database as it was and writes nothing where it restores.
    void badBackupsAreRefused_data()
    {
        QTest::addColumn<QString>("fault");
        QTest::addColumn<int>("kind");
        QTest::newRow("flipped bytes") << QStringLiteral("flip") << int(BackupError::Kind::Damaged);
        QTest::newRow("cut short, catalogue agreeing") << QStringLiteral("truncate") << int(BackupError::Kind::Damaged);
        QTest::newRow("catalogue not ours") << QStringLiteral("foreign") << int(BackupError::Kind::Foreign);
        QTest::newRow("files without catalogue") << QStringLiteral("nocatalogue") << int(BackupError::Kind::Foreign);
        QTest::newRow("another company's set") << QStringLiteral("othercompany") << int(BackupError::Kind::OtherCompany);
        QTest::newRow("folder gone") << QStringLiteral("vanished") << int(BackupError::Kind::FolderGone);
    }
    // A full is taken, then more work is done, so the live database differs from the backup and a
    // restore that slipped through would show in the final snapshot. `asked` starts as a copy of
    // the target so the other-company case can change only the request.
    void badBackupsAreRefused()
    {
        QFETCH(QString, fault);
        QFETCH(int, kind);
        TestFolder folder;
        const ServerConfig config = folder.config();
        const BackupTarget target = BackupTarget::company(config, folder.compId(), QStringLiteral("테스트센터"));
        QTemporaryDir dir;
        BackupEngine engine = engineFor(folder, dir.path());
        work(config, target.databasePath, QStringLiteral("김하나"), m_now.date(), 100 * 1024);
        const BackupEntry full = engine.backup(target);
        work(config, target.databasePath, QStringLiteral("이두리"), m_now.date(), 100 * 1024);
        const Snapshot current = snapshot(config, target.databasePath);
        const QString set = engine.setFolder(target);
        const QString file = set + u'/' + full.file;
        BackupTarget asked = target;

        if (fault == u"flip" || fault == u"truncate") {
            QFile f(file);
            QVERIFY(f.open(QIODevice::ReadWrite));
            if (fault == u"flip") {
                // 4096 random bytes overwrite the middle of the backup file.
                f.seek(f.size() / 2);
                f.write(randomBytes(4096));
            } else {
                // The file is cut to a third of its length.
                f.resize(f.size() / 3);
            }
            f.close();
            if (fault == u"truncate") {
                // the catalogue vouches for the cut file: Firebird itself has to notice
                BackupManifest m = engine.manifest(target);
                // Clearing the stored checksum leaves nothing in the catalogue that could catch
                // the cut.
                m.entries[0].sha256.clear();
                QFile mf(set + QStringLiteral("/manifest.json"));
                QVERIFY(mf.open(QIODevice::WriteOnly));
                mf.write(m.toJson());
            }
        } else if (fault == u"foreign") {
            QFile mf(set + QStringLiteral("/manifest.json"));
            QVERIFY(mf.open(QIODevice::WriteOnly));
            // The catalogue is replaced with one whose format field is not this program's.
            mf.write("{\"format\":\"something else\"}");
        } else if (fault == u"nocatalogue") {
            QVERIFY(QFile::remove(set + QStringLiteral("/manifest.json")));
        } else if (fault == u"othercompany") {
            // this company's set copied where another company's belongs
            asked.key = QStringLiteral("20990101000000000");
            QVERIFY(QDir().rename(set, engine.setFolder(asked)));
        } else if (fault == u"vanished") {
            // The whole backup directory is removed.
            QVERIFY(QDir(dir.path()).removeRecursively());
        }

        QTemporaryDir out;
        const QString copy = out.filePath(QStringLiteral("copy.fdb"));
        try {
            // Restoring to a copy must fail with the expected kind and a message containing at
            // least one Hangul character, i.e. worded in Korean.
            engine.restoreCopy(asked, full.file, copy);
            QFAIL("restored");
        } catch (const BackupError &e) {
            QCOMPARE(int(e.kind()), kind);
            const QString text = e.message();
            QVERIFY2(std::any_of(text.begin(), text.end(), [](QChar c) { return c.script() == QChar::Script_Hangul; }),
                     qPrintable(text));
        }
        // A refused copy restore leaves no file where it would have written.
        QVERIFY(!QFileInfo::exists(copy));
        try {
            // The in-place restore is refused with the same kind.
            engine.restore(asked, full.file);
            QFAIL("restored in place");
        } catch (const BackupError &e) {
            QCOMPARE(int(e.kind()), kind);
        }
        // The live database is unchanged and no working file is left beside it.
        QVERIFY(snapshot(config, target.databasePath) == current);
        QVERIFY(!QFileInfo::exists(target.databasePath + QStringLiteral(".restoring")));
    }

    void aFullDiskStopsTheBackupAndLeavesNothing()
    {
        TestFolder folder;
        const ServerConfig config = folder.config();
        const BackupTarget target = BackupTarget::company(config, folder.compId(), QStringLiteral("테스트센터"));
        work(config, target.databasePath, QStringLiteral("김하나"), m_now.date(), 300 * 1024);
        // The database's size sets both mounts: half of it for the small one, and the size plus 1
        // MiB for the large one.
        const qint64 databaseSize = QFileInfo(target.databasePath).size();
        QTemporaryDir small, large;
        // real full disks: tmpfs mounts, one smaller than the database, one that fits a full backup
        const auto mount = [](const QString &path, qint64 bytes) {
            // Sizes are given in KiB, rounded up by one.
            return QProcess::execute(QStringLiteral("mount"), {QStringLiteral("-t"), QStringLiteral("tmpfs"), QStringLiteral("-o"),
                                                               QStringLiteral("size=%1k").arg(bytes / 1024 + 1),
                                                               QStringLiteral("tmpfs"), path})
                   == 0;
        };
        // Mounting needs privileges; without them the test is skipped, not failed.
        if (!mount(small.path(), databaseSize / 2))
            QSKIP("cannot mount a small tmpfs here");
        // The guards unmount on every exit, including a failed check. Being declared after the
        // temporary directories, they run first, so each directory is removed only after its
        // unmount.
        const auto unmountSmall = qScopeGuard([&] { QProcess::execute(QStringLiteral("umount"), {small.path()}); });
        QVERIFY(mount(large.path(), databaseSize + 1024 * 1024));
        const auto unmountLarge = qScopeGuard([&] { QProcess::execute(QStringLiteral("umount"), {large.path()}); });

        const Snapshot before = snapshot(config, target.databasePath);
        BackupEngine tooSmall = engineFor(folder, small.path());
        try {
            tooSmall.backup(target);
            QFAIL("backed up");
        } catch (const BackupError &e) {
            QCOMPARE(int(e.kind()), int(BackupError::Kind::DiskFull));
            QVERIFY(e.message().contains(QStringLiteral("디스크 공간이 부족")));
        }
        // The failed backup leaves no file at all in its set folder, and the database is
        // untouched.
        QVERIFY(QDir(tooSmall.setFolder(target)).entryList(QDir::Files).isEmpty());
        QVERIFY(snapshot(config, target.databasePath) == before);

        // the disk fills up while an increment is written
        BackupEngine fits = engineFor(folder, large.path());
        const BackupEntry full = fits.backup(target);
        QFile filler(large.filePath(QStringLiteral("filler")));
        QVERIFY(filler.open(QIODevice::WriteOnly));
        // The filler writes 64 KiB blocks until a write or flush fails.
        while (filler.write(QByteArray(64 * 1024, 'x')) > 0 && filler.flush()) {
        }
        filler.close();
        // Then 32 KiB is freed: the increment can start but cannot hold the next day's 400 KiB
        // picture.
        QVERIFY(QFile::resize(filler.fileName(), filler.size() - 32 * 1024));
        m_now = m_now.addDays(1);
        work(config, target.databasePath, QStringLiteral("이두리"), m_now.date(), 400 * 1024);
        try {
            fits.backup(target);
            QFAIL("backed up on a full disk");
        } catch (const BackupError &e) {
            // On failure the message and detail are printed, to show which error came instead.
            QVERIFY2(e.kind() == BackupError::Kind::DiskFull, qPrintable(e.message() + u'\n' + e.detail()));
        }
        // Only the full's file survives, and the catalogue still lists just that one entry.
        QCOMPARE(QDir(fits.setFolder(target)).entryList({QStringLiteral("*.nbk")}, QDir::Files), QStringList{full.file});
        QCOMPARE(fits.manifest(target).entries.size(), 1);
    }

    void aFolderWithoutRightsIsSaidSo()
    {
        TestFolder folder;
        const BackupTarget target = BackupTarget::company(folder.config(), folder.compId(), QStringLiteral("테스트센터"));
        QTemporaryDir dir;
        // immutable: not even root may write there, as on a read-only share
        if (QProcess::execute(QStringLiteral("chattr"), {QStringLiteral("+i"), dir.path()}) != 0)
            QSKIP("cannot make a folder immutable here");
        // Clears the flag again on exit, so the temporary directory can be removed.
        const auto writable = qScopeGuard([&] { QProcess::execute(QStringLiteral("chattr"), {QStringLiteral("-i"), dir.path()}); });
        BackupEngine engine = engineFor(folder, dir.path());
        try {
            engine.backup(target);
            QFAIL("backed up");
        } catch (const BackupError &e) {
            QCOMPARE(int(e.kind()), int(BackupError::Kind::NoRights));
            QVERIFY(e.message().contains(QStringLiteral("쓸 권한이 없습니다")));
        }
        // Nothing at all was created in the folder, hidden entries included.
        QVERIFY(QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden).isEmpty());
    }

    void commandLineBacksUpAndRestoresEveryDatabase()
    {
        TestFolder folder;
        const ServerConfig config = folder.config();
        const QString company = config.companyDatabasePath(folder.compId());
        work(config, company, QStringLiteral("김하나"), QDate::currentDate(), 100 * 1024);
        const Snapshot saved = snapshot(config, company);
        QTemporaryDir dir;
        QString output;
        // A backup with no database named covers every database: the output names the user
        // database and the company id, and each gets its own catalogue.
        QVERIFY2(run({QStringLiteral("--folder"), folder.appFolder(), QStringLiteral("backup"), QStringLiteral("--dir"), dir.path()},
                     {}, &output),
                 qPrintable(output));
        QVERIFY(output.contains(QStringLiteral("user database")));
        QVERIFY(output.contains(folder.compId()));
        QVERIFY(QFileInfo::exists(dir.filePath(folder.compId() + QStringLiteral("/manifest.json"))));
        QVERIFY(QFileInfo::exists(dir.filePath(QStringLiteral("user/manifest.json"))));

        work(config, company, QStringLiteral("이두리"), QDate::currentDate(), 100 * 1024);
        QVERIFY(!(snapshot(config, company) == saved));
        // The restore with no company named brings the company database back to its state at the
        // backup.
        QVERIFY2(run({QStringLiteral("--folder"), folder.appFolder(), QStringLiteral("restore"), QStringLiteral("--dir"), dir.path()},
                     {}, &output),
                 qPrintable(output));
        QVERIFY(snapshot(config, company) == saved);

        // a vanished folder: refused in Korean, nothing changed
        QVERIFY(!run({QStringLiteral("--folder"), folder.appFolder(), QStringLiteral("restore"), QStringLiteral("--dir"),
                      dir.filePath(QStringLiteral("gone"))},
                     {}, &output));
        QVERIFY2(output.contains(QStringLiteral("백업 폴더를 찾을 수 없습니다")), qPrintable(output));
        QVERIFY(snapshot(config, company) == saved);
    }

    void commandLineOnTheServer()
    {
        // Runs only where a test server is reachable.
        if (!TestServer::available())
            QSKIP("no test server");
        QString compId;
        const ServerConfig server = TestServer::freshDatabases(&compId);
        QTemporaryDir app;
        QFile ini(app.filePath(QStringLiteral("Server.ini")));
        QVERIFY(ini.open(QIODevice::WriteOnly));
        // The application folder gets a Server.ini pointing at the test server, so the program
        // works on the server, not on local files.
        ini.write(QStringLiteral("[Server]\nMode=server\nHost=%1\nPort=%2\nRoot=%3\n")
                      .arg(server.host)
                      .arg(server.port)
                      .arg(server.root)
                      .toUtf8());
        ini.close();
        const QString company = server.companyDatabasePath(compId);
        work(server, company, QStringLiteral("김하나"), QDate::currentDate(), 100 * 1024);
        const Snapshot saved = snapshot(server, company);
        QTemporaryDir dir;
        // With "-" the program reads the sysdba password from standard input, so it is sent as one
        // line ending in a newline.
        const QByteArray password = server.password.toUtf8() + '\n';
        const QStringList common{QStringLiteral("--folder"), app.path(), QStringLiteral("--sysdba-password"), QStringLiteral("-")};
        QString output;
        QVERIFY2(run(common + QStringList{QStringLiteral("backup"), QStringLiteral("--dir"), dir.path()}, password, &output),
                 qPrintable(output));
        work(server, company, QStringLiteral("이두리"), QDate::currentDate(), 100 * 1024);
        const Snapshot changed = snapshot(server, company);
        {
            // a workstation that stays signed in past the wait: refused, nothing replaced, and
            // the database still open to it
            Database workstation(server, company);
            // This open connection is the workstation still signed in; with a 2-second wait the
            // restore gives up and reports one worker connected.
            workstation.open();
            QVERIFY(!run(common + QStringList{QStringLiteral("restore"), QStringLiteral("--dir"), dir.path(),
                                              QStringLiteral("--company"), compId, QStringLiteral("--wait"), QStringLiteral("2")},
                         password, &output));
            QVERIFY2(output.contains(QStringLiteral("작업자 1명이 아직 접속해 있습니다")), qPrintable(output));
            // The refused restore left the database readable through the same connection, still
            // with the changed member count.
            QCOMPARE(workstation.select(QStringLiteral("select count(*) as N from CUSTOMER")).value(0, QStringLiteral("N")).toInt(),
                     int(changed.members.size()));
        }
        // Once the workstation's Database has gone out of scope, the database is unchanged and the
        // restore that follows returns it to the backed-up state.
        QVERIFY(snapshot(server, company) == changed);
        QVERIFY2(run(common + QStringList{QStringLiteral("restore"), QStringLiteral("--dir"), dir.path(), QStringLiteral("--company"),
                                          compId},
                     password, &output),
                 qPrintable(output));
        QVERIFY(snapshot(server, company) == saved);
    }
};

// Runs without a GUI, since only the backup engine and the command-line program are exercised.
QTEST_GUILESS_MAIN(TestBackup)
#include "tst_backup.moc"
