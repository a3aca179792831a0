// Importing a member's face photo from a 48 MP camera file (8000x6000): the file read,
// the photo made and stored in the member's row, embedded. peak_MiB is the process's peak
// resident memory during the import (the peak is reset before it, Linux clear_refs),
// base_MiB what was resident before it, stored_KiB what the member's row holds.
//   QT_QPA_PLATFORM=offscreen build/bin/bench_face_photo
#include "Database.h"
#include "MemberPhoto.h"
#include "MemberStore.h"
#include "PictureFileImport.h"
#include "Provisioning.h"
#include "RowId.h"
#include "SyntheticPhoto.h"
#include "QtBenchmarkMain.h"

#include <QFile>
#include <QTemporaryDir>

namespace {

struct Fixture {
    QTemporaryDir dir;
    ServerConfig config;
    QString compId, member, file;
};

Fixture &fixture()
{
    static Fixture f;
    static const bool ready = [] {
        f.config = ServerConfig::load(f.dir.path() + u'/');
        Provisioning::createUserDatabase(f.config);
        f.compId = Provisioning::addCompany(f.config, QStringLiteral("bench"));
        Database db(f.config, f.config.companyDatabasePath(f.compId));
        db.open();
        f.member = newRowId();
        db.exec(QStringLiteral("insert into CUSTOMER (UID, CNAME, COMPANY_ID) values (?, ?, ?)"),
                {f.member, QStringLiteral("얼굴사진"), f.compId});
        f.file = f.dir.filePath(QStringLiteral("camera.jpg"));
        QFile out(f.file);
        return out.open(QIODevice::WriteOnly) && out.write(SyntheticPhoto::jpeg(SyntheticPhoto::make(8000, 6000, 7))) > 0;
    }();
    if (!ready)
        qFatal("could not make the 48 MP file");
    return f;
}

long statusKiB(const char *field)
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : status.readAll().split('\n'))
        if (line.startsWith(field))
            return line.mid(qstrlen(field)).trimmed().split(' ').value(0).toLong();
    return -1;
}

bool resetPeak()
{
    QFile clear(QStringLiteral("/proc/self/clear_refs"));
    return clear.open(QIODevice::WriteOnly) && clear.write("5") == 1;
}

void measure(benchmark::State &state, const std::function<QByteArray(const QString &file)> &import)
{
    Fixture &f = fixture();
    Database db(f.config, f.config.companyDatabasePath(f.compId));
    db.open();
    MemberStore members(db);
    if (!resetPeak()) {
        state.SkipWithError("the peak resident memory cannot be reset here");
        return;
    }
    const long base = statusKiB("VmRSS:");
    for (auto _ : state)
        members.storePhoto(f.member, import(f.file));
    state.counters["peak_MiB"] = double(statusKiB("VmHWM:")) / 1024;
    state.counters["base_MiB"] = double(base) / 1024;
    state.counters["stored_KiB"] = double(members.photo(f.member).size()) / 1024;
}

void BM_FacePhotoImport48MP(benchmark::State &state)
{
    measure(state, [](const QString &file) {
        MemberPhoto photo;
        photo.setImage(importPictureFile(file, kFacePhotoSourceSide));
        return photo.jpeg();
    });
}

} // namespace

BENCHMARK(BM_FacePhotoImport48MP)->Iterations(1)->Unit(benchmark::kMillisecond);

int main(int argc, char **argv) { return runQtBenchmarks(argc, argv); }
