// Every list window on the ten-year demo company (kinetrix-db demo --size large): the first
// showing and a refresh, embedded and through the server, each with the rows it showed and
// the rows Firebird read for it (MON$RECORD_STATS of the window's own connection), and the
// resident memory with all of them open.
// Goals: 200 ms embedded, 400 ms through the server on loopback, 20 ms for the check-in's
// lookup; rows read in proportion to rows shown.
//   KINETRIX_BENCH_LARGE_DB=/work/large QT_QPA_PLATFORM=offscreen build/bin/bench_large_windows
// KINETRIX_BENCH_LARGE_DB is the application folder of a large demo (Server.ini, user and
// company databases); without it one is made once in the cache folder. The server rows
// run when the private server's KINETRIX_TEST_FB_* variables are set (scripts/fbserver):
// the company is copied to the server's folder once.
#include "AttendanceStore.h"
#include "Database.h"
#include "EventSet.h"
#include "EventStore.h"
#include "GlobalVar.h"
#include "LargeDemo.h"
#include "MemberWindowHooks.h"
#include "Provisioning.h"
#include "QtBenchmarkMain.h"
#include "TfmAttendance.h"
#include "TfmAttendanceMonthly.h"
#include "TfmCashInOut.h"
#include "TfmLecture.h"
#include "TfmLockerManager.h"
#include "TfmMember.h"
#include "TfmMemberSelect.h"
#include "TfmProductSale.h"
#include "TfmTelLog.h"
#include "TfmToday.h"
#include "ThumbnailStrip.h"
#include "UdmDBCommon.h"
#include "grid/DataGrid.h"
#include "grid/GridModel.h"

#include <QDateEdit>
#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QSpinBox>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTextStream>
#include <memory>

using kinetrix::schedule::EventSet;
using kinetrix::schedule::EventStore;

namespace {

struct Side {
    ServerConfig config;
    QString compId;
    std::unique_ptr<TdmDBCommon> dm;
    Database &db() { return dm->connection(); }
};

QString largeFolder()
{
    QString folder = qEnvironmentVariable("KINETRIX_BENCH_LARGE_DB");
    if (folder.isEmpty())
        folder = QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation) + QStringLiteral("/kinetrix-bench-large");
    QDir().mkpath(folder);
    return QDir(folder).absolutePath() + u'/';
}

QString companyOf(const ServerConfig &config)
{
    if (!Provisioning::userDatabaseExists(config)) {
        QTextStream(stderr) << "making the large demo in " << config.root << " (once)\n";
        LargeDemo::Options options;
        options.progress = [](const QString &step, qint64 done, qint64 total) {
            QTextStream(stderr) << step << ' ' << done << " / " << total << '\n';
        };
        LargeDemo::create(config, options);
    }
    return Provisioning::companyIds(config).first();
}

void open(Side &side)
{
    side.dm = std::make_unique<TdmDBCommon>(side.config, side.compId);
    side.dm->DataModuleCreate();
}

Side *server();

Side &embedded()
{
    server(); // copied for the server before this engine opens the file
    static Side side = [] {
        Side s;
        s.config = ServerConfig::load(largeFolder());
        s.compId = companyOf(s.config);
        return s;
    }();
    if (!side.dm) {
        gsCompID = side.compId;
        open(side);
    }
    return side;
}

// The server gets a copy of its own: two engines must never open one file.
Side *server()
{
    if (qEnvironmentVariable("KINETRIX_TEST_FB_PORT").isEmpty())
        return nullptr;
    static Side side = [] {
        Side s;
        const ServerConfig local = ServerConfig::load(largeFolder());
        s.compId = companyOf(local);
        s.config.mode = ServerConfig::Mode::Server;
        s.config.host = qEnvironmentVariable("KINETRIX_TEST_FB_HOST");
        s.config.port = qEnvironmentVariable("KINETRIX_TEST_FB_PORT").toInt();
        s.config.user = QStringLiteral("SYSDBA");
        s.config.password = qEnvironmentVariable("KINETRIX_TEST_FB_PASSWORD");
        s.config.root = qEnvironmentVariable("KINETRIX_TEST_FB_ROOT") + QStringLiteral("/large/");
        const QString copy = s.config.companyDatabasePath(s.compId);
        if (!QFile::exists(copy)) {
            QDir().mkpath(QFileInfo(copy).path());
            QFile::copy(local.companyDatabasePath(s.compId), copy);
        }
        return s;
    }();
    if (!side.dm)
        open(side);
    return &side;
}

Side *sideOf(const benchmark::State &state) { return state.range(0) == 0 ? &embedded() : server(); }

// Rows Firebird read on this connection so far (by key and in table order).
qint64 rowsRead(Database &db)
{
    const Dataset row = db.select(QStringLiteral(
        "select s.MON$RECORD_SEQ_READS + s.MON$RECORD_IDX_READS as N from MON$ATTACHMENTS a "
        "join MON$RECORD_STATS s on s.MON$STAT_ID = a.MON$STAT_ID where a.MON$ATTACHMENT_ID = current_connection"));
    return row.value(0, QStringLiteral("N")).toLongLong();
}

// Runs `step` (which returns the rows it showed) per iteration and records rows shown, rows
// read per showing and their ratio.
template <typename Step> void measure(benchmark::State &state, Side &side, Step step)
{
    qint64 shown = 0, read = 0, rounds = 0;
    for (auto _ : state) {
        state.PauseTiming();
        const qint64 before = rowsRead(side.db());
        state.ResumeTiming();
        shown = step();
        state.PauseTiming();
        read += rowsRead(side.db()) - before;
        ++rounds;
        state.ResumeTiming();
    }
    state.counters["shown"] = double(shown);
    state.counters["read"] = rounds ? double(read) / double(rounds) : 0;
    state.counters["read_per_shown"] = shown ? double(read) / double(rounds) / double(shown) : 0;
}

#define SIDE_OR_SKIP                                                                                                   \
    Side *side = sideOf(state);                                                                                        \
    if (!side) {                                                                                                       \
        state.SkipWithError("no server: start scripts/fbserver and export KINETRIX_TEST_FB_*");                       \
        return;                                                                                                        \
    }

int gridRows(DataGrid *grid) { return grid->model()->rowCount(); }

template <typename Window> void showNow(Window &w)
{
    w.setAttribute(Qt::WA_DontShowOnScreen);
    w.show();
}

// --- 회원관리
void BM_Members_FirstShown(benchmark::State &state)
{
    SIDE_OR_SKIP
    measure(state, *side, [&] {
        TfmMember window(*side->dm, MemberWindowHooks{});
        showNow(window);
        return side->dm->CUSTOMER_SEL.recordCount();
    });
}

void BM_Members_Refresh(benchmark::State &state)
{
    SIDE_OR_SKIP
    TfmMember window(*side->dm, MemberWindowHooks{});
    showNow(window);
    if (state.range(1) == 1) // every year the centre has
        window.findChild<QSpinBox *>(QStringLiteral("edtStartYear"))->setValue(QDate::currentDate().year() - 10);
    measure(state, *side, [&] {
        window.btnSearchClick();
        return side->dm->CUSTOMER_SEL.recordCount();
    });
}

// --- The centre's list windows: shown with their default period (this month up to today),
// then read again.
template <typename Window, typename Rows> void listWindow(benchmark::State &state, Rows rows, bool refresh)
{
    SIDE_OR_SKIP
    if (!refresh) {
        measure(state, *side, [&] {
            Window window(*side->dm);
            showNow(window);
            return qint64(rows(window));
        });
        return;
    }
    Window window(*side->dm);
    showNow(window);
    measure(state, *side, [&] {
        window.btnSearchClick();
        return qint64(rows(window));
    });
}

void BM_Lectures_Month(benchmark::State &state)
{
    listWindow<TfmLecture>(state, [](TfmLecture &w) { return w.enrolments().recordCount(); }, state.range(1));
}
void BM_CashBook_Month(benchmark::State &state)
{
    listWindow<TfmCashInOut>(state, [](TfmCashInOut &w) { return w.listing().recordCount(); }, state.range(1));
}
void BM_Sales_Month(benchmark::State &state)
{
    listWindow<TfmProductSale>(state, [](TfmProductSale &w) { return w.journal().recordCount(); }, state.range(1));
}
void BM_DailySummary(benchmark::State &state)
{
    listWindow<TfmToday>(state,
                         [](TfmToday &w) {
                             int n = 0;
                             for (auto panel : {TfmToday::Enrolments, TfmToday::Attendance, TfmToday::Sales, TfmToday::Cash})
                                 n += w.rows(panel).recordCount();
                             return n;
                         },
                         state.range(1));
}
void BM_CallLog_Month(benchmark::State &state)
{
    listWindow<TfmTelLog>(state, [](TfmTelLog &w) { return gridRows(w.grid()); }, state.range(1));
}
void BM_AttendanceSheet_Month(benchmark::State &state)
{
    listWindow<TfmAttendanceMonthly>(state, [](TfmAttendanceMonthly &w) { return w.sheet().recordCount(); }, state.range(1));
}

// 출결관리 for one day: today.
void BM_Attendance_Day(benchmark::State &state)
{
    SIDE_OR_SKIP
    TfmAttendance window(*side->dm);
    showNow(window);
    window.findChild<QDateEdit *>(QStringLiteral("dtpStart"))->setDate(QDate::currentDate());
    window.findChild<QDateEdit *>(QStringLiteral("dtpEnd"))->setDate(QDate::currentDate());
    measure(state, *side, [&] {
        window.btnSearchClick();
        return qint64(window.attendances().recordCount());
    });
}

void BM_Lockers(benchmark::State &state)
{
    SIDE_OR_SKIP
    measure(state, *side, [&] {
        TfmLockerManager window(side->db());
        showNow(window);
        return qint64(window.lockers().recordCount());
    });
}

// 일정관리: the company's events read and this month's appearances worked out.
void BM_Schedule_Month(benchmark::State &state)
{
    SIDE_OR_SKIP
    const QDate first(QDate::currentDate().year(), QDate::currentDate().month(), 1);
    measure(state, *side, [&] {
        EventStore store(side->db(), side->compId);
        const EventSet calendar(store.load());
        return qint64(calendar.occurrences(QDateTime(first, QTime(0, 0)), QDateTime(first.addMonths(1), QTime(0, 0))).size());
    });
}

void BM_MemberSelect_Everyone(benchmark::State &state)
{
    SIDE_OR_SKIP
    measure(state, *side, [&] {
        TfmMemberSelect dialog(side->db(), side->dm->t_center);
        dialog.setAttribute(Qt::WA_DontShowOnScreen);
        dialog.show(); // the first show lists everyone
        const int rows = gridRows(dialog.findChild<DataGrid *>());
        dialog.findChild<QPushButton *>(QStringLiteral("btnCancel"))->click();
        return qint64(rows);
    });
}

void BM_CheckIn_FourDigits(benchmark::State &state)
{
    SIDE_OR_SKIP
    // The last four digits of a member who has an enrolment running today.
    const QString digits = side->db()
                               .select(QStringLiteral("select first 1 right(trim(c.CTEL), 4) as D from LESSON_CUSTOMER l "
                                                      "join CUSTOMER c on c.UID = l.MEMBER_UID where l.IS_DONE = 0 "
                                                      "and l.END_DATE >= current_date order by l.ID"))
                               .value(0, QStringLiteral("D"))
                               .toString();
    AttendanceStore store(side->db());
    measure(state, *side, [&] { return qint64(store.matches(digits).recordCount()); });
}

// The posture windows switching between the two members with the most pictures, each shown
// at its first shooting (shooting list, picture cache, the strip's thumbnails).
void BM_PostureMemberSwitch(benchmark::State &state)
{
    SIDE_OR_SKIP
    const Dataset top = side->db().select(QStringLiteral(
        "select first 2 CUST_UID, count(*) as N from CUSTOMER_IMAGE3 group by CUST_UID order by 2 desc"));
    ThumbnailStrip strip;
    int turn = 0;
    measure(state, *side, [&] {
        const QString member = top.value(turn++ % 2, QStringLiteral("CUST_UID")).toString();
        side->dm->RetrieveMemberPicture(member);
        side->dm->CreateMemberLocalPicture(member);
        side->dm->SelectLocalPictureByID(gsCheckID);
        side->dm->RetrieveLocalThumbnails(strip);
        return qint64(strip.thumbnailCount());
    });
    state.counters["member_pictures"] = top.value(0, QStringLiteral("N")).toDouble();
}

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

// Every window above open at once (this year's and then all members in the member window).
void BM_AllWindowsOpen_Memory(benchmark::State &state)
{
    SIDE_OR_SKIP
    for (auto _ : state) {
        TfmMember members(*side->dm, MemberWindowHooks{});
        showNow(members);
        members.findChild<QSpinBox *>(QStringLiteral("edtStartYear"))->setValue(QDate::currentDate().year() - 10);
        members.btnSearchClick();
        TfmLecture lectures(*side->dm);
        TfmCashInOut cash(*side->dm);
        TfmAttendance attendance(*side->dm);
        TfmAttendanceMonthly sheet(*side->dm);
        TfmProductSale sales(*side->dm);
        TfmToday today(*side->dm);
        TfmLockerManager lockers(side->db());
        TfmTelLog calls(*side->dm);
        TfmMemberSelect select(side->db(), side->dm->t_center);
        showNow(lectures);
        showNow(cash);
        showNow(attendance);
        showNow(sheet);
        showNow(sales);
        showNow(today);
        showNow(lockers);
        showNow(calls);
        select.setAttribute(Qt::WA_DontShowOnScreen);
        select.show();
        EventStore store(side->db(), side->compId);
        const EventSet calendar(store.load());
        benchmark::DoNotOptimize(calendar.count());
        state.counters["rss_MiB"] = double(residentKiB()) / 1024.0;
        select.findChild<QPushButton *>(QStringLiteral("btnCancel"))->click();
    }
}

void sides(benchmark::internal::Benchmark *b)
{
    for (int s : {0, 1})
        b->Args({s, 0});
}
void sidesRefresh(benchmark::internal::Benchmark *b)
{
    for (int s : {0, 1})
        for (int refresh : {0, 1})
            b->Args({s, refresh});
}

BENCHMARK(BM_Members_FirstShown)->Apply(sides)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Members_Refresh)->Apply(sidesRefresh)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Lectures_Month)->Apply(sidesRefresh)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CashBook_Month)->Apply(sidesRefresh)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Attendance_Day)->Apply(sides)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AttendanceSheet_Month)->Apply(sidesRefresh)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Sales_Month)->Apply(sidesRefresh)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DailySummary)->Apply(sidesRefresh)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Schedule_Month)->Apply(sides)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Lockers)->Apply(sides)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CallLog_Month)->Apply(sidesRefresh)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MemberSelect_Everyone)->Apply(sides)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CheckIn_FourDigits)->Apply(sides)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PostureMemberSwitch)->Apply(sides)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AllWindowsOpen_Memory)->Apply(sides)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    QTemporaryDir layouts; // windows keep their grid layouts in the application folder
    gsAppFolder = layouts.path() + u'/';
    return runQtBenchmarks(argc, argv);
}
