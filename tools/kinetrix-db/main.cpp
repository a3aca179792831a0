// kinetrix-db: creates and upgrades the Kinetrix databases from the command line.
#include "DbError.h"
#include "DemoData.h"
#include "Provisioning.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>
#include <QTextStream>
#include <cstdio>

namespace {

QTextStream &out()
{
    static QTextStream s(stdout);
    return s;
}

QTextStream &err()
{
    static QTextStream s(stderr);
    return s;
}

const char *kUsage = R"(usage: kinetrix-db [--folder DIR] COMMAND [options]

commands:
  init --company NAME --login ID --password PW [--name NAME]
        create the user database, the first company and its administrator
  add-company --company NAME
        create a company database; prints the company id
  add-user --login ID --name NAME --kind 0|1|2 --password PW [--company ID]
        add an account (--password - reads it from standard input)
  upgrade
        apply missing schema scripts to every database
  demo  create the demo company with the account demo / demo1234

--folder DIR: the application folder with Server.ini (default: this program's folder))";

struct UsageError {
    QString text;
};

QString required(const QCommandLineParser &p, const QString &name)
{
    const QString v = p.value(name);
    if (v.isEmpty())
        throw UsageError{QStringLiteral("missing --%1").arg(name)};
    return v;
}

QString password(const QCommandLineParser &p)
{
    QString pw = required(p, QStringLiteral("password"));
    if (pw == u"-")
        pw = QTextStream(stdin).readLine();
    return pw;
}

QString onlyCompany(const ServerConfig &config, const QString &given)
{
    if (!given.isEmpty())
        return given;
    const QStringList ids = Provisioning::companyIds(config);
    if (ids.size() != 1)
        throw UsageError{QStringLiteral("give --company: the user database lists %1 companies").arg(ids.size())};
    return ids.first();
}

int run(const QString &command, const QCommandLineParser &p, const ServerConfig &config)
{
    if (command == u"init") {
        if (Provisioning::userDatabaseExists(config))
            throw DbError(QStringLiteral("the user database already exists: %1").arg(config.userDatabasePath()));
        const QString company = required(p, QStringLiteral("company"));
        const QString login = required(p, QStringLiteral("login"));
        const QString pw = password(p);
        Provisioning::createUserDatabase(config);
        const QString compId = Provisioning::addCompany(config, company);
        const QString name = p.value(QStringLiteral("name")).isEmpty() ? login : p.value(QStringLiteral("name"));
        Provisioning::addUser(config, {login, name, 1, pw, compId});
        out() << "created " << config.userDatabasePath() << "\ncompany " << compId << "\n";
    } else if (command == u"add-company") {
        out() << Provisioning::addCompany(config, required(p, QStringLiteral("company"))) << "\n";
    } else if (command == u"add-user") {
        bool ok = false;
        const int kind = required(p, QStringLiteral("kind")).toInt(&ok);
        if (!ok)
            throw UsageError{QStringLiteral("--kind must be 0, 1 or 2")};
        const QString login = required(p, QStringLiteral("login"));
        const QString name = required(p, QStringLiteral("name"));
        const QString pw = password(p);
        out() << Provisioning::addUser(config, {login, name, kind, pw,
                                                onlyCompany(config, p.value(QStringLiteral("company")))})
              << "\n";
    } else if (command == u"upgrade") {
        Provisioning::upgradeAll(config, [](const QString &path, int applied) {
            out() << path << ": " << applied << " script(s) applied\n";
        });
    } else if (command == u"demo") {
        if (DemoData::create(config))
            out() << "demo company created; log in with " << DemoData::kLoginId << " / " << DemoData::kPassword << "\n";
        else
            out() << "the demo account already exists\n";
    } else {
        throw UsageError{QStringLiteral("unknown command: %1").arg(command)};
    }
    return 0;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QCommandLineParser p;
    for (const char *name : {"folder", "company", "login", "password", "name", "kind"})
        p.addOption(QCommandLineOption(QString::fromLatin1(name), QString(), QStringLiteral("value")));
    p.addPositionalArgument(QStringLiteral("command"), QString());
    if (!p.parse(app.arguments()) || p.positionalArguments().size() != 1) {
        err() << (p.errorText().isEmpty() ? QString() : p.errorText() + u'\n') << kUsage << "\n";
        return 2;
    }
    QString folder = p.value(QStringLiteral("folder"));
    folder = QDir(folder.isEmpty() ? QCoreApplication::applicationDirPath() : folder).absolutePath() + u'/';
    const ServerConfig config = ServerConfig::load(folder);
    try {
        return run(p.positionalArguments().first(), p, config);
    } catch (const UsageError &e) {
        err() << e.text << "\n" << kUsage << "\n";
        return 2;
    } catch (const std::exception &e) {
        err() << "kinetrix-db: " << QString::fromUtf8(e.what()) << "\n(" << config.describe() << ")\n";
        return 1;
    }
}
