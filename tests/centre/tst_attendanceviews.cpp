// The attendance list, the monthly sheet and the member calendar on a real company
// database: month lengths and day headers, the day range, marks, the centre filter,
// manual registration and deletion.
#include "../members/WidgetLookup.h"
#include "AttendanceMonth.h"
#include "AttendanceStore.h"
#include "CentreFixture.h"
#include "DataGrid.h"
#include "EnrolmentStore.h"
#include "TfmAttendCalendar.h"
#include "TfmAttendance.h"
#include "TfmAttendanceIn.h"
#include "TfmAttendanceMonthly.h"

#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QSpinBox>

using namespace Qt::StringLiterals;

// Each test function gets a new company from fx.setUp() in init() and loses it in cleanup(), so
// attendances added by one test are never seen by the next.
class TestAttendanceViews : public QObject {
    Q_OBJECT

    CentreFixture fx;

    // Writes the attendance straight through AttendanceStore on the fixture's connection instead
    // of through a window, so a window built afterwards reads it when it opens; the time defaults
    // to 10:00.
    QString addManual(const QString &member, const QDate &date, const QString &time = u"10:00"_s)
    {
        return AttendanceStore(fx.dm->connection()).addManual(date, time, member, gsCompID);
    }
    // The windows are locals of the test, so WA_DeleteOnClose must stay off or closing would
    // delete a stack object; a failing QVERIFY here returns only from this helper, with the test
    // already marked failed.
    template <typename W> void showWindow(W &window)
    {
        window.setAttribute(Qt::WA_DeleteOnClose, false);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
    }
    // The year is applied with the search button before the month, because QSpinBox emits nothing
    // when setValue(month) finds the same value already set, and then only the search click reads
    // the sheet for the new year.
    void showMonth(TfmAttendanceMonthly &sheet, int year, int month)
    {
        child<QSpinBox>(&sheet, "spnYear")->setValue(year);
        QTest::mouseClick(child<QPushButton>(&sheet, "btnSearch"), Qt::LeftButton);
        child<QSpinBox>(&sheet, "spnMonth")->setValue(month); // a change of month reads the sheet
    }
    // Counts the visible day columns among 1..kMaxDays, e.g. 30 for April 2024, or 11 after
    // limiting the range to days 10 through 20.
    static int shownDays(const TfmAttendanceMonthly &sheet)
    {
        int shown = 0;
        for (int day = 1; day <= AttendanceMonth::kMaxDays; ++day)
            shown += sheet.dayColumnShown(day) ? 1 : 0;
        return shown;
    }

private slots:
    void init() { fx.setUp(); }
    // Uninstalls the scripted prompt, then drops the data module before the folder its database
    // lives in.
    void cleanup() { fx.tearDown(); }

    // One row per month length: 29, 28, 30 and 31 days.
    void sheetShowsTheMonthsDays_data()
    {
        QTest::addColumn<int>("year");
        QTest::addColumn<int>("month");
        QTest::addColumn<int>("days");
        QTest::newRow("leap February") << 2024 << 2 << 29;
        QTest::newRow("common February") << 2023 << 2 << 28;
        QTest::newRow("April") << 2024 << 4 << 30;
        QTest::newRow("January") << 2025 << 1 << 31;
    }
    // Besides the visible columns, the "to" spinner is capped at the month's last day and starts
    // on it.
    void sheetShowsTheMonthsDays()
    {
        QFETCH(int, year);
        QFETCH(int, month);
        QFETCH(int, days);
        TfmAttendanceMonthly sheet(*fx.dm);
        showWindow(sheet);
        showMonth(sheet, year, month);
        QCOMPARE(shownDays(sheet), days);
        QVERIFY(sheet.dayColumnShown(days));
        QCOMPARE(child<QSpinBox>(&sheet, "spnTo")->maximum(), days);
        QCOMPARE(child<QSpinBox>(&sheet, "spnTo")->value(), days);

        // The day range, then all days again.
        child<QSpinBox>(&sheet, "spnFrom")->setValue(10);
        // Both ends of the range are inclusive: 20 - 10 + 1 = 11 columns stay visible.
        child<QSpinBox>(&sheet, "spnTo")->setValue(20);
        QTest::mouseClick(child<QPushButton>(&sheet, "btnApply"), Qt::LeftButton);
        QCOMPARE(shownDays(sheet), 11);
        QVERIFY(!sheet.dayColumnShown(9) && sheet.dayColumnShown(10) && sheet.dayColumnShown(20));
        // Cancel brings every day of the month back, not just the days outside the old range.
        QTest::mouseClick(child<QPushButton>(&sheet, "btnCancel"), Qt::LeftButton);
        QCOMPARE(shownDays(sheet), days);
    }

    // Saturdays are blue, Sundays red and weekdays black; a day past the month's end has no
    // foreground colour.
    void dayHeadersAreColouredByWeekday_data()
    {
        QTest::addColumn<int>("day");
        QTest::addColumn<QColor>("colour");
        // June 2024 begins on a Saturday and has 30 days.
        QTest::newRow("Saturday") << 1 << QColor(Qt::blue);
        QTest::newRow("Sunday") << 2 << QColor(Qt::red);
        QTest::newRow("Monday") << 3 << QColor(Qt::black);
        QTest::newRow("no 31st") << 31 << QColor();
    }
    // The header text is the day number even for the 31st column of June, so dayColumn(31) exists
    // while it is hidden.
    void dayHeadersAreColouredByWeekday()
    {
        QFETCH(int, day);
        QFETCH(QColor, colour);
        TfmAttendanceMonthly sheet(*fx.dm);
        showWindow(sheet);
        showMonth(sheet, 2024, 6);
        const QVariant header =
            sheet.grid()->model()->headerData(sheet.dayColumn(day), Qt::Horizontal, Qt::ForegroundRole);
        // An empty QVariant gives an invalid QColor, which equals the default QColor() of the "no
        // 31st" row.
        QCOMPARE(header.value<QColor>(), colour);
        QCOMPARE(sheet.grid()->model()->headerData(sheet.dayColumn(day), Qt::Horizontal).toString(),
                 QString::number(day));
    }

    // Two attendances on one day: one mark in the sheet, one circle in the calendar.
    void twoAttendancesOneMark()
    {
        const QDate day(2024, 3, 12);
        // Kim gets two attendances on the 12th and one on the 14th, and Lee one on the 12th, so
        // both de-duplication and the per-member rows are checked.
        addManual(fx.kim, day, u"09:00"_s);
        addManual(fx.kim, day, u"18:00"_s);
        addManual(fx.kim, day.addDays(2));
        addManual(fx.lee, day);
        TfmAttendanceMonthly sheet(*fx.dm);
        showWindow(sheet);
        showMonth(sheet, 2024, 3);
        // The sheet has one row per member, not per attendance.
        QCOMPARE(sheet.sheet().recordCount(), 2);
        QVERIFY(sheet.sheet().locate(u"MEMBER_ID"_s, fx.kim));
        const int row = sheet.sheet().recNo();
        // The D12 field keeps the count of 2, while the cell below shows only a mark.
        QCOMPARE(sheet.sheet().value(row, u"D12"_s).toLongLong(), 2);
        GridModel *model = sheet.grid()->model();
        // Maps the located record and a day to the model index of that day's cell.
        const auto cell = [&](int d) { return model->indexOfRecNo(row, sheet.dayColumn(d)); };
        QVERIFY(!model->data(cell(12), Qt::DecorationRole).value<QIcon>().isNull());
        QVERIFY(!model->data(cell(14), Qt::DecorationRole).value<QIcon>().isNull());
        QVERIFY(model->data(cell(13), Qt::DecorationRole).isNull());
        QCOMPARE(model->data(cell(12)).toString(), QString()); // a mark, no number
        // Column 1 holds the member's name.
        QCOMPARE(model->data(model->indexOfRecNo(row, 1)).toString(), u"김회원"_s);

        // The calendar shows Kim only, so Lee's attendance on the 12th must not add a circle.
        TfmAttendCalendar calendar(*fx.dm, fx.kim);
        calendar.show();
        calendar.yearBox()->setValue(2024);
        calendar.monthBox()->setValue(3);
        QTest::mouseClick(child<QPushButton>(&calendar, "btnSearch"), Qt::LeftButton);
        QList<int> circled;
        for (int i = 0; i < AttendanceMonth::kTiles; ++i)
            if (calendar.tile(i)->tile().attended)
                circled << calendar.tile(i)->tile().day;
        // The 12th appears once despite two attendances that day.
        QCOMPARE(circled, (QList<int>{12, 14}));
    }

    void sheetFollowsTheCentreFilter()
    {
        // Today's date is used because the sheet is not moved to another month here, so its
        // opening month must be the current one.
        addManual(fx.kim, QDate::currentDate());
        addManual(fx.lee, QDate::currentDate());
        TfmAttendanceMonthly sheet(*fx.dm);
        showWindow(sheet);
        QCOMPARE(sheet.sheet().recordCount(), 2);
        auto *centres = child<QComboBox>(&sheet, "cbbCenter");
        // setCurrentIndex does not emit activated, which only user interaction sends, so the test
        // emits it by hand to make the sheet refilter.
        centres->setCurrentIndex(centres->findData(2));
        emit centres->activated(centres->currentIndex());
        QCOMPARE(sheet.sheet().recordCount(), 1);
        QCOMPARE(sheet.sheet().value(0, u"MEMBER_ID"_s).toString(), fx.lee);
    }

    void calendarTiles_data()
    {
        QTest::addColumn<QDate>("month");
        QTest::addColumn<int>("firstTile");
        QTest::addColumn<int>("lastTile");
        // The first tile is the weekday of the 1st with Sunday at 0: Saturday gives 6, and with 31
        // days the last tile is 6 + 30 = 36.
        QTest::newRow("Saturday first, 31 days") << QDate(2022, 1, 1) << 6 << 36;
        QTest::newRow("Sunday first, 28 days") << QDate(2015, 2, 1) << 0 << 27;
        QTest::newRow("leap February from Thursday") << QDate(2024, 2, 1) << 4 << 32;
    }
    void calendarTiles()
    {
        QFETCH(QDate, month);
        QFETCH(int, firstTile);
        QFETCH(int, lastTile);
        // Day 3 is marked as attended and is also today, so the tile at firstTile + 2 must carry
        // both flags.
        const auto tiles = AttendanceMonth::tiles(month.year(), month.month(), {3}, month.addDays(2));
        QCOMPARE(tiles.at(std::size_t(firstTile)).day, 1);
        QCOMPARE(tiles.at(std::size_t(lastTile)).day, month.daysInMonth());
        // The tile before the 1st is blank (day 0); this is checked only when a tile exists there.
        if (firstTile > 0)
            QCOMPARE(tiles.at(std::size_t(firstTile - 1)).day, 0);
        QCOMPARE(tiles.at(std::size_t(lastTile + 1)).day, 0);
        const auto &third = tiles.at(std::size_t(firstTile + 2));
        QVERIFY(third.attended && third.today);
        // Another month with the same day number has no today tile.
        const auto next = AttendanceMonth::tiles(month.year(), month.month() % 12 + 1, {}, month.addDays(2));
        QVERIFY(std::none_of(next.begin(), next.end(), [](const AttendanceMonth::Tile &t) { return t.today; }));
    }

    // Park's attendance falls on yesterday, outside the list's opening day.
    void listOpensOnTodayAndFilters()
    {
        addManual(fx.kim, QDate::currentDate(), u"09:30"_s);
        addManual(fx.lee, QDate::currentDate(), u"10:30"_s);
        addManual(fx.park, QDate::currentDate().addDays(-1));
        TfmAttendance list(*fx.dm);
        showWindow(list);
        QCOMPARE(child<QDateEdit>(&list, "dtpStart")->date(), QDate::currentDate());
        QCOMPARE(list.attendances().recordCount(), 2);
        // The centre column shows the centre's name rather than its number.
        QCOMPARE(list.grid()->model()->displayText(0, 1), u"본점"_s);
        auto *centres = child<QComboBox>(&list, "cbbCenter");
        centres->setCurrentIndex(centres->findData(2));
        emit centres->activated(centres->currentIndex());
        QCOMPARE(list.attendances().recordCount(), 1);
        QCOMPARE(list.attendances().value(0, u"CNAME"_s).toString(), u"이회원"_s);
        // Widening the start to yesterday still gives one row, because centre 2 stays chosen.
        child<QDateEdit>(&list, "dtpStart")->setDate(QDate::currentDate().addDays(-1));
        QCOMPARE(list.attendances().recordCount(), 1); // park is in centre 1
        // Index 0 is "all centres", so all three attendances show.
        centres->setCurrentIndex(0);
        emit centres->activated(0);
        QCOMPARE(list.attendances().recordCount(), 3);
    }

    void manualRegistrationHasNoLecture()
    {
        TfmAttendance list(*fx.dm);
        // chooseMember and runDialog replace the member picker and the modal loop; the first save
        // is tried before any member is picked.
        list.chooseMember = [&](QWidget *) { return std::optional<ChosenMember>({fx.park, u"박회원"_s, QString()}); };
        QString refusal;
        list.runDialog = [&](QDialog &dialog) {
            child<QLineEdit>(&dialog, "edtTime")->setText(u"07:45"_s);
            if (pressSave(dialog))
                return true;
            // Keeps the refusal text, then picks Park through the member button and saves again.
            refusal = fx.prompt->lastText();
            QTest::mouseClick(child<QPushButton>(&dialog, "btnMember"), Qt::LeftButton);
            return pressSave(dialog);
        };
        showWindow(list);
        QTest::mouseClick(child<QPushButton>(&list, "btnAdd"), Qt::LeftButton);
        QCOMPARE(refusal, u"회원을 선택하세요."_s);
        QCOMPARE(list.attendances().recordCount(), 1);
        const Dataset row = fx.query(u"select LEC_CODE, MEMBER_ID, IN_TIME, ATT_DATE from LESSON_ATTENDANCE"_s);
        // A manual registration stores no lecture code.
        QVERIFY(row.value(0, u"LEC_CODE"_s).isNull());
        QCOMPARE(row.value(0, u"MEMBER_ID"_s).toString(), fx.park);
        QCOMPARE(row.value(0, u"IN_TIME"_s).toString(), u"07:45"_s);
        // The dialog's date defaults to today.
        QCOMPARE(row.value(0, u"ATT_DATE"_s).toDate(), QDate::currentDate());
    }

    void manualTimeMustBeAClockTime()
    {
        TfmAttendanceIn dialog;
        // The member is picked first, so the only refusal left is the time "9시", which is not in
        // 00:00 form.
        dialog.chooseMember = [&](QWidget *) { return std::optional<ChosenMember>({fx.kim, u"김회원"_s, QString()}); };
        dialog.show();
        QTest::mouseClick(child<QPushButton>(&dialog, "btnMember"), Qt::LeftButton);
        child<QLineEdit>(&dialog, "edtTime")->setText(u"9시"_s);
        QVERIFY(!pressSave(dialog));
        QCOMPARE(fx.prompt->lastText(), u"시간을 00:00 형식으로 입력하세요."_s);
    }

    // Deleting the attendance of a count enrolment gives no session back.
    void deleteKeepsTheCount()
    {
        // An enrolment with mKind 3 and lecMonth 10; the check-in below raises USED_CNT to 1.
        Enrolment e;
        e.regDate = e.startDate = QDate::currentDate();
        e.endDate = e.startDate.addMonths(1);
        e.memberUid = fx.kim;
        e.lecCode = fx.yoga;
        e.mKind = 3;
        e.lecMonth = 10;
        const QString enrolment = EnrolmentStore(fx.dm->connection()).add(e, gsCompID);
        QVERIFY(AttendanceStore(fx.dm->connection()).checkIn(enrolment, QDateTime::currentDateTime(), gsCompID));
        TfmAttendance list(*fx.dm);
        showWindow(list);
        QCOMPARE(list.attendances().recordCount(), 1);
        // Selects the single attendance row so btnDelete acts on it.
        list.grid()->setCurrentRecNo(0);
        QTest::mouseClick(child<QPushButton>(&list, "btnDelete"), Qt::LeftButton);
        // The scripted prompt shows the delete question and lets the deletion go ahead, as the
        // counts below show.
        QCOMPARE(fx.prompt->lastText(), u"자료를 삭제합니다. 삭제한 후에는 되돌릴 수 없습니다.\r\n그래도 삭제할까요?"_s);
        QCOMPARE(list.attendances().recordCount(), 0);
        QCOMPARE(fx.count(u"LESSON_ATTENDANCE"_s), 0);
        // USED_CNT stays at 1 after the attendance is deleted.
        QCOMPARE(fx.query(u"select USED_CNT from LESSON_CUSTOMER"_s).value(0, u"USED_CNT"_s).toInt(), 1);
        // The day is free again for a check-in.
        QVERIFY(AttendanceStore(fx.dm->connection()).checkIn(enrolment, QDateTime::currentDateTime(), gsCompID));
    }
};

// QTEST_MAIN builds the application object and runs every private slot as a test, with init and
// cleanup around each one.
QTEST_MAIN(TestAttendanceViews)
#include "tst_attendanceviews.moc"
