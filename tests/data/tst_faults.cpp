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

namespace {
// An address that swallows every packet, as a switched-off machine or a firewall does: a
// listening socket whose one-place queue is already full drops each new connection request.
class BlackHole {
public:
    BlackHole()
    {
        m_listener = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t size = sizeof address;
        if (::bind(m_listener, reinterpret_cast<sockaddr *>(&address), size) != 0 || ::listen(m_listener, 0) != 0 ||
            ::getsockname(m_listener, reinterpret_cast<sockaddr *>(&address), &size) != 0)
            return;
        m_port = ntohs(address.sin_port);
        m_filler = ::socket(AF_INET, SOCK_STREAM, 0);
        if (::connect(m_filler, reinterpret_cast<sockaddr *>(&address), size) != 0)
            m_port = 0;
    }
    ~BlackHole()
    {
        ::close(m_filler);
        ::close(m_listener);
    }
    int port() const { return m_port; }

private:
    int m_listener = -1;
    int m_filler = -1;
    int m_port = 0;
};
} // namespace

class TestFaults : public QObject {
    Q_OBJECT
    std::unique_ptr<OwnServer> server;
    ServerConfig config;
    QString compId;
    ScriptedPrompt *prompt = nullptr;

    std::unique_ptr<Database> workstation()
    {
        auto db = std::make_unique<Database>(config, config.companyDatabasePath(compId));
        db->setRetryPauses({100, 300});
        db->open();
        return db;
    }
    static void addMember(Database &db, const QString &name)
    {
        db.exec(u"insert into CUSTOMER (UID, CNAME, COMPANY_ID) values (?, ?, ?)"_s, {newRowId(), name, gsCompID});
    }
    static int membersNamed(Database &db, const QString &name)
    {
        return db.select(u"select count(*) as N from CUSTOMER where CNAME = ?"_s, {name}).value(0, u"N"_s).toInt();
    }
    static DbError::Kind failureOf(const std::function<void()> &call)
    {
        try {
            call();
        } catch (const DbError &e) {
            return e.kind();
        }
        return DbError::Kind::Other;
    }

private slots:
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
        server->thaw();
        if (!server->isRunning())
            server->resume();
        prompt = ScriptedPrompt::install();
    }

    void cleanup() { server->thaw(); }

    // A server whose process hangs answers nothing: the call is cut at its deadline, the
    // user is told that the server does not answer and may try again, and nothing of the
    // cut transaction is stored.
    void aHungServerIsCutAtTheDeadline()
    {
        auto db = workstation();
        db->setStatementDeadline(1500ms);
        addMember(*db, u"멈추기 전"_s);
        server->freeze();
        QElapsedTimer clock;
        clock.start();
        const bool done = runGuarded([&] {
            TransactionGuard transaction(*db);
            addMember(*db, u"멈춘 동안"_s);
            transaction.commit();
        });
        const qint64 waited = clock.elapsed();
        qInfo("hung server: told after %lld ms", waited);
        QVERIFY(!done);
        QVERIFY(waited < 15000);
        QCOMPARE(prompt->errors.size(), 1);
        QVERIFY(prompt->errors.first().text.startsWith(u"서버가 응답하지 않습니다"_s));
        QVERIFY(prompt->errors.first().reconnectOffered); // "다시 시도" / "취소"
        QVERIFY(db->isConnectionLost());

        clock.restart();
        db.reset(); // closing does not wait on the hung server either
        qInfo("hung server: connection closed after %lld ms", clock.elapsed());
        QVERIFY(clock.elapsed() < 5000);

        server->thaw();
        auto again = workstation();
        QCOMPARE(membersNamed(*again, u"멈추기 전"_s), 1);
        QCOMPARE(membersNamed(*again, u"멈춘 동안"_s), 0);
    }

    // The main window closes at once with the server hung: signing out gets a short while.
    void theMainWindowClosesWithTheServerHung()
    {
        auto dm = std::make_unique<TdmDBCommon>(config, compId); // with its server events
        dm->DataModuleCreate();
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
        mainWindow.reset();
        dm.reset();
        qInfo("hung server: main window closed after %lld ms", clock.elapsed());
        QVERIFY(clock.elapsed() < 5000);
        QVERIFY(prompt->shown.isEmpty());
    }

    // An address that swallows packets is reported within the connect timeout, and once the
    // user cancelled, nothing is left waiting on it.
    void aBlackHoledAddressIsReportedAndLeftBehind()
    {
        BlackHole hole;
        QVERIFY(hole.port() > 0);
        ServerConfig silent = config;
        silent.port = hole.port();
        Database db(silent, silent.companyDatabasePath(compId));
        db.setConnectTimeout(3);
        QElapsedTimer clock;
        clock.start();
        QCOMPARE(failureOf([&] { db.open(); }), DbError::Kind::Timeout);
        qInfo("black hole: told after %lld ms", clock.elapsed());
        QVERIFY(clock.elapsed() < 15000);

        Database::setConnectWait([](ConnectAttempt &) { return false; }); // the user cancels at once
        QCOMPARE(failureOf([&] { db.open(); }), DbError::Kind::Cancelled);
        Database::setConnectWait({});
        clock.restart();
        QVERIFY(ConnectAttempt::waitForAbandoned(5000));
        qInfo("black hole: cancelled attempt gone after %lld ms", clock.elapsed());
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
            dm.connection().execProc(u"PICTURE_DATA_INS"_s, {shooting, member, QDate(2024, 5, 1), 1, 0});
            dm.connection().execProc(u"CUSTOMER_IMAGE3_INS"_s, {newRowId(), shooting, member, 0,
                                                                QDateTime::currentDateTime(),
                                                                AnalysisFixture::jpeg(60, 80, Qt::darkCyan), QVariant()});
        }
        gsMemberUID = member;
        PostureMemberColumn column(dm);
        column.resize(400, 600);
        column.show();
        QVERIFY(QTest::qWaitForWindowExposed(&column));
        column.LoadMember();
        auto *grid = column.findChild<DataGrid *>(u"gridCheck"_s);
        QCOMPARE(grid->model()->rowCount(), 2);
        server->stop();
        const QRect second = grid->view()->visualRect(grid->model()->index(1, 1));
        QTest::mouseClick(grid->view()->viewport(), Qt::LeftButton, {}, second.center());
        QCOMPARE(prompt->errors.size(), 1); // answered through a new connection, which failed
        QCOMPARE(prompt->errors.first().text, FirebirdErrors::userText(DbError::Kind::Unreachable));
        QVERIFY(column.isVisible());
    }

    void aStoppedServerIsReportedAndTheNextCallReconnects()
    {
        auto db = workstation();
        addMember(*db, u"끊기 전"_s);
        server->stop();
        try {
            addMember(*db, u"끊긴 동안"_s);
            QFAIL("the write went through a stopped server");
        } catch (const DbError &e) {
            QCOMPARE(e.kind(), DbError::Kind::ConnectionLost);
            QVERIFY(e.message().startsWith(u"서버 연결이 끊어졌습니다."_s));
            QVERIFY(!e.detail().isEmpty()); // the library's own text, for "자세히"
            QVERIFY(bool(e.reconnect));
        }
        QVERIFY(db->isConnectionLost());

        server->resume();
        QCOMPARE(membersNamed(*db, u"끊기 전"_s), 1); // reconnected for this read
        QVERIFY(!db->isConnectionLost());
        addMember(*db, u"다시 연결 후"_s);
        QCOMPARE(membersNamed(*db, u"다시 연결 후"_s), 1);
        QCOMPARE(membersNamed(*db, u"끊긴 동안"_s), 0);
    }

    void theDataModuleFollowsEventsAgainAfterTheServerCameBack()
    {
        TdmDBCommon dm(config, compId);
        dm.DataModuleCreate();
        server->stop();
        server->resume();
        dm.refreshCenters(); // finds the connection broken and answers through a new one
        QSignalSpy events(&dm, &TdmDBCommon::serverEvent);
        auto other = workstation();
        addMember(*other, u"다른 자리에서"_s);
        QTRY_VERIFY_WITH_TIMEOUT(events.count() >= 1, 10000);
        QCOMPARE(events.first().first().toString(), u"CUSTOMER_AIUD_event"_s);
    }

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
        prompt->reconnectAnswers = {true, false}; // "다시 연결" while the server is still down, then close
        QVERIFY(!runGuarded([&] { addMember(*db, u"끊긴 동안"_s); }));
        QCOMPARE(prompt->errors.size(), 2);
        QCOMPARE(prompt->errors.at(0).text, FirebirdErrors::userText(DbError::Kind::ConnectionLost));
        QVERIFY(prompt->errors.at(0).reconnectOffered);
        QCOMPARE(prompt->errors.at(1).text, FirebirdErrors::userText(DbError::Kind::Unreachable));
        QVERIFY(prompt->errors.at(1).reconnectOffered);

        server->resume();
        QVERIFY(runGuarded([&] { addMember(*db, u"돌아온 뒤"_s); }));
        QCOMPARE(membersNamed(*db, u"돌아온 뒤"_s), 1);
    }

    void theMainWindowClosesWithTheServerGone()
    {
        auto db = workstation();
        WindowRegistry windows;
        TfmMain mainWindow(windows);
        mainWindow.setSignOutDatabase(db.get());
        mainWindow.show();
        QVERIFY(QTest::qWaitForWindowExposed(&mainWindow));
        server->stop();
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
        Database::setConnectWait(&ConnectingWindow::wait);
        QString shownText;
        // The user sees the window and presses Escape in it.
        QTimer escape;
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
        Database::setConnectWait({});
        QCOMPARE(failure, DbError::Kind::Cancelled);
        QVERIFY(shownText.startsWith(u"서버에 연결하는 중…"_s));
        QVERIFY(!db.isOpen());
    }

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
        QVERIFY(MemberStore(*a).load(member.uid)->ctel.isEmpty());

        MemberStore(*b).remove(member.uid);
        MemberRecord fresh = seenByB;
        fresh.changeNo = seenByB.changeNo + 1;
        QCOMPARE(failureOf([&] { MemberStore(*a).update(fresh); }), DbError::Kind::MissingRow);
        QCOMPARE(failureOf([&] { MemberStore(*a).remove(member.uid); }), DbError::Kind::MissingRow);
    }

    // A termination signal cuts a call that waits on a hung server at once, however long its
    // deadline. (Runs before the other termination test: after a signal every call gets a
    // short deadline, which would hide whether the signal itself cut the call.)
    void terminationCutsACallWaitingOnAHungServer()
    {
        installFaultHandling();
        auto db = workstation();
        db->setStatementDeadline(600s);
        server->freeze();
        std::mutex mutex;
        std::condition_variable ended;
        bool callEnded = false;
        std::thread signaller([&] {
            std::this_thread::sleep_for(500ms); // the call below is waiting by then
            ::kill(::getpid(), SIGTERM);
            std::unique_lock lock(mutex);
            if (!ended.wait_for(lock, 20s, [&] { return callEnded; }))
                server->thaw(); // the signal did not end the call: let the test fail, not hang
        });
        QElapsedTimer clock;
        clock.start();
        const DbError::Kind failure = failureOf([&] { addMember(*db, u"끝내기 전"_s); });
        const qint64 waited = clock.elapsed();
        {
            std::lock_guard lock(mutex);
            callEnded = true;
        }
        ended.notify_all();
        signaller.join();
        qInfo("hung server: call cut %lld ms after it started (signal at 500 ms)", waited);
        QCOMPARE(failure, DbError::Kind::Timeout);
        QVERIFY(waited < 5000);
        clock.restart();
        db.reset();
        QVERIFY(clock.elapsed() < 5000);
        Database::setConnectWait({});
        QTest::qWait(100); // the request also reaches the UI thread's handling; nothing is open to close
    }

    void terminationClosesTheOpenDialog()
    {
        installFaultHandling();
        auto db = workstation(); // the client library has had its first connection: its handlers were put in
        QDialog dialog; // e.g. the login dialog
        QTimer::singleShot(0, &dialog, [] { std::raise(SIGTERM); });
        // Only if the signal went astray: ends the dialog with a code no one else uses.
        QTimer::singleShot(30000, &dialog, [&dialog] { dialog.done(42); });
        QCOMPARE(dialog.exec(), int(QDialog::Rejected));
        Database::setConnectWait({});
    }

};

QTEST_MAIN(TestFaults)
#include "tst_faults.moc"
