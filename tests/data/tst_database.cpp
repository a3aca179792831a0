// The data layer against real embedded Firebird databases: schema versions, migrations,
// hostile values, transactions, provisioning and a second program on an embedded database.
#include "Database.h"
#include "DatabaseCreator.h"
#include "DbError.h"
#include "Provisioning.h"
#include "RowId.h"
#include "SchemaManager.h"
#include "FirebirdErrors.h"
#include "TestSupport.h"

#include <QDate>
#include <QProcess>
#include <QStandardPaths>
#include <QtTest>

using namespace Qt::StringLiterals;

// Each slot opens its own TestFolder, so every test starts from fresh user and company databases
// and none depends on another's leftovers.
class TestDatabase : public QObject {
    Q_OBJECT
private:
    // The member procedure's parameters in order, with their text widths (0: not text).
    struct Param {
        const char *column;
        // A width of 0 marks the two non-text parameters, REG_DATE and IS_ACTIVE; memberParams
        // gives them a fixed date and 1 instead of text.
        int width;
    };
    // Order matters: memberParams sends these 22 values by position after the uid, so they must
    // follow CUSTOMER_INS's parameter order.
    static constexpr Param kMemberParams[] = {
        {"CNAME", 20},      {"SEX", 2},           {"CAGE", 3},           {"CTEL", 50},         {"CEMAIL", 50},
        {"CBIGO", 255},     {"REG_DATE", 0},      {"JOBKIND", 30},       {"HOBBY", 30},        {"HOW_TO_COME", 30},
        {"PURPOSE", 30},    {"BLOOD", 10},        {"BLOOD_PRESSURE", 10}, {"BODY_STATUS", 255}, {"FOOD_KIND", 12},
        {"FOOD_HOW_MUCH", 10}, {"FOOD_HOW_OFTEN", 10}, {"COMPANY_ID", 17}, {"HOW_TO_COME_ETC", 30},
        {"PURPOSE_ETC", 30}, {"PURPOSE_DESC", 255}, {"IS_ACTIVE", 0}};

    // Builds the uid followed by one value per kMemberParams entry. Each text column gets the text
    // cut to its width, so an insert never fails on length: "O'Brien" becomes "O'" for SEX and
    // "O'B" for CAGE.
    static QVariantList memberParams(const QString &uid, const QString &text)
    {
        QVariantList p{uid};
        for (const Param &param : kMemberParams) {
            if (param.width > 0)
                p << text.left(param.width);
            else
                p << (QByteArrayView(param.column) == "REG_DATE" ? QVariant(QDate(2024, 4, 1)) : QVariant(1));
        }
        return p;
    }

private slots:
    // TestFolder's databases must already be at the newest schema of their kind. Requiring company
    // version 2 or more ensures the migration test below has at least one step past version 1.
    void templateIsAtLatestVersion()
    {
        TestFolder folder;
        Database users(folder.config(), folder.config().userDatabasePath());
        users.open();
        QCOMPARE(SchemaManager::currentVersion(users), SchemaManager::latestVersion(SchemaManager::Kind::User));
        Database company(folder.config(), folder.config().companyDatabasePath(folder.compId()));
        company.open();
        QCOMPARE(SchemaManager::currentVersion(company), SchemaManager::latestVersion(SchemaManager::Kind::Company));
        QVERIFY(SchemaManager::latestVersion(SchemaManager::Kind::Company) >= 2);
    }

    // Creates an empty database, upgrades it only to version 1 and stores a picture row. It then
    // reopens through the client's path and expects the latest version with the row kept,
    // IMAGE_DESCRIPT_LIST filled and index IX_CUSTOMER_IMAGE3_CUST present.
    void migratesFromAnOlderVersionKeepingData()
    {
        TestFolder folder;
        const ServerConfig config = folder.config();
        const QString path = config.root + QStringLiteral("old.fdb");
        createFirebirdDatabase(config, path);
        Database db(config, path);
        db.open();
        // The target 1 stops after the first step; the return value is the version reached.
        QCOMPARE(SchemaManager::upgrade(db, SchemaManager::Kind::Company, 1), 1);
        QCOMPARE(SchemaManager::currentVersion(db), 1);
        db.execProc(QStringLiteral("PICTURE_DATA_INS"), {QStringLiteral("20240101000000001"),
                                                         QStringLiteral("20240101000000009"), QDate(2024, 1, 1), 0, 0});
        QCOMPARE(db.select(QStringLiteral("select count(*) as N from IMAGE_DESCRIPT_LIST")).value(0, QStringLiteral("N")).toInt(), 0);

        // What the client does when it connects to an older database.
        db.close();
        Database again(config, path);
        Provisioning::openAndUpgrade(again, SchemaManager::Kind::Company);
        QCOMPARE(SchemaManager::currentVersion(again), SchemaManager::latestVersion(SchemaManager::Kind::Company));
        // The row inserted at version 1 must still be found by the second key given to
        // PICTURE_DATA_INS.
        QCOMPARE(again.selectProc(QStringLiteral("PICTURE_DATA_SEL"), {QStringLiteral("20240101000000009")}).recordCount(), 1);
        QVERIFY(again.select(QStringLiteral("select count(*) as N from IMAGE_DESCRIPT_LIST")).value(0, QStringLiteral("N")).toInt() > 0);
        // RDB$INDICES is Firebird's system table of indexes; one row proves a later step created
        // the index.
        const Dataset index = again.select(QStringLiteral(
            "select count(*) as N from RDB$INDICES where RDB$INDEX_NAME = 'IX_CUSTOMER_IMAGE3_CUST'"));
        QCOMPARE(index.value(0, QStringLiteral("N")).toInt(), 1);
    }

    void refusesADatabaseNewerThanTheProgram()
    {
        TestFolder folder;
        const ServerConfig config = folder.config();
        {
            Database db(config, config.companyDatabasePath(folder.compId()));
            db.open();
            db.exec(QStringLiteral("insert into SCHEMA_VERSION (VERSION) values (?)"), {999});
        }
        Database db(config, config.companyDatabasePath(folder.compId()));
        try {
            Provisioning::openAndUpgrade(db, SchemaManager::Kind::Company);
            QFAIL("a newer database was opened");
        } catch (const DbError &e) {
            // The message must carry the fixed phrase and the version found, here 999, so the user
            // can tell which version the file has.
            QVERIFY(e.message().contains(QStringLiteral("새 버전")));
            QVERIFY(e.message().contains(QStringLiteral("999")));
        }
    }

    // Each row is text that would change the statement if it were pasted into SQL instead of bound
    // as a value.
    void hostileTextReachesTheDatabaseAsPlainValues_data()
    {
        QTest::addColumn<QString>("text");
        QTest::newRow("quote") << QStringLiteral("O'Brien");
        QTest::newRow("statement") << QStringLiteral("x'); delete from CUSTOMER; --");
        QTest::newRow("or-true") << QStringLiteral("' or '1'='1");
        QTest::newRow("placeholder-like") << QStringLiteral(":UID ? %s \"q\"");
        QTest::newRow("korean and semicolon") << QStringLiteral("김지연; drop table PICTURE_DATA");
    }
    void hostileTextReachesTheDatabaseAsPlainValues()
    {
        QFETCH(QString, text);
        TestFolder folder;
        Database db(folder.config(), folder.config().companyDatabasePath(folder.compId()));
        db.open();
        const QString keep = newRowId();
        // A second row that must survive shows that no text was run as a statement.
        db.execProc(QStringLiteral("CUSTOMER_INS"), memberParams(keep, QStringLiteral("보존")));
        const QString uid = newRowId();
        db.execProc(QStringLiteral("CUSTOMER_INS"), memberParams(uid, text));
        const Dataset row = db.select(QStringLiteral("select * from CUSTOMER where UID = ?"), {uid});
        QCOMPARE(row.recordCount(), 1);
        // Every text column must hold exactly the truncated input, so quotes, semicolons and
        // placeholder marks arrive as plain characters.
        for (const Param &param : kMemberParams)
            if (param.width > 0)
                QCOMPARE(row.value(0, QString::fromLatin1(param.column)).toString(), text.left(param.width));
        // Two rows remain: the "delete from CUSTOMER" text did not run.
        QCOMPARE(db.select(QStringLiteral("select count(*) as N from CUSTOMER")).value(0, QStringLiteral("N")).toInt(), 2);
        // CNAME is 20 wide, so the bound lookup uses the same cut text as the insert.
        QCOMPARE(db.select(QStringLiteral("select count(*) as N from CUSTOMER where CNAME = ?"), {text.left(20)})
                     .value(0, QStringLiteral("N")).toInt(), 1);
    }

    void procedureNamesAreNeverValues()
    {
        TestFolder folder;
        Database db(folder.config(), folder.config().companyDatabasePath(folder.compId()));
        db.open();
        // A name carrying an extra statement must raise DbError rather than run.
        QVERIFY_THROWS_EXCEPTION(DbError, db.execProc(QStringLiteral("PICTURE_DATA_DEL; delete from CUSTOMER"), {1}));
    }

    // Changing or deleting by key a row that is not there is an error, never a success.
    void aWriteThatFindsNoRowIsAnError_data()
    {
        QTest::addColumn<QString>("procedure");
        QTest::addColumn<QVariantList>("params");
        // Keys chosen so that no row in a fresh company database has them.
        QTest::newRow("prescription of a deleted finding") << u"NSTATIC_RESULT_PRACTICE_DEL"_s << QVariantList{987654};
        QTest::newRow("member") << u"CUSTOMER_DEL"_s << QVariantList{u"20000101000000000"_s};
        QTest::newRow("call log") << u"DAY_LOG_DEL"_s << QVariantList{987654};
        QTest::newRow("attendance") << u"LESSON_ATTENDANCE_DEL"_s << QVariantList{u"20000101000000000"_s};
    }
    // Each procedure must raise DbError of kind MissingRow with the fixed message; returning
    // normally fails the test.
    void aWriteThatFindsNoRowIsAnError()
    {
        QFETCH(QString, procedure);
        QFETCH(QVariantList, params);
        TestFolder folder;
        Database db(folder.config(), folder.config().companyDatabasePath(folder.compId()));
        db.open();
        try {
            db.execProc(procedure, params);
            QFAIL("the write reported success");
        } catch (const DbError &e) {
            QCOMPARE(e.kind(), DbError::Kind::MissingRow);
            QCOMPARE(e.message(), u"다른 자리에서 삭제된 자료입니다."_s);
        }
    }

    void transactionGuardRollsBackUnlessCommitted()
    {
        TestFolder folder;
        Database db(folder.config(), folder.config().companyDatabasePath(folder.compId()));
        db.open();
        const auto count = [&] {
            return db.select(QStringLiteral("select count(*) as N from REGISTED_CENTER")).value(0, QStringLiteral("N")).toInt();
        };
        const int before = count();
        try {
            // The second insert throws, so commit is skipped and the guard goes out of scope
            // uncommitted; the first insert must be undone with it.
            TransactionGuard guard(db);
            db.exec(QStringLiteral("insert into REGISTED_CENTER (C_NAME) values (?)"), {QStringLiteral("하나")});
            db.exec(QStringLiteral("insert into REGISTED_CENTER (C_NAME) values (?)"),
                    {QString(21, u'x')}); // longer than the column: the server refuses
            guard.commit();
        } catch (const DbError &) {
        }
        // One extra row here would mean the guard kept the first insert.
        QCOMPARE(count(), before);
        {
            TransactionGuard guard(db);
            db.exec(QStringLiteral("insert into REGISTED_CENTER (C_NAME) values (?)"), {QStringLiteral("하나")});
            db.exec(QStringLiteral("insert into REGISTED_CENTER (C_NAME) values (?)"), {QStringLiteral("둘")});
            guard.commit();
        }
        // Both inserts committed together, so the count grows by exactly 2.
        QCOMPARE(count(), before + 2);
    }

    // Firebird lets one program at a time open an embedded database; a second copy of the
    // program must say so in words the user can act on.
    void aSecondProgramOnTheSameEmbeddedDatabaseIsToldWhy()
    {
        TestFolder folder;
        const QString path = folder.config().userDatabasePath();
        const QString isql = QStandardPaths::findExecutable(QStringLiteral("isql-fb"));
        QVERIFY2(!isql.isEmpty(), "isql-fb (firebird3.0-utils) is missing: run scripts/setup");
        QProcess running; // holds the database open, as a running copy of the program does
        running.setProcessChannelMode(QProcess::MergedChannels);
        // isql attaches to the same file and holds it until its input ends.
        running.start(isql, {QStringLiteral("-user"), QStringLiteral("SYSDBA"), path});
        // A query whose answer proves the attach has finished before the second open is tried.
        running.write("select 'connected' from rdb$database;\n");
        QByteArray answer;
        // Reads until the marker appears or waitForReadyRead times out (Qt's default is 30
        // seconds).
        while (!answer.contains("connected") && running.waitForReadyRead())
            answer += running.readAll();
        QVERIFY2(answer.contains("connected"), answer.constData());

        Database second(folder.config(), path);
        // Stays empty if open succeeds, which makes the comparison below fail.
        QString message;
        try {
            second.open();
        } catch (const DbError &e) {
            message = e.message();
        }
        QCOMPARE(message, FirebirdErrors::userText(DbError::Kind::InUse));
        QVERIFY(message.contains(QStringLiteral("이미 실행 중")) && message.contains(QStringLiteral("서버 모드")));

        // Ending isql's input ends its session, so it exits and lets go of the file.
        running.closeWriteChannel();
        QVERIFY(running.waitForFinished());
        second.open(); // the first program has ended
        QVERIFY(second.isOpen());
    }

    void provisioningChecksAccountsAndCompanyIds()
    {
        TestFolder folder;
        const ServerConfig config = folder.config();
        // The admin's login is already taken, so a second account with it must be refused.
        QVERIFY_THROWS_EXCEPTION(DbError, Provisioning::addUser(config, {TestFolder::adminLogin(), QStringLiteral("중복"), 0,
                                                                        QStringLiteral("pw"), folder.compId()}));
        // A well-formed company id that names no company must be refused.
        QVERIFY_THROWS_EXCEPTION(DbError, Provisioning::addUser(config, {QStringLiteral("new"), QStringLiteral("새"), 0,
                                                                        QStringLiteral("pw"), QStringLiteral("20990101000000000")}));
        QVERIFY_THROWS_EXCEPTION(DbError, Provisioning::addUser(config, {QStringLiteral("new"), QStringLiteral("새"), 7,
                                                                        QStringLiteral("pw"), folder.compId()}));
        const QString id = Provisioning::addUser(config, {QStringLiteral("new"), QStringLiteral("새"), 0,
                                                          QStringLiteral("pw"), folder.compId()});
        // The new id has the 17-character row id form.
        QCOMPARE(id.size(), 17);
        Database users(config, config.userDatabasePath());
        users.open();
        const QString stored = users.select(QStringLiteral("select LOGIN_PASS from COMPANY where ID = ?"), {id})
                                   .value(0, QStringLiteral("LOGIN_PASS")).toString();
        // The stored password is a PasswordHash string, never the typed text.
        QVERIFY(stored.startsWith(u"argon2id$"));
        QVERIFY(!stored.contains(u"pw$") && stored != u"pw");
        // The company id names a folder: nothing but 17 digits may pass.
        for (const QString &bad : {QStringLiteral("../../etc/passwd"), QStringLiteral("2024"), QStringLiteral("2024010100000000x")})
            QVERIFY_THROWS_EXCEPTION(std::invalid_argument, config.companyDatabasePath(bad));
    }
};

QTEST_GUILESS_MAIN(TestDatabase)
#include "tst_database.moc"
