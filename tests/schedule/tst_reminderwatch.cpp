// Reminders belong to the running program, not to the schedule window: the main window
// checks them from the start, shows due ones in the reminder dialog whether or not "일정관리"
// was opened, follows reminders set on another workstation, and snoozes and dismisses them
// in the stored rows.
#include "Database.h"
#include "EventStore.h"
#include "GlobalVar.h"
#include "ReminderDialog.h"
#include "ReminderWatch.h"
#include "ScheduleWindows.h"
#include "TestSupport.h"
#include "TfmMain.h"
#include "UdmDBCommon.h"
#include "WindowRegistry.h"

#include "../members/WidgetLookup.h"

#include <QListWidget>
#include <QPushButton>
#include <QStackedWidget>
#include <QtTest>
#include <memory>

using namespace kinetrix::schedule;
using namespace Qt::StringLiterals;

class TestReminderWatch : public QObject {
    Q_OBJECT

    std::unique_ptr<TestFolder> folder;
    // Made in init and also published as the global dmDBCommon; cleanup frees it only after main.
    std::unique_ptr<TdmDBCommon> dm;
    WindowRegistry registry;
    std::unique_ptr<TfmMain> main;

    // The first stored event of the test company; value(0) yields a default-made event when none
    // is stored.
    ScheduleEvent storedEvent() { return EventStore(dm->connection(), gsCompID).load().value(0); }
    // An hour-long event with its reminder on, the reminder date set by hand to 15 minutes before
    // start.
    static ScheduleEvent reminding(const QDateTime &start, const QString &caption)
    {
        ScheduleEvent e;
        e.start = start;
        e.finish = start.addSecs(3600);
        e.caption = caption;
        e.options = ReminderOn;
        e.reminderMinutes = 15;
        e.reminderDate = start.addSecs(-15 * 60);
        return e;
    }
    ReminderDialog *dialog() { return main->reminders()->dialog(); }
    QListWidget *shownList() { return child<QListWidget>(dialog(), "lstEvents"); }
    // A click on a button of the dialog, delivered to the dialog's window.
    void press(const char *button)
    {
        QWidget *b = child<QPushButton>(dialog(), button);
        // The button's centre is mapped into the dialog's coordinates because the click is
        // delivered to the dialog's window, not to the button.
        QTest::mouseClick(dialog()->windowHandle(), Qt::LeftButton, {}, b->mapTo(dialog(), b->rect().center()));
    }
    void startMain()
    {
        main = std::make_unique<TfmMain>(registry);
        main->show();
        QVERIFY(QTest::qWaitForWindowExposed(main.get()));
        // Reminders are watched only once the window is shown and exposed.
        main->watchReminders(*dm);
    }

private slots:
    void initTestCase() { registerScheduleWindows(registry); }
    void init()
    {
        folder = std::make_unique<TestFolder>();
        // The app folder, company and user kind globals point at the fresh test folder before the
        // data module is created.
        gsAppFolder = folder->appFolder();
        gsCompID = folder->compId();
        giUserKind = 1;
        dm = std::make_unique<TdmDBCommon>(folder->config(), folder->compId());
        dm->DataModuleCreate();
        dmDBCommon = dm.get();
        ScriptedPrompt::install();
    }
    void cleanup()
    {
        // main goes first while dmDBCommon and dm still exist; the global is cleared before dm is
        // freed.
        main.reset();
        dmDBCommon = nullptr;
        dm.reset();
        folder.reset();
    }

    void dueReminderShownWithoutTheScheduleWindow()
    {
        // A start ten minutes ahead with a 15-minute reminder puts the reminder five minutes in
        // the past, so it is due as soon as main starts.
        const QDateTime soon = QDateTime::currentDateTime().addSecs(10 * 60);
        EventStore(dm->connection(), gsCompID).insert(reminding(soon, u"회원 상담"_s));
        const QDateTime before = QDateTime::currentDateTime();
        startMain();
        const QDateTime after = QDateTime::currentDateTime();
        QCOMPARE(main->childArea()->count(), 0); // "일정관리" never opened
        QVERIFY(QTest::qWaitForWindowExposed(dialog()));
        QCOMPARE(shownList()->count(), 1);
        QVERIFY(shownList()->item(0)->text().endsWith(u"회원 상담"_s));

        press("btnSnooze");
        const QDateTime snoozedTo = storedEvent().reminderDate;
        // The snoozed reminder must lie five minutes after a time between before and after, give
        // or take a second.
        QVERIFY(snoozedTo >= before.addSecs(5 * 60 - 1) && snoozedTo <= after.addSecs(5 * 60 + 1));
        QVERIFY(!dialog()->isVisible());
    }

    void reminderSetOnAnotherWorkstationIsShownAndDismissed()
    {
        startMain();
        QVERIFY(!dialog()->isVisible());
        // A second connection to the same company database stands for another workstation; its
        // insert is noticed through the server event waited for below, for up to ten seconds.
        Database other(folder->config(), folder->config().companyDatabasePath(folder->compId()));
        other.open();
        const QDateTime start(QDate(2026, 12, 7), QTime(10, 0));
        EventStore(other, gsCompID).insert(reminding(start, u"필라테스"_s));
        QSignalSpy events(dm.get(), &TdmDBCommon::serverEvent);
        QTRY_VERIFY_WITH_TIMEOUT(events.count() >= 1, 10000);

        // check takes the time by hand: 20 minutes before start is before the reminder at 15
        // minutes before, 10 minutes before is past it.
        main->reminders()->check(start.addSecs(-20 * 60));
        QVERIFY(!dialog()->isVisible()); // not due yet
        main->reminders()->check(start.addSecs(-10 * 60));
        QVERIFY(dialog()->isVisible());
        QCOMPARE(shownList()->count(), 1);
        QVERIFY(shownList()->item(0)->text().endsWith(u"필라테스"_s));

        press("btnDismissAll");
        QVERIFY(!storedEvent().hasReminder());
        QVERIFY(!dialog()->isVisible());
        // After dismissal the event has no reminder, so even a check at its start shows nothing.
        main->reminders()->check(start);
        QVERIFY(!dialog()->isVisible());
    }
};

QTEST_MAIN(TestReminderWatch)
#include "tst_reminderwatch.moc"
