// Pure data-layer pieces: filters, datasets, row ids, scripts, ini files, password hashes,
// Firebird error texts.
#include "Dataset.h"
#include "FirebirdErrors.h"
#include "IniFile.h"
#include "PasswordHash.h"
#include "RowId.h"
#include "SqlScript.h"

#include <QSet>
#include <QTemporaryDir>
#include <QtTest>

using namespace Qt::StringLiterals;

class TestDataCore : public QObject {
    Q_OBJECT
private:
    static Dataset sample()
    {
        return Dataset({QStringLiteral("ID"), QStringLiteral("CHECK_ID"), QStringLiteral("CENTER_ID"),
                        QStringLiteral("IN_KIND"), QStringLiteral("CNAME")},
                       {{1, QStringLiteral("20240101000000001"), 1, 2, QStringLiteral("김지연")},
                        {2, QStringLiteral("20240101000000002"), 1, 1, QStringLiteral("O'Brien")},
                        {3, QStringLiteral("20240101000000001"), 2, 2, QVariant()},
                        {4, QStringLiteral("2024\"01"), 3, 2, QStringLiteral("박서연")}});
    }

private slots:
    void filterExpressions_data()
    {
        QTest::addColumn<QString>("filter");
        QTest::addColumn<QList<int>>("ids");
        QTest::newRow("number") << QStringLiteral("CENTER_ID = 1") << QList<int>{1, 2};
        QTest::newRow("and") << QStringLiteral("CENTER_ID = 1 and IN_KIND = 2") << QList<int>{1};
        QTest::newRow("or") << QStringLiteral("CENTER_ID = 3 or IN_KIND = 1") << QList<int>{2, 4};
        QTest::newRow("double-quoted text, lower-case field")
            << QStringLiteral("check_id = \"20240101000000001\"") << QList<int>{1, 3};
        QTest::newRow("doubled quote inside value") << QStringLiteral("check_id = \"2024\"\"01\"") << QList<int>{4};
        QTest::newRow("single quotes with doubled quote") << QStringLiteral("CNAME = 'O''Brien'") << QList<int>{2};
        QTest::newRow("null") << QStringLiteral("CNAME = null") << QList<int>{3};
        QTest::newRow("not and parentheses") << QStringLiteral("not (CENTER_ID = 1 or CENTER_ID = 2)")
                                             << QList<int>{4};
        QTest::newRow("comparison") << QStringLiteral("ID >= 3") << QList<int>{3, 4};
        QTest::newRow("like") << QStringLiteral("CNAME like '%연'") << QList<int>{1, 4};
        QTest::newRow("empty filter shows all") << QString() << QList<int>{1, 2, 3, 4};
    }
    void filterExpressions()
    {
        QFETCH(QString, filter);
        QFETCH(QList<int>, ids);
        Dataset ds = sample();
        ds.setFilter(filter);
        ds.setFiltered(true);
        QList<int> seen;
        for (ds.first(); !ds.eof(); ds.next())
            seen << ds.value(QStringLiteral("ID")).toInt();
        QCOMPARE(seen, ids);
    }

    void malformedFilterKeepsTheOldOne()
    {
        Dataset ds = sample();
        ds.setFilter(QStringLiteral("CENTER_ID = 2"));
        ds.setFiltered(true);
        for (const QString &bad : {QStringLiteral("CENTER_ID ="), QStringLiteral("check_id = \"open"),
                                   QStringLiteral("(ID = 1"), QStringLiteral("ID = 1 ID")})
            QVERIFY_THROWS_EXCEPTION(std::invalid_argument, ds.setFilter(bad));
        QCOMPARE(ds.recordCount(), 1);
        QCOMPARE(ds.filter(), QStringLiteral("CENTER_ID = 2"));
    }

    void locateBookmarkAndRefreshKeepPosition()
    {
        Dataset ds = sample();
        QVERIFY(ds.locate(QStringLiteral("ID"), 3));
        const int mark = ds.bookmark();
        ds.setFilter(QStringLiteral("IN_KIND = 2"));
        ds.setFiltered(true);
        QVERIFY(ds.gotoBookmark(mark));
        QCOMPARE(ds.value(QStringLiteral("ID")).toInt(), 3);
        QVERIFY(!ds.locate(QStringLiteral("ID"), 2)); // filtered out

        Dataset fresh = sample();
        fresh.appendRow({0, QStringLiteral("x"), 9, 2, QStringLiteral("새 회원")});
        fresh.sortBy(QStringLiteral("ID"));
        ds.replaceRows(fresh, QStringLiteral("ID"));
        QCOMPARE(ds.value(QStringLiteral("ID")).toInt(), 3);
        QCOMPARE(ds.recordCount(), 4);
    }

    void rowIdsNeverRepeatWithinOneMillisecond()
    {
        const QDateTime fixed(QDate(2030, 5, 6), QTime(7, 8, 9, 10));
        QSet<QString> ids;
        QString previous;
        for (int i = 0; i < 50; ++i) {
            const QString id = newRowId(fixed);
            QCOMPARE(id.size(), 17);
            QVERIFY(id > previous);
            previous = id;
            ids.insert(id);
        }
        QCOMPARE(ids.size(), 50);
        QVERIFY(previous.startsWith(u"20300506070809"));
        // A clock that goes back still gives increasing ids.
        QVERIFY(newRowId(fixed.addSecs(-3600)) > previous);
    }

    void scriptSplitting()
    {
        const QString script = QStringLiteral(
            "-- comment; not a statement\n"
            "create table T (A varchar(10) default 'a;b');\n"
            "/* block; comment */\n"
            "set term ^ ;\n"
            "create procedure P as begin insert into T values ('x'); end^\n"
            "set term ; ^\n"
            "insert into T values ('it''s; fine');\n");
        const QStringList statements = splitSqlScript(script);
        QCOMPARE(statements.size(), 3);
        QCOMPARE(statements[0], QStringLiteral("create table T (A varchar(10) default 'a;b')"));
        QVERIFY(statements[1].endsWith(u"end"));
        QVERIFY(statements[1].contains(u"values ('x');"));
        QCOMPARE(statements[2], QStringLiteral("insert into T values ('it''s; fine')"));
    }

    void iniFileKeepsKeysAsWritten()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("LoginInfo.ini"));
        {
            IniFile ini(path);
            ini.setValue(QStringLiteral("Login"), QStringLiteral("Login ID"), QStringLiteral("관리자"));
            ini.setValue(QStringLiteral("Login"), QStringLiteral("Auto Login"), QStringLiteral("1"));
            QVERIFY(ini.save());
        }
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QString text = QString::fromUtf8(file.readAll());
        QVERIFY(text.contains(QStringLiteral("[Login]")));
        QVERIFY(text.contains(QStringLiteral("Login ID=관리자")));
        const IniFile back(path);
        QCOMPARE(back.value(QStringLiteral("login"), QStringLiteral("auto login")), QStringLiteral("1"));
        QCOMPARE(back.value(QStringLiteral("Login"), QStringLiteral("Missing"), QStringLiteral("d")), QStringLiteral("d"));
    }

    void passwordHashes()
    {
        const QString stored = PasswordHash::create(QStringLiteral("비밀 pass"));
        QVERIFY(PasswordHash::looksHashed(stored));
        QVERIFY(!stored.contains(QStringLiteral("pass")));
        const QString settings = PasswordHash::settingsOf(stored);
        QCOMPARE(PasswordHash::derive(QStringLiteral("비밀 pass"), settings), stored);
        QVERIFY(PasswordHash::derive(QStringLiteral("비밀 pass "), settings) != stored);
        QVERIFY(PasswordHash::create(QStringLiteral("비밀 pass")) != stored); // fresh salt each time
        // Malformed or absurd settings derive nothing rather than hashing with them.
        QVERIFY(PasswordHash::derive(QStringLiteral("x"), QStringLiteral("md5$1$2$00")).isEmpty());
        QVERIFY(PasswordHash::derive(QStringLiteral("x"), QStringLiteral("argon2id$2$99999999$") +
                                                              QString(32, u'0')).isEmpty());
        QVERIFY(PasswordHash::derive(QStringLiteral("x"), QStringLiteral("argon2id$2$65536$zz")).isEmpty());
    }

    void firebirdTextsTranslate_data()
    {
        using Kind = DbError::Kind;
        QTest::addColumn<QString>("serverText");
        QTest::addColumn<Kind>("kind");
        QTest::addColumn<QString>("shown"); // empty: the Korean text of the kind
        QTest::newRow("write on a dead connection") << u"Error writing data to the connection."_s << Kind::ConnectionLost
                                                    << QString();
        QTest::newRow("read on a dead connection")
            << u"Error reading data from the connection."_s << Kind::ConnectionLost << QString();
        QTest::newRow("server shut down") << u"connection shutdown"_s << Kind::ConnectionLost << QString();
        QTest::newRow("no server at the address")
            << u"Unable to complete network request to host \"10.0.0.9\".\nFailed to establish a connection."_s
            << Kind::ConnectionLost << QString();
        QTest::newRow("too long for the column")
            << u"arithmetic exception, numeric overflow, or string truncation\nstring right truncation\n"
               "expected length 20, actual 40"_s
            << Kind::Truncation << QString();
        QTest::newRow("Korean text cut by the driver") << u"Malformed string"_s << Kind::Truncation << QString();
        QTest::newRow("lock conflict") << u"lock conflict on no wait transaction - concurrent transaction number is 81"_s
                                       << Kind::Conflict << QString();
        QTest::newRow("update conflict") << u"update conflicts with concurrent update"_s << Kind::Conflict << QString();
        QTest::newRow("deadlock") << u"deadlock"_s << Kind::Conflict << QString();
        QTest::newRow("unique key") << u"violation of PRIMARY or UNIQUE KEY constraint \"INTEG_2\" on table \"T\""_s
                                    << Kind::UniqueKey << QString();
        QTest::newRow("no permission") << u"no permission for SELECT access to TABLE COMPANY"_s << Kind::NoPermission
                                       << QString();
        QTest::newRow("embedded file held by another program")
            << u"Database already opened with engine instance, incompatible with current"_s << Kind::InUse << QString();
        QTest::newRow("stale row, parts joined by the driver")
            << u"exception 1 - E_ROW_CHANGED - 다른 자리에서 먼저 수정한 자료입니다. - At procedure 'CUSTOMER_UPD' line: 20, col: 63"_s
            << Kind::StaleRow << QString();
        QTest::newRow("missing row, parts on lines")
            << u"exception 2\n-E_ROW_MISSING\n-자료가 없습니다.\n-At procedure 'DAY_LOG_DEL' line: 4, col: 3"_s
            << Kind::MissingRow << QString();
        QTest::newRow("own exception shows its message")
            << u"exception 3 - E_USER_RIGHT - 사용자 관리 권한이 없습니다. - At procedure 'COMPANY_DEL' line: 6, col: 5"_s
            << Kind::Other << u"사용자 관리 권한이 없습니다."_s;
        QTest::newRow("unknown text keeps its first line")
            << u"Dynamic SQL Error\nSQL error code = -104\nToken unknown"_s << Kind::Other
            << u"데이터베이스 작업을 하지 못했습니다.\nDynamic SQL Error"_s;
    }
    void firebirdTextsTranslate()
    {
        QFETCH(QString, serverText);
        QFETCH(DbError::Kind, kind);
        QFETCH(QString, shown);
        const DbError e = FirebirdErrors::translate(serverText);
        QCOMPARE(e.kind(), kind);
        QCOMPARE(e.message(), shown.isEmpty() ? FirebirdErrors::userText(kind) : shown);
        QVERIFY(!e.message().isEmpty());
        QCOMPARE(e.detail(), serverText); // behind "자세히"
    }
};

QTEST_GUILESS_MAIN(TestDataCore)
#include "tst_datacore.moc"
