// kinetrix-db as a user runs it: exit codes and messages.
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

class TestKinetrixDb : public QObject {
    Q_OBJECT

    struct Result {
        int code;
        QString out;
        QString err;
    };
    static Result run(const QStringList &args, const QByteArray &input = {})
    {
        QProcess p;
        p.start(QStringLiteral(KINETRIX_DB_BINARY), args);
        p.write(input);
        p.closeWriteChannel();
        p.waitForFinished(120000);
        return {p.exitCode(), QString::fromUtf8(p.readAllStandardOutput()), QString::fromUtf8(p.readAllStandardError())};
    }

private slots:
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
        const Result r = run(QStringList{QStringLiteral("--folder"), dir.path()} + args);
        QCOMPARE(r.code, 2);
        QVERIFY(r.err.contains(QStringLiteral("usage: kinetrix-db")));
    }

    void unreachableServerFails()
    {
        QTemporaryDir dir;
        QFile ini(dir.filePath(QStringLiteral("Server.ini")));
        QVERIFY(ini.open(QIODevice::WriteOnly));
        ini.write("[Server]\r\nMode=server\r\nHost=127.0.0.1\r\nPort=1\r\nRoot=/nowhere/\r\nPassword=x\r\n");
        ini.close();
        const Result r = run({QStringLiteral("--folder"), dir.path(), QStringLiteral("upgrade")});
        QCOMPARE(r.code, 1);
        QVERIFY(r.err.contains(QStringLiteral("127.0.0.1:1")));
        QVERIFY(r.err.contains(QStringLiteral("Server.ini")));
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
        QVERIFY(QFile::exists(folder + QStringLiteral("/data/KINETRIX_USER.FDB")));
        r = run({QStringLiteral("--folder"), folder, QStringLiteral("init"), QStringLiteral("--company"),
                 QStringLiteral("x"), QStringLiteral("--login"), QStringLiteral("y"), QStringLiteral("--password"),
                 QStringLiteral("z")});
        QCOMPARE(r.code, 1); // never over an existing database
        r = run({QStringLiteral("--folder"), folder, QStringLiteral("add-user"), QStringLiteral("--login"),
                 QStringLiteral("desk"), QStringLiteral("--name"), QStringLiteral("안내"), QStringLiteral("--kind"),
                 QStringLiteral("0"), QStringLiteral("--password"), QStringLiteral("pw")});
        QCOMPARE(r.code, 0);
        r = run({QStringLiteral("--folder"), folder, QStringLiteral("add-user"), QStringLiteral("--login"),
                 QStringLiteral("desk"), QStringLiteral("--name"), QStringLiteral("안내"), QStringLiteral("--kind"),
                 QStringLiteral("0"), QStringLiteral("--password"), QStringLiteral("pw")});
        QCOMPARE(r.code, 1);
        QVERIFY(r.err.contains(QStringLiteral("desk")));
        r = run({QStringLiteral("--folder"), folder, QStringLiteral("add-company"), QStringLiteral("--company"),
                 QStringLiteral("둘째 회사")});
        QCOMPARE(r.code, 0);
        QCOMPARE(r.out.trimmed().size(), 17);
        // with two companies the account needs to say which
        r = run({QStringLiteral("--folder"), folder, QStringLiteral("add-user"), QStringLiteral("--login"),
                 QStringLiteral("more"), QStringLiteral("--name"), QStringLiteral("추가"), QStringLiteral("--kind"),
                 QStringLiteral("0"), QStringLiteral("--password"), QStringLiteral("pw")});
        QCOMPARE(r.code, 2);
        r = run({QStringLiteral("--folder"), folder, QStringLiteral("upgrade")});
        QCOMPARE(r.code, 0);
        QCOMPARE(r.out.count(QStringLiteral("0 script(s) applied")), 3);
    }
};

QTEST_GUILESS_MAIN(TestKinetrixDb)
#include "tst_kinetrix_db.moc"
