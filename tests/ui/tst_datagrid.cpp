// The shared data grid on a real dataset: dataset filters, the filter row, sorting, groups
// and their counts, footers, lookups, colours, merging, the navigator, multi-selection, the
// .xlsx file read back, printing and the column layout saved and restored.
#include "DataGrid.h"
#include "GridPrinter.h"
#include "Database.h"
#include "IniFile.h"
#include "RowId.h"
#include "TestSupport.h"
#include "XlsxReader.h"

#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPdfWriter>
#include <QPrinter>
#include <QTreeView>
#include <QtTest>
#include <memory>

using namespace Qt::StringLiterals;

// Each test slot runs against its own folder, database, datasets and grid, which init() builds and
// cleanup() destroys.
class TestDataGrid : public QObject {
    Q_OBJECT

    std::unique_ptr<TestFolder> folder;
    // The database is opened on the folder's configuration and company path, so it must be
    // released before the folder.
    std::unique_ptr<Database> db;
    // The grid shows members through a pointer, and the centre column's lookup points at centres,
    // so both datasets have to outlive the grid.
    Dataset members, centres;
    std::unique_ptr<DataGrid> grid;

    // One member as it is inserted by init(); centre becomes IS_ACTIVE and age is stored as text.
    struct Member {
        QString name, sex;
        int age, centre;
        QDate reg;
    };
    // Record numbers follow this order. Ages sum to 219 and the two men sum to 97. The newest
    // registration is 2026-06-30. Centre 0 matches neither inserted centre.
    const QList<Member> rows = {
        {u"김하나"_s, u"여"_s, 31, 1, QDate(2025, 3, 2)},  {u"이두리"_s, u"남"_s, 45, 2, QDate(2025, 5, 9)},
        {u"박세나"_s, u"여"_s, 28, 1, QDate(2026, 1, 15)}, {u"최네오"_s, u"남"_s, 52, 1, QDate(2026, 2, 1)},
        {u"정다섯"_s, u"여"_s, 39, 2, QDate(2026, 4, 20)}, {u"한여섯"_s, u"여"_s, 24, 0, QDate(2026, 6, 30)},
    };

    GridModel &model() { return *grid->model(); }
    // Turns the record numbers the model shows, in display order, into member names, so filtering,
    // sorting and grouping can be checked by name.
    QStringList shownNames()
    {
        QStringList names;
        for (int r : model().shownRecNos())
            names << members.value(r, u"CNAME"_s).toString();
        return names;
    }

    // The order returned fixes the logical column numbers the tests use: 0 UID (hidden), 1 centre,
    // 2 name, 3 sex, 4 age, 5 registration date.
    QVector<GridColumn> columnDefs()
    {
        GridColumn uid = GridColumn::hidden(u"UID"_s);
        GridColumn centre = GridColumn::make(u"IS_ACTIVE"_s, u"센터명"_s, 90);
        // IS_ACTIVE holds a centre id, and the cell shows the C_NAME of the centres row whose ID
        // matches.
        centre.lookup = GridLookup{&centres, u"ID"_s, u"C_NAME"_s};
        GridColumn name = GridColumn::make(u"CNAME"_s, u"회원명"_s, 80);
        name.summary = SummaryKind::Count;
        // The count is rendered through this pattern, so six records give "6 (명)".
        name.summaryFormat = u"#, (명)"_s;
        GridColumn sex = GridColumn::make(u"SEX"_s, u"성별"_s, 50);
        sex.mergeEqual = true;
        // Only "남" gets colours, green behind white text; any other value returns nullopt, so its
        // background role is invalid.
        sex.colors = [](const QVariant &v) -> std::optional<CellColors> {
            if (v.toString() == u"남")
                return CellColors{Qt::green, Qt::white};
            return std::nullopt;
        };
        // Only "여" cells get a decoration; "남" cells have none.
        sex.icons.insert(u"여"_s, QIcon(QPixmap(8, 8)));
        GridColumn age = GridColumn::make(u"AGE"_s, u"나이"_s, 60);
        age.alignment = Qt::AlignRight | Qt::AlignVCenter;
        age.displayFormat = u"#,"_s;
        age.summary = SummaryKind::Sum;
        age.summaryFormat = u"#,"_s;
        // A header click on this column must leave the sort unchanged, as
        // sortsExceptWhereSwitchedOff checks.
        age.sortable = false;
        GridColumn reg = GridColumn::make(u"REG_DATE"_s, u"등록일자"_s, 90);
        reg.summary = SummaryKind::Custom;
        // Keeps the latest REG_DATE over the records passed in; over all six records this gives
        // "2026-06-30".
        reg.customSummary = [this](const QVector<int> &recNos) {
            QDate newest;
            for (int r : recNos)
                newest = std::max(newest, members.value(r, u"REG_DATE"_s).toDate());
            return QVariant(newest.toString(u"yyyy-MM-dd"_s));
        };
        return {uid, centre, name, sex, age, reg};
    }

private slots:
    void init()
    {
        folder = std::make_unique<TestFolder>();
        // Each test gets a fresh company database under its own temporary folder.
        db = std::make_unique<Database>(folder->config(), folder->config().companyDatabasePath(folder->compId()));
        db->open();
        // Two centres are inserted in this order; the tests expect centre 1 to show 본점 and centre
        // 2 to show 분점.
        db->exec(u"insert into REGISTED_CENTER (C_NAME) values (?)"_s, {u"본점"_s});
        db->exec(u"insert into REGISTED_CENTER (C_NAME) values (?)"_s, {u"분점"_s});
        // The procedure's arguments are positional, so the empty strings keep each value in its
        // slot; the age goes in as text.
        for (const Member &m : rows)
            db->execProc(u"CUSTOMER_INS"_s, {newRowId(), m.name, m.sex, QString::number(m.age), QString(), QString(),
                                             QString(), m.reg, QString(), QString(), QString(), QString(), QString(),
                                             QString(), QString(), QString(), QString(), QString(), folder->compId(),
                                             QString(), QString(), QString(), m.centre});
        centres = db->select(u"select ID, C_NAME from REGISTED_CENTER order by ID"_s);
        // CAGE is cast to an integer so that AGE > 50, the sum and the number format all work on
        // numbers. The tests read record 0 as the first member of rows, so UID order must follow
        // insertion order.
        members = db->select(u"select UID, CNAME, SEX, cast(CAGE as integer) as AGE, IS_ACTIVE, REG_DATE "
                             "from CUSTOMER order by UID"_s);
        // Columns are set before the dataset. The grid is shown and sized so that visual
        // rectangles, grabs and clicks have real geometry.
        grid = std::make_unique<DataGrid>();
        grid->setColumns(columnDefs());
        grid->setDataset(&members);
        grid->resize(700, 400);
        grid->show();
    }
    void cleanup()
    {
        // Torn down in reverse: the grid first, since it still points at the datasets, then the
        // database, then its folder.
        grid.reset();
        db.reset();
        folder.reset();
    }

    void showsTheDatasetThroughTheColumns()
    {
        QCOMPARE(model().rowCount(), rows.size());
        QVERIFY(grid->view()->isColumnHidden(0));
        QCOMPARE(model().headerData(2, Qt::Horizontal).toString(), u"회원명"_s);
        QCOMPARE(model().index(0, 1).data().toString(), u"본점"_s); // looked up
        QCOMPARE(model().index(1, 1).data().toString(), u"분점"_s);
        // Centre 0 has no lookup match, so the cell is empty rather than showing the id.
        QCOMPARE(model().index(5, 1).data().toString(), QString()); // centre 0: no such centre
        QCOMPARE(model().index(0, 5).data().toString(), u"2025-03-02"_s);
        QCOMPARE(model().index(1, 3).data(Qt::BackgroundRole).value<QColor>(), QColor(Qt::green));
        QCOMPARE(model().index(1, 3).data(Qt::ForegroundRole).value<QColor>(), QColor(Qt::white));
        QVERIFY(!model().index(0, 3).data(Qt::BackgroundRole).isValid());
        QVERIFY(model().index(0, 3).data(Qt::DecorationRole).isValid());
        QVERIFY(!model().index(1, 3).data(Qt::DecorationRole).isValid());
        // Only the AlignRight bit is compared, since the role also carries the vertical alignment.
        QCOMPARE(int(model().index(0, 4).data(Qt::TextAlignmentRole).toInt() & Qt::AlignRight), int(Qt::AlignRight));
    }

    // Each expression is paired with the names it should leave, in record order; an empty
    // expression also switches filtering off.
    void datasetFilterExpressions_data()
    {
        QTest::addColumn<QString>("expression");
        QTest::addColumn<QStringList>("names");
        QTest::newRow("centre") << u"IS_ACTIVE = 1"_s << QStringList{u"김하나"_s, u"박세나"_s, u"최네오"_s};
        QTest::newRow("centre and sex") << u"IS_ACTIVE = 2 and SEX = '여'"_s << QStringList{u"정다섯"_s};
        QTest::newRow("or") << u"IS_ACTIVE = 0 or AGE > 50"_s << QStringList{u"최네오"_s, u"한여섯"_s};
        QTest::newRow("cleared") << QString() << QStringList{u"김하나"_s, u"이두리"_s, u"박세나"_s,
                                                              u"최네오"_s, u"정다섯"_s, u"한여섯"_s};
    }
    void datasetFilterExpressions()
    {
        QFETCH(QString, expression);
        QFETCH(QStringList, names);
        members.setFilter(expression);
        // The expression alone does nothing until filtering is switched on; the "cleared" row
        // switches it off again.
        members.setFiltered(!expression.isEmpty());
        // The grid only sees the dataset's new filter after a reload.
        grid->reload();
        QCOMPARE(shownNames(), names);
        // The navigator is 1-based, and the footer count follows the filtered records rather than
        // all six.
        QCOMPARE(grid->navigatorText(), u"1 / %1"_s.arg(names.size()));
        QCOMPARE(model().summaryText(2), u"%1 (명)"_s.arg(names.size()));
    }

    // Matching uses the shown text, so "분" in the centre box matches the looked-up 분점, which is
    // centre 2 (이두리 and 정다섯). A second box then narrows the result further.
    void filterRowMatchesShownText()
    {
        QVERIFY(!grid->filterRowVisible());
        grid->setFilterPrompt(u"필터를 적용하려면 이곳을 클릭하세요"_s);
        grid->setFilterRowVisible(true);
        // The filter boxes are found by the name "filter_" plus the column's field.
        auto *centreFilter = grid->findChild<QLineEdit *>(u"filter_IS_ACTIVE"_s);
        QVERIFY(centreFilter);
        QCOMPARE(centreFilter->placeholderText(), u"필터를 적용하려면 이곳을 클릭하세요"_s);
        centreFilter->setText(u"분"_s); // typed Hangul arrives composed
        QCOMPARE(shownNames(), (QStringList{u"이두리"_s, u"정다섯"_s}));
        grid->findChild<QLineEdit *>(u"filter_CNAME"_s)->setText(u"다섯"_s);
        QCOMPARE(shownNames(), QStringList{u"정다섯"_s});
        grid->setFilterRowVisible(false); // hiding the row drops its filters
        QCOMPARE(model().shownRecNos().size(), rows.size());
    }

    void sortsExceptWhereSwitchedOff()
    {
        // Descending by name in Hangul order puts 한여섯 first and 김하나 last.
        grid->view()->header()->setSortIndicator(2, Qt::DescendingOrder);
        QCOMPARE(shownNames().first(), u"한여섯"_s);
        QCOMPARE(shownNames().last(), u"김하나"_s);
        grid->view()->header()->setSortIndicator(4, Qt::AscendingOrder); // AGE is not sortable
        // The model's sort and the header indicator both stay on the name column.
        QCOMPARE(model().sortColumn(), 2);
        QCOMPARE(grid->view()->header()->sortIndicatorSection(), 2);
        model().sort(1, Qt::AscendingOrder); // by the looked-up name, not the id
        // By looked-up text, 한여섯's empty centre name sorts before 본점. The next row is therefore a
        // centre-1 member.
        QCOMPARE(shownNames().first(), u"한여섯"_s); // empty centre name first
        QCOMPARE(members.value(model().shownRecNos().at(1), u"IS_ACTIVE"_s).toInt(), 1);
    }

    void groupsWithCounts()
    {
        grid->setGroupBoxVisible(true);
        model().setGroupColumns({3});
        // Grouping by sex leaves only two top-level rows, 남 then 여, and the records sit beneath
        // them.
        QCOMPARE(model().rowCount(), 2);
        const QModelIndex men = model().index(0, 0);
        const QModelIndex women = model().index(1, 0);
        QVERIFY(model().isGroup(men));
        // The caption is "column caption : value (count)", here for the two men.
        QCOMPARE(men.data().toString(), u"성별 : 남 (2)"_s);
        QCOMPARE(women.data(GridModel::GroupCountRole).toInt(), 4);
        QCOMPARE(model().rowCount(women), 4);
        QVERIFY(grid->findChild<QWidget *>(u"group_SEX"_s));

        model().setGroupColumns({3, 1}); // nested: sex, then centre
        const QModelIndex womenByCentre = model().index(1, 0);
        // The four women split into no centre (한여섯), 본점 (김하나 and 박세나) and 분점 (정다섯). Row 1 is
        // therefore 본점 with 2.
        QCOMPARE(model().rowCount(womenByCentre), 3);
        QCOMPARE(model().index(1, 0, womenByCentre).data().toString(), u"센터명 : 본점 (2)"_s);
        // Grouping changes the tree, not which records are shown.
        QCOMPARE(model().shownRecNos().size(), rows.size());

        // Clicking the group box's chip for sex removes that level, leaving only the centre
        // grouping.
        QTest::mouseClick(grid->findChild<QWidget *>(u"group_SEX"_s), Qt::LeftButton);
        QCOMPARE(model().groupColumns(), QList<int>{1});
        QCOMPARE(model().rowCount(), 3); // none, 본점, 분점
    }

    // The UID column in front is hidden: the caption, count and expander of a group row
    // belong in the first column the user sees, whichever that is.
    void groupRowsShowInTheFirstShownColumn_data()
    {
        QTest::addColumn<QList<int>>("groups");
        QTest::addColumn<int>("movedToFront"); // logical column dragged before the others; -1: none
        QTest::addColumn<QString>("caption");  // of the second top-level group
        // By centre the top rows are none (1), 본점 (3) and 분점 (2); the second group is always the
        // one checked.
        QTest::newRow("by centre") << QList<int>{1} << -1 << u"센터명 : 본점 (3)"_s;
        QTest::newRow("by sex, then centre") << QList<int>{3, 1} << -1 << u"성별 : 여 (4)"_s;
        QTest::newRow("name moved to the front") << QList<int>{1} << 2 << u"센터명 : 본점 (3)"_s;
    }
    void groupRowsShowInTheFirstShownColumn()
    {
        QFETCH(QList<int>, groups);
        QFETCH(int, movedToFront);
        QFETCH(QString, caption);
        QHeaderView *header = grid->view()->header();
        // The chosen logical column is dragged to visual position 0, so it becomes the first shown
        // column.
        if (movedToFront >= 0)
            header->moveSection(header->visualIndex(movedToFront), 0);
        model().setGroupColumns(groups);
        // With nothing moved, the first shown column is 1, because UID is hidden.
        const int first = movedToFront >= 0 ? movedToFront : 1;
        const QModelIndex group = model().index(1, first);
        QVERIFY(model().isGroup(group));
        // The test expects groups to be expanded once grouping is set.
        QVERIFY(grid->view()->isExpanded(model().index(1, 0)));

        // The caption is what the user sees in that column, and it is drawn.
        const QRect cell = grid->view()->visualRect(group);
        QVERIFY(cell.isValid());
        QCOMPARE(grid->view()->indexAt(cell.center()).data().toString(), caption);
        const QImage shot = grid->view()->viewport()->grab().toImage();
        // Counts pixels darker than gray 96 inside the cell. More than 20 means text was painted
        // there. The x range is clamped to the grabbed image.
        int dark = 0;
        for (int y = cell.top(); y <= cell.bottom(); ++y)
            for (int x = cell.left(); x <= std::min(cell.right(), shot.width() - 1); ++x)
                dark += qGray(shot.pixel(x, y)) < 96;
        QVERIFY2(dark > 20, "no caption drawn in the group row");

        // The indentation does not eat into the first value of the records beneath.
        const QModelIndex record = model().index(0, first, model().index(1, 0));
        const QString value = record.data().toString();
        QVERIFY(grid->view()->visualRect(record).width() >= grid->view()->fontMetrics().horizontalAdvance(value));

        // The expander sits just before the caption; a click on it folds the group.
        QTest::mouseClick(grid->view()->viewport(), Qt::LeftButton, {},
                          QPoint(cell.left() - grid->view()->indentation() / 2, cell.center().y()));
        QVERIFY(!grid->view()->isExpanded(model().index(1, 0)));
    }

    void footerSummaries()
    {
        // These footer values are traced from rows: the ages sum to 219, the names count to 6, and
        // the newest date is 2026-06-30.
        QCOMPARE(model().summaryText(4), u"219"_s);
        QCOMPARE(model().summaryText(2), u"6 (명)"_s);
        QCOMPARE(model().summaryText(5), u"2026-06-30"_s);
        // The footer labels are found by the name "footer_" plus the field, and they show the same
        // text as summaryText.
        QCOMPARE(grid->findChild<QLabel *>(u"footer_AGE"_s)->text(), u"219"_s);
        // Filtering sex to 남 leaves 이두리 (45) and 최네오 (52), so the sum becomes 97 and the count
        // becomes 2.
        model().setColumnFilter(3, u"남"_s);
        QCOMPARE(model().summaryText(4), u"97"_s);
        QCOMPARE(grid->findChild<QLabel *>(u"footer_CNAME"_s)->text(), u"2 (명)"_s);
    }

    void mergesEqualNeighbours()
    {
        // Sorted by sex, the two men come first. Row 1 repeats row 0's value and row 2 starts the
        // women.
        model().sort(3, Qt::AscendingOrder);
        QVERIFY(!model().index(0, 3).data(GridModel::MergedAboveRole).toBool());
        QVERIFY(model().index(1, 3).data(GridModel::MergedAboveRole).toBool());
        QVERIFY(!model().index(2, 3).data(GridModel::MergedAboveRole).toBool());
        QVERIFY(!model().index(1, 2).data(GridModel::MergedAboveRole).toBool()); // not a merging column
    }

    void currentRowFollowsTheDataset()
    {
        QSignalSpy moved(grid.get(), &DataGrid::currentRecordChanged);
        // With no sort, view row 3 is record 3. Selecting it moves the dataset, updates the
        // 1-based navigator and emits the record number.
        grid->view()->setCurrentIndex(model().index(3, 2));
        QCOMPARE(members.recNo(), 3);
        QCOMPARE(grid->navigatorText(), u"4 / 6"_s);
        QCOMPARE(moved.last().first().toInt(), 3);
        members.moveTo(4);
        // After the dataset moves on its own, a reload puts the grid's current row back on the
        // dataset's record.
        grid->reload(); // a refresh returns to the dataset's row
        QCOMPARE(grid->currentRecNo(), 4);
    }

    void multiSelectionInDisplayOrder()
    {
        grid->setMultiSelect(true);
        // Descending by name the order is 한여섯, 최네오, 정다섯, so view rows 0 and 2 are 한여섯 and 정다섯.
        model().sort(2, Qt::DescendingOrder);
        auto *selection = grid->view()->selectionModel();
        selection->select(model().index(0, 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);
        selection->select(model().index(2, 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);
        // The record numbers come back in display order, not in record order.
        const QVector<int> picked = grid->selectedRecNos();
        QCOMPARE(picked.size(), 2);
        QCOMPARE(members.value(picked.at(0), u"CNAME"_s).toString(), u"한여섯"_s);
        QCOMPARE(members.value(picked.at(1), u"CNAME"_s).toString(), u"정다섯"_s);
    }

    void editableCellsWriteTheDataset()
    {
        // Cells are read-only until the column is marked editable. setData then writes straight
        // into the dataset record.
        QVERIFY(!(model().flags(model().index(0, 2)) & Qt::ItemIsEditable));
        model().column(2).editable = true;
        QVERIFY(model().setData(model().index(0, 2), u"새이름"_s));
        QCOMPARE(members.value(0, u"CNAME"_s).toString(), u"새이름"_s);
    }

    // The columns are exported as A centre, B name, C sex, D age and E date. Grouped by sex, row 2
    // is the 남 group and rows 3–4 are its members in record order. Row 5 is the 여 group, rows 6–9
    // are women and row 10 is the footer.
    void exportsARealWorkbook()
    {
        model().setGroupColumns({3});
        QTemporaryDir dir;
        const QString path = dir.filePath(u"회원.xlsx"_s);
        QString error;
        QVERIFY2(grid->exportXlsx(path, &error), qPrintable(error));
        XlsxReader book(path);
        QVERIFY(book.isValid());
        QCOMPARE(book.cell(u"A1"_s), u"센터명"_s); // hidden UID left out
        QCOMPARE(book.cell(u"B1"_s), u"회원명"_s);
        QCOMPARE(book.cell(u"A2"_s), u"성별 : 남 (2)"_s);
        QCOMPARE(book.cell(u"A3"_s), u"분점"_s);
        QCOMPARE(book.cell(u"B3"_s), u"이두리"_s);
        QCOMPARE(book.cell(u"D3"_s), u"45"_s); // a number, not text
        QVERIFY(book.cell(u"E3"_s).toDouble() > 45000); // a date serial
        QCOMPARE(book.cell(u"A5"_s), u"성별 : 여 (4)"_s);
        // 1 header row, 2 group rows, 6 records and 1 footer row make 10 rows.
        QCOMPARE(book.rowCount(), 1 + 2 + rows.size() + 1);
        QCOMPARE(book.cell(u"D10"_s), u"219"_s);
        QCOMPARE(book.cell(u"B10"_s), u"6 (명)"_s);
    }

    void exportToAnUnwritablePlaceFails()
    {
        QString error;
        // A failed export returns false and fills the error text.
        QVERIFY(!grid->exportXlsx(u"/nonexistent/folder/x.xlsx"_s, &error));
        QVERIFY(!error.isEmpty());
    }

    void printsPages()
    {
        // 86 records in all are meant to overflow one landscape page.
        for (int i = 0; i < 80; ++i)
            members.appendRow({newRowId(), u"회원%1"_s.arg(i), u"여"_s, 30, 1, QDate(2026, 1, 1)});
        grid->reload();
        QPrinter printer;
        GridPrinter::setUpPage(printer);
        const QPageLayout layout = printer.pageLayout();
        QCOMPARE(layout.pageSize().id(), QPageSize::A4);
        QCOMPARE(layout.orientation(), QPageLayout::Landscape);
        // setUpPage is expected to give A4 landscape with 12.7 mm margins on every side. The PDF
        // writer then takes that same layout.
        QCOMPARE(layout.margins(QPageLayout::Millimeter), QMarginsF(12.7, 12.7, 12.7, 12.7));

        QTemporaryDir dir;
        QPdfWriter pdf(dir.filePath(u"grid.pdf"_s));
        pdf.setPageLayout(layout);
        // print returns the number of pages it produced.
        const int pages = grid->print(pdf, u"회원 등록현황"_s);
        QVERIFY(pages >= 2);
        QVERIFY(QFileInfo(dir.filePath(u"grid.pdf"_s)).size() > 0);
    }

    void layoutSavedAndRestored()
    {
        QHeaderView *header = grid->view()->header();
        // Moves REG_DATE (logical 5) to visual 1, just behind the hidden UID, so it becomes the
        // first shown column.
        header->moveSection(header->visualIndex(5), 1); // REG_DATE right after UID
        header->resizeSection(2, 140);
        header->setSectionHidden(3, true);
        model().sort(2, Qt::DescendingOrder);
        model().setGroupColumns({1});
        model().column(4).summary = SummaryKind::Count;
        // Once grouped, the first shown column also carries the indentation, so its width is taken
        // after grouping and compared after the restore.
        const int firstWidth = header->sectionSize(5); // with the group indentation
        QTemporaryDir dir;
        const QString path = dir.filePath(u"Member.ini"_s);
        IniFile ini(path);
        grid->saveLayout(ini, u"gridMember"_s);
        QVERIFY(ini.save());

        // The restore goes onto a brand-new grid with default columns, so only the saved layout
        // can bring the changes back.
        grid = std::make_unique<DataGrid>();
        grid->setColumns(columnDefs());
        grid->setDataset(&members);
        grid->restoreLayout(IniFile(path), u"gridMember"_s);
        header = grid->view()->header();
        QCOMPARE(header->visualIndex(5), 1);
        QCOMPARE(header->sectionSize(2), 140);
        QCOMPARE(header->sectionSize(5), firstWidth);
        QVERIFY(header->isSectionHidden(3));
        QVERIFY(header->isSectionHidden(0));
        QCOMPARE(model().sortColumn(), 2);
        QCOMPARE(model().sortOrder(), Qt::DescendingOrder);
        QCOMPARE(model().groupColumns(), QList<int>{1});
        QCOMPARE(model().columns().at(4).summary, SummaryKind::Count);
        // The shown columns in visual order: REG_DATE moved in front, and sex hidden.
        QCOMPARE(grid->shownColumns(), (QList<int>{5, 1, 2, 4}));
    }

    void aLayoutFileWithoutTheGridChangesNothing()
    {
        QTemporaryDir dir;
        // With no file, or no section for this grid, the defaults stay: every column but UID in
        // its original order, and no sort.
        grid->restoreLayout(IniFile(dir.filePath(u"none.ini"_s)), u"gridMember"_s);
        QCOMPARE(grid->shownColumns(), (QList<int>{1, 2, 3, 4, 5}));
        QCOMPARE(model().sortColumn(), -1);
    }

    void rowsGrowToTheirText()
    {
        // The changed columns are applied again and the dataset is set again, so the delegate
        // picks up wrapping.
        model().column(2).wrapText = true;
        grid->setColumns(model().columns());
        grid->setDataset(&members);
        members.moveTo(0);
        members.setValue(u"CNAME"_s, u"아주 긴 이름이 여러 줄로 나뉘어 보여야 합니다 아주 긴 이름이 여러 줄로"_s);
        grid->reload();
        // The size hint for the wrapped long name must be over twice as tall as a one-line row.
        const int tall = grid->view()->itemDelegate()->sizeHint(QStyleOptionViewItem(), model().index(0, 2)).height();
        const int plain = grid->view()->itemDelegate()->sizeHint(QStyleOptionViewItem(), model().index(1, 2)).height();
        QVERIFY(tall > plain * 2);
    }
};

QTEST_MAIN(TestDataGrid)
#include "tst_datagrid.moc"
