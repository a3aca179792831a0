// The server path, against the private Firebird server that scripts/test starts: login,
// the data module, and events raised by another workstation's connection.
#include "Database.h"
#include "DbError.h"
#include "GlobalVar.h"
#include "LoginService.h"
#include "Provisioning.h"
#include "RowId.h"
#include "TestSupport.h"
#include "UdmDBCommon.h"

#include <QDate>
#include <QSignalSpy>
#include <QtTest>

// Checks the server path against the private server: login checking, the data module's events and
// pictures, and an unreachable port. initTestCase skips the class when TestServer reports no
// server; otherwise it makes fresh databases and returns the company id and administrator login
// the tests rely on. Each test builds its own connections from config.
class TestServerPath : public QObject {
    Q_OBJECT
    ServerConfig config;
    QString compId;
    QString adminLogin;

private slots:
    void initTestCase()
    {
        if (!TestServer::available())
            QSKIP("no private Firebird server (run through scripts/test)");
        config = TestServer::freshDatabases(&compId, &adminLogin);
    }

    void loginThroughTheServer()
    {
        // The login check starts from config with empty credentials, before any user is known.
        ServerLogin login(config.as({}, {}));
        const auto row = login.check(adminLogin, TestFolder::adminPassword());
        QVERIFY(row.has_value());
        QCOMPARE(row->compId, compId);
        QCOMPARE(row->userKind, 1);
        // The returned row carries no password.
        QVERIFY(row->loginPass.isEmpty());
        QCOMPARE(login.session().role, QStringLiteral("KX_ADMIN"));
        // A wrong password returns no row instead of throwing.
        QVERIFY(!ServerLogin(config.as({}, {})).check(adminLogin, QStringLiteral("admin123")).has_value());
    }

    void changesFromAnotherWorkstationArriveAsEvents()
    {
        TdmDBCommon dm(config, compId);
        dm.DataModuleCreate();
        // The spy exists before the other connection writes, so that event cannot be missed.
        QSignalSpy spy(&dm, &TdmDBCommon::serverEvent);

        Database other(config, config.companyDatabasePath(compId)); // the second workstation
        other.open();
        other.exec(QStringLiteral("insert into CUSTOMER (UID, CNAME, COMPANY_ID) values (?, ?, ?)"),
                   {newRowId(), QStringLiteral("다른 자리"), compId});
        QTRY_VERIFY_WITH_TIMEOUT(spy.count() >= 1, 10000);
        QCOMPARE(spy.first().first().toString(), QStringLiteral("CUSTOMER_AIUD_event"));

        spy.clear();
        // A delete raises the event too, counted after the spy is cleared.
        other.exec(QStringLiteral("delete from CUSTOMER"));
        QTRY_VERIFY_WITH_TIMEOUT(spy.count() >= 1, 10000);
    }

    void picturesThroughTheServer()
    {
        TdmDBCommon dm(config, compId);
        dm.DataModuleCreate();
        const QString member = newRowId(), shooting = newRowId();
        dm.connection().execProc(QStringLiteral("PICTURE_DATA_INS"), {shooting, member, QDate::currentDate(), 0, 0});
        // 2 MiB of 'k' bytes, compared byte for byte after the round trip through the server.
        const QByteArray blob(2 * 1024 * 1024, 'k');
        dm.connection().execProc(QStringLiteral("CUSTOMER_IMAGE3_INS"),
                                 {newRowId(), shooting, member, 0, QDateTime::currentDateTime(), blob, QVariant()});
        dm.RetrieveMemberPicture(member);
        // RetrieveMemberPicture sets gsCheckID to the member's shooting.
        QCOMPARE(gsCheckID, shooting);
        dm.CreateMemberLocalPicture(member);
        dm.SelectLocalPictureByID(shooting);
        QCOMPARE(dm.vtCustomerImage.recordCount(), 1);
        QCOMPARE(dm.localImage(dm.vtCustomerImage.value(QStringLiteral("ID")).toString()), blob);
    }

    void anUnreachableServerIsAClearError()
    {
        ServerConfig wrong = config;
        wrong.port = 1; // nothing listens there
        Database db(wrong, wrong.userDatabasePath());
        QVERIFY_THROWS_EXCEPTION(DbError, db.open());
        // An unreachable server must not report the user database as existing.
        QVERIFY(!Provisioning::userDatabaseExists(wrong));
    }
};

// The full QTEST_MAIN is used, since TdmDBCommon runs here with its events.
QTEST_MAIN(TestServerPath)
#include "tst_server.moc"
