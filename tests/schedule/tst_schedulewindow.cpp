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
#include "ICalendarFile.h"
#include "MonthView.h"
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
#include <QFile>
#include <QLineEdit>
#include <QRadioButton>
#include <QStackedWidget>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QtTest>
#include <memory>

using namespace kinetrix::schedule;
using namespace Qt::StringLiterals;

namespace {

const QDate kMonday(2026, 12, 7);

QDateTime on(int dayOffset, int hour, int minute = 0)
{
    return QDateTime(kMonday.addDays(dayOffset), QTime(hour, minute));
}

} // namespace

class TestScheduleWindow : public QObject {
    Q_OBJECT

    std::unique_ptr<TestFolder> folder;
    std::unique_ptr<TdmDBCommon> dm;
    ScriptedPrompt *prompt = nullptr;
    std::unique_ptr<TDBDemoMainForm> window;
    // What the editor does when the window opens it.
    std::function<void(EventEditDialog &)> editor;

    Scheduler *scheduler() { return window->scheduler(); }
    Dataset stored() { return dm->connection().select(u"select * from SCHEDULERTABLE order by ID"_s); }
    ScheduleEvent storedEvent(int recNo) { return EventStore::fromRow(stored(), recNo); }
    int storedId(int recNo) { return stored().value(recNo, u"ID"_s).toInt(); }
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
    void typeInto(QWidget *field, const QString &text)
    {
        field->setFocus();
        QCOMPARE(QApplication::focusWidget(), field);
        typeText(QApplication::focusWidget(), text);
    }

private slots:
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
        editor = [](EventEditDialog &dialog) { dialog.reject(); };
        scheduler()->runEditor = [this](EventEditDialog &dialog) {
            dialog.show();
            QApplication::setActiveWindow(&dialog); // as the window manager does for a new dialog
            editor(dialog);
        };
    }
    void cleanup()
    {
        window.reset();
        dmDBCommon = nullptr;
        dm.reset();
        folder.reset();
    }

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

    void statusLineFollowsTheStorage()
    {
        auto *status = child<QStatusBar>(window.get(), "StatusBar");
        QCOMPARE(status->currentMessage(), u"Data Storage contains 0 events"_s);
        addEvent(on(0, 10), on(0, 11), u"상담"_s);
        addEvent(on(1, 10), on(1, 11), u"상담 2"_s);
        QTRY_COMPARE(status->currentMessage(), u"Data Storage contains 2 events"_s);
    }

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
        for (int day : {0, 2, 7, 9, 14, 16})
            QCOMPARE(monthImage.pixelColor(month->cellOf(kMonday.addDays(day)).topRight() +
                                           QPoint(-8, MonthView::kLineHeight + 8)),
                     label);
    }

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
        const QPoint bottomEdge = grid->pointOf(on(0, 11)) + QPoint(30, -2);
        drag(grid, bottomEdge, slotPoint(grid, on(0, 12)));
        QCOMPARE(storedEvent(0).start, on(0, 10));
        QCOMPARE(storedEvent(0).finish, on(0, 12, 30));
    }

    // The time line: hours dragged over ask for a new event; an event dragged moves by whole
    // hours, its right edge dragged changes its finish.
    void timelineDragsCreateMoveAndResize()
    {
        showMode(Scheduler::Mode::Timeline, kMonday);
        auto *line = view<TimelineView>("viewTimeline");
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

    void allDayEventDraggedAlongTheStripMovesByDays_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<QString>("viewName");
        QTest::addColumn<int>("toDay");
        QTest::newRow("week") << int(Scheduler::Mode::Week) << u"viewWeek"_s << 5;
        QTest::newRow("working week") << int(Scheduler::Mode::WorkWeek) << u"viewWorkWeek"_s << 3;
    }
    void allDayEventDraggedAlongTheStripMovesByDays()
    {
        QFETCH(int, mode);
        QFETCH(QString, viewName);
        QFETCH(int, toDay);
        addEvent(on(1, 0), on(3, 0), u"워크숍"_s, {}, AllDay); // Tuesday and Wednesday
        showMode(Scheduler::Mode(mode), kMonday);
        auto *grid = view<TimeGridView>(viewName.toLatin1().constData());
        const int stripY = TimeGridView::kHeaderHeight + TimeGridView::kAllDayHeight / 2;
        auto inStrip = [&](int day) { return QPoint(grid->pointOf(on(day, 0)).x() + 20, stripY); };
        drag(grid, inStrip(2), inStrip(toDay + 1)); // grabbed by its second day
        QCOMPARE(stored().recordCount(), 1);
        QCOMPARE(storedEvent(0).start, on(toDay, 0));
        QCOMPARE(storedEvent(0).finish, on(toDay + 2, 0));
        QVERIFY(storedEvent(0).isAllDay());
    }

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
        QCOMPARE(box->itemText(mode), QString::fromUtf8(QTest::currentDataTag()));
        showMode(Scheduler::Mode(mode), kMonday);
        QCOMPARE(scheduler()->currentView()->objectName(), page);
        QVERIFY(scheduler()->currentView()->isVisible());
        QTest::mouseClick(child<QPushButton>(window.get(), "btnNext"), Qt::LeftButton);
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
