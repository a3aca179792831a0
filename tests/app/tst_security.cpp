// Server mode as a plain employee would misuse it and as administrators use it, against the
// private Firebird server that scripts/test starts. A workstation has Server.ini (mode,
// host, port, root) and a login; everything else must be refused by the server.
#include "CanvasSetStore.h"
#include "CompareSetStore.h"
#include "Database.h"
#include "DbError.h"
#include "EventStore.h"
#include "GlobalVar.h"
#include "ItemAdminStore.h"
#include "LayerSetStore.h"
#include "LoginService.h"
#include "MemberRecord.h"
#include "MemberStore.h"
#include "Provisioning.h"
#include "RowId.h"
#include "ShootingStore.h"
#include "StaticCheckStore.h"
#include "TestSupport.h"
#include "TfmUserAssign.h"
#include "TfmUserInfo.h"
#include "TfmMain.h"
#include "WindowRegistry.h"
#include "TypeText.h"
#include "UserAccounts.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QtTest>
#include <memory>

namespace {
// The password every provisioned account gets; the wrong-password row differs from it only in its
// last character.
const QString kPassword = QStringLiteral("pw-1234");

// One provisioned company: its id, an administrator login (kind 1) and a plain employee login
// (kind 0).
struct Company {
    QString compId;
    QString admin;
    QString clerk;
};
} // namespace

// Two configurations drive every test. server connects as SYSDBA to set up and read back.
// workstation is loaded from a written Server.ini with no credentials, so every session comes from
// a real login. Companies a and b share the server for the whole run.
class TestSecurity : public QObject {
    Q_OBJECT
    ServerConfig server;      // SYSDBA: provisioning and reading back
    ServerConfig workstation; // what a workstation has: Server.ini only
    // Holds Server.ini; its path is the application folder that ServerConfig::load reads.
    QTemporaryDir appFolder;
    Company a, b;
    // Replaced before each test by init(); tests script answers and read what was shown.
    ScriptedPrompt *prompt = nullptr;

    QString addAccount(const QString &compId, int kind)
    {
        // A unique login lets tests keep adding accounts to the same server without clashes; the
        // display name is the login's first ten characters.
        const QString login = TestServer::uniqueLogin(QStringLiteral("u"));
        Provisioning::addUser(server, {login, login.left(10), kind, kPassword, compId});
        return login;
    }
    Company addCompany(const QString &name)
    {
        Company c;
        c.compId = Provisioning::addCompany(server, name);
        // Every company gets one kind-1 administrator and one kind-0 employee.
        c.admin = addAccount(c.compId, 1);
        c.clerk = addAccount(c.compId, 0);
        return c;
    }
    // Logs in as a workstation does; the session's connection settings.
    ServerConfig logIn(const QString &login, const QString &password = kPassword)
    {
        // Logs in the way a workstation does. A refused login aborts the whole run through qFatal,
        // because no caller can go on without a session. A successful one sets the login globals,
        // such as gsUserID.
        ServerLogin checker(workstation);
        const auto row = checker.check(login, password);
        if (!row)
            qFatal("login of %s failed", qPrintable(login));
        applyLoginGlobals(*row);
        return checker.session();
    }
    std::optional<int> kindAtLogin(const QString &login, const QString &password = kPassword)
    {
        const auto row = ServerLogin(workstation).check(login, password);
        // nullopt means the login was refused. Tests use this to read back kind and password
        // changes through a real login.
        return row ? std::optional<int>(row->userKind) : std::nullopt;
    }
    static std::unique_ptr<Database> connect(const ServerConfig &config, const QString &path)
    {
        // Returned already open and owned by the caller.
        auto db = std::make_unique<Database>(config, path);
        db->open();
        return db;
    }
    // What a user may try with a raw connection: each statement must fail.
    static void refused(Database &db, const QStringList &statements)
    {
        // Every statement is sent through select, even the deletes and updates. Only a DbError
        // counts as refused; an allowed statement is named in the failure.
        for (const QString &sql : statements) {
            bool failed = false;
            try {
                db.select(sql);
            } catch (const DbError &) {
                failed = true;
            }
            QVERIFY2(failed, qPrintable(QStringLiteral("allowed: ") + sql));
        }
    }
    template <typename T> static T *child(QWidget &w, const char *name)
    {
        // A missing control aborts the run with its name instead of returning null.
        T *found = w.findChild<T *>(QString::fromLatin1(name));
        if (!found)
            qFatal("missing control %s", name);
        return found;
    }
    static void selectRowOf(QTableWidget *grid, const QString &login)
    {
        // Column 1 holds the login and is compared without case, since the server keeps login ids
        // in upper case. The last match becomes the current cell.
        for (int row = 0; row < grid->rowCount(); ++row)
            if (grid->item(row, 1)->text().compare(login, Qt::CaseInsensitive) == 0)
                grid->setCurrentCell(row, 0);
    }

private slots:
    void initTestCase()
    {
        // Without the server the whole class is skipped.
        if (!TestServer::available())
            QSKIP("no private Firebird server (run through scripts/test)");
        QString compId, admin;
        // freshDatabases fills compId and admin. The admin then gets kPassword, so every account
        // in the run shares one password.
        server = TestServer::freshDatabases(&compId, &admin);
        Provisioning::setPassword(server, admin, kPassword);
        a = {compId, admin, addAccount(compId, 0)};
        b = addCompany(QStringLiteral("다른회사"));
        QFile ini(appFolder.path() + QStringLiteral("/Server.ini"));
        QVERIFY(ini.open(QIODevice::WriteOnly));
        // Mode carries a trailing "; ..." remark, so loading must ignore it for the mode check
        // below to pass. Only Mode, Host, Port and Root are written.
        ini.write(QStringLiteral("[Server]\nMode = server ; the shop's server\nHost = %1\nPort = %2\nRoot = %3\n")
                      .arg(server.host)
                      .arg(server.port)
                      .arg(server.root)
                      .toUtf8());
        ini.close();
        workstation = ServerConfig::load(appFolder.path() + u'/');
        QCOMPARE(workstation.mode, ServerConfig::Mode::Server);
        // A workstation's configuration carries no user or password; those come only from the
        // login.
        QVERIFY(workstation.user.isEmpty() && workstation.password.isEmpty());
    }
    void init() { prompt = ScriptedPrompt::install(); }

    // The "clerk", "CLERK" and "grantor" rows hold names that the test function maps to the real
    // accounts.
    void onlyThePasswordLogsIn_data()
    {
        QTest::addColumn<QString>("login");
        QTest::addColumn<QString>("password");
        QTest::addColumn<bool>("accepted");
        QTest::newRow("right password") << "clerk" << kPassword << true;
        QTest::newRow("id in upper case") << "CLERK" << kPassword << true;
        QTest::newRow("wrong password") << "clerk" << QStringLiteral("pw-1235") << false;
        QTest::newRow("empty password") << "clerk" << QString() << false;
        QTest::newRow("unknown id") << "nobody" << kPassword << false;
        QTest::newRow("sql in id") << "' or 1=1 --" << kPassword << false;
        QTest::newRow("quote in id") << "\"SYSDBA\"" << kPassword << false;
        QTest::newRow("the grantor") << "grantor" << QString() << false;
        QTest::newRow("sysdba as a login") << "SYSDBA" << "masterkey" << false;
    }
    void onlyThePasswordLogsIn()
    {
        QFETCH(QString, login);
        QFETCH(QString, password);
        QFETCH(bool, accepted);
        if (login.compare(u"clerk", Qt::CaseInsensitive) == 0)
            login = login == u"CLERK" ? a.clerk.toUpper() : a.clerk;
        if (login == u"grantor")
            login = QStringLiteral("KXG_") + a.compId;
        const auto row = ServerLogin(workstation).check(login, password);
        QCOMPARE(row.has_value(), accepted);
        // An accepted row must belong to company a, be kind 0, and carry no password back.
        if (row) {
            QCOMPARE(row->compId, a.compId);
            QCOMPARE(row->userKind, 0);
            QVERIFY(row->loginPass.isEmpty());
        }
    }

    // With the files of a workstation and a plain employee's login, nothing beyond the
    // employee's own work opens.
    void plainEmployeeReachesNoAccountData()
    {
        const ServerConfig session = logIn(a.clerk);
        // A kind-0 login gets the KX_USER role.
        QCOMPARE(session.role, QStringLiteral("KX_USER"));
        auto users = connect(session, workstation.userDatabasePath());
        refused(*users, {QStringLiteral("select * from COMPANY"), QStringLiteral("select * from LOGIN_COMPANY"),
                         QStringLiteral("select * from COMPANY_LIST"),
                         QStringLiteral("select * from SP_LOGIN_SALT('x')"),
                         QStringLiteral("select * from COMPANY_USERS_SEL('x')")});
        auto company = connect(session, workstation.companyDatabasePath(a.compId));
        refused(*company, {QStringLiteral("select * from USER_ACCOUNT"), QStringLiteral("select * from KX_GRANTOR"),
                           QStringLiteral("select * from COMPANY_USERS_SEL(null)")});
        // the own work is open
        QVERIFY(company->select(QStringLiteral("select * from REGISTED_CENTER")).recordCount() >= 0);
        company->selectProc(QStringLiteral("CUSTOMER_SELECT_NAME"), {QStringLiteral("%")});
    }

    // The capture window's writes, its own statements among them, run for a plain employee:
    // a shooting added and re-dated, a picture with its count, the shooting deleted with it.
    void plainEmployeeCapturesIntoShootings()
    {
        const ServerConfig session = logIn(a.clerk);
        auto company = connect(session, workstation.companyDatabasePath(a.compId));
        MemberRecord member;
        member.uid = newRowId();
        member.cname = QStringLiteral("촬영회원");
        MemberStore(*company).insert(member);
        ShootingStore store(*company);
        // addShooting returns the new shooting's id, which the re-date, picture and delete calls
        // all use.
        const QString shooting = store.addShooting(member.uid, QDate(2026, 1, 2));
        store.redateShooting(shooting, QDate(2026, 1, 3));
        QCOMPARE(store.addPicture(shooting, QByteArray("jpeg")), 0);
        // Read by member: the date shows the re-dating, and the count shows the one picture.
        const Dataset row = company->selectProc(QStringLiteral("PICTURE_DATA_SEL"), {member.uid});
        QCOMPARE(row.value(0, QStringLiteral("PICTURE_DATE")).toDate(), QDate(2026, 1, 3));
        QCOMPARE(row.value(0, QStringLiteral("PIC_CNT")).toInt(), 1);
        store.deleteShooting(shooting);
        // Deleting the shooting also removes its image rows for that member.
        QVERIFY(company->selectProc(QStringLiteral("CUSTOMER_IMAGE3_SEL_CUSTID_HEAD"), {member.uid}).isEmpty());
    }

    // The schedule window's own statements and the row lock run for a plain employee: an
    // event added with the server's id, edited after the lock, a stale edit refused, a
    // changed date of a class deleted with its class, and nothing of it left afterwards.
    void plainEmployeeKeepsTheSchedule()
    {
        using namespace kinetrix::schedule;
        const ServerConfig session = logIn(a.clerk);
        auto company = connect(session, workstation.companyDatabasePath(a.compId));
        EventStore store(*company, a.compId);
        ScheduleEvent lesson;
        lesson.type = EventType::Pattern;
        lesson.start = QDateTime(QDate(2026, 12, 7), QTime(10, 0));
        lesson.finish = lesson.start.addSecs(3600);
        lesson.caption = QStringLiteral("필라테스");
        lesson.recurrenceInfo = "FREQ=WEEKLY;BYDAY=MO";
        // insert returns the event with the id the server assigned.
        const ScheduleEvent stored = store.insert(lesson);
        QVERIFY(stored.id > 0);
        ScheduleEvent moved = stored;
        moved.caption = QStringLiteral("요가");
        const ScheduleEvent changed = store.update(moved);
        QCOMPARE(store.read(stored.id).caption, QStringLiteral("요가"));
        // moved still holds the state read before the first update, so this second update with it
        // is refused.
        QVERIFY_THROWS_EXCEPTION(DbError, store.update(moved)); // read before the change

        // Built from the updated pattern with id 0 so insert assigns a new id. It points at the
        // pattern through parentId and index 1 and has no rule of its own.
        ScheduleEvent exception = changed;
        exception.id = 0;
        exception.type = EventType::Exception;
        exception.parentId = changed.id;
        exception.recurrenceIndex = 1;
        exception.recurrenceInfo.clear();
        store.insert(exception);
        QCOMPARE(store.load().size(), 2);
        // Removing the pattern also removes its exception, so load() returns nothing.
        store.remove(changed.id);
        QVERIFY(store.load().isEmpty());
        QVERIFY_THROWS_EXCEPTION(DbError, store.read(changed.id));
    }

    void anotherCompanysDatabaseIsClosed()
    {
        // Company a's administrator opens company b's database, and every read, procedure and
        // generator call there is refused.
        const ServerConfig session = logIn(a.admin);
        auto other = connect(session, workstation.companyDatabasePath(b.compId));
        refused(*other, {QStringLiteral("select * from CUSTOMER"), QStringLiteral("select * from REGISTED_CENTER"),
                         QStringLiteral("select * from CUSTOMER_SELECT_NAME('%')"),
                         QStringLiteral("select * from COMPANY_USERS_SEL(null)"),
                         QStringLiteral("select * from SCHEDULERTABLE"),
                         QStringLiteral("select gen_id(GEN_SCHEDULERTABLE, 1) from RDB$DATABASE")});
        QVERIFY_THROWS_EXCEPTION(DbError, other->execProc(QStringLiteral("SCHEDULERTABLE_LOCK"), {1, 0}));
        // This procedure returns no rows instead of throwing.
        QVERIFY(other->selectProc(QStringLiteral("SP_CHECK_LOGIN_USER")).isEmpty());
        auto own = connect(session, workstation.companyDatabasePath(a.compId));
        UserAccounts accounts(*own);
        // Changes aimed at b's accounts through a's own database are refused, and the logins below
        // show b's kinds unchanged.
        QVERIFY_THROWS_EXCEPTION(DbError, accounts.setKind(b.clerk, 1));
        QVERIFY_THROWS_EXCEPTION(DbError, accounts.remove(b.admin));
        QCOMPARE(kindAtLogin(b.clerk), 0);
        QCOMPARE(kindAtLogin(b.admin), 1);
    }

    // A plain employee keeps comparison sets through the server: the list's own select, the
    // set procedures, and deleting a set takes its picture rows with it.
    void plainEmployeeKeepsComparisonSets()
    {
        const QString member = QStringLiteral("20260101000000001");
        const QString picture = QStringLiteral("20260101000000002");
        // The picture row is written as SYSDBA so the employee has a picture to add to the set.
        connect(server, server.companyDatabasePath(a.compId))
            ->execProc(QStringLiteral("CUSTOMER_IMAGE3_INS"),
                       {picture, QStringLiteral("20260101000000003"), member, 0, QDateTime::currentDateTime(),
                        QByteArray("jpeg"), QVariant()});
        const ServerConfig session = logIn(a.clerk);
        auto company = connect(session, workstation.companyDatabasePath(a.compId));
        CompareSetStore store(*company);
        const int id = store.addSet(member, QStringLiteral("전후"));
        QVERIFY_THROWS_NO_EXCEPTION(store.addPicture(id, picture));
        // Adding the same picture a second time is accepted and counts again, giving IMAGE_CNT 2.
        QVERIFY_THROWS_NO_EXCEPTION(store.addPicture(id, picture));
        Dataset sets = store.sets(member);
        QCOMPARE(sets.value(0, QStringLiteral("IMAGE_CNT")).toInt(), 2);
        // The rename passes the CHANGE_NO read from the list; the stale value 0 is refused after
        // it.
        store.renameSet(id, QStringLiteral("정면"), sets.value(0, QStringLiteral("CHANGE_NO")).toInt());
        QVERIFY_THROWS_EXCEPTION(DbError, store.renameSet(id, QStringLiteral("낡은"), 0)); // read before the rename
        QCOMPARE(store.pictures(id).recordCount(), 2);
        store.deleteSet(id);
        QVERIFY(store.sets(member).isEmpty());
        // Read back as SYSDBA: no rows remain for the deleted set, although the employee may not
        // read that table at all.
        QVERIFY(connect(server, server.companyDatabasePath(a.compId))
                    ->select(QStringLiteral("select * from CUST_COMPARE_MULTI where DATA_ID = ?"), {id})
                    .isEmpty());
        refused(*company, {QStringLiteral("select * from CUST_COMPARE_MULTI")});
    }

    // Before/after canvases and layer stacks are kept by plain employees: the canvas through
    // its procedures, the layer sets through the window's own statements on two tables tied
    // by a foreign key, each action whole or not at all.
    void plainEmployeeKeepsCanvasAndLayerSets()
    {
        const QString member = QStringLiteral("20260101000000021");
        auto company = connect(logIn(a.clerk), workstation.companyDatabasePath(a.compId));

        CanvasSetStore canvases(*company);
        const QString canvasId = canvases.addSet(member, QStringLiteral("전후"), QByteArray("canvas"));
        // The change number read after adding is used once; passing it again after the save is
        // refused.
        const int canvasChange = canvases.sets(member).value(0, QStringLiteral("CHANGE_NO")).toInt();
        canvases.saveSet(canvasId, QStringLiteral("전후2"), canvasChange, QByteArray("canvas2"));
        QVERIFY_THROWS_EXCEPTION(DbError, canvases.saveSet(canvasId, QStringLiteral("낡은"), canvasChange, {}));
        QCOMPARE(canvases.canvas(canvasId), QByteArray("canvas2"));
        canvases.deleteSet(canvasId);
        QVERIFY(canvases.sets(member).isEmpty());

        LayerSetStore layers(*company);
        const QString layerId = layers.addSet(member, QStringLiteral("겹침"), a.compId, QByteArray("layers"));
        const int layerChange = layers.sets(member).value(0, QStringLiteral("CHANGE_NO")).toInt();
        layers.saveSet(layerId, QStringLiteral("겹침2"), layerChange, QByteArray("layers2"));
        QVERIFY_THROWS_EXCEPTION(DbError, layers.saveSet(layerId, QStringLiteral("낡은"), layerChange, {}));
        QCOMPARE(layers.layers(layerId), QByteArray("layers2"));
        layers.deleteSet(layerId);
        QVERIFY(layers.sets(member).isEmpty());
        // Deleting a layer set leaves neither its row nor its layer data.
        QVERIFY(layers.layers(layerId).isEmpty());
    }

    // A plain employee records evaluations with their prescriptions through the server; only
    // an item administrator changes the exercises and what they are assigned to.
    void evaluationsForAllCatalogueForItemAdministrators()
    {
        using kinetrix::evaluation::ItemAdminStore;
        using kinetrix::evaluation::StaticCheckStore;
        const QString member = QStringLiteral("20260101000000011");
        const auto c = addCompany(QStringLiteral("평가회사")); // its own accounts: the others' counts stay
        auto clerkDb = connect(logIn(c.clerk), workstation.companyDatabasePath(c.compId));
        StaticCheckStore store(*clerkDb);
        const int data = store.addEvaluation(member, QDate(2026, 1, 2));
        const int finding = store.addFinding(data, 221, 2);
        QCOMPARE(store.toggleSide(finding, 1), 1);
        QCOMPARE(store.cycleGrade(finding), 3);
        const Dataset prescribed = store.prescriptions(finding);
        // This finding starts with two prescriptions; the item administrator's assignments for the
        // same values later start from 2 too.
        QCOMPARE(prescribed.recordCount(), 2);
        store.toggleSelected(finding, prescribed.value(0, QStringLiteral("ID")).toInt());
        store.storePicture(finding, QByteArray("jpeg"));
        QVERIFY(store.pictureId(finding) > 0);
        store.saveComments(data, QStringLiteral("의견"), 0);
        QVERIFY(store.previousFindings(data).isEmpty());
        // The exercise catalogue holds 20 entries when this company is new.
        QCOMPARE(store.exercises().recordCount(), 20);
        ItemAdminStore refusedAdmin(*clerkDb);
        QVERIFY_THROWS_EXCEPTION(DbError, refusedAdmin.addExercise(QStringLiteral("몰래")));
        QVERIFY_THROWS_EXCEPTION(DbError, refusedAdmin.assign(221, 0, {1}));
        QVERIFY_THROWS_EXCEPTION(DbError, refusedAdmin.deleteExercise(1));
        // Writes straight into the evaluation tables are refused, even though the store's own
        // calls above succeeded.
        refused(*clerkDb, {QStringLiteral("delete from NPRACTICE_ASSIGN"), QStringLiteral("delete from NSTATIC_CHECK_DATA"),
                           QStringLiteral("update NSTATIC_CHECK_RESULT set RESULT_LEVEL = 1"),
                           QStringLiteral("insert into NSTATIC_CHECK_DATA (ID, CUSTOMER_UID, C_IDX) values (-1, '1', 1)")});

        // A kind-2 account is the item administrator. It adds one exercise and assigns it, raising
        // the count from 2 to 3, and deleting the exercise takes its assignment with it.
        auto itemDb = connect(logIn(addAccount(c.compId, 2)), workstation.companyDatabasePath(c.compId));
        ItemAdminStore admin(*itemDb);
        const int id = admin.addExercise(QStringLiteral("새 운동"));
        admin.assign(221, 1, {id});
        QCOMPARE(admin.assignments(221, 1).recordCount(), 3);
        admin.renameExercise(id, QStringLiteral("바꾼 운동"));
        admin.deleteExercise(id);
        QCOMPARE(admin.assignments(221, 1).recordCount(), 2);
    }

    void plainEmployeeCannotRaiseTheOwnKind()
    {
        const ServerConfig session = logIn(a.clerk);
        auto company = connect(session, workstation.companyDatabasePath(a.compId));
        UserAccounts accounts(*company);
        // Each route to more rights is refused: the account store, a role grant, and the role
        // procedure.
        QVERIFY_THROWS_EXCEPTION(DbError, accounts.setKind(a.clerk, 1));
        QVERIFY_THROWS_EXCEPTION(DbError, accounts.companyUsers(a.compId));
        QVERIFY_THROWS_EXCEPTION(DbError, company->exec(QStringLiteral("grant KX_ADMIN to ") + a.clerk));
        QVERIFY_THROWS_EXCEPTION(DbError, company->execProc(QStringLiteral("KX_SET_ROLE"), {a.clerk, 1}));
        // another account's data through an account procedure
        const QString adminId =
            connect(server, server.companyDatabasePath(a.compId))
                ->select(QStringLiteral("select ID from USER_ACCOUNT where LOGIN_ID = ?"), {a.admin.toUpper()})
                .value(0, QStringLiteral("ID"))
                .toString();
        QVERIFY(!adminId.isEmpty());
        // For another account's id, COMPANY_SEL returns no rows, while COMPANY_UPD throws.
        QVERIFY(company->selectProc(QStringLiteral("COMPANY_SEL"), {adminId}).isEmpty());
        QVERIFY_THROWS_EXCEPTION(DbError, company->execProc(QStringLiteral("COMPANY_UPD"),
                                                            {adminId, QStringLiteral("x"), a.admin, QString(), QString(),
                                                             QDate::currentDate(), QString(), QString(), QString()}));
        // a role not granted is no role at all
        auto asAdmin = connect(session.as(session.user, session.password, QStringLiteral("KX_ADMIN")),
                               workstation.companyDatabasePath(a.compId));
        // Connecting with a role that was never granted still opens, but statements run without
        // that role and are refused.
        refused(*asAdmin, {QStringLiteral("select * from COMPANY_USERS_SEL(null)"),
                           QStringLiteral("select * from CUSTOMER")});
        QCOMPARE(kindAtLogin(a.clerk), 0);
    }

    // Through the user-management window: kinds switch, accounts go, the server decides.
    void administratorManagesTheOwnCompany()
    {
        // The grid holds at least a's admin, clerk and this account; accounts from earlier tests
        // may add rows.
        const QString leaving = addAccount(a.compId, 0);
        const ServerConfig session = logIn(a.admin);
        auto company = connect(session, workstation.companyDatabasePath(a.compId));
        TfmUserAssign window(*company);
        window.show();
        auto *grid = child<QTableWidget>(window, "gridUser");
        QVERIFY(grid->rowCount() >= 3);
        selectRowOf(grid, a.clerk);
        // The first click raises the clerk from 0 to 1 without a prompt, and the second lowers it
        // back.
        QTest::mouseClick(child<QPushButton>(window, "btnChangeKind"), Qt::LeftButton);
        QVERIFY(prompt->shown.isEmpty());
        QCOMPARE(kindAtLogin(a.clerk), 1);
        selectRowOf(grid, a.clerk);
        QTest::mouseClick(child<QPushButton>(window, "btnChangeKind"), Qt::LeftButton);
        QCOMPARE(kindAtLogin(a.clerk), 0);

        selectRowOf(grid, leaving);
        // The one scripted answer confirms the delete question, which is the only prompt shown.
        prompt->answers = {true};
        QTest::mouseClick(child<QPushButton>(window, "btnDelete"), Qt::LeftButton);
        QCOMPARE(prompt->shown.size(), 1); // the question only
        QVERIFY(!kindAtLogin(leaving).has_value());

        // a forgotten password is reset by the server's administrator
        Provisioning::setPassword(server, a.clerk, QStringLiteral("new-pw-1"));
        QVERIFY(!kindAtLogin(a.clerk).has_value());
        QCOMPARE(kindAtLogin(a.clerk, QStringLiteral("new-pw-1")), 0);
        // The clerk's password is restored because later tests log in as a.clerk with kPassword.
        Provisioning::setPassword(server, a.clerk, kPassword);
    }

    void lastAdministratorAndOwnAccount()
    {
        const QString other = addAccount(a.compId, 1);
        const ServerConfig session = logIn(other);
        auto company = connect(session, workstation.companyDatabasePath(a.compId));
        UserAccounts accounts(*company);
        // Allowed while two administrators exist; it leaves other as the last one until a.admin is
        // raised again below.
        accounts.setKind(a.admin, 0); // two administrators: one may go
        try {
            accounts.setKind(other, 0);
            QFAIL("the last administrator was demoted");
        } catch (const DbError &e) {
            QCOMPARE(e.message(), QStringLiteral("회사의 마지막 관리자는 권한을 바꾸거나 삭제할 수 없습니다."));
        }
        // Removing the last administrator is refused as well.
        QVERIFY_THROWS_EXCEPTION(DbError, accounts.remove(other));
        accounts.setKind(a.admin, 1);
        try {
            // With a.admin an administrator again, removing one's own account is still refused,
            // and both kinds end at 1.
            accounts.remove(other);
            QFAIL("the own account was deleted");
        } catch (const DbError &e) {
            QCOMPARE(e.message(), QStringLiteral("자기 계정의 권한은 바꾸거나 삭제할 수 없습니다."));
        }
        QCOMPARE(kindAtLogin(other), 1);
        QCOMPARE(kindAtLogin(a.admin), 1);
    }

    // Closing the main window signs the own account out through its procedure (a role may
    // not read LOGIN_USERS), and never anyone else.
    void plainEmployeeSignsOutOnClosing()
    {
        const ServerConfig session = logIn(a.clerk);
        // Set by applyLoginGlobals during logIn; it is the id the main window signs out.
        const QString clerkId = gsUserID;
        QString adminId;
        auto sysdba = connect(server, server.companyDatabasePath(a.compId));
        adminId = sysdba->select(QStringLiteral("select ID from USER_ACCOUNT where LOGIN_ID = ?"), {a.admin.toUpper()})
                      .value(0, QStringLiteral("ID"))
                      .toString();
        for (const QString &id : {clerkId, adminId})
            sysdba->exec(QStringLiteral("insert into LOGIN_USERS (USER_ID) values (?)"), {id});
        auto company = connect(session, workstation.companyDatabasePath(a.compId));
        // The employee cannot call the procedure for another id directly.
        QVERIFY_THROWS_EXCEPTION(DbError, company->execProc(QStringLiteral("LOGIN_USERS_DEL"), {adminId}));
        {
            // An empty registry is enough, since no child window is opened. The scope destroys the
            // window before the rows are read back.
            WindowRegistry windows;
            TfmMain mainWindow(windows);
            mainWindow.setSignOutDatabase(company.get());
            mainWindow.show();
            QVERIFY(mainWindow.close());
        }
        const Dataset left = sysdba->select(QStringLiteral("select USER_ID from LOGIN_USERS"));
        QCOMPARE(left.recordCount(), 1);
        QCOMPARE(left.value(0, QStringLiteral("USER_ID")).toString(), adminId);
    }

    // Changing or deleting an account another administrator deleted meanwhile is an error.
    void anAccountDeletedElsewhereIsReported()
    {
        const QString gone = addAccount(a.compId, 0);
        const ServerConfig session = logIn(a.admin);
        auto company = connect(session, workstation.companyDatabasePath(a.compId));
        UserAccounts accounts(*company);
        // Removed once here, so both calls in the loop hit a missing row. Each must raise
        // MissingRow with the message.
        accounts.remove(gone);
        for (const auto &change : std::initializer_list<std::function<void()>>{
                 [&] { accounts.remove(gone); }, [&] { accounts.setKind(gone, 1); }}) {
            try {
                change();
                QFAIL("a change of a deleted account succeeded");
            } catch (const DbError &e) {
                QCOMPARE(e.kind(), DbError::Kind::MissingRow);
                QCOMPARE(e.message(), QStringLiteral("다른 자리에서 삭제된 자료입니다."));
            }
        }
    }

    // "사용자 정보": the own password is Firebird's; the login id is the Firebird user's name.
    void ownPasswordAndInformation()
    {
        const QString login = addAccount(a.compId, 0);
        const ServerConfig session = logIn(login);
        auto company = connect(session, workstation.companyDatabasePath(a.compId));
        TfmUserInfo dialog(*company);
        dialog.show();
        QVERIFY(child<QLineEdit>(dialog, "edtLoginID")->isReadOnly());
        // The login id is shown upper-cased and cannot be edited.
        QCOMPARE(child<QLineEdit>(dialog, "edtLoginID")->text(), login.toUpper());
        for (const auto &[name, text] : {std::pair{"edtEmail", QStringLiteral("me@center.kr")},
                                        std::pair{"edtCompName", QStringLiteral("센터")},
                                        std::pair{"edtPassword", QStringLiteral("fresh-pw")},
                                        std::pair{"edtPassword2", QStringLiteral("fresh-pw")}})
            typeText(child<QLineEdit>(dialog, name), text);
        QTest::mouseClick(child<QPushButton>(dialog, "btnSave"), Qt::LeftButton);
        QCOMPARE(prompt->lastText(), QStringLiteral("사용자정보가 변경 되었습니다."));
        // After saving, the old password no longer logs in and the new one does, with the kind
        // unchanged.
        QVERIFY(!kindAtLogin(login).has_value());
        QCOMPARE(kindAtLogin(login, QStringLiteral("fresh-pw")), 0);
    }

    // Every procedure a workstation may call is granted to an account role (or is a helper
    // that only other procedures run); a forgotten grant shows here by name.
    void everyProcedureIsGranted()
    {
        auto company = connect(server, server.companyDatabasePath(a.compId));
        // Lists the company database's non-system procedures that lack an execute grant ('X') to
        // the three roles or PUBLIC, or to a grantee of user type 5, which Firebird uses for
        // procedures.
        const Dataset ungranted = company->select(QStringLiteral(
            "select trim(p.RDB$PROCEDURE_NAME) as NAME from RDB$PROCEDURES p "
            "where coalesce(p.RDB$SYSTEM_FLAG, 0) = 0 and not exists(select 1 from RDB$USER_PRIVILEGES u "
            "where u.RDB$RELATION_NAME = p.RDB$PROCEDURE_NAME and u.RDB$PRIVILEGE = 'X' "
            "and (u.RDB$USER in ('KX_USER', 'KX_ADMIN', 'KX_ITEM_ADMIN', 'PUBLIC') or u.RDB$USER_TYPE = 5))"));
        QStringList names;
        for (int i = 0; i < ungranted.recordCount(); ++i)
            names << ungranted.value(i, QStringLiteral("NAME")).toString();
        QVERIFY2(names.isEmpty(), qPrintable(names.join(u", ")));
    }

    // Accounts of an older user database (argon2id hashes) become server accounts.
    void hashAccountsMigrate()
    {
        const QString login = TestServer::uniqueLogin(QStringLiteral("old"));
        auto users = connect(server, server.userDatabasePath());
        // An old-style account row in the user database with a hash in LOGIN_PASS, which the
        // migration turns into a server account.
        users->exec(QStringLiteral("insert into COMPANY (ID, USER_NAME, LOGIN_ID, LOGIN_PASS, COMP_ID, USER_KIND, EMAIL) "
                                   "values ('20200101000000001', '예전', ?, 'argon2id$2$65536$00$11', ?, 1, 'old@center.kr')"),
                    {login, a.compId});
        QMap<QString, QString> issued;
        // The callback receives each migrated login with the password it was issued; here one
        // account gets a ten-character password.
        const int count = Provisioning::migrateAccounts(
            server, [&](const QString &id, const QString &password) { issued.insert(id, password); });
        QCOMPARE(count, 1);
        QCOMPARE(issued.keys(), QStringList{login});
        QCOMPARE(issued.value(login).size(), 10);
        QCOMPARE(kindAtLogin(login, issued.value(login)), 1);
        const Dataset row = users->select(QStringLiteral("select LOGIN_PASS from COMPANY where LOGIN_ID = ?"), {login});
        // Migration clears the old hash, and the company database's account keeps the old ID and
        // EMAIL.
        QVERIFY(row.value(0, QStringLiteral("LOGIN_PASS")).isNull());
        const Dataset account = connect(server, server.companyDatabasePath(a.compId))
                                    ->select(QStringLiteral("select ID, EMAIL from USER_ACCOUNT where LOGIN_ID = ?"),
                                             {login.toUpper()});
        QCOMPARE(account.value(0, QStringLiteral("ID")).toString(), QStringLiteral("20200101000000001"));
        QCOMPARE(account.value(0, QStringLiteral("EMAIL")).toString(), QStringLiteral("old@center.kr"));
        // A second run finds nothing left to migrate and returns 0.
        QCOMPARE(Provisioning::migrateAccounts(server, [](const QString &, const QString &) {}), 0);
    }
};

// Creates the application and runs the private slots in the order they are declared.
QTEST_MAIN(TestSecurity)
#include "tst_security.moc"
