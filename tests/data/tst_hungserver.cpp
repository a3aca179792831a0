// A server that stops answering, through a Firebird server of the test's own whose process
// is stopped (SIGSTOP): calls are cut at their deadline or at a termination signal and the
// user is told; an address that swallows every packet is reported within the connect
// timeout and nothing is left waiting on it.
#include "ConnectAttempt.h"
#include "Database.h"
#include "DbError.h"
#include "GlobalVar.h"
#include "RowId.h"
#include "StatementWatchdog.h"
#include "TerminationSignals.h"
#include "MemberRows.h"
#include "TestSupport.h"

#include <QElapsedTimer>
#include <QtTest>
#include <condition_variable>
#include <csignal>
#include <memory>
#include <mutex>
#include <netinet/in.h>
#include <sys/socket.h>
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

class TestHungServer : public QObject {
    Q_OBJECT
    std::unique_ptr<OwnServer> server;
    ServerConfig config;
    QString compId;
    ScriptedPrompt *prompt = nullptr;

    std::unique_ptr<Database> workstation()
    {
        auto db = std::make_unique<Database>(config, config.companyDatabasePath(compId));
        db->open();
        return db;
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

    // A termination signal cuts a call that waits on a hung server at once, however long its
    // deadline. (Runs last: after a signal every call gets a short deadline.)
    void terminationCutsACallWaitingOnAHungServer()
    {
        // As the program's fault handling wires it (FaultHandling).
        TerminationSignals::setSignalHook(&StatementWatchdog::terminationRequested);
        TerminationSignals::instance().install();
        auto db = workstation();
        TerminationSignals::instance().install(); // the client library put in its own on connecting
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
        QTest::qWait(100); // the request also reaches the UI thread's pipe; nothing here listens
    }
};

QTEST_MAIN(TestHungServer)
#include "tst_hungserver.moc"
