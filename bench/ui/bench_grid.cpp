// The data grid with 50,000 member rows: loading the dataset into the grid widget,
// a filter-row text, sorting by a text column, grouping by centre, and a reload with the
// group and sorting in force (what a refresh after a server event costs).
//   QT_QPA_PLATFORM=offscreen build/bin/bench_grid
#include "DataGrid.h"
#include "Dataset.h"
#include "QtBenchmarkMain.h"

#include <QApplication>
#include <QDate>

namespace {

// Benchmarks the data grid widget on 50,000 generated member rows. Each benchmark builds a fresh
// Fixture, which owns a shown 1000×600 grid, the member dataset and the five-row centre dataset
// its lookup column reads. Loading, filtering, sorting, grouping and reloading are timed through
// the grid and its model. Where a step has to be undone before the next iteration, the undo runs
// with the timer paused.
constexpr int kRows = 50000;

// Fills the caller's centres with IDs 1 to 5 and returns members whose IS_ACTIVE values are those
// IDs, so every row has a centre to look up.
Dataset makeMembers(Dataset &centres)
{
    centres = Dataset({QStringLiteral("ID"), QStringLiteral("C_NAME")}, {});
    for (int c = 1; c <= 5; ++c)
        centres.appendRow({c, QStringLiteral("센터%1").arg(c)});
    const QStringList family = {QStringLiteral("김"), QStringLiteral("이"), QStringLiteral("박"),
                                QStringLiteral("최"), QStringLiteral("정"), QStringLiteral("한")};
    QVector<Dataset::Row> rows;
    rows.reserve(kRows);
    for (int i = 0; i < kRows; ++i)
        rows << Dataset::Row{QStringLiteral("2026%1").arg(i, 13, 10, QLatin1Char('0')),
                             QDate(2020, 1, 1).addDays(i % 2000),
                             1 + i % 5,
                             family.at(i % family.size()) + QStringLiteral("회원%1").arg((i * 7919) % kRows),
                             (i % 3) ? QStringLiteral("여") : QStringLiteral("남"),
                             QString::number(20 + i % 50),
                             QStringLiteral("010-%1-%2").arg(1000 + i % 9000).arg(i % 10000, 4, 10, QLatin1Char('0'))};
    return Dataset({QStringLiteral("UID"), QStringLiteral("REG_DATE"), QStringLiteral("IS_ACTIVE"),
                    QStringLiteral("CNAME"), QStringLiteral("SEX"), QStringLiteral("CAGE"), QStringLiteral("CTEL")},
                   rows);
}

QVector<GridColumn> columns(const Dataset &centres)
{
    // The centre column shows IS_ACTIVE through the centre dataset (ID to C_NAME); it keeps a
    // pointer, so centres must outlive the grid.
    GridColumn centre = GridColumn::make(QStringLiteral("IS_ACTIVE"), QStringLiteral("센터명"));
    centre.lookup = GridLookup{&centres, QStringLiteral("ID"), QStringLiteral("C_NAME")};
    GridColumn name = GridColumn::make(QStringLiteral("CNAME"), QStringLiteral("회원명"));
    name.summary = SummaryKind::Count;
    return {GridColumn::hidden(QStringLiteral("UID")), GridColumn::make(QStringLiteral("REG_DATE"), QStringLiteral("등록일자")),
            centre, name, GridColumn::make(QStringLiteral("SEX"), QStringLiteral("성별")),
            GridColumn::make(QStringLiteral("CAGE"), QStringLiteral("나이")),
            GridColumn::make(QStringLiteral("CTEL"), QStringLiteral("전화번호"))};
}

// Members are initialised in declaration order, so centres exists before makeMembers fills it, and
// both outlive the grid's use of them.
struct Fixture {
    Dataset centres;
    Dataset members = makeMembers(centres);
    DataGrid grid;
    Fixture()
    {
        grid.setColumns(columns(centres));
        grid.resize(1000, 600);
        grid.show();
    }
};

void BM_Load(benchmark::State &state)
{
    Fixture f;
    for (auto _ : state)
        f.grid.setDataset(&f.members);
    state.counters["rows"] = kRows;
}

void BM_FilterRowText(benchmark::State &state)
{
    Fixture f;
    f.grid.setDataset(&f.members);
    for (auto _ : state) {
        // Index 3 is the fourth entry of columns(), the member name, and index 2 is the centre,
        // counting the hidden UID as 0.
        f.grid.model()->setColumnFilter(3, QStringLiteral("회원12"));
        // Clearing the filter is untimed so every timed pass filters the full, unfiltered data.
        state.PauseTiming();
        f.grid.model()->setColumnFilter(3, QString());
        state.ResumeTiming();
    }
}

void BM_SortByName(benchmark::State &state)
{
    Fixture f;
    f.grid.setDataset(&f.members);
    bool descending = false;
    for (auto _ : state) {
        f.grid.model()->sort(3, descending ? Qt::DescendingOrder : Qt::AscendingOrder);
        // Alternating the direction makes each pass reorder the rows instead of sorting data
        // already in that order.
        descending = !descending;
    }
}

void BM_GroupByCentre(benchmark::State &state)
{
    Fixture f;
    f.grid.setDataset(&f.members);
    for (auto _ : state) {
        f.grid.model()->setGroupColumns({2});
        state.PauseTiming();
        f.grid.model()->setGroupColumns({});
        state.ResumeTiming();
    }
}

void BM_ReloadGroupedAndSorted(benchmark::State &state)
{
    Fixture f;
    f.grid.setDataset(&f.members);
    f.grid.model()->sort(3, Qt::AscendingOrder);
    f.grid.model()->setGroupColumns({2});
    // Times a reload with sorting and grouping already set, so each pass pays to redo both.
    for (auto _ : state)
        f.grid.reload();
}

} // namespace

BENCHMARK(BM_Load)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FilterRowText)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SortByName)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GroupByCentre)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReloadGroupedAndSorted)->Unit(benchmark::kMillisecond);

int main(int argc, char **argv)
{
    return runQtBenchmarks(argc, argv);
}
