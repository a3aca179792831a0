/*
 * Fixtures for tests. TestFolder copies a template application folder into a temporary directory.
 * TestServer provisions fresh databases on the shared server named by environment variables.
 * OwnServer drives a bash script with start, stop and resume in its own temporary folder, reads
 * the connection settings the script prints, and pauses the server by signalling the pid in
 * server.pid. ScriptedPrompt and FakeSecretStore are in-memory doubles that record what is shown
 * and answer from queued lists.
 */
#include "TestSupport.h"

#include "Provisioning.h"
#include "RowId.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <csignal>
#include <stdexcept>
#include <sys/types.h>

namespace {
void copyTree(const QString &from, const QString &to)
{
    QDir().mkpath(to);
    QDirIterator it(from, QDir::Files | QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        // path.mid(from.size()) keeps the leading slash: from "/t" and path "/t/data/x" give to +
        // "/data/x".
        const QString target = to + path.mid(from.size());
        if (it.fileInfo().isDir())
            QDir().mkpath(target);
        else
            QFile::copy(path, target);
    }
}
} // namespace

TestFolder::TestFolder()
{
    // The environment variable overrides the folder compiled in.
    const QString templ = qEnvironmentVariable("KINETRIX_TEST_TEMPLATE", QStringLiteral(KINETRIX_TEST_TEMPLATE_DIR));
    if (!QFile::exists(templ + QStringLiteral("/data/KINETRIX_USER.FDB")))
        throw std::runtime_error("database template missing; run the tests through ctest");
    copyTree(templ, m_dir.path());
    const QStringList companies = QDir(m_dir.path() + QStringLiteral("/data")).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    // The first company folder in the copy, by name; empty when there is none.
    m_compId = companies.value(0);
}

bool TestServer::available() { return !qEnvironmentVariable("KINETRIX_TEST_FB_PORT").isEmpty(); }

QString TestServer::uniqueLogin(const QString &prefix)
{
    static const QString alphabet = QStringLiteral("abcdefghijklmnopqrstuvwxyz0123456789");
    // The prefix is cut to 3 characters and random characters are added up to 10; for example
    // "adm" plus 7 random, or 10 random for an empty prefix.
    QString login = prefix.left(3);
    while (login.size() < 10)
        login += alphabet.at(QRandomGenerator::global()->bounded(int(alphabet.size())));
    return login;
}

ServerConfig TestServer::freshDatabases(QString *compId, QString *adminLogin)
{
    ServerConfig c;
    c.mode = ServerConfig::Mode::Server;
    c.host = qEnvironmentVariable("KINETRIX_TEST_FB_HOST");
    c.port = qEnvironmentVariable("KINETRIX_TEST_FB_PORT").toInt();
    c.user = QStringLiteral("SYSDBA");
    c.password = qEnvironmentVariable("KINETRIX_TEST_FB_PASSWORD");
    c.root = qEnvironmentVariable("KINETRIX_TEST_FB_ROOT");
    return freshDatabasesOn(c, compId, adminLogin);
}

ServerConfig TestServer::freshDatabasesOn(ServerConfig c, QString *compId, QString *adminLogin)
{
    // Each call gets its own subfolder named by a new row id, so repeated calls never share
    // database files.
    c.root = c.root + u'/' + newRowId() + u'/';
    QDir().mkpath(c.root);
    Provisioning::createUserDatabase(c);
    const QString id = Provisioning::addCompany(c, QStringLiteral("서버테스트"));
    const QString admin = uniqueLogin(QStringLiteral("adm"));
    Provisioning::addUser(c, {admin, QStringLiteral("관리자"), 1, TestFolder::adminPassword(), id});
    if (compId)
        *compId = id;
    if (adminLogin)
        *adminLogin = admin;
    return c;
}

OwnServer::OwnServer()
{
    QByteArray output;
    // With no firebird binary or a failing start script, the object is left not running and its
    // config empty.
    if (!QFile::exists(QStringLiteral("/usr/sbin/firebird")) || !runScript(QStringLiteral("start"), &output))
        return;
    m_config.mode = ServerConfig::Mode::Server;
    m_config.user = QStringLiteral("SYSDBA");
    // The script prints space-separated KEY=value pairs; the value is everything after the first
    // '=', and unknown keys are ignored.
    for (const QByteArray &pair : output.trimmed().split(' ')) {
        const QString key = QString::fromLatin1(pair.left(pair.indexOf('=')));
        const QString value = QString::fromLatin1(pair.mid(pair.indexOf('=') + 1));
        if (key == u"KINETRIX_TEST_FB_HOST")
            m_config.host = value;
        else if (key == u"KINETRIX_TEST_FB_PORT")
            m_config.port = value.toInt();
        else if (key == u"KINETRIX_TEST_FB_ROOT")
            m_config.root = value;
        else if (key == u"KINETRIX_TEST_FB_PASSWORD")
            m_config.password = value;
    }
    // Running only when a positive port was read.
    m_running = m_config.port > 0;
}

OwnServer::~OwnServer() { stop(); }

void OwnServer::stop()
{
    // A process stopped by SIGSTOP does nothing until SIGCONT, so it is continued before the stop
    // script runs.
    thaw();
    runScript(QStringLiteral("stop"));
    m_running = false;
}

void OwnServer::resume() { m_running = runScript(QStringLiteral("resume")); }

bool OwnServer::signalServer(int signal)
{
    QFile pidFile(m_root.path() + QStringLiteral("/server.pid"));
    if (!pidFile.open(QIODevice::ReadOnly))
        return false;
    // Text that is not a number gives 0, and the signal is then not sent.
    const pid_t pid = pid_t(pidFile.readAll().trimmed().toInt());
    return pid > 0 && ::kill(pid, signal) == 0;
}

// m_frozen records whether SIGSTOP was delivered, so thaw() only continues a process it stopped.
void OwnServer::freeze() { m_frozen = signalServer(SIGSTOP); }

void OwnServer::thaw()
{
    if (m_frozen)
        signalServer(SIGCONT);
    m_frozen = false;
}

bool OwnServer::runScript(const QString &command, QByteArray *output)
{
    QProcess script;
    // The script gets the command and this server's own folder.
    script.start(QStringLiteral("bash"), {QStringLiteral(KINETRIX_FBSERVER_SCRIPT), command, m_root.path()});
    if (!script.waitForFinished(60000) || script.exitCode() != 0)
        return false;
    if (output)
        *output = script.readAllStandardOutput();
    return true;
}

bool ScriptedPrompt::input(const QString &, const QString &label, QString &value, bool)
{
    shown.append({label, Icon::Question});
    // With no scripted input left, the input is reported as not given and value is untouched.
    if (inputs.isEmpty())
        return false;
    value = inputs.takeFirst();
    return true;
}

bool ScriptedPrompt::errorBox(const QString &text, const QString &detail, bool offerReconnect)
{
    shown.append({text, Icon::Error});
    errors.append({text, detail, offerReconnect});
    // A queued reconnect answer is used up even when reconnecting was not offered; true only when
    // both are true.
    const bool reconnect = !reconnectAnswers.isEmpty() && reconnectAnswers.takeFirst();
    return offerReconnect && reconnect;
}

ScriptedPrompt *ScriptedPrompt::install()
{
    auto *prompt = new ScriptedPrompt;
    Prompt::install(prompt);
    return prompt;
}

bool ScriptedPrompt::answer(const QString &text, Icon icon)
{
    shown.append({text, icon});
    // With no scripted answers left, every question is answered yes / OK.
    return answers.isEmpty() ? true : answers.takeFirst();
}

Prompt::Choice ScriptedPrompt::askSaveDiscardCancel(const QString &text, const QString &)
{
    shown.append({text, Icon::Warning});
    return choices.isEmpty() ? Choice::Discard : choices.takeFirst();
}

bool FakeSecretStore::write(const QString &key, const QString &secret)
{
    // When not working nothing is stored, as on a machine without a keychain.
    if (!working)
        return false;
    secrets.insert(key, secret);
    return true;
}
