#include "TestSupport.h"

#include "Provisioning.h"
#include "RowId.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <stdexcept>

namespace {
void copyTree(const QString &from, const QString &to)
{
    QDir().mkpath(to);
    QDirIterator it(from, QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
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
    const QString templ = qEnvironmentVariable("KINETRIX_TEST_TEMPLATE", QStringLiteral(KINETRIX_TEST_TEMPLATE_DIR));
    if (!QFile::exists(templ + QStringLiteral("/data/KINETRIX_USER.FDB")))
        throw std::runtime_error("database template missing; run the tests through ctest");
    copyTree(templ, m_dir.path());
    const QStringList companies = QDir(m_dir.path() + QStringLiteral("/data")).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    m_compId = companies.value(0);
}

bool TestServer::available() { return !qEnvironmentVariable("KINETRIX_TEST_FB_PORT").isEmpty(); }

ServerConfig TestServer::freshDatabases(QString *compId)
{
    ServerConfig c;
    c.mode = ServerConfig::Mode::Server;
    c.host = qEnvironmentVariable("KINETRIX_TEST_FB_HOST");
    c.port = qEnvironmentVariable("KINETRIX_TEST_FB_PORT").toInt();
    c.user = QStringLiteral("SYSDBA");
    c.password = qEnvironmentVariable("KINETRIX_TEST_FB_PASSWORD");
    c.root = qEnvironmentVariable("KINETRIX_TEST_FB_ROOT") + u'/' + newRowId() + u'/';
    QDir().mkpath(c.root);
    Provisioning::createUserDatabase(c);
    const QString id = Provisioning::addCompany(c, QStringLiteral("서버테스트"));
    Provisioning::addUser(c, {QStringLiteral("admin"), QStringLiteral("관리자"), 1, QStringLiteral("admin1234"), id});
    if (compId)
        *compId = id;
    return c;
}

bool ScriptedPrompt::input(const QString &, const QString &label, QString &value, bool)
{
    shown.append({label, Icon::Question});
    if (inputs.isEmpty())
        return false;
    value = inputs.takeFirst();
    return true;
}

bool ScriptedPrompt::errorBox(const QString &text, const QString &detail, bool offerReconnect)
{
    shown.append({text, Icon::Error});
    errors.append({text, detail, offerReconnect});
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
    return answers.isEmpty() ? true : answers.takeFirst();
}

bool FakeSecretStore::write(const QString &key, const QString &secret)
{
    if (!working)
        return false;
    secrets.insert(key, secret);
    return true;
}
