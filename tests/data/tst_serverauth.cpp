// The private test server authenticates as the product does: SRP only. A client that offers
// only the legacy method is turned away before any password is checked, and the server keeps
// answering SRP logins. Talks to fbclient directly, so that each connection can name the
// authentication methods it offers.
#include <QUuid>
#include <QtTest>
#include <ibase.h>
#include <string>

namespace {

struct Outcome {
    bool attached = false;
    ISC_STATUS code = 0; // the first error code when not attached
};

// The connection parameters: SYSDBA with the server's password, offering only `method`.
std::string parameters(const QString &method)
{
    std::string dpb(1, char(isc_dpb_version1));
    const auto add = [&dpb](char tag, const QByteArray &value) {
        dpb += tag;
        dpb += char(value.size());
        dpb.append(value.constData(), size_t(value.size()));
    };
    add(isc_dpb_user_name, QByteArrayLiteral("SYSDBA"));
    add(isc_dpb_password, qgetenv("KINETRIX_TEST_FB_PASSWORD"));
    add(isc_dpb_config, "AuthClient=" + method.toLatin1());
    return dpb;
}

enum class Open { Attach, Create, Drop };

Outcome logIn(Open how, const QString &method, const QString &path)
{
    const QByteArray where = qgetenv("KINETRIX_TEST_FB_HOST") + '/' + qgetenv("KINETRIX_TEST_FB_PORT") + ':' +
                             path.toLocal8Bit();
    const std::string dpb = parameters(method);
    ISC_STATUS_ARRAY status{};
    isc_db_handle db = 0;
    if (how == Open::Create)
        isc_create_database(status, 0, where.constData(), &db, short(dpb.size()), dpb.data(), 0);
    else
        isc_attach_database(status, 0, where.constData(), &db, short(dpb.size()), dpb.data());
    Outcome outcome;
    outcome.attached = !(status[0] == 1 && status[1]);
    outcome.code = outcome.attached ? 0 : status[1];
    if (!outcome.attached)
        return outcome;
    if (how == Open::Drop)
        isc_drop_database(status, &db);
    else
        isc_detach_database(status, &db);
    return outcome;
}

} // namespace

class TestServerAuth : public QObject {
    Q_OBJECT
    QString database;

private slots:
    void initTestCase()
    {
        if (qEnvironmentVariable("KINETRIX_TEST_FB_PORT").isEmpty())
            QSKIP("no private Firebird server (run through scripts/test)");
        database = qEnvironmentVariable("KINETRIX_TEST_FB_ROOT") + QStringLiteral("/auth-") +
                   QUuid::createUuid().toString(QUuid::WithoutBraces) + QStringLiteral(".fdb");
        QVERIFY(logIn(Open::Create, QStringLiteral("Srp"), database).attached);
    }
    void cleanupTestCase()
    {
        if (!database.isEmpty())
            logIn(Open::Drop, QStringLiteral("Srp"), database);
    }

    void srpLogsIn() { QVERIFY(logIn(Open::Attach, QStringLiteral("Srp"), database).attached); }

    // Refused as a method the server does not offer ("Error occurred during login"), with the
    // right password; a server that offered it would check the name and password instead.
    void legacyAuthIsRefused()
    {
        const Outcome legacy = logIn(Open::Attach, QStringLiteral("Legacy_Auth"), database);
        QVERIFY(!legacy.attached);
        QCOMPARE(legacy.code, ISC_STATUS(isc_login_error));
        QVERIFY(logIn(Open::Attach, QStringLiteral("Srp"), database).attached); // still answering
    }
};

QTEST_GUILESS_MAIN(TestServerAuth)
#include "tst_serverauth.moc"
