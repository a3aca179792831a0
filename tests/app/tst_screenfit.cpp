// Every window of the main window's menu on a 1366×768 screen, logged in on a company
// database: with the main window maximised, each visible control and the whole status bar lie
// on the screen. The offscreen platform is given that one screen by a configuration file.
#include "AppWindows.h"
#include "ApplicationSetup.h"
#include "Database.h"
#include "GlobalVar.h"
#include "LoginService.h"
#include "TestSupport.h"
#include "TfmMain.h"
#include "UdmDBCommon.h"
#include "WindowRegistry.h"

#include <QAbstractScrollArea>
#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QLayout>
#include <QScreen>
#include <QStackedWidget>
#include <QStatusBar>
#include <QtTest>
#include <memory>

using namespace Qt::StringLiterals;

namespace {

const QRect kScreen(0, 0, 1366, 768);
// On the desktop a maximised window also leaves out the task bar and its own title bar, which
// this platform does not draw: the window must be able to get that much shorter still.
constexpr int kTaskBarAndTitle = 40 + 32;

QString nameOf(const QWidget *w)
{
    return w->objectName().isEmpty() ? QString::fromLatin1(w->metaObject()->className()) : w->objectName();
}

QRect globalRect(const QWidget *w) { return {w->mapToGlobal(QPoint(0, 0)), w->size()}; }

QString describe(const QWidget *w, const QRect &r)
{
    return u"%1 (%2,%3 %4x%5)"_s.arg(nameOf(w)).arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
}

// What lies in a scroll area's viewport is reached by scrolling; the area itself is checked.
bool scrolledContent(const QWidget *w, const QWidget *window)
{
    for (const QWidget *p = w->parentWidget(); p && p != window; p = p->parentWidget())
        if (const auto *area = qobject_cast<const QAbstractScrollArea *>(p->parentWidget()); area && area->viewport() == p)
            return true;
        else if (p->inherits("SectionBar")) // a grid's filter row and footer scroll with its columns
            return true;
    return false;
}

// The window's visible controls that do not lie wholly on the screen, the window included.
QStringList offScreen(QWidget *window)
{
    QStringList out;
    if (!kScreen.contains(window->frameGeometry()))
        out << describe(window, window->frameGeometry());
    for (QWidget *w : window->findChildren<QWidget *>()) {
        if (!w->isVisible() || w->window() != window || scrolledContent(w, window))
            continue;
        if (const QRect r = globalRect(w); !kScreen.contains(r))
            out << describe(w, r);
    }
    return out;
}

// Lets the posted layout requests and resizes of a newly opened window run to their end;
// nothing here waits on a timer.
void settle()
{
    for (int i = 0; i < 10; ++i)
        QCoreApplication::processEvents();
}

} // namespace

class TestScreenFit : public QObject {
    Q_OBJECT

    std::unique_ptr<TestFolder> folder;
    std::unique_ptr<Database> users;
    std::unique_ptr<TdmDBCommon> dm;
    FakeSecretStore secrets;
    WindowRegistry registry;

    void verifyStatusBar(TfmMain &main)
    {
        QStatusBar *bar = main.statusBar();
        QVERIFY(bar->isVisible());
        QVERIFY2(kScreen.contains(globalRect(bar)), qPrintable(describe(bar, globalRect(bar))));
        for (int i = 0; i < 4; ++i) {
            auto *panel = main.findChild<QLabel *>(u"stbPanel%1"_s.arg(i));
            const QRect r = globalRect(panel);
            QVERIFY2(panel->isVisible() && globalRect(bar).contains(r), qPrintable(describe(panel, r)));
            QVERIFY2(panel->height() >= panel->sizeHint().height(), qPrintable(describe(panel, r)));
            QVERIFY2(panel->fontMetrics().horizontalAdvance(panel->text()) <= panel->contentsRect().width(),
                     qPrintable(panel->text()));
        }
    }

private slots:
    void initTestCase()
    {
        QCOMPARE(QGuiApplication::primaryScreen()->geometry(), kScreen);
        folder = std::make_unique<TestFolder>();
        gsAppFolder = folder->appFolder();
        users = std::make_unique<Database>(folder->config(), folder->config().userDatabasePath());
        users->open();
        HashLogin login(*users);
        const std::optional<LoginRow> row = login.check(TestFolder::adminLogin(), TestFolder::adminPassword());
        QVERIFY(row);
        applyLoginGlobals(*row);
        giUserKind = 2; // the item editor's menu entry is shown to this kind only
        dm = std::make_unique<TdmDBCommon>(folder->config(), folder->compId());
        dm->DataModuleCreate();
        dmDBCommon = dm.get();
        ScriptedPrompt::install();
        registerAllWindows(registry, *users, &secrets);
    }
    void cleanupTestCase()
    {
        Prompt::install(nullptr);
        dmDBCommon = nullptr;
        dm.reset();
        users.reset();
        folder.reset();
    }

    // Shown as the program first shows it (not maximised by the test), the main window lies on
    // the small screen with its status bar.
    void theFirstShowingFits()
    {
        TfmMain main(registry);
        main.show();
        QVERIFY(QTest::qWaitForWindowExposed(&main));
        settle();
        QVERIFY2(kScreen.contains(main.frameGeometry()), qPrintable(describe(&main, main.frameGeometry())));
        verifyStatusBar(main);
    }

    void everyMenuWindowFits_data()
    {
        QTest::addColumn<QString>("action");
        QTest::addColumn<QString>("className");
        QTest::addColumn<int>("opens");
        for (const TfmMain::MenuCommand &command : TfmMain::menuCommands())
            if (!command.className.isEmpty())
                QTest::newRow(qPrintable(command.caption)) << command.action << command.className << int(command.opens);
    }
    void everyMenuWindowFits()
    {
        QFETCH(QString, action);
        QFETCH(QString, className);
        QFETCH(int, opens);
        QVERIFY(registry.contains(className));
        TfmMain main(registry);
        main.showMaximized();
        QVERIFY(QTest::qWaitForWindowExposed(&main));

        QWidget *opened = nullptr;
        QString openedClass;
        QStringList outside;
        if (TfmMain::Opens(opens) == TfmMain::Opens::Modal) {
            // Looked at while it waits for the user, then closed (and freed by the main window).
            QTimer::singleShot(0, &main, [&] {
                QWidget *dialog = QApplication::activeModalWidget();
                if (!dialog)
                    return;
                settle();
                openedClass = QString::fromLatin1(dialog->metaObject()->className());
                outside = offScreen(dialog);
                dialog->close();
            });
        }
        QAction *command = main.findChild<QAction *>(action);
        QVERIFY(command->isVisible() && command->isEnabled());
        command->trigger();
        settle();

        switch (TfmMain::Opens(opens)) {
        case TfmMain::Opens::Child:
            opened = main.childArea()->currentWidget();
            break;
        case TfmMain::Opens::Window: // a child of the main window: it goes with it
            for (QWidget *w : QApplication::topLevelWidgets())
                if (w != &main && w->isVisible() && w->inherits(qPrintable(className)))
                    opened = w;
            if (opened)
                outside = offScreen(opened);
            break;
        default:
            break;
        }
        if (opened)
            openedClass = QString::fromLatin1(opened->metaObject()->className());
        QCOMPARE(openedClass, className);
        qInfo("%s: main window %dx%d, at least %dx%d; window at least %dx%d", qPrintable(className),
              main.frameGeometry().width(), main.frameGeometry().height(), main.minimumSizeHint().width(),
              main.minimumSizeHint().height(), opened ? opened->minimumSizeHint().width() : 0,
              opened ? opened->minimumSizeHint().height() : 0);
        outside << offScreen(&main);
        QVERIFY2(outside.isEmpty(), qPrintable(u"off the screen: "_s + outside.join(u", ")));
        QVERIFY(main.minimumSizeHint().width() <= kScreen.width());
        QVERIFY(main.minimumSizeHint().height() <= kScreen.height() - kTaskBarAndTitle);
        verifyStatusBar(main);
    }
};

int main(int argc, char **argv)
{
    // One 1366×768 screen, whatever platform the run was given.
    qputenv("QT_QPA_PLATFORM", QByteArray("offscreen:configfile=") + SCREEN_CONFIG);
    QApplication app(argc, argv);
    setUpApplication(app);
    TestScreenFit test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_screenfit.moc"
