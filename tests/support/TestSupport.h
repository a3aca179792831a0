#pragma once

#include "Prompt.h"
#include "SecretStore.h"
#include "ServerConfig.h"

#include <QList>
#include <QMap>
#include <QTemporaryDir>

// A throwaway application folder holding copies of the template databases (embedded).
class TestFolder {
public:
    TestFolder();
    QString appFolder() const { return m_dir.path() + u'/'; }
    ServerConfig config() const { return ServerConfig::load(appFolder()); }
    QString compId() const { return m_compId; }
    static QString adminLogin() { return QStringLiteral("admin"); }
    static QString adminPassword() { return QStringLiteral("admin1234"); }

private:
    QTemporaryDir m_dir;
    QString m_compId;
};

// The private Firebird server that scripts/test starts; unavailable when run by hand.
struct TestServer {
    static bool available();
    // A config (as the server's SYSDBA) for a fresh folder on the server, with user and
    // company databases and an administrator account (password TestFolder::adminPassword()),
    // a Firebird user whose id is unique on the server.
    static ServerConfig freshDatabases(QString *compId, QString *adminLogin = nullptr);
    // The same on another server: `server` names host, port, SYSDBA and database folder.
    static ServerConfig freshDatabasesOn(ServerConfig server, QString *compId, QString *adminLogin = nullptr);
    // A login id no other test on the server uses: the prefix (3 characters at most) and
    // random letters and digits, 10 characters in all.
    static QString uniqueLogin(const QString &prefix);
};

// A Firebird server of the test's own (scripts/fbserver in a folder of its own), which the
// test may stop and resume without disturbing the shared test server.
class OwnServer {
public:
    OwnServer(); // starts it; isRunning() says whether that worked
    ~OwnServer();
    OwnServer(const OwnServer &) = delete;
    OwnServer &operator=(const OwnServer &) = delete;

    bool isRunning() const { return m_running; }
    void stop();
    void resume(); // the same port, account and databases
    // Stops the server's process (SIGSTOP) so that it holds every connection and answers
    // nothing, as a hung server does; thaw() lets it go on.
    void freeze();
    void thaw();
    // Host, port, SYSDBA and the database folder of this server.
    ServerConfig config() const { return m_config; }

private:
    bool runScript(const QString &command, QByteArray *output = nullptr);

    bool signalServer(int signal);

    QTemporaryDir m_root;
    ServerConfig m_config;
    bool m_running = false;
    bool m_frozen = false;
};

// Records every message and answers questions from a script (default: yes / OK).
class ScriptedPrompt : public Prompt {
public:
    struct Shown {
        QString text;
        Icon icon;
    };
    struct ErrorShown {
        QString text;
        QString detail;
        bool reconnectOffered;
    };
    QList<Shown> shown; // error boxes too
    QList<ErrorShown> errors;
    QList<bool> answers;
    QList<Choice> choices; // "저장 / 저장 안 함 / 취소" answers (default: 저장 안 함)
    QList<bool> reconnectAnswers; // "다시 연결" chosen in the next error boxes (default: closed)
    QList<QString> inputs;
    QString fileName;

    void message(const QString &text, Icon icon, const QString &) override { shown.append({text, icon}); }
    bool askYesNo(const QString &text, const QString &, Icon icon) override { return answer(text, icon); }
    bool askOkCancel(const QString &text, const QString &, Icon icon) override { return answer(text, icon); }
    Choice askSaveDiscardCancel(const QString &text, const QString &) override;
    bool input(const QString &, const QString &label, QString &value, bool) override;
    QString saveFileName(const QString &, const QString &, const QString &) override { return fileName; }
    QString openFileName(const QString &, const QString &, const QString &) override { return fileName; }
    bool errorBox(const QString &text, const QString &detail, bool offerReconnect) override;
    QString lastText() const { return shown.isEmpty() ? QString() : shown.last().text; }

    // Installs a fresh scripted prompt and returns it (owned by the Prompt service).
    static ScriptedPrompt *install();

private:
    bool answer(const QString &text, Icon icon);
};

// An in-memory keychain; `working = false` behaves like a machine without one.
class FakeSecretStore : public SecretStore {
public:
    bool working = true;
    QMap<QString, QString> secrets;
    bool write(const QString &key, const QString &secret) override;
    QString read(const QString &key) override { return secrets.value(key); }
    void remove(const QString &key) override { secrets.remove(key); }
};
