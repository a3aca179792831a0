// kinetrix-db: creates and upgrades the Kinetrix databases from the command line.
#include "AppFolders.h"
#include "BackupEngine.h"
#include "DbError.h"
#include "DemoData.h"
#include "LargeDemo.h"
#include "OwnerOnly.h"
#include "Provisioning.h"
#include "UpdateCommands.h"

#include <QCommandLineParser>
#include <functional>
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QTextStream>
#include <cstdio>

namespace {

// One stream, made on first use, so all output shares a buffer. Spots where progress must show at
// once flush it explicitly.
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

// Printed after any usage error or parse failure, both of which exit with code 2.
const char *kUsage = R"(usage: kinetrix-db [--folder DIR] [--sysdba-password PW] COMMAND [options]

commands:
  init --company NAME --login ID --password PW [--name NAME]
        create the user database, the first company and its administrator
  add-company --company NAME
        create a company database; prints the company id
  add-user --login ID --name NAME --kind 0|1|2 --password PW [--company ID]
        add an account (--password - reads it from standard input)
  upgrade
        apply missing schema scripts to every database, then make the thumbnails that
        pictures stored before them lack (a few at a time; workstations may keep working,
        and a stopped run is taken up where it stopped by the next)
  demo [--size large] [--seed N]
        create the demo company with the account demo / demo1234; --size large makes
        a company of ten years instead (three centres, 20,000 members, a million
        check-ins), the same rows for the same seed
  set-password --login ID --password PW
        server mode: set an account's password (e.g. a forgotten one)
  migrate-accounts
        server mode: turn the accounts of an older user database into server accounts;
        prints each login id with a new temporary password
  update-keys --key-file FILE
        make the publisher's key pair: the secret key goes to FILE (keep it off the
        workstations); prints the public key for [Update] PublisherKey of Update.ini
  sign-installer --version V --file INSTALLER --key-file FILE
        write INSTALLER.sig, the signature of INSTALLER as version V, to put beside it on
        the FTP server
  publish-update --version V --file INSTALLER --key-file FILE
        store the signed installer and its version in the user database
  backup --dir DIR [--level 0|1] [--temp DIR]
        back up the user database and every company into DIR (nbackup: a full backup
        weekly, the changes since it daily), verify each by restoring it into a
        temporary database in --temp (default: the system's), and let expired ones go
  restore --dir DIR [--date YYYY-MM-DD] [--company ID] [--temp DIR] [--wait SECONDS]
        replace the user database and every company (or only --company ID) by its newest
        verified backup in DIR taken on or before --date (default: the newest); on a
        server the workstations signed in are told to sign out and the restore waits for
        them up to --wait seconds (default 90), else refuses and changes nothing

--folder DIR: the application folder with Server.ini (default: this program's folder; an
  installed copy uses ~/.config/kinetrix and ~/.local/share/kinetrix, and /etc/kinetrix/Server.ini)
--sysdba-password PW: server mode: the server's SYSDBA password; never stored.
        "-" reads it from standard input (before an account password read the same way))";

// A type of its own, so main can tell a wrong command line (usage, exit 2) from a failed operation
// (exit 1).
struct UsageError {
    QString text;
};

QString required(const QCommandLineParser &p, const QString &name)
{
    // An option given with an empty value counts as missing.
    const QString v = p.value(name);
    if (v.isEmpty())
        throw UsageError{QStringLiteral("missing --%1").arg(name)};
    return v;
}

QString lineFromStdin()
{
    // The stream is static so successive reads continue where the last one stopped. The SYSDBA
    // password is read in main before any command runs, so it comes first on standard input and an
    // account password second.
    static QTextStream in(stdin);
    return in.readLine();
}

QString secret(const QCommandLineParser &p, const QString &option)
{
    QString pw = required(p, option);
    if (pw == u"-")
        pw = lineFromStdin();
    return pw;
}

QString password(const QCommandLineParser &p) { return secret(p, QStringLiteral("password")); }

// Server mode works as the server's administrator, whose password is typed for this run only.
ServerConfig administratorConfig(const QCommandLineParser &p, const ServerConfig &config)
{
    // Embedded mode never asks for --sysdba-password; in server mode its absence is a usage error.
    if (config.mode != ServerConfig::Mode::Server)
        return config;
    return config.as(QStringLiteral("SYSDBA"), secret(p, QStringLiteral("sysdba-password")));
}

QString onlyCompany(const ServerConfig &config, const QString &given)
{
    if (!given.isEmpty())
        return given;
    const QStringList ids = Provisioning::companyIds(config);
    // Without --company there must be exactly one company; with none or several, the count is
    // reported.
    if (ids.size() != 1)
        throw UsageError{QStringLiteral("give --company: the user database lists %1 companies").arg(ids.size())};
    return ids.first();
}

// Commands that need no database.
bool runLocal(const QString &command, const QCommandLineParser &p)
{
    const QString keyFile = QStringLiteral("key-file");
    if (command == u"update-keys") {
        out() << "PublisherKey=" << UpdateCommands::generateKeys(required(p, keyFile)) << "\n";
        return true;
    }
    if (command == u"sign-installer") {
        out() << UpdateCommands::signInstaller(required(p, QStringLiteral("version")), required(p, QStringLiteral("file")),
                                               required(p, keyFile))
              << "\n";
        return true;
    }
    return false;
}

using kinetrix::backup::BackupEngine;
using kinetrix::backup::BackupEntry;
using kinetrix::backup::BackupError;
using kinetrix::backup::BackupTarget;

QString describe(const BackupTarget &target)
{
    return target.isCompany() ? QStringLiteral("company %1 (%2)").arg(target.key, target.companyName)
                              : QStringLiteral("user database");
}

template <typename Error>
void reportFailure(const BackupTarget &target, const Error &e)
{
    // Works for both BackupError and DbError through their `message` and `detail`; a non-empty
    // detail goes on its own line.
    err() << describe(target) << ": " << e.message() << (e.detail().isEmpty() ? QString() : u'\n' + e.detail()) << "\n";
}

// Each database on its own: one that fails does not keep the others from being done. `act`
// returns what to print for a database done; 1 when any failed.
int forEachTarget(const QList<BackupTarget> &targets, const std::function<QString(const BackupTarget &)> &act)
{
    int failed = 0;
    for (const BackupTarget &target : targets) {
        try {
            const QString done = act(target);
            out() << describe(target) << ": " << done << "\n";
        } catch (const BackupError &e) {
            ++failed;
            reportFailure(target, e);
        } catch (const DbError &e) {
            ++failed;
            reportFailure(target, e);
        }
        out().flush();
    }
    return failed == 0 ? 0 : 1;
}

BackupEngine backupEngine(const QCommandLineParser &p, const ServerConfig &config)
{
    BackupEngine engine(config, required(p, QStringLiteral("dir")));
    if (!p.value(QStringLiteral("temp")).isEmpty())
        engine.setTempFolder(p.value(QStringLiteral("temp")));
    // Without --wait, the engine keeps its own default. Negative or non-numeric values are
    // rejected before anything is touched.
    if (p.isSet(QStringLiteral("wait"))) {
        bool ok = false;
        const int seconds = p.value(QStringLiteral("wait")).toInt(&ok);
        if (!ok || seconds < 0)
            throw UsageError{QStringLiteral("--wait must be a number of seconds")};
        engine.setSignOutWait(std::chrono::seconds(seconds));
    }
    // Comparing with the source is enabled only for embedded databases.
    engine.setCompareWithSource(config.mode == ServerConfig::Mode::Embedded);
    return engine;
}

int backupAll(const QCommandLineParser &p, const ServerConfig &config)
{
    // With no --level this stays empty and the engine chooses the level itself.
    std::optional<int> level;
    if (p.isSet(QStringLiteral("level"))) {
        bool ok = false;
        level = p.value(QStringLiteral("level")).toInt(&ok);
        if (!ok || *level < 0 || *level > 1)
            throw UsageError{QStringLiteral("--level must be 0 or 1")};
    }
    BackupEngine engine = backupEngine(p, config);
    return forEachTarget(BackupTarget::all(config), [&](const BackupTarget &target) {
        const BackupEntry e = engine.backup(target, level);
        return QStringLiteral("%1 level %2, %3 bytes, verified").arg(e.file).arg(e.level).arg(e.size);
    });
}

int restoreAll(const QCommandLineParser &p, const ServerConfig &config)
{
    // Without --date every backup up to today qualifies, which amounts to the newest.
    QDate until = QDate::currentDate();
    if (!p.value(QStringLiteral("date")).isEmpty()) {
        until = QDate::fromString(p.value(QStringLiteral("date")), Qt::ISODate);
        if (!until.isValid())
            throw UsageError{QStringLiteral("--date must be YYYY-MM-DD")};
    }
    const QString only = p.value(QStringLiteral("company"));
    BackupEngine engine = backupEngine(p, config);
    QList<BackupTarget> targets;
    for (const BackupTarget &target : BackupTarget::all(config))
        if (only.isEmpty() || target.key == only)
            targets << target;
    // An unknown --company is rejected before any database is restored.
    if (targets.isEmpty())
        throw UsageError{QStringLiteral("unknown company: %1").arg(only)};
    return forEachTarget(targets, [&](const BackupTarget &target) {
        std::optional<BackupEntry> chosen;
        // Takes the newest verified backup created on or before `until`. With verified backups on
        // days 1 and 10 and an unverified one on day 8, a date of day 9 picks day 1. The strict
        // `>` keeps the earlier manifest entry when two share a timestamp.
        for (const BackupEntry &e : engine.manifest(target).entries)
            if (e.verified && e.created.date() <= until && (!chosen || e.created > chosen->created))
                chosen = e;
        if (!chosen)
            throw BackupError(BackupError::Kind::Failed, QStringLiteral("이 날짜까지의 검증된 백업이 없습니다."));
        const auto c = engine.restore(target, chosen->file);
        return target.isCompany() ? QStringLiteral("restored %1 (%2 members)").arg(chosen->file).arg(c.members)
                                  : QStringLiteral("restored %1 (%2 accounts)").arg(chosen->file).arg(c.accounts);
    });
}

int largeDemo(const QCommandLineParser &p, const ServerConfig &config)
{
    // Only "large" is accepted; plain `demo` without --size never reaches here.
    if (p.value(QStringLiteral("size")) != u"large")
        throw UsageError{QStringLiteral("--size must be large")};
    LargeDemo::Options options;
    if (p.isSet(QStringLiteral("seed"))) {
        bool ok = false;
        options.seed = p.value(QStringLiteral("seed")).toUInt(&ok);
        if (!ok)
            throw UsageError{QStringLiteral("--seed must be a number")};
    }
    QElapsedTimer clock;
    clock.start();
    // The clock is captured by reference, which holds because `create` runs within this function.
    // Elapsed seconds print with one decimal in a width of six.
    options.progress = [&clock](const QString &step, qint64 done, qint64 total) {
        out() << QStringLiteral("%1 s  %2 %3 / %4\n").arg(clock.elapsed() / 1000.0, 6, 'f', 1).arg(step).arg(done).arg(total);
        out().flush();
    };
    QString compId;
    LargeDemo::Totals t;
    // Returns 1 rather than throwing, so a second run reports the existing account without
    // printing usage.
    if (!LargeDemo::create(config, options, &compId, &t)) {
        out() << "the demo account already exists\n";
        return 1;
    }
    out() << "company " << compId << " in " << config.companyDatabasePath(compId) << "\n"
          << t.members << " members, " << t.enrolments << " enrolments (" << t.refunds << " refunded), " << t.checkIns
          << " check-ins, " << t.cashEntries << " cash-book entries, " << t.sales << " sales, " << t.events
          << " schedule events, " << t.evaluations << " evaluations, " << t.calls << " calls, " << t.lockers
          << " lockers, " << t.pictures << " pictures in " << t.shootings << " shootings; "
          << clock.elapsed() / 1000 << " s\nlog in with " << DemoData::kLoginId << " / " << DemoData::kPassword << "\n";
    return 0;
}

int run(const QString &command, const QCommandLineParser &p, const ServerConfig &config, const QString &appFolder)
{
    if (command == u"init") {
        // Checked first, so running init twice creates nothing and changes nothing.
        if (Provisioning::userDatabaseExists(config))
            throw DbError(QStringLiteral("the user database already exists: %1").arg(config.userDatabasePath()));
        const QString company = required(p, QStringLiteral("company"));
        const QString login = required(p, QStringLiteral("login"));
        // All options, and a password from standard input, are read before anything is created, so
        // a missing option leaves no half-made database.
        const QString pw = password(p);
        Provisioning::createUserDatabase(config);
        const QString compId = Provisioning::addCompany(config, company);
        const QString name = p.value(QStringLiteral("name")).isEmpty() ? login : p.value(QStringLiteral("name"));
        // The first account is made with kind 1 in the new company; --name falls back to the
        // login.
        Provisioning::addUser(config, {login, name, 1, pw, compId});
        out() << "created " << config.userDatabasePath() << "\ncompany " << compId << "\n";
    } else if (command == u"add-company") {
        out() << Provisioning::addCompany(config, required(p, QStringLiteral("company"))) << "\n";
    } else if (command == u"add-user") {
        bool ok = false;
        // Only that the value is a number is checked here.
        const int kind = required(p, QStringLiteral("kind")).toInt(&ok);
        if (!ok)
            throw UsageError{QStringLiteral("--kind must be 0, 1 or 2")};
        const QString login = required(p, QStringLiteral("login"));
        const QString name = required(p, QStringLiteral("name"));
        const QString pw = password(p);
        // The password is read before `onlyCompany` consults the user database.
        out() << Provisioning::addUser(config, {login, name, kind, pw,
                                                onlyCompany(config, p.value(QStringLiteral("company")))})
              << "\n";
    } else if (command == u"upgrade") {
        Provisioning::upgradeAll(config, [](const QString &path, int applied) {
            out() << path << ": " << applied << " script(s) applied\n";
        }, [](const QString &path, int made, int total) {
            out() << path << ": thumbnails " << made << " / " << total << "\n";
            out().flush();
            return true;
        }, [](const QString &path, int examined, int shrunk) {
            // The face-photo line is printed only when some photo was examined.
            if (examined > 0)
                out() << path << ": face photos shrunk " << shrunk << " / " << examined << "\n";
        });
    } else if (command == u"set-password") {
        const QString login = required(p, QStringLiteral("login"));
        Provisioning::setPassword(config, login, password(p));
        out() << "password set for " << login << "\n";
    } else if (command == u"migrate-accounts") {
        const int count = Provisioning::migrateAccounts(config, [](const QString &login, const QString &pw) {
            out() << login << "\t" << pw << "\n";
        });
        out() << count << " account(s) migrated; hand each person the temporary password above\n";
    } else if (command == u"publish-update") {
        const QString version = required(p, QStringLiteral("version"));
        UpdateCommands::publish(config, version, required(p, QStringLiteral("file")), required(p, QStringLiteral("key-file")));
        out() << "published version " << version << "\n";
    } else if (command == u"backup") {
        return backupAll(p, config);
    } else if (command == u"restore") {
        return restoreAll(p, config);
    } else if (command == u"demo" && !p.value(QStringLiteral("size")).isEmpty()) {
        return largeDemo(p, config);
    } else if (command == u"demo") {
        if (DemoData::writeReportInfo(appFolder))
            out() << "print settings written to " << appFolder << "ReportInfo.ini\n";
        if (DemoData::create(config))
            out() << "demo company created; log in with " << DemoData::kLoginId << " / " << DemoData::kPassword
                  << " (evaluation items: " << DemoData::kItemLoginId << " / " << DemoData::kItemPassword << ")\n";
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
    // Every option takes a value; there are no flag-only options.
    for (const char *name : {"folder", "company", "login", "password", "name", "kind", "sysdba-password", "key-file", "file",
                             "version", "dir", "date", "level", "temp", "wait", "size", "seed"})
        p.addOption(QCommandLineOption(QString::fromLatin1(name), QString(), QStringLiteral("value")));
    p.addPositionalArgument(QStringLiteral("command"), QString());
    // Exactly one positional argument, the command, is allowed; anything else exits with code 2.
    if (!p.parse(app.arguments()) || p.positionalArguments().size() != 1) {
        err() << (p.errorText().isEmpty() ? QString() : p.errorText() + u'\n') << kUsage << "\n";
        return 2;
    }
    // An explicit folder holds everything, as a build folder does; otherwise the folders of
    // this copy (an installed one uses the user's own, as the program does).
    const QString given = p.value(QStringLiteral("folder"));
    // A given folder is made absolute with a trailing slash and serves as both the configuration
    // and the data folder. When none is given, this value goes unused.
    const QString givenFolder = QDir(given).absolutePath() + u'/';
    const AppFolders folders = given.isEmpty() ? AppFolders::forProgram(QCoreApplication::applicationDirPath())
                                               : AppFolders{givenFolder, givenFolder, {}};
    const QString folder = folders.config;
    ServerConfig config;
    try {
        // Local commands return before folders are created, so they leave no trace in the
        // application folder.
        if (runLocal(p.positionalArguments().first(), p))
            return 0;
        if (!folders.create())
            throw ConfigError(QStringLiteral("폴더를 만들 수 없습니다: %1, %2").arg(folders.config, folders.data));
        config = ServerConfig::load(folders);
        // The SYSDBA password is read here, after loading, because only the loaded mode tells
        // whether it is needed.
        config = administratorConfig(p, config);
        const int result = run(p.positionalArguments().first(), p, config, folder);
        // Ownership is narrowed only after the command returns normally; a thrown error skips it.
        if (config.mode == ServerConfig::Mode::Embedded)
            restrictToOwner(config.root);
        return result;
    } catch (const UsageError &e) {
        err() << e.text << "\n" << kUsage << "\n";
        return 2;
    } catch (const ConfigError &e) {
        err() << "kinetrix-db: " << e.message() << "\n";
        return 1;
    } catch (const std::exception &e) {
        // If the failure came before loading, `config` still holds its default and that is what
        // gets described.
        err() << "kinetrix-db: " << QString::fromUtf8(e.what()) << "\n(" << config.describe() << ")\n";
        return 1;
    }
}
