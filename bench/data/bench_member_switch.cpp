// Switching to a member with 100 pictures of 4000x3000 (7 in the current shooting),
// embedded and through the server. The strips draw from the stored thumbnails; the Today
// rows read and decode what strips read before thumbnails were kept (every photograph of
// the shooting, or of the member), on the same data in the same run. read_KiB: blob bytes
// read from the database for what is shown. Also switching back and forth between that
// member and one with a single shooting of 7, each shown at its first shooting.
//   QT_QPA_PLATFORM=offscreen build/bin/bench_member_switch
// For the server rows, start a server with scripts/fbserver and export its variables; for
// the server rows through a simulated 100 Mbit/s network, bench/data/member_switch_netns.sh.
#include "Database.h"
#include "GlobalVar.h"
#include "PictureStore.h"
#include "Provisioning.h"
#include "RowId.h"
#include "SyntheticPhoto.h"
#include "ThumbnailDecoder.h"
#include "ThumbnailStrip.h"
#include "UdmDBCommon.h"
#include "QtBenchmarkMain.h"

#include <QApplication>
#include <QDate>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <memory>

namespace {

constexpr int kPictures = 100;
constexpr int kPerShooting = 7;

struct Fixture {
    ServerConfig config;
    QString compId, member, other;
    QStringList shootings;
    qint64 jpegBytes = 0;
};

QList<QByteArray> &photos()
{
    static QList<QByteArray> list = [] {
        QList<QByteArray> l;
        for (int i = 0; i < 10; ++i)
            l << SyntheticPhoto::jpeg(SyntheticPhoto::make(4000, 3000, quint32(i + 1)));
        return l;
    }();
    return list;
}

void fill(Fixture &f)
{
    Provisioning::createUserDatabase(f.config);
    f.compId = Provisioning::addCompany(f.config, QStringLiteral("bench"));
    Database db(f.config, f.config.companyDatabasePath(f.compId));
    db.open();
    f.member = newRowId();
    for (int i = 0; i < kPictures; ++i) {
        if (i % kPerShooting == 0) {
            f.shootings << newRowId();
            db.execProc(QStringLiteral("PICTURE_DATA_INS"), {f.shootings.last(), f.member, QDate::currentDate(), 0, 0});
        }
        const QByteArray &jpeg = photos().at(i % photos().size());
        f.jpegBytes += jpeg.size();
        PictureStore::insert(db, {newRowId(), f.shootings.last(), f.member, i % kPerShooting,
                                  QDateTime::currentDateTime(), jpeg, {}});
    }
    f.other = newRowId();
    const QString shooting = newRowId();
    db.execProc(QStringLiteral("PICTURE_DATA_INS"), {shooting, f.other, QDate::currentDate(), 0, 0});
    for (int i = 0; i < kPerShooting; ++i)
        PictureStore::insert(db, {newRowId(), shooting, f.other, i, QDateTime::currentDateTime(), photos().at(i), {}});
}

Fixture &embedded()
{
    static QTemporaryDir dir;
    static Fixture f = [] {
        Fixture x;
        x.config = ServerConfig::load(dir.path() + u'/');
        fill(x);
        return x;
    }();
    return f;
}

Fixture *server()
{
    if (qEnvironmentVariable("KINETRIX_TEST_FB_PORT").isEmpty())
        return nullptr;
    static Fixture f = [] {
        Fixture x;
        x.config.mode = ServerConfig::Mode::Server;
        x.config.host = qEnvironmentVariable("KINETRIX_TEST_FB_HOST");
        x.config.port = qEnvironmentVariable("KINETRIX_TEST_FB_PORT").toInt();
        x.config.user = QStringLiteral("SYSDBA");
        x.config.password = qEnvironmentVariable("KINETRIX_TEST_FB_PASSWORD");
        x.config.root = qEnvironmentVariable("KINETRIX_TEST_FB_ROOT") + QStringLiteral("/bench") + newRowId() + u'/';
        QDir().mkpath(x.config.root);
        fill(x);
        return x;
    }();
    return &f;
}

Fixture *fixture(int which) { return which == 0 ? &embedded() : server(); }

long residentKiB()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray &line : status.readAll().split('\n'))
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').first().toLong();
    return 0;
}

// Blob bytes a strip of the view's visible pictures was drawn from (thumbnails and drawings).
double shownKiB(const MemberPictureCache &view)
{
    qint64 bytes = 0;
    for (int i = 0; i < view.recordCount(); ++i) {
        const QString id = view.value(i, QStringLiteral("ID")).toString();
        bytes += view.thumbnail(id).size() + view.drawing(id).size();
    }
    return double(bytes) / 1024;
}

// The window's calls when it switches to a member: shooting list, cache, first shooting's strip.
void showMember(TdmDBCommon &dm, ThumbnailStrip &strip, const QString &member)
{
    dm.RetrieveMemberPicture(member);
    dm.CreateMemberLocalPicture(member);
    dm.SelectLocalPictureByID(gsCheckID);
    dm.RetrieveLocalThumbnails(strip);
}

// Switching to the member again and again, or (alternate) back and forth between the two
// members, each shown at its first shooting.
void runMemberSwitches(benchmark::State &state, bool alternate)
{
    Fixture *f = fixture(int(state.range(0)));
    if (!f)
        return state.SkipWithError("no server");
    TdmDBCommon dm(f->config, f->compId);
    dm.DataModuleCreate();
    ThumbnailStrip strip;
    bool toOther = false;
    for (auto _ : state) {
        toOther = alternate && !toOther;
        showMember(dm, strip, toOther ? f->other : f->member);
    }
    state.counters["thumbs"] = strip.thumbnailCount();
    state.counters["read_KiB"] = shownKiB(dm.vtCustomerImage);
}

void BM_ShowCurrentShooting(benchmark::State &state) { runMemberSwitches(state, false); }

void BM_AlternateMembers(benchmark::State &state) { runMemberSwitches(state, true); }

// Before thumbnails were kept: every photograph of the shooting read and decoded.
void BM_TodayCurrentShooting(benchmark::State &state)
{
    Fixture *f = fixture(int(state.range(0)));
    if (!f)
        return state.SkipWithError("no server");
    Database db(f->config, f->config.companyDatabasePath(f->compId));
    db.open();
    qint64 bytes = 0;
    for (auto _ : state) {
        const Dataset rows = db.selectProc(QStringLiteral("CUSTOMER_IMAGE3_SEL"), {f->shootings.first()});
        QList<QByteArray> blobs;
        bytes = 0;
        for (int i = 0; i < rows.recordCount(); ++i) {
            blobs << rows.value(i, QStringLiteral("IMAGE_DATA")).toByteArray();
            bytes += blobs.last().size() + rows.value(i, QStringLiteral("DRAW_DATA")).toByteArray().size();
        }
        benchmark::DoNotOptimize(ThumbnailDecoder::decodeAll(blobs));
    }
    state.counters["read_KiB"] = double(bytes) / 1024;
}

// Browsing every shooting of the member once.
void BM_WholeMember(benchmark::State &state)
{
    Fixture *f = fixture(int(state.range(0)));
    if (!f)
        return state.SkipWithError("no server");
    TdmDBCommon dm(f->config, f->compId);
    dm.DataModuleCreate();
    ThumbnailStrip strip;
    int shown = 0;
    for (auto _ : state) {
        shown = 0;
        dm.RetrieveMemberPicture(f->member);
        dm.CreateMemberLocalPicture(f->member);
        for (const QString &shooting : f->shootings) {
            dm.SelectLocalPictureByID(shooting);
            dm.RetrieveLocalThumbnails(strip);
            shown += strip.thumbnailCount();
        }
    }
    state.counters["thumbs"] = shown;
    state.counters["read_KiB"] = [&] {
        double kib = 0;
        for (const QString &shooting : f->shootings) {
            dm.SelectLocalPictureByID(shooting);
            kib += shownKiB(dm.vtCustomerImage);
        }
        return kib;
    }();
    state.counters["rss_MiB"] = double(residentKiB()) / 1024;
    state.counters["jpeg_MiB"] = double(f->jpegBytes) / (1024 * 1024);
}

// Before thumbnails were kept: every photograph of the member read and decoded.
void BM_TodayWholeMember(benchmark::State &state)
{
    Fixture *f = fixture(int(state.range(0)));
    if (!f)
        return state.SkipWithError("no server");
    Database db(f->config, f->config.companyDatabasePath(f->compId));
    db.open();
    qint64 bytes = 0;
    for (auto _ : state) {
        const Dataset rows = db.selectProc(QStringLiteral("CUSTOMER_IMAGE3_SEL_CUSTID"), {f->member});
        QList<QByteArray> blobs;
        bytes = 0;
        for (int i = 0; i < rows.recordCount(); ++i) {
            blobs << rows.value(i, QStringLiteral("IMAGE_DATA")).toByteArray();
            bytes += blobs.last().size() + rows.value(i, QStringLiteral("DRAW_DATA")).toByteArray().size();
        }
        benchmark::DoNotOptimize(ThumbnailDecoder::decodeAll(blobs));
    }
    state.counters["read_KiB"] = double(bytes) / 1024;
}

// range(0): 0 embedded, 1 server
BENCHMARK(BM_TodayCurrentShooting)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_ShowCurrentShooting)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_AlternateMembers)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(4);
BENCHMARK(BM_TodayWholeMember)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_WholeMember)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

int main(int argc, char **argv)
{
    return runQtBenchmarks(argc, argv);
}
