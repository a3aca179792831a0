// A full nbackup of a generated company database side by side with copying its file, and
// the increment after a day's work (reception rows and 50 new photographs).
//   QT_QPA_PLATFORM=offscreen build/bin/bench_backup   (KINETRIX_BENCH_DB_MB: size, default 300)
#include "BackupEngine.h"
#include "Database.h"
#include "FirebirdServices.h"
#include "Provisioning.h"
#include "RowId.h"
#include "QtBenchmarkMain.h"

#include <QDate>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <unistd.h>

using namespace kinetrix::backup;

namespace {
// Each photograph is 2 MiB (2 * 1024 * 1024 = 2,097,152 bytes), so one batch of 25 in the fixture
// adds 50 MiB of image data.
constexpr int kPhotoBytes = 2 * 1024 * 1024;

// Every byte is drawn separately from the global generator, so each call yields a different 2 MiB
// buffer.
QByteArray photo()
{
    QByteArray bytes(kPhotoBytes, Qt::Uninitialized);
    for (char &c : bytes)
        c = char(QRandomGenerator::global()->bounded(256));
    return bytes;
}

// Inserts count members, each with one reception cash row and one picture row tied to it by the
// member id, all in one transaction committed at the end; the random buffer is made once per call
// and varied per picture.
void addPhotos(Database &db, int count)
{
    const QByteArray bytes = photo();
    db.begin();
    for (int i = 0; i < count; ++i) {
        const QString member = newRowId();
        db.exec(QStringLiteral("insert into CUSTOMER (UID, CNAME) values (?, ?)"), {member, QStringLiteral("회원")});
        db.exec(QStringLiteral("insert into CASH_INOUT (ID, C_DATE, K_CODE, C_DESC, CASH_IN) values (?, ?, 2, ?, ?)"),
                {newRowId(), QDate::currentDate(), QStringLiteral("수강료"), 100000.0});
        // QByteArray is implicitly shared, so writing one byte below detaches unique into its own
        // 2 MiB copy and leaves bytes unchanged for the next picture; for i = 3, byte 3 becomes 3.
        QByteArray unique = bytes;
        unique[i % unique.size()] = char(i); // never the same picture twice
        db.exec(QStringLiteral("insert into CUSTOMER_IMAGE3 (ID, CHECK_ID, CUST_UID, IMAGE_IDX, IMAGE_DATA) values (?, ?, ?, 0, ?)"),
                {newRowId(), newRowId(), member, unique});
    }
    db.commit();
}

// Builds everything under the temporary directory, which removes it when the fixture is destroyed
// at exit.
struct Fixture {
    QTemporaryDir dir;
    ServerConfig config;
    QString compId;
    QString path;
    Fixture()
    {
        config.root = dir.path() + QStringLiteral("/data/");
        QDir().mkpath(config.root);
        // The user database is made first, then the company is added and its id gives the path of
        // the company database that is filled below.
        Provisioning::createUserDatabase(config);
        compId = Provisioning::addCompany(config, QStringLiteral("bench"));
        path = config.companyDatabasePath(compId);
        // qEnvironmentVariableIntValue gives 0 when the variable is unset or not a number, so
        // unset, zero, negative or malformed values all fall back to 300.
        const int megabytes = qEnvironmentVariableIntValue("KINETRIX_BENCH_DB_MB") > 0
                                  ? qEnvironmentVariableIntValue("KINETRIX_BENCH_DB_MB")
                                  : 300;
        Database db(config, path);
        db.open();
        // The size is checked only between batches of 25 photographs, so the file can pass the
        // target by up to one batch.
        while (QFileInfo(path).size() < qint64(megabytes) * 1024 * 1024)
            addPhotos(db, 25);
    }
};

// Function-local static: built on first use, before any timed loop runs, and shared by all four
// benchmarks.
Fixture &fixture()
{
    static Fixture f;
    return f;
}

void BM_FileCopy(benchmark::State &state)
{
    Fixture &f = fixture();
    const QString copy = f.dir.path() + QStringLiteral("/copy.fdb");
    for (auto _ : state) {
        // QFile::copy does not overwrite an existing file, so the previous copy is removed first.
        QFile::remove(copy);
        QFile::copy(f.path, copy);
        // the copy must reach the disk like the backup does
        QFile file(copy);
        if (file.open(QIODevice::ReadWrite))
            ::fsync(file.handle());
    }
    state.counters["MB"] = double(QFileInfo(f.path).size()) / (1024 * 1024);
    QFile::remove(copy);
}

void BM_FullNbackup(benchmark::State &state)
{
    Fixture &f = fixture();
    const QString file = f.dir.path() + QStringLiteral("/full.nbk");
    for (auto _ : state) {
        QFile::remove(file);
        // Level 0 is a full backup; the old file is removed so every iteration writes a new one.
        FirebirdService(f.config).nbackup(f.path, file, 0);
    }
    state.counters["MB"] = double(QFileInfo(file).size()) / (1024 * 1024);
}

// The whole daily step: full backup, restore into a temporary database, validation, counts.
void BM_FullBackupVerified(benchmark::State &state)
{
    Fixture &f = fixture();
    for (auto _ : state) {
        QTemporaryDir out;
        BackupEngine engine(f.config, out.path());
        engine.backup(BackupTarget::company(f.config, f.compId, QStringLiteral("bench")), 0);
    }
}

// A day's work of 50 photographs, then the verified increment; its size against the full.
void BM_DailyIncrement(benchmark::State &state)
{
    Fixture &f = fixture();
    QTemporaryDir out;
    BackupEngine engine(f.config, out.path());
    const BackupTarget target = BackupTarget::company(f.config, f.compId, QStringLiteral("bench"));
    // The full backup is made once, outside the timed loop, as the base the level 1 increments
    // build on.
    const BackupEntry full = engine.backup(target, 0);
    BackupEntry increment;
    qint64 elapsedMs = 0;
    qint64 nbackupMs = 0;
    QList<QPair<QString, qint64>> steps; // each step's text and when it began
    for (auto _ : state) {
        // Adding the day's 50 photographs is not timed; the inner block closes the database before
        // the backup starts.
        state.PauseTiming();
        {
            Database db(f.config, f.path);
            db.open();
            addPhotos(db, 50);
        }
        engine.setClock([] { return QDateTime::currentDateTime().addSecs(3600); });
        state.ResumeTiming();
        QElapsedTimer timer;
        timer.start();
        steps.clear();
        // A step is recorded only when its text is non-empty and differs from the previous one,
        // together with its start in milliseconds since timer.start().
        engine.setProgress([&](const QString &text, int) {
            if (!text.isEmpty() && (steps.isEmpty() || steps.last().first != text))
                steps.append({text, timer.elapsed()});
            return true;
        });
        increment = engine.backup(target, 1);
        elapsedMs = timer.elapsed();
        // The callback holds timer and steps by reference, and timer ends with this iteration, so
        // the callback is cleared before it goes out of scope.
        engine.setProgress({});
        // The bare level 1 nbackup is timed on its own, outside the benchmark's timing.
        state.PauseTiming();
        // the increment alone, without its verification
        const QString raw = out.path() + QStringLiteral("/raw-L1.nbk");
        timer.restart();
        FirebirdService(f.config).nbackup(f.path, raw, 1);
        nbackupMs = timer.elapsed();
        state.ResumeTiming();
    }
    state.counters["full_MB"] = double(full.size) / (1024 * 1024);
    state.counters["increment_MB"] = double(increment.size) / (1024 * 1024);
    // A 100 MiB increment on a 300 MiB full backup gives 33.3.
    state.counters["increment_pct"] = 100.0 * double(increment.size) / double(full.size);
    state.counters["seconds"] = double(elapsedMs) / 1000.0;
    state.counters["nbackup_seconds"] = double(nbackupMs) / 1000.0;
    // where the verified increment's time went: the backup with the checksums of its chain,
    // the restore of the chain, the validation, the counts
    const QList<QPair<QString, const char *>> names{{QStringLiteral("백업 중"), "s_backup_hash"},
                                                    {QStringLiteral("복원하는 중"), "s_restore"},
                                                    {QStringLiteral("검사하는 중"), "s_validate"},
                                                    {QStringLiteral("세는 중"), "s_count"}};
    // Each step lasts until the next one begins, the last until elapsedMs; steps at 0, 4000 and
    // 9000 ms with elapsedMs 12000 give 4, 5 and 3 seconds. A step whose text holds none of the
    // parts sets no counter.
    for (int i = 0; i < steps.size(); ++i) {
        const qint64 end = i + 1 < steps.size() ? steps[i + 1].second : elapsedMs;
        for (const auto &[part, name] : names)
            if (steps[i].first.contains(part))
                state.counters[name] = double(end - steps[i].second) / 1000.0;
    }
}
} // namespace

// Each benchmark runs its loop exactly once and reports milliseconds.
BENCHMARK(BM_FileCopy)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FullNbackup)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FullBackupVerified)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DailyIncrement)->Iterations(1)->Unit(benchmark::kMillisecond);

int main(int argc, char **argv) { return runQtBenchmarks(argc, argv); }
