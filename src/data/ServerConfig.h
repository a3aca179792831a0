#pragma once

#include <QString>
#include <stdexcept>

struct AppFolders;

// A "Server.ini" that cannot be used as written. Carries a Korean message for the user.
class ConfigError : public std::runtime_error {
public:
    explicit ConfigError(const QString &message) : std::runtime_error(message.toStdString()), m_message(message) {}
    QString message() const { return m_message; }

private:
    QString m_message;
};

// Where the databases live, from "Server.ini" beside the executable: the embedded engine on
// files under data/ (default) or a Firebird server. The file holds Mode, Host, Port and Root
// only; the account a connection uses (user, password, role) is set at run time: the
// login's id and password on a workstation, the server's SYSDBA password in kinetrix-db.
struct ServerConfig {
    enum class Mode { Embedded, Server };

    Mode mode = Mode::Embedded;
    QString host;
    int port = 3050;
    QString root; // folder of the databases as the engine sees it, with a trailing separator
    QString user;
    QString password;
    QString role; // Firebird role of the connection; empty for none
    QString appFolder; // what the program writes beside the databases (content, settings of the demo)
    QString iniPath;   // the Server.ini read

    static QString fileName() { return QStringLiteral("Server.ini"); }
    // Throws ConfigError for an unknown Mode, a bad Port or a server without Host.
    static ServerConfig load(const QString &appFolder);
    // The same for the program's folders: its own Server.ini, else the computer's, with the
    // embedded databases under the data folder.
    static ServerConfig load(const AppFolders &folders);
    // A value as written in Server.ini: trimmed, with an inline "; comment" removed.
    static QString cleanValue(const QString &raw);

    QString userDatabasePath() const;
    // Throws std::invalid_argument for an id that is not a 17-digit row id: the id names a folder.
    QString companyDatabasePath(const QString &compId) const;
    bool isLocal() const;   // the database files are on this machine
    QString describe() const; // where the setting lives, for error messages
    // The same place with another account (the password and role are not copied).
    ServerConfig as(const QString &user, const QString &password, const QString &role = {}) const;

    static bool isValidCompanyId(const QString &compId);
};
