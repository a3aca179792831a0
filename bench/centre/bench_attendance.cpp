// The check-in's search by four telephone digits among 20,000 members, and the monthly
// attendance sheet of 2,000 members (each coming about every other day), embedded.
// Goals on the reference machine: the search within 50 ms, the sheet within 300 ms.
//   QT_QPA_PLATFORM=offscreen build/bin/bench_attendance
#include "AttendanceStore.h"
#include "Database.h"
#include "GlobalVar.h"
#include "Provisioning.h"
#include "QtBenchmarkMain.h"
#include "RowId.h"
#include "TfmAttendanceMonthly.h"
#include "UdmDBCommon.h"

#include <QApplication>
#include <QSpinBox>
#include <QTemporaryDir>
#include <memory>

namespace {

// Every member gets a phone number "010-X-Y" with Y the member's index modulo 10000, zero-padded
// to four digits, so the last four digits are 1234 for exactly two members: indices 1234 and
// 11234.
constexpr int kMembers = 20000;
// Only the first 2,000 members (indices 0 to 1999) get attendance rows.
constexpr int kAttending = 2000;
const QDate kMonth(2024, 5, 1);

// Holds the temporary folder and the data module together for the whole run, so the database files
// and their connection stay alive across all benchmarks.
struct Fixture {
    QTemporaryDir dir;
    ServerConfig config;
    std::unique_ptr<TdmDBCommon> dm;
};

void addMembers(Database &db)
{
    const QString insertMember = QStringLiteral(
        "insert into CUSTOMER (UID, CNAME, CTEL, REG_DATE, COMPANY_ID, IS_ACTIVE) values (?, ?, ?, ?, ?, 1)");
    const QString insertEnrolment = QStringLiteral(
        "insert into LESSON_CUSTOMER (ID, REG_DATE, MEMBER_UID, START_DATE, END_DATE, IS_DONE, M_KIND, LEC_MONTH) "
        "values (?, ?, ?, ?, ?, 0, 0, 3)");
    const QString insertAttendance = QStringLiteral(
        "insert into LESSON_ATTENDANCE (ID, ATT_DATE, MEMBER_ID, IN_TIME, COMPANY_ID) values (?, ?, ?, '09:00', ?)");
    const QDate today = QDate::currentDate();
    // All rows go in under one transaction that is committed once at the end, rather than one
    // commit per insert.
    TransactionGuard transaction(db);
    for (int i = 0; i < kMembers; ++i) {
        const QString uid = newRowId();
        db.exec(insertMember, {uid, QStringLiteral("회원%1").arg(i),
                               QStringLiteral("010-%1-%2").arg(1000 + i % 9000).arg(i % 10000, 4, 10, QChar(u'0')),
                               today, gsCompID});
        // Each member's enrolment runs from a month before today to two months after, independent
        // of kMonth.
        db.exec(insertEnrolment, {newRowId(), today, uid, today.addMonths(-1), today.addMonths(2)});
        if (i >= kAttending)
            continue;
        // Even indices attend days 1, 3, … 31 (16 days) and odd indices days 2, 4, … 30 (15 days),
        // so the month holds 1000×16 + 1000×15 = 31,000 attendance rows.
        for (int day = 1 + i % 2; day <= kMonth.daysInMonth(); day += 2)
            db.exec(insertAttendance, {newRowId(), QDate(kMonth.year(), kMonth.month(), day), uid, gsCompID});
    }
    transaction.commit();
}

Fixture &fixture()
{
    static Fixture f;
    // A function-local static initialiser, so the database is built on the first call only and
    // reused by every later benchmark.
    static const bool filled = [] {
        f.config = ServerConfig::load(f.dir.path() + u'/');
        Provisioning::createUserDatabase(f.config);
        // gsCompID is set here, before the data module and the inserts that read it.
        gsCompID = Provisioning::addCompany(f.config, QStringLiteral("bench"));
        f.dm = std::make_unique<TdmDBCommon>(f.config, gsCompID);
        f.dm->DataModuleCreate();
        addMembers(f.dm->connection());
        return true;
    }();
    Q_UNUSED(filled);
    return f;
}

void BM_SearchByFourDigits(benchmark::State &state)
{
    // The store is built outside the timed loop, so only matches() is measured.
    AttendanceStore store(fixture().dm->connection());
    int rows = 0;
    for (auto _ : state)
        rows = store.matches(QStringLiteral("1234")).recordCount();
    state.counters["rows"] = rows;
}
BENCHMARK(BM_SearchByFourDigits)->Unit(benchmark::kMillisecond);

void BM_MonthlySheetQuery(benchmark::State &state)
{
    AttendanceStore store(fixture().dm->connection());
    int rows = 0;
    for (auto _ : state)
        rows = store.monthlySheet(kMonth.year(), kMonth.month()).recordCount();
    state.counters["rows"] = rows;
}
BENCHMARK(BM_MonthlySheetQuery)->Unit(benchmark::kMillisecond);

// The whole reading of the window: member names, the sheet, the grid.
void BM_MonthlySheetWindow(benchmark::State &state)
{
    TfmAttendanceMonthly window(*fixture().dm);
    window.show();
    // Year and month are set once before timing; each btnSearchClick then reads that month again.
    window.findChild<QSpinBox *>(QStringLiteral("spnYear"))->setValue(kMonth.year());
    window.findChild<QSpinBox *>(QStringLiteral("spnMonth"))->setValue(kMonth.month());
    for (auto _ : state)
        window.btnSearchClick();
    state.counters["rows"] = window.sheet().recordCount();
}
BENCHMARK(BM_MonthlySheetWindow)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    return runQtBenchmarks(argc, argv);
}
