#pragma once

#include <QString>

// Where the databases live, from "Server.ini" beside the executable: the embedded engine on
// files under data/ (default) or a Firebird server. Holds no compiled-in credential: the
// account comes from the file (the shipped file carries the server's default account).
struct ServerConfig {
    enum class Mode { Embedded, Server };

    Mode mode = Mode::Embedded;
    QString host;
    int port = 3050;
    QString root; // folder of the databases as the engine sees it, with a trailing separator
    QString user;
    QString password;
    QString appFolder;

    static QString fileName() { return QStringLiteral("Server.ini"); }
    static ServerConfig load(const QString &appFolder);
    void save() const;

    QString userDatabasePath() const;
    // Throws std::invalid_argument for an id that is not a 17-digit row id: the id names a folder.
    QString companyDatabasePath(const QString &compId) const;
    bool isLocal() const;   // the database files are on this machine
    QString describe() const; // where the setting lives, for error messages

    static bool isValidCompanyId(const QString &compId);
};
