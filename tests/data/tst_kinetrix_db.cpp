// kinetrix-db as a user runs it: exit codes and messages.
#include "Database.h"
#include "DbError.h"
#include "InstallerSignature.h"
#include "RowId.h"
#include "ServerConfig.h"
#include "UpdateStore.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

// Runs the kinetrix-db command-line binary as a separate process and checks its exit codes,
// standard output and standard error, the way a user at a shell would meet them. run() starts the
// binary, writes the given standard input, closes it and collects all three results. Throughout
// the tests, code 2 marks a malformed command line and code 1 a well-formed command that failed.
// Most tests work in a fresh QTemporaryDir passed with --folder. Some read the results back
// through Database, UpdateStore and InstallerSignature, to check what the binary stored and signed
// rather than only what it printed.
class TestKinetrixDb : public QObject {
    Q_OBJECT

    struct Result {
        int code;
        QString out;
        // Carries the usage text and the error messages that the tests search.
        QString err;
    };
    static Result run(const QStringList &args, const QByteArray &input = {})
    {
        QProcess p;
        // The binary path comes from the KINETRIX_DB_BINARY macro fixed at build time, so the
        // tests run the build's own binary.
        p.start(QStringLiteral(KINETRIX_DB_BINARY), args);
        p.write(input);
        // Closing the write channel ends standard input, so a command reading a password from '-'
        // gets the given lines and then end of input instead of waiting for more.
        p.closeWriteChannel();
        // Each run may take up to two minutes; its output is collected whether or not it finished
        // by then.
        p.waitForFinished(120000);
        return {p.exitCode(), QString::fromUtf8(p.readAllStandardOutput()), QString::fromUtf8(p.readAllStandardError())};
    }

private slots:
    // Each row is one malformed command line, and every row must end with code 2 and the usage
    // text.
    void badArgumentsExitWithUsage_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::newRow("no command") << QStringList{};
        QTest::newRow("unknown command") << QStringList{QStringLiteral("frobnicate")};
        QTest::newRow("init without company") << QStringList{QStringLiteral("init"), QStringLiteral("--login"), QStringLiteral("a")};
        QTest::newRow("kind not a number") << QStringList{QStringLiteral("add-user"), QStringLiteral("--kind"), QStringLiteral("x")};
    }
    void badArgumentsExitWithUsage()
    {
        QFETCH(QStringList, args);
        QTemporaryDir dir;
        // --folder goes first on every row, so the rows differ only in the command itself.
        const Result r = run(QStringList{QStringLiteral("--folder"), dir.path()} + args);
        QCOMPARE(r.code, 2);
        QVERIFY(r.err.contains(QStringLiteral("usage: kinetrix-db")));
    }

    void unreachableServerFails()
    {
        QTemporaryDir dir;
        QFile ini(dir.filePath(QStringLiteral("Server.ini")));
        QVERIFY(ini.open(QIODevice::WriteOnly));
        // Port 1 on the loopback address, where nothing is expected to listen, written with CRLF
        // line ends so that those parse too.
        ini.write("[Server]\r\nMode=server\r\nHost=127.0.0.1\r\nPort=1\r\nRoot=/nowhere/\r\nPassword=x\r\n");
        ini.close();
        // a password in Server.ini is no longer used: the server's one is given for the run
        Result r = run({QStringLiteral("--folder"), dir.path(), QStringLiteral("upgrade")});
        QCOMPARE(r.code, 2);
        QVERIFY(r.err.contains(QStringLiteral("--sysdba-password")));
        // '-' takes the SYSDBA password from standard input, here the line x; the connection then
        // fails with code 1, and the message names the address and Server.ini.
        r = run({QStringLiteral("--folder"), dir.path(), QStringLiteral("--sysdba-password"), QStringLiteral("-"),
                 QStringLiteral("upgrade")},
                "x\n");
        QCOMPARE(r.code, 1);
        QVERIFY(r.err.contains(QStringLiteral("127.0.0.1:1")));
        QVERIFY(r.err.contains(QStringLiteral("Server.ini")));
    }

    void publishesSignedInstallers()
    {
        QTemporaryDir dir;
        const QString folder = dir.path();
        QCOMPARE(run({QStringLiteral("--folder"), folder, QStringLiteral("init"), QStringLiteral("--company"),
                      QStringLiteral("회사"), QStringLiteral("--login"), QStringLiteral("boss"), QStringLiteral("--password"),
                      QStringLiteral("-")},
                     "secret\n")
                     .code,
                 0);
        const QString keyFile = dir.filePath(QStringLiteral("publisher.key"));
        Result r = run({QStringLiteral("update-keys"), QStringLiteral("--key-file"), keyFile});
        QCOMPARE(r.code, 0);
        QVERIFY(r.out.startsWith(QStringLiteral("PublisherKey=")));
        // mid(13) drops the 13 characters of "PublisherKey=", leaving only the public key.
        const QString publicKey = r.out.trimmed().mid(13);
        // The private key file must be unreadable by group and others: masking its permissions
        // with those two read bits must leave nothing.
        QCOMPARE(QFileInfo(keyFile).permissions() & (QFile::ReadGroup | QFile::ReadOther), QFile::Permissions());
        QCOMPARE(run({QStringLiteral("update-keys"), QStringLiteral("--key-file"), keyFile}).code, 1); // never overwritten

        const QString installer = dir.filePath(QStringLiteral("setup.exe"));
        QFile file(installer);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("installer bytes");
        file.close();
        QCOMPARE(run({QStringLiteral("sign-installer"), QStringLiteral("--version"), QStringLiteral("1.2.3.4"),
                      QStringLiteral("--file"), installer, QStringLiteral("--key-file"), keyFile})
                     .code,
                 0);
        QFile sig(installer + QStringLiteral(".sig"));
        QVERIFY(sig.open(QIODevice::ReadOnly));
        const QByteArray signature = sig.readAll();
        QVERIFY(InstallerSignature::verify(QStringLiteral("1.2.3.4"), "installer bytes", signature, publicKey));
        QVERIFY(!InstallerSignature::verify(QStringLiteral("1.2.3.5"), "installer bytes", signature, publicKey));

        // publish-update stores the installer and its signature in the folder's user database,
        // where they are read back below.
        r = run({QStringLiteral("--folder"), folder, QStringLiteral("publish-update"), QStringLiteral("--version"),
                 QStringLiteral("1.2.3.4"), QStringLiteral("--file"), installer, QStringLiteral("--key-file"), keyFile});
        QCOMPARE(r.code, 0);
        // The folder is passed to ServerConfig::load with a trailing slash.
        const ServerConfig config = ServerConfig::load(folder + u'/');
        Database users(config, config.userDatabasePath());
        users.open();
        QCOMPARE(UpdateStore::latestVersion(users), QStringLiteral("1.2.3.4"));
        const UpdateStore::Installer stored = UpdateStore::installer(users);
        QCOMPARE(stored.file, QByteArray("installer bytes"));
        QVERIFY(InstallerSignature::verify(QStringLiteral("1.2.3.4"), stored.file, stored.signature, publicKey));
    }

    void initAddCompanyAndUsers()
    {
        QTemporaryDir dir;
        const QString folder = dir.path();
        Result r = run({QStringLiteral("--folder"), folder, QStringLiteral("init"), QStringLiteral("--company"),
                        QStringLiteral("첫 회사"), QStringLiteral("--login"), QStringLiteral("boss"),
                        QStringLiteral("--password"), QStringLiteral("-")},
                       "secret\n");
        QCOMPARE(r.code, 0);
        // init creates the user database under data/ in the folder.
        QVERIFY(QFile::exists(folder + QStringLiteral("/data/KINETRIX_USER.FDB")));
        // All group and other permission bits; neither the data folder nor the database file may
        // carry any of them.
        const QFile::Permissions others = QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup | QFile::ReadOther |
                                          QFile::WriteOther | QFile::ExeOther;
        QVERIFY(!(QFileInfo(folder + QStringLiteral("/data")).permissions() & others));
        QVERIFY(!(QFileInfo(folder + QStringLiteral("/data/KINETRIX_USER.FDB")).permissions() & others));
        // A second init in the same folder fails with code 1, even with valid arguments.
        r = run({QStringLiteral("--folder"), folder, QStringLiteral("init"), QStringLiteral("--company"),
                 QStringLiteral("x"), QStringLiteral("--login"), QStringLiteral("y"), QStringLiteral("--password"),
                 QStringLiteral("z")});
        QCOMPARE(r.code, 1); // never over an existing database
        r = run({QStringLiteral("--folder"), folder, QStringLiteral("add-user"), QStringLiteral("--login"),
                 QStringLiteral("desk"), QStringLiteral("--name"), QStringLiteral("안내"), QStringLiteral("--kind"),
                 QStringLiteral("0"), QStringLiteral("--password"), QStringLiteral("pw")});
        QCOMPARE(r.code, 0);
        // Adding the same login again fails with code 1, and the message names the login.
        r = run({QStringLiteral("--folder"), folder, QStringLiteral("add-user"), QStringLiteral("--login"),
                 QStringLiteral("desk"), QStringLiteral("--name"), QStringLiteral("안내"), QStringLiteral("--kind"),
                 QStringLiteral("0"), QStringLiteral("--password"), QStringLiteral("pw")});
        QCOMPARE(r.code, 1);
        QVERIFY(r.err.contains(QStringLiteral("desk")));
        r = run({QStringLiteral("--folder"), folder, QStringLiteral("add-company"), QStringLiteral("--company"),
                 QStringLiteral("둘째 회사")});
        QCOMPARE(r.code, 0);
        // add-company prints the new company's id, which is 17 characters once trimmed.
        QCOMPARE(r.out.trimmed().size(), 17);
        // with two companies the account needs to say which
        r = run({QStringLiteral("--folder"), folder, QStringLiteral("add-user"), QStringLiteral("--login"),
                 QStringLiteral("more"), QStringLiteral("--name"), QStringLiteral("추가"), QStringLiteral("--kind"),
                 QStringLiteral("0"), QStringLiteral("--password"), QStringLiteral("pw")});
        // A missing company choice is a usage error, so the code is 2 and not 1.
        QCOMPARE(r.code, 2);
        r = run({QStringLiteral("--folder"), folder, QStringLiteral("upgrade")});
        QCOMPARE(r.code, 0);
        // The databases were just made and need no scripts; the output must say so three times.
        QCOMPARE(r.out.count(QStringLiteral("0 script(s) applied")), 3);
    }

    // The SYSDBA password and the first administrator's password, both from standard input,
    // in that order; the administrator then connects to the server as a Firebird user.
    void serverInitTakesBothPasswordsFromStandardInput()
    {
        // Needs the private server's host, port, root and SYSDBA password, which scripts/test puts
        // in the environment.
        if (qEnvironmentVariable("KINETRIX_TEST_FB_PORT").isEmpty())
            QSKIP("no private Firebird server (run through scripts/test)");
        QTemporaryDir dir;
        // Each run gets a fresh subfolder under the server root, named by a new row id, so runs
        // never share databases.
        const QString root = qEnvironmentVariable("KINETRIX_TEST_FB_ROOT") + u'/' + newRowId() + u'/';
        QDir().mkpath(root);
        QFile ini(dir.filePath(QStringLiteral("Server.ini")));
        QVERIFY(ini.open(QIODevice::WriteOnly));
        // Spaces around '=' and a '; test server' remark after the host check that Server.ini
        // accepts both.
        ini.write(QStringLiteral("[Server]\nMode = server\nHost = %1 ; test server\nPort = %2\nRoot = %3\n")
                      .arg(qEnvironmentVariable("KINETRIX_TEST_FB_HOST"), qEnvironmentVariable("KINETRIX_TEST_FB_PORT"), root)
                      .toUtf8());
        ini.close();
        // "b" followed by the last nine characters of a new row id gives a login unique to this
        // run.
        const QString login = QStringLiteral("b") + newRowId().right(9);
        // Standard input holds two lines, the SYSDBA password and then the administrator's
        // password, read in that order by the two '-' arguments.
        const Result r = run({QStringLiteral("--folder"), dir.path(), QStringLiteral("--sysdba-password"), QStringLiteral("-"),
                              QStringLiteral("init"), QStringLiteral("--company"), QStringLiteral("서버 회사"),
                              QStringLiteral("--login"), login, QStringLiteral("--password"), QStringLiteral("-")},
                             qgetenv("KINETRIX_TEST_FB_PASSWORD") + "\nboss-pw-1\n");
        // On failure, QVERIFY2 shows the binary's standard error.
        QVERIFY2(r.code == 0, qPrintable(r.err));
        const ServerConfig config = ServerConfig::load(dir.path() + u'/');
        Database asBoss(config.as(login, QStringLiteral("boss-pw-1")), config.userDatabasePath());
        asBoss.open();
        // The new administrator connects as a Firebird user, and SP_LOGIN_COMPANY returns one row
        // for it.
        QCOMPARE(asBoss.selectProc(QStringLiteral("SP_LOGIN_COMPANY")).recordCount(), 1);
        Database wrong(config.as(login, QStringLiteral("boss-pw-2")), config.userDatabasePath());
        // The same login with a different password must make open() throw DbError.
        QVERIFY_THROWS_EXCEPTION(DbError, wrong.open());
    }
};

// The GUI-less main is enough, since these tests only run processes and open databases.
QTEST_GUILESS_MAIN(TestKinetrixDb)
#include "tst_kinetrix_db.moc"
