// The schedule window "일정관리" on a real company database, driven by mouse and keyboard
// events sent to the window: reached from the main menu; the status line; an event made by
// dragging over time slots and typed into the editor; a weekly class made through the
// recurrence editor, drawn in the week and month views; one date of it dragged elsewhere;
// an event's end dragged; events made, moved and resized by dragging in the time line; an
// all-day event dragged along the strip of the week views; the view modes and navigation; every export from the toolbar;
// smart refresh from a second connection switched on and off.
#include "Database.h"
#include "EventEditDialog.h"
#include "EventStore.h"
#include "GlobalVar.h"
#include "EventSet.h"
#include "ICalendarFile.h"
#include "MonthView.h"
#include "RecurrenceDescription.h"
#include "RecurrenceLines.h"
#include "RecurrenceDialog.h"
#include "ScheduleTexts.h"
#include "ScheduleWindows.h"
#include "Scheduler.h"
#include "TDBDemoMainForm.h"
#include "TestSupport.h"
#include "TfmMain.h"
#include "TimeGridView.h"
#include "TimelineView.h"
#include "UdmDBCommon.h"
#include "WindowRegistry.h"

#include "../app/TypeText.h"
#include "../members/WidgetLookup.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QFile>
#include <QLabel>
#include <QRegularExpression>
#include <QTimeZone>
#include <QLineEdit>
#include <QRadioButton>
#include <QStackedWidget>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QScrollArea>
#include <QScrollBar>
#include <QtTest>
#include <memory>

using namespace kinetrix::schedule;
using namespace Qt::StringLiterals;

namespace {

// 7 December 2026 is a Monday, and every date in these tests is counted from it.
const QDate kMonday(2026, 12, 7);

// Day offsets count from kMonday, so on(7, 10) is Monday the 14th at 10:00 and on(2, 10) is
// Wednesday the 9th.
QDateTime on(int dayOffset, int hour, int minute = 0)
{
    return QDateTime(kMonday.addDays(dayOffset), QTime(hour, minute));
}

// A calendar with five events: one timed in a declared New York zone, one in UTC that ends by
// DURATION, a date-only holiday, a weekly Monday and Wednesday class with COUNT=6 and the 9th
// excluded, and a RECURRENCE-ID override that moves the class's 14th to the 15th at 15:00. The
// class's six dates are the 7th, 9th, 14th, 16th, 21st and 23rd. Without the 9th, and with the
// 14th moved, they become the 7th, 15th 15:00, 16th, 21st and 23rd.
QByteArray phoneCalendar()
{
    return "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//Test//Phone//KO\r\n"
           "BEGIN:VTIMEZONE\r\nTZID:America/New_York\r\n"
           "BEGIN:STANDARD\r\nDTSTART:19701101T020000\r\nRRULE:FREQ=YEARLY;BYMONTH=11;BYDAY=1SU\r\n"
           "TZOFFSETFROM:-0400\r\nTZOFFSETTO:-0500\r\nTZNAME:EST\r\nEND:STANDARD\r\n"
           "BEGIN:DAYLIGHT\r\nDTSTART:19700308T020000\r\nRRULE:FREQ=YEARLY;BYMONTH=3;BYDAY=2SU\r\n"
           "TZOFFSETFROM:-0500\r\nTZOFFSETTO:-0400\r\nTZNAME:EDT\r\nEND:DAYLIGHT\r\nEND:VTIMEZONE\r\n"
           "BEGIN:VEVENT\r\nUID:ny-call@example.com\r\nDTSTART;TZID=America/New_York:20261207T090000\r\n"
           "DTEND;TZID=America/New_York:20261207T100000\r\nSUMMARY:뉴욕 화상 상담\r\nEND:VEVENT\r\n"
           "BEGIN:VEVENT\r\nUID:utc@example.com\r\nDTSTART:20261208T010000Z\r\nDURATION:PT45M\r\n"
           "SUMMARY:UTC 일정\r\nLOCATION:2층\r\nEND:VEVENT\r\n"
           "BEGIN:VEVENT\r\nUID:holiday@example.com\r\nDTSTART;VALUE=DATE:20261225\r\nDTEND;VALUE=DATE:20261226\r\n"
           "SUMMARY:휴관\r\nEND:VEVENT\r\n"
           "BEGIN:VEVENT\r\nUID:class@example.com\r\nDTSTART:20261207T100000\r\nDTEND:20261207T110000\r\n"
           "RRULE:FREQ=WEEKLY;BYDAY=MO,WE;COUNT=6\r\nEXDATE:20261209T100000\r\nSUMMARY:필라테스\r\nEND:VEVENT\r\n"
           "BEGIN:VEVENT\r\nUID:class@example.com\r\nRECURRENCE-ID:20261214T100000\r\nDTSTART:20261215T150000\r\n"
           "DTEND:20261215T160000\r\nSUMMARY:필라테스 (변경)\r\nEND:VEVENT\r\n"
           "END:VCALENDAR\r\n";
}

// Writes the file the import reads and checks that every byte was written.
void writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    QCOMPARE(file.write(bytes), bytes.size());
}

} // namespace

// The window is built on a fresh company database, the globals it reads are set, and prompts are
// answered by a ScriptedPrompt. The scheduler's runEditor hook is replaced, so every event editor
// the window opens is shown, made active and handed to the test's editor function.
class TestScheduleWindow : public QObject {
    Q_OBJECT

    std::unique_ptr<TestFolder> folder;
    std::unique_ptr<TdmDBCommon> dm;
    // Returned by ScriptedPrompt::install. Through it a test sets the file name and the answers
    // given to the window's questions, and reads the messages shown.
    ScriptedPrompt *prompt = nullptr;
    std::unique_ptr<TDBDemoMainForm> window;
    // What the editor does when the window opens it.
    std::function<void(EventEditDialog &)> editor;

    Scheduler *scheduler() { return window->scheduler(); }
    // Reads the table directly: every company's rows, ordered by ID, so record 0 is the earliest
    // insert.
    Dataset stored() { return dm->connection().select(u"select * from SCHEDULERTABLE order by ID"_s); }
    // Turns record recNo of a fresh select into an event with the same conversion the store uses.
    ScheduleEvent storedEvent(int recNo) { return EventStore::fromRow(stored(), recNo); }
    int storedId(int recNo) { return stored().value(recNo, u"ID"_s).toInt(); }
    // Writes an event straight to the database through a store with the global company id,
    // bypassing the window. A non-empty rule makes it a Pattern with that recurrence text. All
    // events get label 2.
    ScheduleEvent addEvent(const QDateTime &start, const QDateTime &finish, const QString &caption,
                           const QByteArray &rule = {}, int options = 0)
    {
        ScheduleEvent e;
        e.options = options;
        e.start = start;
        e.finish = finish;
        e.caption = caption;
        e.labelColor = 2;
        if (!rule.isEmpty()) {
            e.type = EventType::Pattern;
            e.recurrenceInfo = rule;
        }
        const ScheduleEvent written = EventStore(dm->connection(), gsCompID).insert(e);
        window->chkSmartRefreshClick(); // reads the list again, as on the echo of a write
        return written;
    }
    // The combo index is taken to equal the Mode value; viewModesAndNavigation checks the item
    // text at each index. setCurrentIndex alone does not emit activated in Qt, so the signal is
    // emitted by hand. processEvents lets the view shown lay itself out before a test reads its
    // geometry.
    void showMode(Scheduler::Mode mode, const QDate &date)
    {
        auto *box = child<QComboBox>(window.get(), "cbbViewMode");
        box->setCurrentIndex(int(mode));
        emit box->activated(int(mode)); // the list closes with a choice
        scheduler()->goToDate(date);
        QApplication::processEvents();
    }
    template <typename View> View *view(const char *name) { return child<View>(window.get(), name); }
    // A point of a view in the window's coordinates, as the platform delivers mouse input.
    QPoint inWindow(QWidget *view, const QPoint &p) { return view->mapTo(window.get(), p); }
    // Press, a move to the midpoint, a move to the end and a release are sent to the window handle
    // at window coordinates. Input then goes through the window's own hit testing and mouse grab,
    // not straight to the view, and the view sees a move in between before the final position.
    void drag(QWidget *view, const QPoint &from, const QPoint &to)
    {
        QWindow *handle = window->windowHandle();
        QTest::mousePress(handle, Qt::LeftButton, {}, inWindow(view, from));
        QTest::mouseMove(handle, inWindow(view, (from + to) / 2));
        QTest::mouseMove(handle, inWindow(view, to));
        QTest::mouseRelease(handle, Qt::LeftButton, {}, inWindow(view, to));
    }
    // The middle of a time slot's row in a grid view, `dx` pixels into the day column.
    QPoint slotPoint(TimeGridView *grid, const QDateTime &time, int dx = 30)
    {
        return grid->pointOf(time) + QPoint(dx, TimeGridView::kSlotHeight / 2);
    }
    // The dates shown of the stored calendar over [from, to), read afresh from the database.
    QStringList shownStarts(const QDateTime &from, const QDateTime &to)
    {
        // The stored rows are loaded and expanded again rather than read from the window, so the
        // result shows what was saved.
        const EventSet set(EventStore(dm->connection(), gsCompID).load());
        QStringList starts;
        for (const Occurrence &o : set.occurrences(from, to))
            starts << o.start.toString(u"MM-dd HH:mm"_s);
        return starts;
    }
    // Double-clicks the first event listed in a day of the month view.
    void doubleClickInMonth(const QDate &day)
    {
        // The point is 20 pixels in from the cell's left edge and one and a half line heights
        // down: past the first line, in the middle of the first event's line.
        showMode(Scheduler::Mode::Month, day);
        auto *month = view<MonthView>("viewMonth");
        const QPoint p = month->cellOf(day).topLeft() + QPoint(20, MonthView::kLineHeight + MonthView::kLineHeight / 2);
        QTest::mouseDClick(window->windowHandle(), Qt::LeftButton, {}, inWindow(month, p));
    }
    // A mouse click on the dialog's OK button rather than a call to accept, so the dialog's own
    // click handling runs.
    void pressOk(QDialog &dialog) { QTest::mouseClick(child<QPushButton>(&dialog, "btnOk"), Qt::LeftButton); }
    // typeText sends keys to whatever has focus. Checking that the field actually took focus makes
    // a dialog that is not active fail here, instead of the keys being lost.
    void typeInto(QWidget *field, const QString &text)
    {
        field->setFocus();
        QCOMPARE(QApplication::focusWidget(), field);
        typeText(QApplication::focusWidget(), text);
    }

private slots:
    // The globals are set before the data module and the window are built. ScriptedPrompt is
    // installed before the window exists. The window is sized so that all views have room for the
    // pixel and coordinate checks.
    void init()
    {
        folder = std::make_unique<TestFolder>();
        gsAppFolder = folder->appFolder();
        gsCompID = folder->compId();
        dm = std::make_unique<TdmDBCommon>(folder->config(), folder->compId());
        dm->DataModuleCreate();
        dmDBCommon = dm.get();
        prompt = ScriptedPrompt::install();
        window = std::make_unique<TDBDemoMainForm>(*dm);
        window->resize(1100, 900);
        window->show();
        window->activateWindow();
        // Keys go to the focus widget of the active window only.
        QVERIFY(QTest::qWaitForWindowActive(window.get()));
        // By default the editor is rejected, so a test that opens the editor without expecting it
        // saves nothing.
        editor = [](EventEditDialog &dialog) { dialog.reject(); };
        // Showing the dialog and making it the active window lets typed keys reach its fields
        // before the test's editor function runs.
        scheduler()->runEditor = [this](EventEditDialog &dialog) {
            dialog.show();
            QApplication::setActiveWindow(&dialog); // as the window manager does for a new dialog
            editor(dialog);
        };
    }
    // The global data module pointer is cleared before the data module is destroyed, so it never
    // points at a freed object, and the window goes first because it was built on that data
    // module.
    void cleanup()
    {
        window.reset();
        dmDBCommon = nullptr;
        dm.reset();
        folder.reset();
    }

    // The fixture's window is dropped and the page is reached from a main window instead. The
    // schedule windows are registered and a user kind is set before the main window is built.
    // Triggering the menu action must put the schedule page in the main window's child area, with
    // its title, an empty storage count and today's date.
    void openedFromTheMainMenu()
    {
        window.reset();
        WindowRegistry registry;
        registerScheduleWindows(registry);
        giUserKind = 1;
        TfmMain main(registry);
        main.show();
        QVERIFY(QTest::qWaitForWindowExposed(&main));
        main.findChild<QAction *>(u"actScheduleManager"_s)->trigger();
        QWidget *page = main.childArea()->currentWidget();
        QVERIFY(page->inherits("TDBDemoMainForm"));
        QCOMPARE(page->windowTitle(), u"일정관리"_s);
        QCOMPARE(page->findChild<QStatusBar *>(u"StatusBar"_s)->currentMessage(), u"Data Storage contains 0 events"_s);
        QCOMPARE(page->findChild<Scheduler *>()->date(), QDate::currentDate());
    }

    // Each addEvent reads the list again, and QTRY polls until the status line shows the new
    // count.
    void statusLineFollowsTheStorage()
    {
        auto *status = child<QStatusBar>(window.get(), "StatusBar");
        QCOMPARE(status->currentMessage(), u"Data Storage contains 0 events"_s);
        addEvent(on(0, 10), on(0, 11), u"상담"_s);
        addEvent(on(1, 10), on(1, 11), u"상담 2"_s);
        QTRY_COMPARE(status->currentMessage(), u"Data Storage contains 2 events"_s);
    }

    // The day view opens scrolled to the working hours; the dates of its columns stay at the
    // top of what is visible, and follow further scrolling.
    void theDatesStayInSightWhenScrolled()
    {
        // selectWorkStart scrolls the day view down to the start of working hours. The date header
        // must still be drawn at the top of the visible area, both then and after a further 100
        // pixels of scrolling.
        showMode(Scheduler::Mode::Day, kMonday);
        scheduler()->selectWorkStart(kMonday);
        auto *grid = view<TimeGridView>("viewDay");
        // The grid sits inside the scroll area's viewport, so its grandparent is the scroll area.
        auto *scroll = qobject_cast<QScrollArea *>(grid->parentWidget()->parentWidget());
        QVERIFY(scroll);
        QTRY_VERIFY(scroll->verticalScrollBar()->value() > 0);
        // Samples the visible area just right of the time ruler, halfway down the header height,
        // and accepts either of the two header fills.
        const auto headerShown = [&] {
            const QImage seen = scroll->viewport()->grab().toImage();
            const QPoint inHeader(TimeGridView::kRulerWidth + 5, TimeGridView::kHeaderHeight / 2);
            return seen.pixelColor(inHeader) == QColor(0xdc, 0xe6, 0xf4)
                || seen.pixelColor(inHeader) == QColor(0xf8, 0xd8, 0x80);
        };
        QVERIFY(headerShown());
        scroll->verticalScrollBar()->setValue(scroll->verticalScrollBar()->value() + 100);
        QVERIFY(headerShown());
    }

    // Dragging from the 10:00 slot to the 11:00 slot selects both slots and the 30 minutes in
    // between, so the new event ends at 11:30, the end of the last slot. The editor types the
    // caption and location and saves, and the row is stamped with the company id.
    void draggingOverSlotsCreatesAnEvent()
    {
        showMode(Scheduler::Mode::Day, kMonday);
        auto *grid = view<TimeGridView>("viewDay");
        editor = [this](EventEditDialog &dialog) {
            typeInto(child<QLineEdit>(&dialog, "edtCaption"), u"체험 수업"_s);
            typeInto(child<QLineEdit>(&dialog, "edtLocation"), u"1층"_s);
            QVERIFY(pressSave(dialog));
        };
        drag(grid, slotPoint(grid, on(0, 10)), slotPoint(grid, on(0, 11)));
        const Dataset rows = stored();
        QCOMPARE(rows.recordCount(), 1);
        QCOMPARE(rows.value(0, u"CAPTION"_s).toString(), u"체험 수업"_s);
        QCOMPARE(rows.value(0, u"LOCATION"_s).toString(), u"1층"_s);
        QCOMPARE(rows.value(0, u"EVENT_START"_s).toDateTime(), on(0, 10));
        QCOMPARE(rows.value(0, u"FINISH"_s).toDateTime(), on(0, 11, 30));
        QCOMPARE(rows.value(0, u"COMPANY_ID"_s).toString(), folder->compId());
    }

    // The day view is dragged over 10:00 alone, which gives a 10:00 to 10:30 event. In the repeat
    // dialog, Weekly is chosen and chkDay3 adds Wednesday to the Monday already set, which gives
    // MO,WE. The class is then checked by pixel colour: in the next week on Monday and Wednesday
    // but not Tuesday, and in the month view on the 7th, 9th, 14th, 16th, 21st and 23rd.
    void aWeeklyClassIsDrawnInTheWeekAndMonthViews()
    {
        showMode(Scheduler::Mode::Day, kMonday);
        auto *grid = view<TimeGridView>("viewDay");
        editor = [this](EventEditDialog &dialog) {
            typeInto(child<QLineEdit>(&dialog, "edtCaption"), u"요가"_s);
            child<QComboBox>(&dialog, "cbbLabel")->setCurrentIndex(3);
            dialog.runRecurrence = [](RecurrenceDialog &recurrence) {
                recurrence.show();
                QTest::mouseClick(child<QRadioButton>(&recurrence, "rbWeekly"), Qt::LeftButton);
                QTest::mouseClick(child<QCheckBox>(&recurrence, "chkDay3"), Qt::LeftButton); // Monday is set
                QTest::mouseClick(child<QPushButton>(&recurrence, "btnOk"), Qt::LeftButton);
            };
            QTest::mouseClick(child<QPushButton>(&dialog, "btnRecurrence"), Qt::LeftButton);
            QVERIFY(pressSave(dialog));
        };
        drag(grid, slotPoint(grid, on(0, 10)), slotPoint(grid, on(0, 10, 30)));
        QCOMPARE(stored().recordCount(), 1);
        QCOMPARE(storedEvent(0).recurrenceInfo, QByteArray("RRULE:FREQ=WEEKLY;BYDAY=MO,WE\r\n"));

        const QColor label = ScheduleTexts::labelColor(3);
        showMode(Scheduler::Mode::Week, kMonday.addDays(7));
        auto *week = view<TimeGridView>("viewWeek");
        const QImage weekImage = week->grab().toImage();
        // Right in the event's box, clear of its text.
        const int right = week->pointOf(on(8, 10)).x() - week->pointOf(on(7, 10)).x() - 10;
        for (int day : {7, 9}) // the next Monday and Wednesday
            QCOMPARE(weekImage.pixelColor(slotPoint(week, on(day, 10), right)), label);
        QVERIFY(weekImage.pixelColor(slotPoint(week, on(8, 10), right)) != label);

        showMode(Scheduler::Mode::Month, kMonday);
        auto *month = view<MonthView>("viewMonth");
        const QImage monthImage = month->grab().toImage();
        // Offsets 0, 2, 7, 9, 14 and 16 are the class's Mondays and Wednesdays over three weeks.
        for (int day : {0, 2, 7, 9, 14, 16})
            QCOMPARE(monthImage.pixelColor(month->cellOf(kMonday.addDays(day)).topRight() +
                                           QPoint(-8, MonthView::kLineHeight + 8)),
                     label);
    }

    // Wednesday the 9th at 10:00 is dragged to Thursday the 10th at 14:00. A second row appears:
    // an Exception of the pattern with index 1 (7th = 0, 9th = 1) that keeps the one-hour length.
    // The pattern row is unchanged.
    void draggingOneDateOfAClassMovesOnlyThatDate()
    {
        const ScheduleEvent pattern =
            addEvent(on(0, 10), on(0, 11), u"필라테스"_s, "RRULE:FREQ=WEEKLY;BYDAY=MO,WE\r\n");
        showMode(Scheduler::Mode::Week, kMonday);
        auto *week = view<TimeGridView>("viewWeek");
        drag(week, slotPoint(week, on(2, 10)), slotPoint(week, on(3, 14)));
        QCOMPARE(stored().recordCount(), 2);
        const ScheduleEvent moved = storedEvent(1);
        QCOMPARE(moved.type, EventType::Exception);
        QCOMPARE(moved.parentId, pattern.id);
        QCOMPARE(moved.recurrenceIndex, 1);
        QCOMPARE(moved.start, on(3, 14));
        QCOMPARE(moved.finish, on(3, 15));
        QCOMPARE(storedEvent(0).start, on(0, 10)); // the class itself stays
    }

    void draggingAnEventsEndResizesIt()
    {
        addEvent(on(0, 10), on(0, 11), u"개인 레슨"_s);
        showMode(Scheduler::Mode::Day, kMonday);
        auto *grid = view<TimeGridView>("viewDay");
        // Two pixels above the 11:00 line is the bottom edge of the 10:00 to 11:00 event, where a
        // drag resizes instead of moving.
        const QPoint bottomEdge = grid->pointOf(on(0, 11)) + QPoint(30, -2);
        // Dropping in the 12:00 slot sets the finish to the end of that slot, 12:30, as when an
        // event is created.
        drag(grid, bottomEdge, slotPoint(grid, on(0, 12)));
        QCOMPARE(storedEvent(0).start, on(0, 10));
        QCOMPARE(storedEvent(0).finish, on(0, 12, 30));
    }

    // The time line: hours dragged over ask for a new event; an event dragged moves by whole
    // hours, its right edge dragged changes its finish.
    void timelineDragsCreateMoveAndResize()
    {
        // The time line works in whole hours. Dragging from 02:00 to 04:00 in an empty lane
        // creates 02:00 to 05:00, because the hour under the drop is included. Grabbing the event
        // at 03:00 and dropping it at 06:00 moves it three hours, to 05:00 to 08:00. Grabbing two
        // pixels left of 08:00, its right edge, and dropping inside the 09:00 hour sets the finish
        // to 10:00.
        showMode(Scheduler::Mode::Timeline, kMonday);
        auto *line = view<TimelineView>("viewTimeline");
        // Three lanes below the header, under the lane the first event takes, so the first drag
        // starts on empty time.
        const int freeY = TimelineView::kHeaderHeight + 3 * TimelineView::kLaneHeight;
        auto at = [&](const QDateTime &time, int dx = 10) { return QPoint(line->xOf(time) + dx, freeY); };
        editor = [this](EventEditDialog &dialog) {
            typeInto(child<QLineEdit>(&dialog, "edtCaption"), u"새벽 수업"_s);
            QVERIFY(pressSave(dialog));
        };
        drag(line, at(on(0, 2)), at(on(0, 4)));
        QCOMPARE(stored().recordCount(), 1);
        QCOMPARE(storedEvent(0).caption, u"새벽 수업"_s);
        QCOMPARE(storedEvent(0).start, on(0, 2));
        QCOMPARE(storedEvent(0).finish, on(0, 5));

        const int laneY = TimelineView::kHeaderHeight + TimelineView::kLaneHeight / 2;
        drag(line, QPoint(line->xOf(on(0, 3)), laneY), QPoint(line->xOf(on(0, 6)), laneY));
        QCOMPARE(storedEvent(0).start, on(0, 5));
        QCOMPARE(storedEvent(0).finish, on(0, 8));

        drag(line, QPoint(line->xOf(on(0, 8)) - 2, laneY), QPoint(line->xOf(on(0, 9)) + 10, laneY));
        QCOMPARE(storedEvent(0).start, on(0, 5));
        QCOMPARE(storedEvent(0).finish, on(0, 10));
        QCOMPARE(stored().recordCount(), 1);
    }

    // The event is dropped on day toDay + 1, so it must start on toDay. In the week view, 5 moves
    // it to Saturday the 12th through Monday the 14th. In the working week, 3 moves it to Thursday
    // the 10th through Saturday the 12th.
    void allDayEventDraggedAlongTheStripMovesByDays_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<QString>("viewName");
        QTest::addColumn<int>("toDay");
        QTest::newRow("week") << int(Scheduler::Mode::Week) << u"viewWeek"_s << 5;
        QTest::newRow("working week") << int(Scheduler::Mode::WorkWeek) << u"viewWorkWeek"_s << 3;
    }
    // The event covers Tuesday and Wednesday, ending at Thursday 00:00. It is grabbed by its
    // second day, so the drop point marks the new second day and the start moves by the same
    // number of whole days. It must stay all-day, and no second row may appear.
    void allDayEventDraggedAlongTheStripMovesByDays()
    {
        QFETCH(int, mode);
        QFETCH(QString, viewName);
        QFETCH(int, toDay);
        addEvent(on(1, 0), on(3, 0), u"워크숍"_s, {}, AllDay); // Tuesday and Wednesday
        showMode(Scheduler::Mode(mode), kMonday);
        auto *grid = view<TimeGridView>(viewName.toLatin1().constData());
        // Halfway down the all-day strip under the date header, 20 pixels into each day's column.
        const int stripY = TimeGridView::kHeaderHeight + TimeGridView::kAllDayHeight / 2;
        auto inStrip = [&](int day) { return QPoint(grid->pointOf(on(day, 0)).x() + 20, stripY); };
        drag(grid, inStrip(2), inStrip(toDay + 1)); // grabbed by its second day
        QCOMPARE(stored().recordCount(), 1);
        QCOMPARE(storedEvent(0).start, on(toDay, 0));
        QCOMPARE(storedEvent(0).finish, on(toDay + 2, 0));
        QVERIFY(storedEvent(0).isAllDay());
    }

    // A click selects the event and the Delete key deletes it after the Korean confirmation text
    // is put to the user through the prompt.
    void deleteKeyDeletesTheSelectedEvent()
    {
        addEvent(on(0, 10), on(0, 11), u"취소된 상담"_s);
        showMode(Scheduler::Mode::Day, kMonday);
        auto *grid = view<TimeGridView>("viewDay");
        QTest::mouseClick(window->windowHandle(), Qt::LeftButton, {}, inWindow(grid, slotPoint(grid, on(0, 10))));
        QTest::keyClick(window->windowHandle(), Qt::Key_Delete);
        QCOMPARE(prompt->lastText(), u"선택한 자료를 삭제합니다.\r\n삭제한 자료는 되살릴 수 없습니다.\r\n삭제 할까요?"_s);
        QCOMPARE(stored().recordCount(), 0);
    }

    // Each row is tagged with the combo's item text for that mode index and gives the date the
    // Next button reaches from the 7th. Day and time line advance one day, working week and week
    // seven days, month one month, and year one year.
    void viewModesAndNavigation_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<QString>("page");
        QTest::addColumn<QDate>("next");
        QTest::newRow("일별") << 0 << u"viewDay"_s << QDate(2026, 12, 8);
        QTest::newRow("작업주별") << 1 << u"viewWorkWeek"_s << QDate(2026, 12, 14);
        QTest::newRow("주별") << 2 << u"viewWeek"_s << QDate(2026, 12, 14);
        QTest::newRow("월별") << 3 << u"viewMonth"_s << QDate(2027, 1, 7);
        QTest::newRow("시간별") << 4 << u"viewTimeline"_s << QDate(2026, 12, 8);
        QTest::newRow("년별") << 5 << u"viewYear"_s << QDate(2027, 12, 7);
    }
    void viewModesAndNavigation()
    {
        QFETCH(int, mode);
        QFETCH(QString, page);
        QFETCH(QDate, next);
        auto *box = child<QComboBox>(window.get(), "cbbViewMode");
        // Ties the combo's order to the Mode values that showMode depends on.
        QCOMPARE(box->itemText(mode), QString::fromUtf8(QTest::currentDataTag()));
        showMode(Scheduler::Mode(mode), kMonday);
        QCOMPARE(scheduler()->currentView()->objectName(), page);
        QVERIFY(scheduler()->currentView()->isVisible());
        QTest::mouseClick(child<QPushButton>(window.get(), "btnNext"), Qt::LeftButton);
        // Previous must then return to the 7th exactly, and Today must go to the current date.
        QCOMPARE(scheduler()->date(), next);
        QTest::mouseClick(child<QPushButton>(window.get(), "btnPrevious"), Qt::LeftButton);
        QCOMPARE(scheduler()->date(), kMonday);
        QTest::mouseClick(child<QPushButton>(window.get(), "btnToday"), Qt::LeftButton);
        QCOMPARE(scheduler()->date(), QDate::currentDate());
    }

    void everyExportFromTheToolbar_data()
    {
        QTest::addColumn<QString>("format");
        QTest::addColumn<QString>("file");
        QTest::newRow("엑셀") << u"엑셀"_s << u"일정.xlsx"_s;
        QTest::newRow("텍스트") << u"텍스트"_s << u"일정.txt"_s;
        QTest::newRow("HTML") << u"HTML"_s << u"일정.html"_s;
        QTest::newRow("XML") << u"XML"_s << u"일정.xml"_s;
        QTest::newRow("iCalendar") << u"iCalendar"_s << u"일정.ics"_s;
    }
    // The save dialog's path comes from the prompt's file name, and the format is picked from the
    // export combo by its text. An iCalendar file is read back as two events with the class first.
    // An Excel file must start with the zip signature PK that xlsx files use. Each of the other
    // formats must contain the expected text and the caption of the second event.
    void everyExportFromTheToolbar()
    {
        QFETCH(QString, format);
        QFETCH(QString, file);
        addEvent(on(0, 10), on(0, 11), u"요가"_s, "RRULE:FREQ=WEEKLY;BYDAY=MO\r\n");
        addEvent(on(1, 10), on(1, 11), u"상담"_s);
        QTemporaryDir dir;
        prompt->fileName = dir.filePath(file);
        auto *box = child<QComboBox>(window.get(), "cbbExport");
        box->setCurrentIndex(box->findText(format));
        QTest::mouseClick(child<QPushButton>(window.get(), "btnExport"), Qt::LeftButton);
        QFile written(prompt->fileName);
        QVERIFY(written.open(QIODevice::ReadOnly));
        const QByteArray bytes = written.readAll();
        if (format == u"iCalendar"_s) {
            const auto events = ICalendarFile::read(bytes);
            QCOMPARE(events.size(), 2);
            QCOMPARE(events.at(0).event.caption, u"요가"_s);
        } else if (format != u"엑셀"_s) {
            QVERIFY(QString::fromUtf8(bytes).contains(u"Event 2"_s));
            QVERIFY(QString::fromUtf8(bytes).contains(u"상담"_s));
        } else {
            QVERIFY(bytes.startsWith("PK"));
        }
    }

    // A moved date deleted stays away: the class's own date it replaced does not come back.
    void deletingAMovedDateKeepsTheOriginalDateAway()
    {
        // A weekly Monday class has its 14th dragged to the 15th, and then the moved date is
        // deleted. Only the 7th and the 21st are left: the 14th stays away because it is still an
        // exception date of the pattern, and the moved date's own row is gone.
        addEvent(on(0, 10), on(0, 11), u"월요 필라테스"_s, "RRULE:FREQ=WEEKLY;BYDAY=MO\r\n");
        showMode(Scheduler::Mode::Week, kMonday.addDays(7));
        auto *week = view<TimeGridView>("viewWeek");
        drag(week, slotPoint(week, on(7, 10)), slotPoint(week, on(8, 10)));
        QCOMPARE(shownStarts(on(7, 0), on(14, 0)), QStringList{u"12-15 10:00"_s});
        QTest::mouseClick(window->windowHandle(), Qt::LeftButton, {}, inWindow(week, slotPoint(week, on(8, 10))));
        QTest::keyClick(window->windowHandle(), Qt::Key_Delete);
        QCOMPARE(shownStarts(on(0, 0), on(21, 0)), (QStringList{u"12-07 10:00"_s, u"12-21 10:00"_s}));
        QCOMPARE(stored().recordCount(), 1);
        QCOMPARE(RecurrenceLines::read(storedEvent(0).recurrenceInfo).exceptionDates, QList<QDateTime>{on(7, 10)});
    }

    // The class's time or first date changed through the editor: its deleted date stays
    // deleted, its moved date stays moved, and every other date is shown once.
    void seriesEditsKeepDeletedAndMovedDates_data()
    {
        // Delete the 14th and move the 21st to the 22nd, then move the whole class. An hour later
        // gives 7th 11:00, 22nd 10:00 (the moved date keeps its time) and 28th 11:00. A week later
        // the class starts on the 14th, which is deleted, so only the 22nd and the 28th show.
        QTest::addColumn<QDateTime>("newStart");
        QTest::addColumn<QStringList>("starts");
        QTest::newRow("an hour later") << on(0, 11)
                                       << QStringList{u"12-07 11:00"_s, u"12-22 10:00"_s, u"12-28 11:00"_s};
        QTest::newRow("a week later") << on(7, 10) << QStringList{u"12-22 10:00"_s, u"12-28 10:00"_s};
    }
    void seriesEditsKeepDeletedAndMovedDates()
    {
        QFETCH(QDateTime, newStart);
        QFETCH(QStringList, starts);
        addEvent(on(0, 10), on(0, 11), u"월요 요가"_s, "RRULE:FREQ=WEEKLY;BYDAY=MO\r\n");
        showMode(Scheduler::Mode::Week, kMonday.addDays(7));
        auto *week = view<TimeGridView>("viewWeek");
        QTest::mouseClick(window->windowHandle(), Qt::LeftButton, {}, inWindow(week, slotPoint(week, on(7, 10))));
        QTest::keyClick(window->windowHandle(), Qt::Key_Delete); // the 14th deleted
        showMode(Scheduler::Mode::Week, kMonday.addDays(14));
        drag(week, slotPoint(week, on(14, 10)), slotPoint(week, on(15, 10))); // the 21st moved to the 22nd
        QCOMPARE(shownStarts(on(0, 0), on(28, 0)).join(u", "), u"12-07 10:00, 12-22 10:00, 12-28 10:00"_s);

        prompt->answers = {false}; // not this date only: the whole class
        editor = [&](EventEditDialog &dialog) {
            auto *startEdit = child<QDateTimeEdit>(&dialog, "dtpStart");
            auto *finishEdit = child<QDateTimeEdit>(&dialog, "dtpFinish");
            // Finish and start are both set to the new start plus one hour, keeping the one-hour
            // length.
            finishEdit->setDateTime(newStart.addSecs(3600));
            startEdit->setDateTime(newStart);
            QVERIFY(pressSave(dialog));
        };
        // The 28th is an unchanged date of the class, so the editor that opens edits the series
        // once the prompt's answer picks the whole class.
        doubleClickInMonth(kMonday.addDays(28));
        QCOMPARE(storedEvent(0).start, newStart);
        QCOMPARE(shownStarts(on(0, 0), on(28, 0)).join(u", "), starts.join(u", "));
        // Two rows: the pattern and the row for the moved 22nd; the deleted 14th is no row of its
        // own.
        QCOMPARE(stored().recordCount(), 2);
    }

    // Reopening the repeat dialog and pressing OK leaves a rule as it was, whether the
    // dialog can show it or not; a rule it cannot show is told in Korean, read-only.
    void reopeningTheRepeatDialogKeepsTheRule_data()
    {
        QTest::addColumn<QByteArray>("rule");
        QTest::addColumn<QDate>("openedOn");
        QTest::addColumn<bool>("editable");
        QTest::newRow("month day 1") << QByteArray("FREQ=MONTHLY;BYMONTHDAY=1") << QDate(2027, 1, 1) << true;
        QTest::newRow("January 20th") << QByteArray("FREQ=YEARLY;BYMONTH=1;BYMONTHDAY=20") << QDate(2027, 1, 20) << true;
        QTest::newRow("two month days") << QByteArray("FREQ=MONTHLY;BYMONTHDAY=1,15") << QDate(2026, 12, 15) << false;
        QTest::newRow("weekdays of a day")
            << QByteArray("FREQ=DAILY;BYDAY=MO,TU,WE,TH,FR;COUNT=15") << kMonday.addDays(2) << false;
        QTest::newRow("two months, week start") << QByteArray("FREQ=YEARLY;BYMONTH=1,6;WKST=SU") << QDate(2027, 1, 7)
                                                << false;
    }
    // Each rule is stored with an exception date on Tuesday the 8th at 10:00. The editor opens on
    // one of the rule's dates, and the dialog's Korean description, free of raw rule text, is
    // compared with RecurrenceDescription. When the dialog cannot edit the rule, its stored-rule
    // label is shown. Pressing OK and saving must leave both the rule text and the exception date
    // as they were.
    void reopeningTheRepeatDialogKeepsTheRule()
    {
        QFETCH(QByteArray, rule);
        QFETCH(QDate, openedOn);
        QFETCH(bool, editable);
        // The exception date is kept even where the rule itself never falls on the 8th, so its
        // survival is checked separately from the rule.
        const QByteArray info = "RRULE:" + rule + "\r\nEXDATE:20261208T100000\r\n";
        addEvent(on(0, 10), on(0, 11), u"반복 수업"_s, info);
        prompt->answers = {false}; // the whole class
        editor = [&](EventEditDialog &dialog) {
            const QString told = child<QLabel>(&dialog, "lblRecurrence")->text();
            QCOMPARE(told, RecurrenceDescription::describe(rule, kMonday));
            QVERIFY(!told.contains(u"FREQ"_s));
            dialog.runRecurrence = [&](RecurrenceDialog &recurrence) {
                recurrence.show();
                auto *storedRule = child<QLabel>(&recurrence, "lblStoredRule");
                QCOMPARE(storedRule->isVisible(), !editable);
                if (!editable)
                    QVERIFY(storedRule->text().startsWith(RecurrenceDescription::describe(rule, kMonday)));
                pressOk(recurrence);
            };
            QTest::mouseClick(child<QPushButton>(&dialog, "btnRecurrence"), Qt::LeftButton);
            QVERIFY(pressSave(dialog));
        };
        doubleClickInMonth(openedOn);
        QCOMPARE(stored().recordCount(), 1);
        QCOMPARE(RecurrenceLines::read(storedEvent(0).recurrenceInfo).rule, rule);
        QCOMPARE(RecurrenceLines::read(storedEvent(0).recurrenceInfo).exceptionDates,
                 QList<QDateTime>{QDateTime(QDate(2026, 12, 8), QTime(10, 0))});
    }

    // "매월 말일" offered; a weekly rule that leaves out the start's weekday starts on its
    // first day, so that appointment is not lost.
    void newRulesInTheRepeatDialog_data()
    {
        QTest::addColumn<QStringList>("clicks");
        QTest::addColumn<QByteArray>("rule");
        QTest::addColumn<QString>("told");
        QTest::addColumn<QDateTime>("start");
        QTest::newRow("last day of the month") << QStringList{u"rbMonthly"_s, u"rbMonthLastDay"_s}
                                               << QByteArray("FREQ=MONTHLY;BYMONTHDAY=-1") << u"매월 말일"_s
                                               << QDateTime(QDate(2026, 12, 31), QTime(10, 0));
        QTest::newRow("Tuesdays and Thursdays from a Monday")
            << QStringList{u"chkDay1"_s, u"chkDay2"_s, u"chkDay4"_s} << QByteArray("FREQ=WEEKLY;BYDAY=TU,TH")
            << u"매주 화·목"_s << on(1, 10);
    }
    // The day view is dragged over 10:00, which gives 10:00 to 11:00, and the named buttons are
    // clicked in the repeat dialog. Last day of the month moves the start from the 7th to the
    // 31st. Unticking Monday (chkDay1) and ticking Tuesday and Thursday moves it to Tuesday the
    // 8th, in both cases keeping the one-hour length.
    void newRulesInTheRepeatDialog()
    {
        QFETCH(QStringList, clicks);
        QFETCH(QByteArray, rule);
        QFETCH(QString, told);
        QFETCH(QDateTime, start);
        showMode(Scheduler::Mode::Day, kMonday);
        auto *grid = view<TimeGridView>("viewDay");
        editor = [&](EventEditDialog &dialog) {
            typeInto(child<QLineEdit>(&dialog, "edtCaption"), u"새 반복"_s);
            dialog.runRecurrence = [&](RecurrenceDialog &recurrence) {
                recurrence.show();
                for (const QString &name : clicks) {
                    auto *button = recurrence.findChild<QAbstractButton *>(name);
                    QVERIFY2(button, qPrintable(name));
                    QTest::mouseClick(button, Qt::LeftButton);
                    QApplication::processEvents(); // a page the click brought up is laid out

                }
                pressOk(recurrence);
            };
            QTest::mouseClick(child<QPushButton>(&dialog, "btnRecurrence"), Qt::LeftButton);
            QCOMPARE(child<QLabel>(&dialog, "lblRecurrence")->text(), told);
            QVERIFY(pressSave(dialog));
        };
        drag(grid, slotPoint(grid, on(0, 10)), slotPoint(grid, on(0, 10, 30)));
        QCOMPARE(stored().recordCount(), 1);
        QCOMPARE(RecurrenceLines::read(storedEvent(0).recurrenceInfo).rule, rule);
        QCOMPARE(storedEvent(0).start, start);
        QCOMPARE(storedEvent(0).finish, start.addSecs(3600));
    }

    // The window opens in day mode on three days, yesterday to tomorrow, with today's 09:00
    // selected. The selection's x lies clearly right of the first column's start, so today is not
    // the first day shown.
    void opensOnYesterdayTodayAndTomorrow()
    {
        QCOMPARE(scheduler()->mode(), Scheduler::Mode::Day);
        auto *day = view<TimeGridView>("viewDay");
        QCOMPARE(day->firstDay(), QDate::currentDate().addDays(-1));
        QCOMPARE(day->dayCount(), 3);
        QCOMPARE(day->selectionStart(), QDateTime(QDate::currentDate(), QTime(9, 0)));
        QVERIFY(day->pointOf(day->selectionStart()).x() > TimeGridView::kRulerWidth + 10); // today in the middle
    }

    // A day with more events than its cell holds says how many are left; "+N" opens the day.
    void monthViewCountsWhatDoesNotFit()
    {
        const int events = 14;
        for (int i = 0; i < events; ++i)
            addEvent(on(2, 8).addSecs(i * 1800), on(2, 8).addSecs(i * 1800 + 1800), u"상담 %1"_s.arg(i + 1));
        showMode(Scheduler::Mode::Month, kMonday);
        auto *month = view<MonthView>("viewMonth");
        const QDate busy = kMonday.addDays(2);
        const int hidden = month->hiddenCount(busy);
        QVERIFY(hidden > 0);
        const QRect cell = month->cellOf(busy);
        // One pixel is kept for the cell border and one line for the date, and the rest is divided
        // into whole lines.
        const int lines = (cell.height() - 1 - MonthView::kLineHeight) / MonthView::kLineHeight;
        QCOMPARE(hidden, events - (lines - 1)); // the last line tells the rest
        QCOMPARE(month->hiddenCount(kMonday), 0);
        QVERIFY(month->moreRect(kMonday).isNull());
        QVERIFY(cell.contains(month->moreRect(busy)));
        QTest::mouseClick(window->windowHandle(), Qt::LeftButton, {}, inWindow(month, month->moreRect(busy).center()));
        QCOMPARE(scheduler()->mode(), Scheduler::Mode::Day);
        QCOMPARE(scheduler()->date(), busy);
    }

    // A phone's calendar file: an event in New York time, one in UTC, an all-day holiday and
    // a weekly class with a deleted and a moved date, stored in local time.
    void importingACalendarFile()
    {
        QTemporaryDir dir;
        prompt->fileName = dir.filePath(u"phone.ics"_s);
        writeFile(prompt->fileName, phoneCalendar());
        QTest::mouseClick(child<QPushButton>(window.get(), "btnImport"), Qt::LeftButton);
        QCOMPARE(prompt->lastText(), u"일정 5개를 가져왔습니다."_s);
        QCOMPARE(stored().recordCount(), 5);

        const QDateTime newYork =
            QDateTime(QDate(2026, 12, 7), QTime(9, 0), QTimeZone("America/New_York")).toLocalTime();
        const QDateTime utc = QDateTime(QDate(2026, 12, 8), QTime(1, 0), QTimeZone::utc()).toLocalTime();
        QMap<QString, ScheduleEvent> byCaption;
        for (int r = 0; r < stored().recordCount(); ++r)
            byCaption.insert(storedEvent(r).caption, storedEvent(r));
        // Rebuilding from date and time drops the zone, so the converted time compares with the
        // plain local time that was stored.
        QCOMPARE(byCaption.value(u"뉴욕 화상 상담"_s).start, QDateTime(newYork.date(), newYork.time()));
        QCOMPARE(byCaption.value(u"뉴욕 화상 상담"_s).finish, QDateTime(newYork.date(), newYork.time()).addSecs(3600));
        QCOMPARE(byCaption.value(u"UTC 일정"_s).start, QDateTime(utc.date(), utc.time()));
        QCOMPARE(byCaption.value(u"UTC 일정"_s).finish, QDateTime(utc.date(), utc.time()).addSecs(45 * 60));
        QCOMPARE(byCaption.value(u"UTC 일정"_s).location, u"2층"_s);
        const ScheduleEvent holiday = byCaption.value(u"휴관"_s);
        QVERIFY(holiday.isAllDay());
        QCOMPARE(holiday.start, QDateTime(QDate(2026, 12, 25), QTime(0, 0)));
        QCOMPARE(holiday.finish, QDateTime(QDate(2026, 12, 26), QTime(0, 0)));

        const EventSet set(EventStore(dm->connection(), gsCompID).load());
        QStringList classes;
        // The override keeps its caption prefix, so both the pattern's dates and the moved 15th
        // are collected.
        for (const Occurrence &o : set.occurrences(on(0, 0), on(30, 0)))
            if (set.at(o.row).caption.startsWith(u"필라테스"_s))
                classes << o.start.toString(u"MM-dd HH:mm"_s);
        QCOMPARE(classes, (QStringList{u"12-07 10:00"_s, u"12-15 15:00"_s, u"12-16 10:00"_s, u"12-21 10:00"_s,
                                       u"12-23 10:00"_s}));
    }

    // A damaged or hostile file is refused with a Korean reason, and nothing of it is
    // stored, not even the good events before the fault.
    void hostileFilesAreRefusedWhole_data()
    {
        // head is the good calendar without its closing line, so every appended event lies inside
        // the calendar after five valid events. The cases are a 5 MB description, 10000 open
        // VALARM blocks, rules that reach no date (February 30th, secondly or yearly), a file cut
        // in half, PNG header bytes, an event without DTSTART and 5001 events. Each row gives the
        // Korean reason expected.
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("told");
        const QByteArray good = phoneCalendar();
        const QByteArray head = good.left(good.lastIndexOf("END:VCALENDAR"));
        QTest::newRow("huge") << head + "BEGIN:VEVENT\r\nUID:big\r\nDTSTART:20261207T100000\r\nDESCRIPTION:" +
                                     QByteArray(5 * 1024 * 1024, 'x') + "\r\nEND:VEVENT\r\nEND:VCALENDAR\r\n"
                              << u"파일이 너무 커서 가져올 수 없습니다."_s;
        QByteArray nested = head + "BEGIN:VEVENT\r\nUID:deep\r\nDTSTART:20261207T100000\r\n";
        for (int i = 0; i < 10000; ++i)
            nested += "BEGIN:VALARM\r\n";
        QTest::newRow("deeply nested") << nested << u"파일의 구조가 너무 깊게 겹쳐 있어 가져올 수 없습니다."_s;
        QTest::newRow("endless rule")
            << head + "BEGIN:VEVENT\r\nUID:endless\r\nDTSTART:20261207T100000\r\nRRULE:FREQ=SECONDLY;BYMONTH=2;"
                      "BYMONTHDAY=30\r\nSUMMARY:끝없는 규칙\r\nEND:VEVENT\r\nEND:VCALENDAR\r\n"
            << u"처리할 수 없는 반복 규칙이 있어 가져올 수 없습니다: 끝없는 규칙"_s;
        QTest::newRow("a rule without a date")
            << head + "BEGIN:VEVENT\r\nUID:never\r\nDTSTART:20261207T100000\r\nRRULE:FREQ=YEARLY;BYMONTH=2;"
                      "BYMONTHDAY=30\r\nSUMMARY:2월 30일\r\nEND:VEVENT\r\nEND:VCALENDAR\r\n"
            << u"처리할 수 없는 반복 규칙이 있어 가져올 수 없습니다: 2월 30일"_s;
        QTest::newRow("cut off") << good.left(good.size() / 2)
                                 << u"달력 파일(.ics)이 아니거나 손상되어 가져올 수 없습니다."_s;
        QTest::newRow("no calendar") << QByteArray("\x89PNG\r\n\x1a\n", 8) + QByteArray(300, '\0')
                                     << u"달력 파일(.ics)이 아니거나 손상되어 가져올 수 없습니다."_s;
        QTest::newRow("an event without a start")
            << head + "BEGIN:VEVENT\r\nUID:nostart\r\nSUMMARY:시작 없음\r\nEND:VEVENT\r\nEND:VCALENDAR\r\n"
            << u"시작 시간이 없거나 잘못된 일정이 있어 가져올 수 없습니다: 시작 없음"_s;
        QByteArray many = "BEGIN:VCALENDAR\r\nVERSION:2.0\r\n";
        for (int i = 0; i < 5001; ++i)
            many += "BEGIN:VEVENT\r\nUID:" + QByteArray::number(i) + "\r\nDTSTART:20261207T100000\r\nEND:VEVENT\r\n";
        QTest::newRow("too many events") << many + "END:VCALENDAR\r\n" << u"일정이 너무 많아 한 번에 가져올 수 없습니다."_s;
    }
    // Whatever the fault, the reason is shown and no row is stored, including the valid events
    // that come before the fault in the file.
    void hostileFilesAreRefusedWhole()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, told);
        QTemporaryDir dir;
        prompt->fileName = dir.filePath(u"bad.ics"_s);
        writeFile(prompt->fileName, bytes);
        QTest::mouseClick(child<QPushButton>(window.get(), "btnImport"), Qt::LeftButton);
        QCOMPARE(prompt->lastText(), told);
        QCOMPARE(stored().recordCount(), 0);
    }

    // The database refuses the third event of the file (a dropped connection or a full disk
    // looks the same to the import): the user is told, and not even the first two are kept.
    void aDatabaseFailureMidImportStoresNothing()
    {
        // The trigger raises the exception only for the holiday's caption, the third event in the
        // file. The first two inserts have already been made when it fires, so the empty table
        // after the import shows that those two were not kept either. Exactly one error is shown,
        // and no success message.
        Database &db = dm->connection();
        db.exec(u"create exception E_TEST_FAULT 'test fault'"_s);
        db.exec(u"create trigger TEST_FAULT for SCHEDULERTABLE active before insert position 9 as "
                "begin if (new.CAPTION = '휴관') then exception E_TEST_FAULT; end"_s);
        QTemporaryDir dir;
        prompt->fileName = dir.filePath(u"phone.ics"_s);
        writeFile(prompt->fileName, phoneCalendar());
        QTest::mouseClick(child<QPushButton>(window.get(), "btnImport"), Qt::LeftButton);
        QCOMPARE(prompt->errors.size(), 1);
        QVERIFY(std::none_of(prompt->shown.begin(), prompt->shown.end(),
                             [](const auto &m) { return m.text.contains(u"가져왔습니다"_s); }));
        QCOMPARE(stored().recordCount(), 0);
    }

    void exportErrorsAreKorean_data()
    {
        QTest::addColumn<QString>("format");
        for (const QString &format : {u"엑셀"_s, u"텍스트"_s, u"HTML"_s, u"XML"_s, u"iCalendar"_s})
            QTest::newRow(format.toUtf8().constData()) << format;
    }
    // The target path lies in a folder that was never created inside the temporary directory, so
    // every format fails to save. The message must start with the Korean failure text and name the
    // path, and with the path removed it may contain no Latin letters.
    void exportErrorsAreKorean()
    {
        QFETCH(QString, format);
        addEvent(on(0, 10), on(0, 11), u"상담"_s);
        QTemporaryDir dir;
        prompt->fileName = dir.filePath(u"없는 폴더/일정.out"_s);
        auto *box = child<QComboBox>(window.get(), "cbbExport");
        box->setCurrentIndex(box->findText(format));
        QTest::mouseClick(child<QPushButton>(window.get(), "btnExport"), Qt::LeftButton);
        const QString told = prompt->lastText();
        QVERIFY2(told.startsWith(u"파일을 저장할 수 없습니다."_s), qPrintable(told));
        QVERIFY(told.contains(prompt->fileName));
        QString rest = told;
        rest.remove(prompt->fileName);
        QVERIFY2(!rest.contains(QRegularExpression(u"[A-Za-z]"_s)), qPrintable(rest)); // nothing English
    }

    // Rows written through a second connection reach the status line within ten seconds. After a
    // click switches smart refresh off, another insert's server event arrives and the timer
    // handler, called directly, leaves the count at 1. After the second click the same handler
    // reads the list again and the count becomes 2.
    void smartRefreshFollowsAnotherWorkstation()
    {
        auto *status = child<QStatusBar>(window.get(), "StatusBar");
        Database other(folder->config(), folder->config().companyDatabasePath(folder->compId()));
        other.open();
        ScheduleEvent e;
        e.start = on(0, 10);
        e.finish = on(0, 11);
        e.caption = u"다른 자리"_s;
        EventStore(other, gsCompID).insert(e);
        QTRY_COMPARE_WITH_TIMEOUT(status->currentMessage(), u"Data Storage contains 1 events"_s, 10000);

        QTest::mouseClick(child<QCheckBox>(window.get(), "chkSmartRefresh"), Qt::LeftButton);
        // The spy waits for the second insert's server event, so the refresh being off is checked
        // only after that event has arrived.
        QSignalSpy events(dm.get(), &TdmDBCommon::serverEvent);
        EventStore(other, gsCompID).insert(e);
        QTRY_VERIFY_WITH_TIMEOUT(events.count() >= 1, 10000);
        window->TimerTimer();
        QCOMPARE(status->currentMessage(), u"Data Storage contains 1 events"_s);
        QTest::mouseClick(child<QCheckBox>(window.get(), "chkSmartRefresh"), Qt::LeftButton);
        window->TimerTimer();
        QCOMPARE(status->currentMessage(), u"Data Storage contains 2 events"_s);
    }
};

QTEST_MAIN(TestScheduleWindow)
#include "tst_schedulewindow.moc"
