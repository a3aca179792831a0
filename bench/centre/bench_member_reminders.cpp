// The two reminder lists ("종료 예정", "장기 미출석") and the status-bar counts, embedded.
// Goal: each list within 200 ms on the ten-year data set (20,000 members, 1,000,000 check-ins).
//
//   KINETRIX_BENCH_LARGE_DB=/path/to/company.fdb QT_QPA_PLATFORM=offscreen build/bin/bench_member_reminders
//
// KINETRIX_BENCH_LARGE_DB names an existing company database at this program's schema version
// (made by `kinetrix-db demo --size large`, or upgraded with `kinetrix-db upgrade`); the lists
// are read for today, or for KINETRIX_BENCH_DAY (yyyy-MM-dd) when the data ends on another day.
// Without it the "large" rows are skipped with a message, and the "small" rows run on a set
// made here: 2,000 members over ten years, 100,000 check-ins.
#include "Database.h"
#include "DbError.h"
#include "GlobalVar.h"
#include "MemberReminderStore.h"
#include "Provisioning.h"
#include "QtBenchmarkMain.h"
#include "RowId.h"
#include "SchemaManager.h"
#include "UdmDBCommon.h"

#include <QRandomGenerator>
#include <QTemporaryDir>
#include <memory>

namespace {

const char *kLargeVariable = "KINETRIX_BENCH_LARGE_DB";
constexpr int kSmallMembers = 2000;
constexpr int kSmallCheckIns = 100000;
constexpr int kYears = 10;

QDate benchDay() {
    const QDate day = QDate::fromString(qEnvironmentVariable("KINETRIX_BENCH_DAY"), Qt::ISODate);
    return day.isValid() ? day : QDate::currentDate();
}

// Ten years of a small centre: each member enrols for three months at a time over a stretch
// of the years, some by sessions, and checks in on random days while enrolled.
void fillSmallSet(Database &db, const QDate &today) {
    QRandomGenerator random(20261215);
    const QString insertMember = QStringLiteral(
        "insert into CUSTOMER (UID, CNAME, CTEL, REG_DATE, COMPANY_ID, IS_ACTIVE) values (?, ?, ?, ?, ?, ?)");
    const QString insertEnrolment = QStringLiteral(
        "insert into LESSON_CUSTOMER (ID, REG_DATE, MEMBER_UID, START_DATE, END_DATE, LEC_MONTH, LEC_CODE, "
        "IS_DONE, M_KIND, USED_CNT, IS_ACTIVE) values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
    const QString insertCheckIn =
        QStringLiteral("insert into LESSON_ATTENDANCE (ID, ATT_DATE, LEC_CODE, MEMBER_ID, IN_TIME, "
                       "COMPANY_ID) values (?, ?, ?, ?, '09:00', ?)");
    const QStringList lectures{QStringLiteral("20200101000000101"), QStringLiteral("20200101000000102"),
                               QStringLiteral("20200101000000103")};
    TransactionGuard transaction(db);
    for (const QString &lecture : lectures)
        db.execProc(QStringLiteral("LESSON_INS"),
                    {lecture, QStringLiteral("강좌") + lecture.right(1), QString(), gsCompID});
    const QDate first = today.addYears(-kYears);
    const int checkInsPerMember = kSmallCheckIns / kSmallMembers;
    for (int m = 0; m < kSmallMembers; ++m) {
        const QString uid = newRowId();
        const int centre = 1 + m % 2;
        QDate start = first.addDays(random.bounded(kYears * 365));
        db.exec(insertMember,
                {uid, QStringLiteral("회원%1").arg(m),
                 QStringLiteral("010-%1-%2").arg(1000 + m % 9000).arg(m % 10000, 4, 10, QChar(u'0')), start,
                 gsCompID, centre});
        const QString lecture = lectures.at(m % lectures.size());
        const int terms = 1 + random.bounded(8);
        QList<QPair<QDate, QDate>> enrolled;
        for (int t = 0; t < terms && start <= today.addDays(30); ++t) {
            const QDate end = start.addMonths(3).addDays(-1);
            const bool bySessions = m % 4 == 0;
            const int done = end < today ? 1 : 0;
            db.exec(insertEnrolment, {newRowId(), start, uid, start, end, bySessions ? 20 : 3, lecture, done,
                                      bySessions ? 3 : 0, bySessions ? random.bounded(21) : 0, centre});
            enrolled << qMakePair(start, std::min(end, today));
            start = end.addDays(1 + random.bounded(60));
        }
        for (int c = 0; c < checkInsPerMember && !enrolled.isEmpty(); ++c) {
            const auto &[from, to] = enrolled.at(random.bounded(int(enrolled.size())));
            if (from > to)
                continue;
            db.exec(insertCheckIn, {newRowId(), from.addDays(random.bounded(int(from.daysTo(to)) + 1)),
                                    lecture, uid, gsCompID});
        }
    }
    transaction.commit();
}

struct SmallSet {
    QTemporaryDir dir;
    ServerConfig config;
    std::unique_ptr<TdmDBCommon> dm;
};

std::unique_ptr<SmallSet> smallSetHeld;

Database &smallSet() {
    static const bool filled = [] {
        smallSetHeld = std::make_unique<SmallSet>();
        SmallSet &s = *smallSetHeld;
        s.config = ServerConfig::load(s.dir.path() + u'/');
        Provisioning::createUserDatabase(s.config);
        gsCompID = Provisioning::addCompany(s.config, QStringLiteral("bench"));
        s.dm = std::make_unique<TdmDBCommon>(s.config, gsCompID);
        s.dm->DataModuleCreate();
        fillSmallSet(s.dm->connection(), QDate::currentDate());
        return true;
    }();
    Q_UNUSED(filled);
    return smallSetHeld->dm->connection();
}

struct LargeSet {
    QTemporaryDir dir;
    std::unique_ptr<Database> db;
    QString problem;
};

// The database named by the variable, or null with the reason in `problem`.
std::unique_ptr<LargeSet> largeSetHeld = std::make_unique<LargeSet>();

Database *largeSet(QString *problem) {
    LargeSet &s = *largeSetHeld;
    static const bool opened = [&s] {
        const QString path = qEnvironmentVariable(kLargeVariable);
        if (path.isEmpty()) {
            s.problem = QStringLiteral("%1 is not set: the large-data rows are skipped")
                            .arg(QString::fromLatin1(kLargeVariable));
            return false;
        }
        if (!QFileInfo::exists(path)) {
            s.problem = QStringLiteral("%1 names no file: %2").arg(QString::fromLatin1(kLargeVariable), path);
            return false;
        }
        try {
            s.db = std::make_unique<Database>(ServerConfig::load(s.dir.path() + u'/'), path);
            s.db->open();
            SchemaManager::requireCurrent(*s.db, SchemaManager::Kind::Company);
        } catch (const DbError &e) {
            s.problem = QStringLiteral("%1 cannot be used (run kinetrix-db upgrade on it?): %2")
                            .arg(path, e.message());
            s.db.reset();
            return false;
        }
        return true;
    }();
    *problem = s.problem;
    return opened ? s.db.get() : nullptr;
}

Database *databaseFor(benchmark::State &state, bool large) {
    if (!large)
        return &smallSet();
    QString problem;
    Database *db = largeSet(&problem);
    if (!db)
        state.SkipWithError(problem.toUtf8().constData());
    return db;
}

void BM_ExpiringList(benchmark::State &state) {
    Database *db = databaseFor(state, state.range(0) == 1);
    if (!db)
        return;
    MemberReminderStore store(*db);
    const ReminderLimits limits;
    const QDate day = state.range(0) == 1 ? benchDay() : QDate::currentDate();
    int rows = 0;
    for (auto _ : state)
        rows = store.expiring(day, limits.expiringDays, limits.sessionsLeft).recordCount();
    state.counters["rows"] = rows;
}
BENCHMARK(BM_ExpiringList)->ArgName("large")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_AbsentList(benchmark::State &state) {
    Database *db = databaseFor(state, state.range(0) == 1);
    if (!db)
        return;
    MemberReminderStore store(*db);
    const QDate day = state.range(0) == 1 ? benchDay() : QDate::currentDate();
    int rows = 0;
    for (auto _ : state)
        rows = store.absent(day, ReminderLimits().absentDays).recordCount();
    state.counters["rows"] = rows;
}
BENCHMARK(BM_AbsentList)->ArgName("large")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// What the first sign-in of the day reads for the status bar: both lists.
void BM_NoticeCounts(benchmark::State &state) {
    Database *db = databaseFor(state, state.range(0) == 1);
    if (!db)
        return;
    MemberReminderStore store(*db);
    const QDate day = state.range(0) == 1 ? benchDay() : QDate::currentDate();
    MemberReminderStore::Counts counts;
    for (auto _ : state)
        counts = store.counts(day);
    state.counters["expiring"] = counts.expiring;
    state.counters["absent"] = counts.absent;
}
BENCHMARK(BM_NoticeCounts)->ArgName("large")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv) {
    if (qEnvironmentVariableIsEmpty(kLargeVariable))
        fprintf(stderr,
                "%s is not set: the large-data rows are skipped; the small rows use a set made here.\n",
                kLargeVariable);
    // Connections close while the application object still exists.
    return runQtBenchmarks(argc, argv, [] {
        smallSetHeld.reset();
        largeSetHeld.reset();
    });
}
