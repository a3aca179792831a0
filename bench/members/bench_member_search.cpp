// The member selection's search on a company of 20,000 members (embedded): a name part
// that few members share, the empty search that lists everyone, and the dialog filling its
// grid from the empty search.
//   QT_QPA_PLATFORM=offscreen build/bin/bench_member_search
#include "Database.h"
#include "GlobalVar.h"
#include "MemberStore.h"
#include "Provisioning.h"
#include "RowId.h"
#include "TfmMemberSelect.h"
#include "QtBenchmarkMain.h"

#include <QApplication>
#include <QDate>
#include <QPushButton>
#include <QTemporaryDir>
#include <memory>

namespace {

// Number of members inserted into the embedded company database before any benchmark runs.
constexpr int kMembers = 20000;

struct Fixture {
    QTemporaryDir dir;
    ServerConfig config;
    std::unique_ptr<Database> db;
    // A one-row centre list with ID 1, passed to the dialog when it is built.
    Dataset centres{{QStringLiteral("ID"), QStringLiteral("C_NAME")}, {{1, QStringLiteral("본점")}}};
};

void fill(Fixture &fx)
{
    // The configuration points at the temporary directory, with a trailing slash added to its
    // path; the user database has to exist before the company is added, and the new company id is
    // stored in gsCompID, which every record below copies.
    fx.config = ServerConfig::load(fx.dir.path() + u'/');
    Provisioning::createUserDatabase(fx.config);
    gsCompID = Provisioning::addCompany(fx.config, QStringLiteral("bench"));
    fx.db = std::make_unique<Database>(fx.config, fx.config.companyDatabasePath(gsCompID));
    fx.db->open();
    const QStringList family = {QStringLiteral("김"), QStringLiteral("이"), QStringLiteral("박"),
                                QStringLiteral("최"), QStringLiteral("정")};
    const QStringList given = {QStringLiteral("지연"), QStringLiteral("민호"), QStringLiteral("서연"),
                               QStringLiteral("현우"), QStringLiteral("하늘"), QStringLiteral("도윤")};
    // All 20,000 inserts share one transaction that is committed only after the last insert.
    TransactionGuard transaction(*fx.db);
    MemberStore store(*fx.db);
    for (int i = 0; i < kMembers; ++i) {
        MemberRecord r;
        r.uid = newRowId();
        // Family name cycles every member, given name every five. For example, i = 1235 gives
        // family 1235 % 5 = 0 and given (1235 / 5) % 6 = 1, so the name is 김민호1235, which contains
        // the searched part 민호123.
        r.cname = family.at(i % family.size()) + given.at((i / 5) % given.size()) + QString::number(i);
        // The second part runs from 1000 and the third is zero-padded to four digits, so i = 7
        // gives 010-1007-0007.
        r.ctel = QStringLiteral("010-%1-%2").arg(1000 + i % 9000).arg(i % 10000, 4, 10, QChar(u'0'));
        r.regDate = QDate(2024, 1, 1).addDays(i % 365);
        r.companyId = gsCompID;
        r.isActive = 1;
        store.insert(r);
    }
    transaction.commit();
}

Fixture &fixture()
{
    static Fixture f;
    // The comma expression runs fill exactly once, on the first call, because a static's
    // initialiser runs only once; Q_UNUSED only silences the unused-variable warning.
    static const bool filled = (fill(f), true);
    Q_UNUSED(filled);
    return f;
}

void BM_SearchFewMatches(benchmark::State &state)
{
    MemberStore store(*fixture().db);
    // The pattern is built once outside the loop, so only the query and its row count are timed.
    const QString pattern = memberNamePattern(QStringLiteral("민호123"));
    int rows = 0;
    for (auto _ : state)
        rows = store.selectByName(pattern).recordCount();
    state.counters["rows"] = rows;
}
BENCHMARK(BM_SearchFewMatches)->Unit(benchmark::kMillisecond);

void BM_SearchEveryone(benchmark::State &state)
{
    MemberStore store(*fixture().db);
    int rows = 0;
    for (auto _ : state)
        rows = store.selectByName(memberNamePattern({})).recordCount();
    state.counters["rows"] = rows;
}
BENCHMARK(BM_SearchEveryone)->Unit(benchmark::kMillisecond);

void BM_DialogListsEveryone(benchmark::State &state)
{
    Fixture &f = fixture();
    for (auto _ : state) {
        // Each iteration builds, shows and closes a new dialog, so construction and teardown are
        // timed along with the listing.
        TfmMemberSelect dialog(*f.db, f.centres);
        dialog.show(); // the first show opens the list
        dialog.findChild<QPushButton *>(QStringLiteral("btnCancel"))->click();
    }
}
BENCHMARK(BM_DialogListsEveryone)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    return runQtBenchmarks(argc, argv);
}
