// Faults from outside, through a Firebird server of the test's own: the server stopping
// and starting again, a server that accepts but never answers, a server whose process
// hangs, an address that swallows every packet, two workstations editing one member, and
// a termination signal.
#include "../analysis/AnalysisFixture.h"
#include "ConnectAttempt.h"
#include "ConnectingWindow.h"
#include "DataGrid.h"
#include "Database.h"
#include "DbError.h"
#include "FaultHandling.h"
#include "FirebirdErrors.h"
#include "GlobalVar.h"
#include "MemberStore.h"
#include "PostureMemberColumn.h"
#include "RowId.h"
#include "MemberRows.h"
#include "TestSupport.h"
#include "TfmMain.h"
#include "UdmDBCommon.h"
#include "WindowRegistry.h"

#include <QDialog>
#include <QElapsedTimer>
#include <QLabel>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTimer>
#include <QtTest>
#include <csignal>
#include <memory>
#include <netinet/in.h>
#include <sys/socket.h>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <unistd.h>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;


// Drives faults against a Firebird server that the test starts itself, then checks what the
// program tells the user and what it stores. initTestCase starts one OwnServer and creates fresh
// databases on it, and it skips every test when no server binary can be started. Before each test,
// init thaws the same server, resumes it if it is stopped and installs a ScriptedPrompt. The tests
// read that prompt's errors and shown lists, and script its replies through reconnectAnswers.
// Tests open extra connections through workstation(), or point a copied config at a local
// QTcpServer that never replies.
class TestFaults : public QObject {
    Q_OBJECT
    std::unique_ptr<OwnServer> server;
    // Settings returned by freshDatabasesOn in initTestCase; the silent-server tests copy it and
    // change only the port.
    ServerConfig config;
    // Filled in by freshDatabasesOn and copied into the global gsCompID, which the shooting test's
    // insert uses.
    QString compId;
    // Set anew by init before each test, so the error and prompt counts each test checks are its
    // own.
    ScriptedPrompt *prompt = nullptr;

    // Opens an independent connection to the company database, as another workstation would; the
    // retry pauses are set before open(), so they hold from the first call on.
    std::unique_ptr<Database> workstation()
    {
        auto db = std::make_unique<Database>(config, config.companyDatabasePath(compId));
        db->setRetryPauses({100, 300});
        db->open();
        return db;
    }

private slots:
    // Runs once: without a server binary the whole class is skipped, since every test needs a
    // server it can stop or freeze.
    void initTestCase()
    {
        server = std::make_unique<OwnServer>();
        if (!server->isRunning())
            QSKIP("no Firebird server binary to start a server of our own");
        config = TestServer::freshDatabasesOn(server->config(), &compId);
        gsCompID = compId;
    }

    void init()
    {
        // A test may end with the server frozen or stopped, so each test starts by thawing it and
        // resuming it only when it is not running.
        server->thaw();
        if (!server->isRunning())
            server->resume();
        prompt = ScriptedPrompt::install();
    }

    // Thaws even after a failed check, so a frozen server process is never left behind for the
    // next test.
    void cleanup() { server->thaw(); }

    // The main window closes at once with the server hung: signing out gets a short while.
    void theMainWindowClosesWithTheServerHung()
    {
        auto dm = std::make_unique<TdmDBCommon>(config, compId); // with its server events
        dm->DataModuleCreate();
        // The ten-second statement deadline is longer than the five seconds allowed for closing
        // below, so the close cannot pass merely by waiting out the deadline.
        dm->connection().setStatementDeadline(10s);
        WindowRegistry windows;
        auto mainWindow = std::make_unique<TfmMain>(windows);
        mainWindow->setSignOutDatabase(&dm->connection());
        mainWindow->show();
        QVERIFY(QTest::qWaitForWindowExposed(mainWindow.get()));
        server->freeze();
        QElapsedTimer clock;
        clock.start();
        QVERIFY(mainWindow->close());
        // The window, and then the data module with its connection, are destroyed inside the timed
        // span, so their teardown counts toward the limit.
        mainWindow.reset();
        dm.reset();
        qInfo("hung server: main window closed after %lld ms", clock.elapsed());
        QVERIFY(clock.elapsed() < 5000);
        // Closing must not ask the user anything, even with the server hung.
        QVERIFY(prompt->shown.isEmpty());
    }

    // A click on a shooting fetches its pictures; with the server gone that fails, and the
    // window says so and stays.
    void aShootingClickedWithTheServerGoneIsReported()
    {
        TdmDBCommon dm(config, compId);
        dm.DataModuleCreate();
        const QString member = newRowId();
        dm.connection().exec(u"insert into CUSTOMER (UID, CNAME, COMPANY_ID) values (?, ?, ?)"_s,
                             {member, u"사진 회원"_s, gsCompID});
        for (const QString &shooting : {newRowId(), newRowId()}) {
            // Two shootings with one picture each give the grid the two rows checked below.
            dm.connection().execProc(u"PICTURE_DATA_INS"_s, {shooting, member, QDate(2024, 5, 1), 1, 0});
            dm.connection().execProc(u"CUSTOMER_IMAGE3_INS"_s, {newRowId(), shooting, member, 0,
                                                                QDateTime::currentDateTime(),
                                                                AnalysisFixture::jpeg(60, 80, Qt::darkCyan), QVariant()});
        }
        // Set before LoadMember, which takes no argument.
        gsMemberUID = member;
        PostureMemberColumn column(dm);
        column.resize(400, 600);
        column.show();
        QVERIFY(QTest::qWaitForWindowExposed(&column));
        column.LoadMember();
        auto *grid = column.findChild<DataGrid *>(u"gridCheck"_s);
        QCOMPARE(grid->model()->rowCount(), 2);
        // The server is stopped only after the grid has loaded, so the click's fetch is the first
        // call that meets it gone.
        server->stop();
        // Column 1 of row 1, the second shooting, is clicked at the centre of its cell.
        const QRect second = grid->view()->visualRect(grid->model()->index(1, 1));
        QTest::mouseClick(grid->view()->viewport(), Qt::LeftButton, {}, second.center());
        QCOMPARE(prompt->errors.size(), 1); // answered through a new connection, which failed
        QCOMPARE(prompt->errors.first().text, FirebirdErrors::userText(DbError::Kind::Unreachable));
        // The failure is reported without closing the column.
        QVERIFY(column.isVisible());
    }

    void aStoppedServerIsReportedAndTheNextCallReconnects()
    {
        auto db = workstation();
        addMember(*db, u"끊기 전"_s);
        server->stop();
        try {
            // This write must throw; QFAIL runs only if it went through.
            addMember(*db, u"끊긴 동안"_s);
            QFAIL("the write went through a stopped server");
        } catch (const DbError &e) {
            QCOMPARE(e.kind(), DbError::Kind::ConnectionLost);
            QVERIFY(e.message().startsWith(u"서버 연결이 끊어졌습니다."_s));
            QVERIFY(!e.detail().isEmpty()); // the library's own text, for "자세히"
            // A reconnect action must come attached to the error.
            QVERIFY(bool(e.reconnect));
        }
        QVERIFY(db->isConnectionLost());

        server->resume();
        QCOMPARE(membersNamed(*db, u"끊기 전"_s), 1); // reconnected for this read
        QVERIFY(!db->isConnectionLost());
        addMember(*db, u"다시 연결 후"_s);
        QCOMPARE(membersNamed(*db, u"다시 연결 후"_s), 1);
        // The write tried while the server was stopped left no row.
        QCOMPARE(membersNamed(*db, u"끊긴 동안"_s), 0);
    }

    void theDataModuleFollowsEventsAgainAfterTheServerCameBack()
    {
        TdmDBCommon dm(config, compId);
        dm.DataModuleCreate();
        server->stop();
        server->resume();
        // The spy is created only after this reconnect, so any signal it counts was raised after
        // the server came back.
        dm.refreshCenters(); // finds the connection broken and answers through a new one
        QSignalSpy events(&dm, &TdmDBCommon::serverEvent);
        auto other = workstation();
        addMember(*other, u"다른 자리에서"_s);
        // Events arrive asynchronously, so the spy is polled for up to ten seconds.
        QTRY_VERIFY_WITH_TIMEOUT(events.count() >= 1, 10000);
        QCOMPARE(events.first().first().toString(), u"CUSTOMER_AIUD_event"_s);
    }

    // Stops the server between two inserts inside one TransactionGuard; after the resume, the
    // first insert must be absent because the commit never ran.
    void anActionCutByTheServerWritesNothing()
    {
        auto db = workstation();
        const bool done = runGuarded([&] {
            TransactionGuard transaction(*db);
            addMember(*db, u"반쯤 쓴 회원"_s);
            server->stop();
            addMember(*db, u"둘째 행"_s);
            transaction.commit();
        });
        QVERIFY(!done);
        server->resume();
        QCOMPARE(membersNamed(*db, u"반쯤 쓴 회원"_s), 0);
    }

    void theErrorBoxOffersReconnectUntilTheServerIsBack()
    {
        auto db = workstation();
        server->stop();
        // The first box reports ConnectionLost and is answered with reconnect, which fails as
        // Unreachable while the server is down; the second box is answered with close, so exactly
        // two boxes appear.
        prompt->reconnectAnswers = {true, false}; // "다시 연결" while the server is still down, then close
        QVERIFY(!runGuarded([&] { addMember(*db, u"끊긴 동안"_s); }));
        QCOMPARE(prompt->errors.size(), 2);
        QCOMPARE(prompt->errors.at(0).text, FirebirdErrors::userText(DbError::Kind::ConnectionLost));
        QVERIFY(prompt->errors.at(0).reconnectOffered);
        QCOMPARE(prompt->errors.at(1).text, FirebirdErrors::userText(DbError::Kind::Unreachable));
        QVERIFY(prompt->errors.at(1).reconnectOffered);

        server->resume();
        // After the resume, the same Database serves the next guarded write without any new setup.
        QVERIFY(runGuarded([&] { addMember(*db, u"돌아온 뒤"_s); }));
        QCOMPARE(membersNamed(*db, u"돌아온 뒤"_s), 1);
    }

    // Unlike the hung case, the server here is stopped, so sign-out meets a server that is gone
    // rather than one that stays silent.
    void theMainWindowClosesWithTheServerGone()
    {
        auto db = workstation();
        WindowRegistry windows;
        TfmMain mainWindow(windows);
        mainWindow.setSignOutDatabase(db.get());
        mainWindow.show();
        QVERIFY(QTest::qWaitForWindowExposed(&mainWindow));
        server->stop();
        // close() must return true: sign-out failing to reach the server may not veto closing.
        QVERIFY(mainWindow.close());
        QVERIFY(!mainWindow.isVisible());
        QVERIFY(prompt->shown.isEmpty()); // nothing to answer on the way out
    }

    void aServerThatNeverAnswersTimesOut()
    {
        QTcpServer blackHole; // accepts (the kernel does) and never says a word
        QVERIFY(blackHole.listen(QHostAddress::LocalHost));
        ServerConfig silent = config;
        silent.port = blackHole.serverPort();
        Database db(silent, silent.companyDatabasePath(compId));
        // A timeout of 1 keeps the wait short; open() must end as Timeout and not hang on the
        // silent listener.
        db.setConnectTimeout(1);
        QCOMPARE(failureOf([&] { db.open(); }), DbError::Kind::Timeout);
        QVERIFY(!db.isOpen());
    }

    void connectingShowsAWindowThatCancels()
    {
        QTcpServer blackHole;
        QVERIFY(blackHole.listen(QHostAddress::LocalHost));
        ServerConfig silent = config;
        silent.port = blackHole.serverPort();
        Database db(silent, silent.companyDatabasePath(compId));
        db.setConnectTimeout(5);
        // The connect-wait hook is global to Database, so it is cleared right after the open.
        Database::setConnectWait(&ConnectingWindow::wait);
        QString shownText;
        // The user sees the window and presses Escape in it.
        QTimer escape;
        // Every 50 ms the timer looks for a visible ConnectingWindow among the top-level widgets,
        // records its label text and sends it Escape.
        connect(&escape, &QTimer::timeout, this, [&] {
            for (QWidget *w : QApplication::topLevelWidgets()) {
                if (w->objectName() == u"ConnectingWindow" && w->isVisible()) {
                    shownText = w->findChild<QLabel *>(u"lblConnecting"_s)->text();
                    QTest::keyClick(w->windowHandle(), Qt::Key_Escape);
                }
            }
        });
        escape.start(50);
        const DbError::Kind failure = failureOf([&] { db.open(); });
        // Cleared before the checks, because a failing QCOMPARE returns at once and would leave
        // the hook set for later tests.
        Database::setConnectWait({});
        QCOMPARE(failure, DbError::Kind::Cancelled);
        QVERIFY(shownText.startsWith(u"서버에 연결하는 중…"_s));
        QVERIFY(!db.isOpen());
    }

    // A and B load the same member and B saves first; A's save from the older copy is refused as
    // StaleRow and stores nothing.
    void aStaleSaveFromASecondWorkstationIsRefused()
    {
        auto a = workstation();
        auto b = workstation(); // the second workstation
        MemberRecord member;
        member.uid = newRowId();
        member.cname = u"처음 이름"_s;
        member.companyId = compId;
        MemberStore(*a).insert(member);
        MemberRecord seenByA = *MemberStore(*a).load(member.uid);
        MemberRecord seenByB = *MemberStore(*b).load(member.uid);

        seenByB.cname = u"B가 고친 이름"_s;
        MemberStore(*b).update(seenByB);
        seenByA.ctel = u"010-0000-0000"_s;
        QCOMPARE(failureOf([&] { MemberStore(*a).update(seenByA); }), DbError::Kind::StaleRow);
        QCOMPARE(MemberStore(*a).load(member.uid)->cname, u"B가 고친 이름"_s);
        // A's phone change is not stored either: the refusal covers the whole save.
        QVERIFY(MemberStore(*a).load(member.uid)->ctel.isEmpty());

        MemberStore(*b).remove(member.uid);
        MemberRecord fresh = seenByB;
        // After B removes the row, both an update from B's copy with changeNo raised by one and a
        // remove fail as MissingRow.
        fresh.changeNo = seenByB.changeNo + 1;
        QCOMPARE(failureOf([&] { MemberStore(*a).update(fresh); }), DbError::Kind::MissingRow);
        QCOMPARE(failureOf([&] { MemberStore(*a).remove(member.uid); }), DbError::Kind::MissingRow);
    }

    void terminationClosesTheOpenDialog()
    {
        installFaultHandling();
        auto db = workstation(); // the client library has had its first connection: its handlers were put in
        QDialog dialog; // e.g. the login dialog
        // A zero-delay single shot fires only once exec() runs its event loop, so SIGTERM arrives
        // while the dialog is open.
        QTimer::singleShot(0, &dialog, [] { std::raise(SIGTERM); });
        // Only if the signal went astray: ends the dialog with a code no one else uses.
        QTimer::singleShot(30000, &dialog, [&dialog] { dialog.done(42); });
        // A 42 from the fallback timer fails this comparison, which tells a lost signal apart from
        // a handled one.
        QCOMPARE(dialog.exec(), int(QDialog::Rejected));
        Database::setConnectWait({});
    }

};

// The full QTEST_MAIN is used because these tests show windows and dialogs.
QTEST_MAIN(TestFaults)
#include "tst_faults.moc"
