// Pure data-layer pieces: filters, datasets, row ids, scripts, ini files, password hashes,
// Firebird error texts, Server.ini and the server's exception texts.
#include "AppFolders.h"
#include "Dataset.h"
#include "FileErrors.h"
#include "FirebirdErrors.h"
#include "IniFile.h"
#include "PasswordHash.h"
#include "RowId.h"
#include "ServerConfig.h"
#include "ServerException.h"
#include "SqlScript.h"

#include <QSet>
#include <QTemporaryDir>
#include <QtTest>

using namespace Qt::StringLiterals;

namespace {
// An ini text as Notepad saves it in "Unicode": with a byte-order mark.
QByteArray utf16(const char *text, QStringConverter::Encoding encoding)
{
    // WriteBom puts the byte-order mark first, so the reader must work out the encoding from the
    // bytes alone.
    QStringEncoder encoder(encoding, QStringConverter::Flag::WriteBom);
    return encoder(QString::fromUtf8(text));
}
} // namespace

class TestDataCore : public QObject {
    Q_OBJECT
private:
    // Four rows built for the filter cases. Rows 1 and 3 share a CHECK_ID, row 2 has a single
    // quote, row 3 has a null CNAME and row 4's CHECK_ID holds a double quote.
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
    // Each row pairs a filter with the IDs that pass, in row order. For "CENTER_ID = 1 and IN_KIND
    // = 2", row 1 (1, 2) passes and row 2 (1, 1) fails on IN_KIND, giving {1}.
    void filterExpressions_data()
    {
        QTest::addColumn<QString>("filter");
        QTest::addColumn<QList<int>>("ids");
        QTest::newRow("number") << QStringLiteral("CENTER_ID = 1") << QList<int>{1, 2};
        QTest::newRow("and") << QStringLiteral("CENTER_ID = 1 and IN_KIND = 2") << QList<int>{1};
        QTest::newRow("or") << QStringLiteral("CENTER_ID = 3 or IN_KIND = 1") << QList<int>{2, 4};
        // Field names match without regard to case, and double quotes delimit text just as single
        // quotes do.
        QTest::newRow("double-quoted text, lower-case field")
            << QStringLiteral("check_id = \"20240101000000001\"") << QList<int>{1, 3};
        // A doubled quote inside a double-quoted value stands for one quote, matching row 4's
        // 2024"01.
        QTest::newRow("doubled quote inside value") << QStringLiteral("check_id = \"2024\"\"01\"") << QList<int>{4};
        QTest::newRow("single quotes with doubled quote") << QStringLiteral("CNAME = 'O''Brien'") << QList<int>{2};
        // "= null" matches the null CNAME of row 3 only.
        QTest::newRow("null") << QStringLiteral("CNAME = null") << QList<int>{3};
        QTest::newRow("not and parentheses") << QStringLiteral("not (CENTER_ID = 1 or CENTER_ID = 2)")
                                             << QList<int>{4};
        QTest::newRow("comparison") << QStringLiteral("ID >= 3") << QList<int>{3, 4};
        // Rows 1 and 4 end in that syllable; the null CNAME of row 3 does not match.
        QTest::newRow("like") << QStringLiteral("CNAME like '%연'") << QList<int>{1, 4};
        QTest::newRow("empty filter shows all") << QString() << QList<int>{1, 2, 3, 4};
    }
    // Turns the filter on and walks first to eof, so only passing rows are visited, in their
    // stored order.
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

    // Four broken filters: no right-hand side, an unclosed quote, an unclosed parenthesis and a
    // stray trailing token. Each must throw and leave the earlier filter and its result in place.
    void malformedFilterKeepsTheOldOne()
    {
        Dataset ds = sample();
        ds.setFilter(QStringLiteral("CENTER_ID = 2"));
        ds.setFiltered(true);
        for (const QString &bad : {QStringLiteral("CENTER_ID ="), QStringLiteral("check_id = \"open"),
                                   QStringLiteral("(ID = 1"), QStringLiteral("ID = 1 ID")})
            QVERIFY_THROWS_EXCEPTION(std::invalid_argument, ds.setFilter(bad));
        // Only row 3 has CENTER_ID 2, so one row is left under the kept filter.
        QCOMPARE(ds.recordCount(), 1);
        QCOMPARE(ds.filter(), QStringLiteral("CENTER_ID = 2"));
    }

    // The bookmark taken on ID 3 still works once the filter is on, because row 3 has IN_KIND 2.
    // ID 2 has IN_KIND 1, so locate cannot reach it.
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
        // The new row has IN_KIND 2 and ID 0, so it passes the filter that is still on.
        fresh.appendRow({0, QStringLiteral("x"), 9, 2, QStringLiteral("새 회원")});
        fresh.sortBy(QStringLiteral("ID"));
        // replaceRows matches rows by ID, so the current row stays on ID 3 after the swap.
        ds.replaceRows(fresh, QStringLiteral("ID"));
        QCOMPARE(ds.value(QStringLiteral("ID")).toInt(), 3);
        // Four rows pass IN_KIND = 2 in the fresh set: IDs 0, 1, 3 and 4, with ID 2 left out.
        QCOMPARE(ds.recordCount(), 4);
    }

    void rowIdsNeverRepeatWithinOneMillisecond()
    {
        // All fifty ids are asked for at the same instant, so the same-millisecond path is tested.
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
        // The first 14 characters are the time as yyyyMMddhhmmss: 2030-05-06 07:08:09 gives
        // 20300506070809.
        QVERIFY(previous.startsWith(u"20300506070809"));
        // A clock that goes back still gives increasing ids.
        QVERIFY(newRowId(fixed.addSecs(-3600)) > previous);
    }

    void scriptSplitting()
    {
        // Each trap must not split a statement: a line comment, a block comment, a semicolon
        // inside a quoted default, the body under "set term ^" and a doubled quote.
        const QString script = QStringLiteral(
            "-- comment; not a statement\n"
            "create table T (A varchar(10) default 'a;b');\n"
            "/* block; comment */\n"
            "set term ^ ;\n"
            "create procedure P as begin insert into T values ('x'); end^\n"
            "set term ; ^\n"
            "insert into T values ('it''s; fine');\n");
        const QStringList statements = splitSqlScript(script);
        // The two set term lines and both comments give no statement, so three remain.
        QCOMPARE(statements.size(), 3);
        // The terminator is stripped from each statement.
        QCOMPARE(statements[0], QStringLiteral("create table T (A varchar(10) default 'a;b')"));
        QVERIFY(statements[1].endsWith(u"end"));
        // Semicolons inside the procedure body stay, because ^ was the terminator there.
        QVERIFY(statements[1].contains(u"values ('x');"));
        QCOMPARE(statements[2], QStringLiteral("insert into T values ('it''s; fine')"));
    }

    // Writes in an inner scope, then reads the raw file. Keys keep their spaces and case as
    // written, while lookups ignore case.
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
        // A fresh IniFile on the same path proves the values came from disk.
        const IniFile back(path);
        QCOMPARE(back.value(QStringLiteral("login"), QStringLiteral("auto login")), QStringLiteral("1"));
        // A key that is absent returns the third argument.
        QCOMPARE(back.value(QStringLiteral("Login"), QStringLiteral("Missing"), QStringLiteral("d")), QStringLiteral("d"));
    }

    void passwordHashes()
    {
        // The input mixes Korean, a space and ASCII, so the hash must cover the full text.
        const QString stored = PasswordHash::create(QStringLiteral("비밀 pass"));
        QVERIFY(PasswordHash::looksHashed(stored));
        QVERIFY(!stored.contains(QStringLiteral("pass")));
        const QString settings = PasswordHash::settingsOf(stored);
        // Deriving with the stored settings must reproduce the stored string exactly, which is how
        // a login is checked.
        QCOMPARE(PasswordHash::derive(QStringLiteral("비밀 pass"), settings), stored);
        // One trailing space must give a different result.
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
        // Rows with an empty third column expect the fixed text of their kind; the rest expect
        // their exact text.
        QTest::newRow("write on a dead connection") << u"Error writing data to the connection."_s << Kind::ConnectionLost
                                                    << QString();
        QTest::newRow("read on a dead connection")
            << u"Error reading data from the connection."_s << Kind::ConnectionLost << QString();
        QTest::newRow("server shut down") << u"connection shutdown"_s << Kind::ConnectionLost << QString();
        QTest::newRow("no server at the address")
            << u"Unable to complete network request to host \"10.0.0.9\".\nFailed to establish a connection."_s
            << Kind::ConnectionLost << QString();
        QTest::newRow("server starting up")
            << u"Error occurred during login, please check server firebird.log for details"_s << Kind::ConnectionLost
            << QString();
        QTest::newRow("too long for the column")
            << u"arithmetic exception, numeric overflow, or string truncation\nstring right truncation\n"
               "expected length 20, actual 40"_s
            << Kind::Truncation << QString();
        // "Malformed string" is also treated as truncation, since the row name says the driver cut
        // Korean text.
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
        // The same kind must be found whether the driver joins the exception's parts with " - " or
        // puts them on separate lines, as in the next row.
        QTest::newRow("stale row, parts joined by the driver")
            << u"exception 1 - E_ROW_CHANGED - 다른 자리에서 먼저 수정한 자료입니다. - At procedure 'CUSTOMER_UPD' line: 20, col: 63"_s
            << Kind::StaleRow << QString();
        QTest::newRow("missing row, parts on lines")
            << u"exception 2\n-E_ROW_MISSING\n-자료가 없습니다.\n-At procedure 'DAY_LOG_DEL' line: 4, col: 3"_s
            << Kind::MissingRow << QString();
        // An exception name with no kind of its own gives Other, but it shows the message from the
        // text rather than a fixed one.
        QTest::newRow("own exception shows its message")
            << u"exception 3 - E_USER_RIGHT - 사용자 관리 권한이 없습니다. - At procedure 'COMPANY_DEL' line: 6, col: 5"_s
            << Kind::Other << u"사용자 관리 권한이 없습니다."_s;
        // LESSON_CUSTOMER has a word of its own, so the message names what still uses the row.
        // NEW_TABLE below has none and falls back to the kind's text.
        QTest::newRow("deleting a member still enrolled")
            << u"violation of FOREIGN KEY constraint \"INTEG_84\" on table \"LESSON_CUSTOMER\"\n"
               "Foreign key references are present for the record\nProblematic key value is (\"UID\" = '1')"_s
            << Kind::Referenced
            << u"수강 등록에서 아직 사용하고 있는 자료라서 삭제하거나 바꿀 수 없습니다.\n"
               "수강 등록을(를) 먼저 정리한 뒤 다시 하세요."_s;
        QTest::newRow("saving a picture of a deleted shooting")
            << u"violation of FOREIGN KEY constraint \"FK_IMAGE_SHOOTING\" on table \"CUSTOMER_IMAGE3\"\n"
               "Foreign key reference target does not exist\nProblematic key value is (\"CHECK_ID\" = '1')"_s
            << Kind::Referenced << u"연결할 자료가 다른 자리에서 삭제되어 사진을(를) 저장할 수 없습니다."_s;
        QTest::newRow("a table without its own word")
            << u"violation of FOREIGN KEY constraint \"INTEG_9\" on table \"NEW_TABLE\"\n"
               "Foreign key references are present for the record"_s
            << Kind::Referenced << QString();
        // Unrecognised text gives a general line followed by the first line of the server's text.
        QTest::newRow("unknown text keeps its first line")
            << u"Dynamic SQL Error\nSQL error code = -104\nToken unknown"_s << Kind::Other
            << u"데이터베이스 작업을 하지 못했습니다.\nDynamic SQL Error"_s;
    }
    // Whatever the kind, detail keeps the full server text so nothing is lost behind the short
    // message.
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

    // The server hands out the settings: work and memory stay within what this program uses.
    void hashSettingsFromTheServerAreBounded_data()
    {
        // The settings are argon2id$passes$memory$salt. The rows bracket the accepted range: 2 or
        // 3 passes with 65536 to 262144 pass, while 1 or 10 passes, 8 or 1048576 are refused.
        QTest::addColumn<QString>("opsAndMemory");
        QTest::addColumn<bool>("accepted");
        QTest::newRow("as created") << "2$65536" << true;
        QTest::newRow("moderate") << "3$262144" << true;
        QTest::newRow("a gibibyte") << "2$1048576" << false;
        QTest::newRow("ten passes") << "10$65536" << false;
        QTest::newRow("too cheap: 8 KiB") << "2$8" << false;
        QTest::newRow("too cheap: one pass") << "1$65536" << false;
    }
    void hashSettingsFromTheServerAreBounded()
    {
        QFETCH(QString, opsAndMemory);
        QFETCH(bool, accepted);
        // A fixed 32-character salt, so only the passes and memory decide the outcome.
        const QString settings = QStringLiteral("argon2id$") + opsAndMemory + u'$' + QString(32, u'a');
        // A non-empty result means the settings were accepted.
        QCOMPARE(!PasswordHash::derive(QStringLiteral("pw"), settings).isEmpty(), accepted);
    }

    void serverIniForms_data()
    {
        // An empty error column means loading must succeed; otherwise it is text the error must
        // contain, and host and port are not checked.
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<bool>("server");
        QTest::addColumn<QString>("host");
        QTest::addColumn<int>("port");
        QTest::addColumn<QString>("error");
        const QByteArray head = "[Server]\n";
        // A null array means no file is written at all; the result must be the embedded default on
        // port 3050.
        QTest::newRow("no file") << QByteArray() << false << "" << 3050 << "";
        QTest::newRow("spaces around =") << head + "Mode = server\nHost = db.local\n" << true << "db.local" << 3050 << "";
        QTest::newRow("inline comments") << head + "Mode=server ; several workstations\nHost=10.0.0.5 ;the server\n"
                                                   "Port=3051 ; not the default\n"
                                         << true << "10.0.0.5" << 3051 << "";
        QTest::newRow("upper case") << head + "MODE=SERVER\nHOST=srv\n" << true << "srv" << 3050 << "";
        QTest::newRow("embedded with comment") << head + "Mode=embedded   ; one PC\n" << false << "" << 3050 << "";
        QTest::newRow("empty mode") << head + "Mode=\n" << false << "" << 3050 << "";
        // A mode that is neither embedded nor server is an error, quoted back to the user.
        QTest::newRow("unknown mode") << head + "Mode=servr\nHost=srv\n" << false << "" << 0 << "servr";
        QTest::newRow("server without host") << head + "Mode=server\n" << false << "" << 0 << "Host";
        QTest::newRow("bad port") << head + "Mode=server\nHost=srv\nPort=30x0\n" << false << "" << 0 << "30x0";
        // Old account keys are read past, and config.user and config.password stay empty.
        QTest::newRow("old account keys ignored")
            << head + "Mode=server\nHost=srv\nUser=SYSDBA\nPassword=plumbline\n" << true << "srv" << 3050 << "";
        QTest::newRow("spaces in the section name") << QByteArray("[ Server ]\nMode=server\nHost=srv\n") << true << "srv"
                                                    << 3050 << "";
        QTest::newRow("comment after the section")
            << QByteArray("[Server] ; where the data live\nMode=server\nHost=srv\n") << true << "srv" << 3050 << "";
        QTest::newRow("hash comment line") << head + "# several workstations\nMode=server\nHost=srv\n" << true << "srv"
                                           << 3050 << "";
        QTest::newRow("colon instead of =") << head + "Mode : server\nHost : srv\nPort : 3052\n" << true << "srv" << 3052
                                            << "";
        QTest::newRow("UTF-16 LE with BOM") << utf16("[Server]\r\nMode=server\r\nHost=srv\r\n", QStringConverter::Utf16LE)
                                            << true << "srv" << 3050 << "";
        QTest::newRow("UTF-16 BE with BOM") << utf16("[Server]\r\nMode=server\r\nHost=srv\r\n", QStringConverter::Utf16BE)
                                            << true << "srv" << 3050 << "";
        QTest::newRow("UTF-8 with BOM") << QByteArray("\xEF\xBB\xBF[Server]\nMode=server\nHost=srv\n") << true << "srv"
                                        << 3050 << "";
        // The error quotes the misspelt key, section or whole line so the user can find it in the
        // file.
        QTest::newRow("misspelt key") << head + "Mdoe = server\nHost=srv\n" << false << "" << 0 << "Mdoe";
        QTest::newRow("misspelt section") << QByteArray("[Sever]\nMode=server\nHost=srv\n") << false << "" << 0 << "Sever";
        QTest::newRow("line without a value") << head + "Mode server\n" << false << "" << 0 << "Mode server";
        QTest::newRow("key before any section") << QByteArray("Mode=server\n[Server]\nHost=srv\n") << false << "" << 0
                                                << "Mode=server";
    }
    // Writes the file only when text is not null, then either loads without error or catches a
    // ConfigError naming Server.ini and the expected fragment.
    void serverIniForms()
    {
        QFETCH(QByteArray, text);
        QFETCH(bool, server);
        QFETCH(QString, host);
        QFETCH(int, port);
        QFETCH(QString, error);
        QTemporaryDir dir;
        const QString folder = dir.path() + u'/';
        // isNull, not isEmpty, so only the "no file" row skips writing.
        if (!text.isNull()) {
            QFile file(folder + ServerConfig::fileName());
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(text);
        }
        try {
            const ServerConfig config = ServerConfig::load(folder);
            QVERIFY2(error.isEmpty(), "an error was expected");
            QCOMPARE(config.mode == ServerConfig::Mode::Server, server);
            QCOMPARE(config.host, host);
            QCOMPARE(config.port, port);
            QVERIFY(config.user.isEmpty() && config.password.isEmpty()); // no account comes from the file
        } catch (const ConfigError &e) {
            QVERIFY2(!error.isEmpty(), qPrintable(e.message()));
            QVERIFY(e.message().contains(error));
            QVERIFY(e.message().contains(QStringLiteral("Server.ini")));
        }
    }

    // An installed copy (the package's marker beside bin/) keeps settings and databases in
    // the user's XDG folders, created private; a build folder keeps both beside the program.
    void installedCopiesUseTheUsersFolders()
    {
        QTemporaryDir dir;
        const QString bin = dir.filePath(u"usr/bin"_s);
        // Without the marker file, the program folder itself holds settings and data.
        QVERIFY(QDir().mkpath(bin) && QDir().mkpath(dir.filePath(u"usr/share/kinetrix"_s)));
        const AppFolders beside = AppFolders::forProgram(bin);
        QCOMPARE(beside.config, bin + u'/');
        QCOMPARE(beside.data, bin + u'/');
        // The database root is data/ under the program folder.
        QCOMPARE(ServerConfig::load(beside).root, bin + u"/data/"_s);

        QFile marker(dir.filePath(u"usr/share/kinetrix/installed"_s));
        QVERIFY(marker.open(QIODevice::WriteOnly));
        marker.close();
        // Set only for the next call and removed at once, so the values do not leak into later
        // tests.
        qputenv("XDG_CONFIG_HOME", dir.filePath(u"home/cfg"_s).toUtf8());
        qputenv("XDG_DATA_HOME", dir.filePath(u"home/share"_s).toUtf8());
        const AppFolders installed = AppFolders::forProgram(bin);
        qunsetenv("XDG_CONFIG_HOME");
        qunsetenv("XDG_DATA_HOME");
        QCOMPARE(installed.config, dir.filePath(u"home/cfg/kinetrix/"_s));
        QCOMPARE(installed.data, dir.filePath(u"home/share/kinetrix/"_s));
        // The computer-wide folder is fixed and does not follow XDG.
        QCOMPARE(installed.systemConfig, u"/etc/kinetrix/"_s);
        QVERIFY(installed.create());
        for (const QString &folder : {installed.config, installed.data})
            QCOMPARE(QFileInfo(folder).permissions() & 0x0077, QFileDevice::Permissions());
        const ServerConfig config = ServerConfig::load(installed);
        QCOMPARE(config.root, installed.data + u"data/"_s);
        // describe names the file it read, so the user can see which Server.ini applies.
        QVERIFY(config.describe().contains(installed.config + ServerConfig::fileName()));
    }

    // The computer's Server.ini is read when the user has none; the user's own comes first.
    void theComputersServerIniIsTheFallback()
    {
        QTemporaryDir dir;
        const AppFolders folders{dir.filePath(u"own/"_s), dir.filePath(u"data/"_s), dir.filePath(u"etc/"_s)};
        QVERIFY(QDir().mkpath(folders.config) && QDir().mkpath(folders.systemConfig));
        // True only if the file opens and every byte is written.
        const auto write = [](const QString &path, const QByteArray &text) {
            QFile file(path);
            return file.open(QIODevice::WriteOnly) && file.write(text) == text.size();
        };
        QVERIFY(write(folders.systemConfig + ServerConfig::fileName(), "[Server]\nMode=server\nHost=fb.centre\n"));
        ServerConfig config = ServerConfig::load(folders);
        QCOMPARE(config.host, u"fb.centre"_s);
        QVERIFY(config.describe().contains(folders.systemConfig + ServerConfig::fileName()));
        // Once the user's own file exists it is read instead, even though the computer's file asks
        // for server mode.
        QVERIFY(write(folders.config + ServerConfig::fileName(), "[Server]\nMode=embedded\n"));
        config = ServerConfig::load(folders);
        QVERIFY(config.mode == ServerConfig::Mode::Embedded);
        QCOMPARE(config.root, folders.data + u"data/"_s);
    }

    // File errors reach the user in Korean, naming the file and the reason.
    void fileProblemsAreKorean()
    {
        QTemporaryDir dir;
        const QString folder = dir.path() + u'/';
        // A folder named like the target file, so writing there meets a folder.
        QVERIFY(QDir(folder).mkdir(QStringLiteral("taken.xlsx")));
        QFile existing(folder + QStringLiteral("here.txt"));
        QVERIFY(existing.open(QIODevice::WriteOnly));
        existing.close();
        const struct {
            QString path;
            bool writing;
            QString reason;
        } cases[] = {
            {folder + QStringLiteral("missing/out.xlsx"), true, QStringLiteral("폴더가 없습니다.")},
            {folder + QStringLiteral("taken.xlsx"), true, QStringLiteral("같은 이름의 폴더가 있습니다.")},
            {folder + QStringLiteral("absent.jpg"), false, QStringLiteral("파일이 없습니다.")},
        };
        for (const auto &c : cases) {
            // Each text must start with the path in native separators and end with the reason.
            const QString text = fileProblemText(c.path, c.writing);
            QVERIFY2(text.startsWith(QDir::toNativeSeparators(c.path)), qPrintable(text));
            QVERIFY2(text.endsWith(c.reason), qPrintable(text));
        }
        // A real failed open into a folder that does not exist.
        QFile missing(folder + QStringLiteral("missing/x.jpg"));
        QVERIFY(!missing.open(QIODevice::WriteOnly));
        QVERIFY2(fileErrorText(missing, true).endsWith(QStringLiteral("폴더가 없습니다.")), qPrintable(fileErrorText(missing, true)));
        // Qt's errorString must not appear; the user sees only the Korean reason.
        QVERIFY(!fileErrorText(missing, true).contains(missing.errorString()));
    }

    void serverExceptionTexts_data()
    {
        QTest::addColumn<QString>("raw");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("name");
        // When procedures are nested, only the first message and name are taken and the "At
        // procedure" lines are dropped.
        QTest::newRow("lines") << QStringLiteral("exception 3\n-E_LAST_ADMIN\n-회사의 마지막 관리자입니다.\n"
                                                 "-At procedure 'COMPANY_CHECK_MANAGE' line: 8, col: 5\n"
                                                 "At procedure 'COMPANY_KIND_UPD' line: 4, col: 3")
                               << QStringLiteral("회사의 마지막 관리자입니다.") << QStringLiteral("E_LAST_ADMIN");
        // The same parts must be found when the driver puts everything on one line without dashes.
        QTest::newRow("one line") << QStringLiteral("exception 1 E_USER_RIGHT 사용자 관리 권한이 없습니다. At procedure 'X' line: 8, col: 5")
                                  << QStringLiteral("사용자 관리 권한이 없습니다.") << QStringLiteral("E_USER_RIGHT");
        // Text that is not an exception gives an empty message and an empty name.
        QTest::newRow("not an exception") << QStringLiteral("violation of PRIMARY or UNIQUE KEY constraint") << QString()
                                          << QString();
    }
    void serverExceptionTexts()
    {
        QFETCH(QString, raw);
        QFETCH(QString, message);
        QFETCH(QString, name);
        QCOMPARE(ServerException::messageOf(raw), message);
        QCOMPARE(ServerException::nameOf(raw), name);
    }

    void ddlTextsAreQuoted()
    {
        // Single quotes are doubled and the whole is wrapped in single quotes: it's becomes
        // 'it''s'.
        QCOMPARE(sqlStringLiteral(QStringLiteral("it's")), QStringLiteral("'it''s'"));
        // Double quotes are doubled and the name is wrapped in them: A"B becomes "A""B".
        QCOMPARE(sqlIdentifier(QStringLiteral("A\"B")), QStringLiteral("\"A\"\"B\""));
    }
};

QTEST_GUILESS_MAIN(TestDataCore)
#include "tst_datacore.moc"
