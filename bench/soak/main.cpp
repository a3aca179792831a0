// kinetrix-soak: several workstations on one server for a given time, with the server frozen
// and restarted under them; then the stored data is checked against what each was told.
//
//   kinetrix-soak [--workstations N] [--duration SECONDS] [--stops N] [--freeze SECONDS] [--keep DIR]
//
// Exits 1 when an invariant is broken, 2 when the run could not be set up.
#include "Database.h"
#include "DemoData.h"
#include "Provisioning.h"
#include "Soak.h"
#include "TestSupport.h"

#include <QCommandLineParser>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QJsonDocument>
#include <QMap>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTextStream>
#include <QThread>

#include <cstdio>
#include <memory>
#include <optional>

using namespace soak;

namespace {
// Runs a soak test in one of two modes chosen in main. In the parent run, runParent starts a
// private Firebird server and fills a demo company. It gives each workstation its own login and
// launches that many copies of this program in workstation mode. While they work it freezes the
// server and then restarts it once. When the time is up it reads every workstation's JSON-lines
// log, checks the stored data with checkInvariants and prints rates, outcomes and invariant
// results. Child runs go straight to runWorkstation and never reach the parent code.
QTextStream &out()
{
    static QTextStream s(stdout);
    return s;
}

// Each query below names its one wanted column V; every row's V comes back as trimmed text, in row
// order, and an empty result gives an empty list.
QStringList column(Database &db, const QString &sql)
{
    QStringList values;
    const Dataset rows = db.select(sql);
    for (int i = 0; i < rows.recordCount(); ++i)
        values << rows.value(i, QStringLiteral("V")).toString().trimmed();
    return values;
}

// Flushing after each line keeps progress visible while the parent sits in long sleeps and waits.
void say(const QString &line)
{
    out() << QDateTime::currentDateTime().toString(QStringLiteral("hh:mm:ss ")) << line << "\n";
    out().flush();
}

// Defaults used when a flag is absent; main rejects a run with fewer than 1 workstation, under 10
// seconds, negative stops or a freeze under 1 second.
struct Options {
    int workstations = 5;
    int duration = 600;
    int stops = 1;
    int freeze = 12; // longer than the program's statement deadline, so calls are cut
    QString keep;
};

// Returns 2 when the run cannot be set up or is stopped early, 1 when any check is broken, and 0
// otherwise.
int runParent(const Options &o)
{
    OwnServer server;
    if (!server.isRunning()) {
        say(QStringLiteral("the private Firebird server did not start"));
        return 2;
    }
    // Without --keep, the temporary folder and every log in it are removed when this function
    // returns.
    std::optional<QTemporaryDir> folder; // the logs, unless they are to be kept
    if (o.keep.isEmpty())
        folder.emplace();
    const QString dir = folder ? folder->path() : o.keep;
    // A --keep folder may not exist yet; the temporary one already does.
    QDir().mkpath(dir);
    ServerConfig admin = server.config();
    admin.appFolder = dir + u'/';
    QString companyId;
    DemoData::create(admin, &companyId);

    // The database object lives only in this block, so it is destroyed before the baseline is read
    // and before any workstation starts.
    QList<WorkstationSetup> setups;
    {
        Database db(admin, admin.companyDatabasePath(companyId));
        db.open();
        WorkstationSetup common;
        common.companyId = companyId;
        // Every workstation gets the same copies of these lists; only its number, login, seed and
        // log path differ.
        common.telDigits = column(db, QStringLiteral("select distinct right(trim(CTEL), 4) as V from CUSTOMER"));
        common.memberUids = column(db, QStringLiteral("select UID as V from CUSTOMER"));
        common.enrolmentIds = column(db, QStringLiteral("select ID as V from LESSON_CUSTOMER"));
        common.lectureIds = column(db, QStringLiteral("select ID as V from LESSON"));
        common.shootings = column(db, QStringLiteral("select UID || ':' || CUST_UID as V from PICTURE_DATA"));
        common.pictureIds = column(db, QStringLiteral("select first 6 ID as V from CUSTOMER_IMAGE3 order by ID"));
        for (int i = 1; i <= o.workstations; ++i) {
            WorkstationSetup s = common;
            s.number = i;
            const QString login = QStringLiteral("desk%1").arg(i);
            // A random 64-bit number written in base 36, so each run provisions fresh passwords.
            const QString password = QString::number(QRandomGenerator::system()->generate64(), 36);
            Provisioning::addUser(admin, {login, QStringLiteral("데스크 %1").arg(i), 1, password, companyId});
            // The role the login gives an administrator, who keeps the reception's books.
            s.config = admin.as(login, password, QStringLiteral("KX_ADMIN"));
            // Fixed per desk number and distinct between desks, for example desk 1 gives 7936 and
            // desk 2 gives 15855, so a desk gets the same seed on every run.
            s.seed = quint32(i * 7919 + 17);
            s.logPath = dir + QStringLiteral("/desk%1.log").arg(i);
            // A kept folder may hold a log from an earlier run; removing it first means the log
            // read back below starts with this run.
            QFile::remove(s.logPath);
            setups << s;
        }
    }
    // Read after provisioning and before any workstation writes, so the checks compare against the
    // data as it was at the start.
    const Baseline baseline = readBaseline(admin, companyId);

    const qint64 start = QDateTime::currentMSecsSinceEpoch();
    // One absolute end time shared by all workstations and passed to each through untilMs.
    const qint64 until = start + qint64(o.duration) * 1000;
    std::vector<std::unique_ptr<QProcess>> children;
    for (WorkstationSetup &s : setups) {
        s.untilMs = until;
        auto p = std::make_unique<QProcess>();
        p->setProcessChannelMode(QProcess::MergedChannels);
        p->setStandardOutputFile(dir + QStringLiteral("/desk%1.out").arg(s.number));
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        // The password goes to the child through the environment and stays out of its argument
        // list.
        environment.insert(QString::fromLatin1(kPasswordVariable), s.config.password);
        p->setProcessEnvironment(environment);
        // This same executable is started again; main sends any run whose arguments contain
        // --workstation to runWorkstation.
        p->start(QCoreApplication::applicationFilePath(), s.arguments());
        if (!p->waitForStarted()) {
            say(QStringLiteral("workstation %1 did not start").arg(s.number));
            // Returning destroys the QProcess objects of the workstations already started, and
            // destroying a QProcess kills its process.
            return 2;
        }
        children.push_back(std::move(p));
    }
    say(QStringLiteral("%1 workstations for %2 s on port %3").arg(o.workstations).arg(o.duration).arg(admin.port));

    // Freezes spread over the run, the restart after them.
    struct Disturbance {
        qint64 at;
        bool restart;
    };
    QList<Disturbance> plan;
    for (int k = 1; k <= o.stops; ++k)
        plan << Disturbance{start + qint64(o.duration) * 1000 * k / (o.stops + 2), false};
    // Disturbances sit at equal fractions of the run. With 600 s and one stop, the freeze comes at
    // 600000*1/3 ms (200 s) and the restart at 600000*2/3 ms (400 s). With no stops only the
    // restart happens, at half time.
    plan << Disturbance{start + qint64(o.duration) * 1000 * (o.stops + 1) / (o.stops + 2), true};
    for (const Disturbance &d : plan) {
        // Polling every 200 ms lets a stop request cut the wait short.
        while (QDateTime::currentMSecsSinceEpoch() < d.at && !stopRequested())
            QThread::msleep(200);
        if (stopRequested())
            break;
        if (d.restart) {
            say(QStringLiteral("restarting the server"));
            server.stop();
            QThread::sleep(2);
            server.resume();
            say(server.isRunning() ? QStringLiteral("server back") : QStringLiteral("server did not come back"));
        } else {
            say(QStringLiteral("freezing the server for %1 s").arg(o.freeze));
            server.freeze();
            // The parent blocks for the whole freeze, so the next disturbance is timed from the
            // plan and not from this call.
            QThread::sleep(o.freeze);
            server.thaw();
            say(QStringLiteral("server thawed"));
        }
    }

    // After a stop request the workstations are not trusted to end by themselves: each is asked to
    // terminate, gets 30 s, and is then killed.
    if (stopRequested()) {
        say(QStringLiteral("stopped before the time was up; nothing checked"));
        for (auto &p : children) {
            p->terminate();
            if (!p->waitForFinished(30000))
                p->kill();
        }
        return 2;
    }
    // A workstation ends at its time; a call waits at most the deadline and the reconnects.
    QList<Check> checks;
    Check ended{QStringLiteral("every workstation ended by itself")};
    for (std::size_t i = 0; i < children.size(); ++i) {
        QProcess &p = *children[i];
        ++ended.count;
        // All children share one absolute deadline of 120 s past the end time. Since they are
        // waited on in turn, later ones get whatever time is left, never less than 1 s.
        const qint64 left = until + 120000 - QDateTime::currentMSecsSinceEpoch();
        // A workstation counts as broken when it is still running at the deadline, crashed, or
        // exited with a non-zero code.
        if (!p.waitForFinished(int(std::max<qint64>(left, 1000))) || p.exitStatus() != QProcess::NormalExit ||
            p.exitCode() != 0) {
            ++ended.broken;
            // i + 1 is the desk number, because setups were numbered from 1 in this order.
            ended.examples
                << QStringLiteral("desk%1: state %2, exit %3").arg(i + 1).arg(int(p.state())).arg(p.exitCode());
            // A hanging workstation is killed so it cannot keep writing while the logs are read.
            p.kill();
            p.waitForFinished(5000);
        }
    }
    checks << ended;

    QList<QJsonObject> log;
    QMap<int, int> opsPer;
    QMap<QString, int> kinds;
    QMap<QString, QString> messages;
    QMap<QString, int> outcomes;
    for (const WorkstationSetup &s : setups) {
        QFile f(s.logPath);
        // A missing log is skipped without a note, so the invariants see fewer entries.
        if (!f.open(QIODevice::ReadOnly))
            continue;
        while (!f.atEnd()) {
            const QByteArray line = f.readLine().trimmed();
            if (line.isEmpty())
                continue;
            // A line that is not valid JSON yields an empty object; it is still added to the log
            // and is counted under an empty outcome.
            const QJsonObject e = QJsonDocument::fromJson(line).object();
            log << e;
            const QString op = e.value(QStringLiteral("op")).toString();
            // Connects, reloads and matches are not counted as operations in the rate.
            if (op != u"connect" && op != u"reload" && op != u"matches")
                ++opsPer[s.number];
            outcomes[e.value(QStringLiteral("outcome")).toString()]++;
            // Failures are grouped by kind and operation; only the last message of each group is
            // kept for the report.
            if (e.contains(QStringLiteral("msg")) && e.value(QStringLiteral("outcome")).toString() != kOk) {
                const QString kind = e.value(QStringLiteral("kind")).toString() + u' ' + op;
                ++kinds[kind];
                messages[kind] = e.value(QStringLiteral("msg")).toString();
            }
        }
    }
    // The invariant checks read the stored data, so a server left down by the restart is brought
    // back first.
    if (!server.isRunning())
        server.resume();
    checks << checkInvariants(admin, companyId, baseline, log);

    // Actual elapsed time for the summary line; the per-desk rates below divide by the planned
    // duration instead.
    const double seconds = (QDateTime::currentMSecsSinceEpoch() - start) / 1000.0;
    say(QStringLiteral("operations per second per workstation:"));
    for (auto it = opsPer.cbegin(); it != opsPer.cend(); ++it)
        out() << QStringLiteral("  desk%1: %2 operations, %3/s\n")
                     .arg(it.key())
                     .arg(it.value())
                     .arg(it.value() / double(o.duration), 0, 'f', 2);
    out() << QStringLiteral("outcomes:");
    for (auto it = outcomes.cbegin(); it != outcomes.cend(); ++it)
        out() << u' ' << it.key() << u'=' << it.value();
    out() << "\nerror kinds seen (with the message the user read):\n";
    for (auto it = kinds.cbegin(); it != kinds.cend(); ++it)
        out() << QStringLiteral("  %1 × %2: %3\n")
                     .arg(it.value(), 6)
                     .arg(it.key(), messages.value(it.key()).replace(u'\n', u' '));
    out() << "invariants:\n";
    int broken = 0;
    for (const Check &c : checks) {
        out() << QStringLiteral("  [%1] %2: %3 checked, %4 broken\n")
                     .arg(c.broken ? QStringLiteral("BROKEN") : QStringLiteral("ok"), c.name)
                     .arg(c.count)
                     .arg(c.broken);
        for (const QString &e : c.examples)
            out() << "      " << e << "\n";
        // Counts checks with any break, not the breaks themselves, so the exit code only says
        // whether anything broke.
        broken += c.broken > 0;
    }
    out() << QStringLiteral("%1 of %2 invariants broken after %3 s; logs in %4\n")
                 .arg(broken)
                 .arg(checks.size())
                 .arg(seconds, 0, 'f', 0)
                 .arg(o.keep.isEmpty() ? QStringLiteral("(removed)") : dir);
    out().flush();
    return broken ? 1 : 0;
}
} // namespace

int main(int argc, char **argv)
{
    // Offscreen unless the caller chose a platform, so runs without a display work.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    installStopRequest();
    const QStringList args = app.arguments();
    // Workstation runs are sent on before the parser, so their own flags never reach the option
    // checks below.
    if (args.contains(QStringLiteral("--workstation")))
        return runWorkstation(WorkstationSetup::fromArguments(args));

    QCommandLineParser p;
    p.addHelpOption();
    // All five options take a value and have no help text.
    for (const char *name : {"workstations", "duration", "stops", "freeze", "keep"})
        p.addOption(QCommandLineOption(QString::fromLatin1(name), QString(), QStringLiteral("value")));
    p.process(app);
    Options o;
    if (p.isSet(QStringLiteral("workstations")))
        o.workstations = p.value(QStringLiteral("workstations")).toInt();
    if (p.isSet(QStringLiteral("duration")))
        o.duration = p.value(QStringLiteral("duration")).toInt();
    if (p.isSet(QStringLiteral("stops")))
        o.stops = p.value(QStringLiteral("stops")).toInt();
    if (p.isSet(QStringLiteral("freeze")))
        o.freeze = p.value(QStringLiteral("freeze")).toInt();
    // Empty when --keep is absent, which makes runParent use a temporary folder.
    o.keep = p.value(QStringLiteral("keep"));
    // A value that is not a number reads as 0. That fails every check except --stops, where it
    // quietly means no freezes.
    if (o.workstations < 1 || o.duration < 10 || o.stops < 0 || o.freeze < 1) {
        std::fputs("kinetrix-soak: --workstations >= 1, --duration >= 10, --stops >= 0, --freeze >= 1\n", stderr);
        return 2;
    }
    // An exception during setup or the run is reported and counts as a setup failure.
    try {
        return runParent(o);
    } catch (const std::exception &e) {
        out() << "kinetrix-soak: " << QString::fromUtf8(e.what()) << "\n";
        return 2;
    }
}
