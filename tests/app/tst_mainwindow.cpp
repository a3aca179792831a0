// The main window: menu, user-kind rules, status bar, child windows and signing out.
#include "ChildTab.h"
#include "ChildTabStrip.h"
#include "Database.h"
#include "GlobalVar.h"
#include "TestSupport.h"
#include "TfmMain.h"
#include "WindowRegistry.h"

#include <QAction>
#include <QDialog>
#include <QPushButton>
#include <QLabel>
#include <QMenuBar>
#include <QStackedWidget>
#include <QToolButton>
#include <QtTest>
#include <memory>

namespace {
// A stand-in for a window class of a later subsystem.
QWidget *titled(QWidget *parent, const QString &title)
{
    auto *w = new QWidget(parent);
    w->setWindowTitle(title);
    return w;
}
} // namespace

// TestMainWindow builds a fresh TfmMain for each test from one registry. initTestCase fills the
// registry, and some tests add more classes to it, so registrations pile up for the rest of the
// run. The two counters record what the registered factories saw.
class TestMainWindow : public QObject {
    Q_OBJECT
    WindowRegistry registry;
    // Held in a unique_ptr so cleanup() can destroy the window after each test; openMain replaces
    // it.
    std::unique_ptr<TfmMain> main;
    // Raised by the TfmAttendMain factory each time it builds a window; init() resets it to 0.
    int checkInWindows = 0;
    // Raised when a locker dialog was both modal and visible as its zero-delay timer fired; init()
    // resets it.
    int modalShown = 0;

    // Finds a command by object name anywhere under the main window, so tests reach menu entries
    // without walking the menus.
    QAction *action(const QString &name) const { return main->findChild<QAction *>(name); }
    // Lists the stacked child area's pages in stack order. Only tab children appear here; windows
    // opened on their own do not.
    QList<QWidget *> children() const
    {
        QList<QWidget *> list;
        for (int i = 0; i < main->childArea()->count(); ++i)
            list << main->childArea()->widget(i);
        return list;
    }
    // Callers use this only after at least one child is open, since it reads the current page of
    // the stacked area.
    QString activeTitle() const { return main->childArea()->currentWidget()->windowTitle(); }
    // The global user kind is set before the window is built and shown, because the kind rules are
    // applied when it is shown. The wait makes sure the show has been handled before the test
    // inspects anything.
    void openMain(int kind)
    {
        giUserKind = kind;
        main = std::make_unique<TfmMain>(registry);
        main->show();
        QVERIFY(QTest::qWaitForWindowExposed(main.get()));
    }

private slots:
    // Runs once for the whole run. Each factory builds its widget under the parent it is given.
    void initTestCase()
    {
        registry.registerClass(QStringLiteral("TfmMember"), [](QWidget *p) { return titled(p, QStringLiteral("회원관리")); });
        registry.registerClass(QStringLiteral("TfmCapture"), [](QWidget *p) { return titled(p, QStringLiteral("사진캡쳐")); });
        // Counting calls lets a test tell that each command built a new window instead of reusing
        // an old one.
        registry.registerClass(QStringLiteral("TfmAttendMain"), [this](QWidget *p) {
            ++checkInWindows;
            return titled(p, QStringLiteral("출석체크"));
        });
        // Returns a dialog and arms a zero-delay timer tied to it. When the timer fires, after the
        // main window has shown the dialog, it records whether the dialog is modal and visible,
        // then accepts it so the command can finish. Because the dialog is the timer's context,
        // the timer is dropped if the dialog is gone first.
        registry.registerClass(QStringLiteral("TfmLockerManager"), [this](QWidget *p) {
            auto *dialog = new QDialog(p);
            QTimer::singleShot(0, dialog, [this, dialog] {
                modalShown += dialog->isModal() && dialog->isVisible();
                dialog->accept();
            });
            return dialog;
        });
    }
    // Runs before each test: a fresh scripted prompt, zeroed counters, and the three globals that
    // status bar panels 1 to 3 display.
    void init()
    {
        ScriptedPrompt::install();
        checkInWindows = 0;
        modalShown = 0;
        gsVersion = QStringLiteral("1.1.3.7");
        gsUserName = QStringLiteral("홍길동");
        gsLoginID = QStringLiteral("hong");
    }
    // Destroys the main window so windows, tabs and dialogs do not carry into the next test.
    void cleanup() { main.reset(); }

    void menuInOrder()
    {
        // Kind 1 hides the static-check items entry, yet its caption is still expected below,
        // because menu()->actions() also returns hidden actions.
        openMain(1);
        QStringList menus;
        for (QAction *menu : main->menuBar()->actions())
            menus << menu->text();
        QCOMPARE(menus, QStringList({QStringLiteral("회원관리"), QStringLiteral("캡쳐/분석"), QStringLiteral("측정평가"),
                                     QStringLiteral("일정관리"), QStringLiteral("출석체크")}));
        QStringList captions;
        // Walks the five top-level menus in order and flattens their commands, writing a separator
        // as "-".
        for (QAction *menu : main->menuBar()->actions())
            for (QAction *command : menu->menu()->actions())
                captions << (command->isSeparator() ? QStringLiteral("-") : command->text());
        QCOMPARE(captions, QStringList({
                               QStringLiteral("회원관리"), QStringLiteral("강의/수강"), QStringLiteral("출결관리"),
                               QStringLiteral("출석표(월별)"), QStringLiteral("현금출납장"), QStringLiteral("락커관리"),
                               QStringLiteral("상품판매"), QStringLiteral("일별집계"), QStringLiteral("회원관리 알림"),
                               QStringLiteral("사진캡쳐"),
                               QStringLiteral("자세분석(멀티)"), QStringLiteral("자세분석(개별)"),
                               QStringLiteral("사전/사후 비교"), QStringLiteral("비교분석(레이어)"),
                               QStringLiteral("비교분석(윈도우)"), QStringLiteral("정적평가"), QStringLiteral("정적평가항목"),
                               QStringLiteral("전화/방문기록"), QStringLiteral("일정관리"), QStringLiteral("사용자정보"),
                               QStringLiteral("사용자관리"), QStringLiteral("출석체크인"), QStringLiteral("업데이트 확인"),
                               QStringLiteral("-"), QStringLiteral("모든창 닫기"), QStringLiteral("설정"),
                           }));
        // With no child open the title has no suffix; oneWindowPerClass shows " - " plus the
        // active child's title being appended.
        QCOMPARE(main->windowTitle(), QStringLiteral("자세평가/회원관리"));
    }

    // Kind 0 gets neither the items entry nor the admin commands. Kind 1 gets the admin commands.
    // Kind 2 gets both. Kinds 1 and 2 share the role text.
    void userKinds_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<bool>("itemsVisible");
        QTest::addColumn<bool>("adminEnabled");
        QTest::addColumn<QString>("role");
        QTest::newRow("ordinary user") << 0 << false << false << QStringLiteral("사용자");
        QTest::newRow("administrator") << 1 << false << true << QStringLiteral("관리자");
        QTest::newRow("system") << 2 << true << true << QStringLiteral("관리자");
    }

    void userKinds()
    {
        QFETCH(int, kind);
        QFETCH(bool, itemsVisible);
        QFETCH(bool, adminEnabled);
        QFETCH(QString, role);
        openMain(kind);
        QCOMPARE(action(QStringLiteral("actStaticCheckItems"))->isVisible(), itemsVisible);
        for (const char *name : {"actLectureManager", "actCashInOut", "ActionProductSale", "ActToday", "actUserManager"})
            QCOMPARE(action(QString::fromLatin1(name))->isEnabled(), adminEnabled);
        // These commands stay enabled for every kind in the table.
        for (const char *name : {"actMemberManager", "actAttendanceManager", "actCapture", "actStaticCheck", "actSettings"})
            QVERIFY(action(QString::fromLatin1(name))->isEnabled());

        QStringList panels;
        QList<int> widths;
        // Panels are found by the names stbPanel0 to stbPanel3. For kind 1, panel 2 must read
        // "사용자명: 홍길동(관리자)"; panel 0 stays empty.
        for (int i = 0; i < 4; ++i) {
            auto *panel = main->findChild<QLabel *>(QStringLiteral("stbPanel%1").arg(i));
            panels << panel->text();
            widths << panel->width();
        }
        QCOMPARE(panels, QStringList({QString(), QStringLiteral("버전: 1.1.3.7"),
                                      QStringLiteral("사용자명: 홍길동(") + role + u')', QStringLiteral("로그인ID: hong")}));
        QCOMPARE(widths, QList<int>({500, 150, 150, 150}));
    }

    // Opening as kind 0, hiding, switching the global to 2 and showing again proves that the rules
    // are read again on each show, not only when the window is built.
    void rulesAppliedOnEveryShow()
    {
        openMain(0);
        main->hide();
        giUserKind = 2;
        main->show();
        QVERIFY(action(QStringLiteral("actStaticCheckItems"))->isVisible());
        QVERIFY(action(QStringLiteral("actUserManager"))->isEnabled());
    }

    // A second trigger for a class that is already open activates its page. The page count and tab
    // count stay at 2, and the window title follows the active child.
    void oneWindowPerClass()
    {
        openMain(1);
        action(QStringLiteral("actMemberManager"))->trigger();
        action(QStringLiteral("actCapture"))->trigger();
        QCOMPARE(children().size(), 2);
        QCOMPARE(activeTitle(), QStringLiteral("사진캡쳐"));
        QCOMPARE(main->windowTitle(), QStringLiteral("자세평가/회원관리 - 사진캡쳐"));

        action(QStringLiteral("actMemberManager"))->trigger();
        QCOMPARE(children().size(), 2);
        QCOMPARE(activeTitle(), QStringLiteral("회원관리"));
        QCOMPARE(main->windowTitle(), QStringLiteral("자세평가/회원관리 - 회원관리"));
        QCOMPARE(main->childTabs()->tabs().size(), 2);
    }

    // Children are tabs and nothing else: whatever the user does, none becomes a window or
    // sub-window of its own, each fills the area under the tabs, and the menu bar carries
    // no window icon or buttons.
    void childrenStayTabs()
    {
        openMain(1);
        action(QStringLiteral("actMemberManager"))->trigger();
        action(QStringLiteral("actCapture"))->trigger();
        for (ChildTab *tab : main->childTabs()->tabs())
            QTest::mouseClick(tab, Qt::LeftButton, {}, tab->captionRect().center());
        // The double-click comes after both caption clicks, so the later checks cover that gesture
        // too.
        QTest::mouseDClick(main->childTabs()->tabs().at(0), Qt::LeftButton);
        action(QStringLiteral("actMemberManager"))->trigger();
        QCOMPARE(activeTitle(), QStringLiteral("회원관리"));
        QCOMPARE(children().size(), 2);
        for (QWidget *child : children()) {
            QVERIFY(!child->isWindow());
            // Each page's geometry equals the area's own rect, so it fills the area from its
            // origin.
            QCOMPARE(child->geometry(), main->childArea()->rect());
        }
        QVERIFY(!main->menuBar()->cornerWidget(Qt::TopLeftCorner));
        QVERIFY(!main->menuBar()->cornerWidget(Qt::TopRightCorner));
        // Exactly the five menus from menuInOrder, so nothing else was added to the bar.
        QCOMPARE(main->menuBar()->actions().size(), 5);
    }

    // Every caption is drawn whole, the active one too, however long.
    void tabCaptionsShowWhole()
    {
        // Added for this test, this class stays registered for the tests that run after it.
        registry.registerClass(QStringLiteral("TfmLongTitle"), [](QWidget *p) {
            return titled(p, QStringLiteral("비교분석(레이어) - 사전/사후 비교 WWW"));
        });
        openMain(1);
        main->ActivateOrCreateChild(QStringLiteral("TfmMember"));
        main->ActivateOrCreateChild(QStringLiteral("TfmLongTitle"));
        main->ActivateOrCreateChild(QStringLiteral("TfmCapture"));
        for (ChildTab *tab : main->childTabs()->tabs()) {
            // Each tab is checked twice. Before its click it counts as active only if its child is
            // the current page; after the click it must be active.
            for (bool active : {false, true}) {
                if (active)
                    QTest::mouseClick(tab, Qt::LeftButton, {}, tab->captionRect().center());
                QCOMPARE(tab->isActive(), active || tab->childWindow() == main->childArea()->currentWidget());
                const QRect caption = tab->captionRect();
                // The caption rectangle must be at least as wide as the text's pixel advance, lie
                // inside the tab, and keep clear of the close button.
                QVERIFY2(caption.width() >= tab->fontMetrics().horizontalAdvance(tab->text()), qPrintable(tab->text()));
                QVERIFY(tab->rect().contains(caption));
                QVERIFY(!caption.intersects(tab->closeButton()->geometry()));
            }
        }
    }

    void unregisteredClassDoesNothing()
    {
        openMain(1);
        // ActivateOrCreateChild reports failure with false for a class the registry lacks.
        QVERIFY(!main->ActivateOrCreateChild(QStringLiteral("TfmLecture")));
        action(QStringLiteral("actLectureManager"))->trigger();
        action(QStringLiteral("actUserInformation"))->trigger(); // a modal class not registered here
        // Neither command opens a page or changes the title, since their classes were not
        // registered in initTestCase.
        QVERIFY(children().isEmpty());
        QCOMPARE(main->windowTitle(), QStringLiteral("자세평가/회원관리"));
    }

    void checkInOpensANewWindowEachTime()
    {
        // Kind 0 is enough to run check-in.
        openMain(0);
        action(QStringLiteral("actAttendCheckIn"))->trigger();
        action(QStringLiteral("actAttendCheckIn"))->trigger();
        QCOMPARE(checkInWindows, 2);
        QVERIFY(children().isEmpty()); // not tabs
        int shown = 0;
        // Every top-level widget is counted, so both check-in windows must be windows of their own
        // and still visible.
        for (QWidget *w : QApplication::topLevelWidgets())
            shown += w->windowTitle() == u"출석체크" && w->isVisible() && w->isWindow();
        QCOMPARE(shown, 2);
    }

    void modalCommandShowsAndFrees()
    {
        openMain(1);
        action(QStringLiteral("actLockerManager"))->trigger();
        QCOMPARE(modalShown, 1);
        // Once the command returns, no QDialog is left under the main window.
        QVERIFY(main->findChildren<QDialog *>().isEmpty());
    }

    void closeAllAndTabs()
    {
        openMain(1);
        action(QStringLiteral("actMemberManager"))->trigger();
        action(QStringLiteral("actCapture"))->trigger();
        QCOMPARE(main->childTabs()->tabs().size(), 2);
        QCOMPARE(main->childTabs()->tabs().at(1)->text(), QStringLiteral("사진캡쳐"));
        action(QStringLiteral("actCloseAll"))->trigger();
        // The QTRY_ macros keep processing events until the condition holds or they time out, so
        // closes or deletions that happen through events still pass.
        QTRY_VERIFY(children().isEmpty());
        QTRY_VERIFY(main->childTabs()->tabs().isEmpty());
        QCOMPARE(main->windowTitle(), QStringLiteral("자세평가/회원관리"));
        // The class can be opened again afterwards.
        QVERIFY(main->ActivateOrCreateChild(QStringLiteral("TfmMember")));
        QCOMPARE(children().size(), 1);
    }

    void tabsCloseAndListWindows()
    {
        openMain(1);
        main->ActivateOrCreateChild(QStringLiteral("TfmMember"));
        main->ActivateOrCreateChild(QStringLiteral("TfmCapture"));
        auto *list = main->findChild<QToolButton *>(QStringLiteral("btnWindowList"));
        QVERIFY(list->isVisible());
        // Emitting aboutToShow lets the menu fill itself as it would before popping up: one entry
        // per open child, with the first opened first.
        emit list->menu()->aboutToShow();
        QCOMPARE(list->menu()->actions().size(), 2);
        list->menu()->actions().at(0)->trigger();
        QCOMPARE(activeTitle(), QStringLiteral("회원관리"));

        // The active tab shows its close button; clicking it closes that window.
        QToolButton *closeButton = main->childTabs()->tabs().at(0)->closeButton();
        // The close button is shown only on the active tab, which the list entry above just
        // switched to.
        QVERIFY(closeButton->isVisible());
        QTest::mouseClick(closeButton, Qt::LeftButton);
        QTRY_COMPARE(children().size(), 1);
        QTRY_COMPARE(main->childTabs()->tabs().size(), 1);
    }

    void manyTabsWrapIntoRows()
    {
        for (int i = 0; i < 12; ++i)
            registry.registerClass(QStringLiteral("TfmWide%1").arg(i), [i](QWidget *p) {
                return titled(p, QStringLiteral("아주 긴 창 제목 %1번").arg(i));
            });
        openMain(1);
        // The size is fixed before the height of a strip with no tabs is taken as the one-row
        // height.
        main->resize(800, 600);
        const int oneRow = main->childTabs()->height();
        for (int i = 0; i < 12; ++i)
            main->ActivateOrCreateChild(QStringLiteral("TfmWide%1").arg(i));
        // Twelve long titles at 800 pixels wide force more than one row, so the strip grows
        // taller.
        QVERIFY(main->childTabs()->height() > oneRow);
        for (ChildTab *tab : main->childTabs()->tabs())
            QVERIFY(tab->geometry().right() <= main->childTabs()->width());
    }

    // Two sign-in rows are inserted, one for the current user and one for another id. Closing must
    // delete only gsUserID's row.
    void closingSignsTheUserOut()
    {
        TestFolder folder;
        Database company(folder.config(), folder.config().companyDatabasePath(folder.compId()));
        company.open();
        gsUserID = QStringLiteral("20260101090000001");
        const QString other = QStringLiteral("20260101090000002");
        for (const QString &id : {gsUserID, other})
            company.exec(QStringLiteral("insert into LOGIN_USERS (USER_ID) values (?)"), {id});
        openMain(1);
        main->setSignOutDatabase(&company);
        // close() returning true means the close was accepted.
        QVERIFY(main->close());
        QVERIFY(!main->isVisible());
        const Dataset left = company.select(QStringLiteral("select USER_ID from LOGIN_USERS"));
        QCOMPARE(left.recordCount(), 1);
        QCOMPARE(left.value(0, QStringLiteral("USER_ID")).toString(), other);
    }

    // The program can always be closed: a sign-out the database refuses does not stop it.
    void failingSignOutStillCloses()
    {
        // Dropping LOGIN_USERS_DEL makes the sign-out fail. The prompt kept here shows that
        // closing still succeeds without asking the user anything.
        auto *prompt = ScriptedPrompt::install();
        TestFolder folder;
        Database company(folder.config(), folder.config().companyDatabasePath(folder.compId()));
        company.open();
        company.exec(QStringLiteral("drop procedure LOGIN_USERS_DEL"));
        openMain(1);
        main->setSignOutDatabase(&company);
        QVERIFY(main->close());
        QVERIFY(!main->isVisible());
        QVERIFY(prompt->shown.isEmpty()); // nothing to answer on the way out
    }
};

// Creates the application and runs the private slots in the order they are declared.
QTEST_MAIN(TestMainWindow)
#include "tst_mainwindow.moc"
