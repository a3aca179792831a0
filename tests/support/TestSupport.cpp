#include "TestSupport.h"

#include "Provisioning.h"
#include "RowId.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QTemporaryDir>

#include <memory>
#include <stdexcept>
#include <vector>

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
// Firebird names a database's shared lock and event memory after the file's device and
// inode. Test databases come and go within milliseconds, so a fresh copy could take the
// inode of one just deleted while the engine still holds that one's event memory, and
// crash in it. Copies therefore live until the process ends, and each test process keeps
// its lock files in a folder of its own.
class FolderKeeper {
public:
    FolderKeeper()
    {
        if (m_lockDir.isValid())
            qputenv("FIREBIRD_LOCK", QFile::encodeName(m_lockDir.path()));
    }
    QString newFolder()
    {
        auto dir = std::make_unique<QTemporaryDir>();
        if (!dir->isValid())
            throw std::runtime_error("cannot create a temporary folder");
        m_kept.push_back(std::move(dir));
        return m_kept.back()->path();
    }

private:
    QTemporaryDir m_lockDir;
    std::vector<std::unique_ptr<QTemporaryDir>> m_kept;
};

FolderKeeper &folderKeeper()
{
    static FolderKeeper keeper;
    return keeper;
}
} // namespace

TestFolder::TestFolder()
{
    const QString templ = qEnvironmentVariable("KINETRIX_TEST_TEMPLATE", QStringLiteral(KINETRIX_TEST_TEMPLATE_DIR));
    if (!QFile::exists(templ + QStringLiteral("/data/KINETRIX_USER.FDB")))
        throw std::runtime_error("database template missing; run the tests through ctest");
    m_path = folderKeeper().newFolder();
    copyTree(templ, m_path);
    const QStringList companies = QDir(m_path + QStringLiteral("/data")).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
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
