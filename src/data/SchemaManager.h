#pragma once

#include <QString>
#include <QStringList>

class Database;

// Applies the numbered schema scripts (db/user, db/company, built into the program) to a
// database and keeps its version in SCHEMA_VERSION.
class SchemaManager {
public:
    enum class Kind { User, Company };

    static int latestVersion(Kind kind);
    static int currentVersion(Database &db); // 0 for an empty database
    // Throws DbError (Korean message) when the database is newer than this program.
    static void requireSupported(Database &db, Kind kind);
    // Throws DbError (Korean message) unless the database is exactly this program's version:
    // a workstation's user may not change the schema, kinetrix-db upgrades it.
    static void requireCurrent(Database &db, Kind kind);
    // Brings the database to `target` (default: latest). Returns the number of scripts applied.
    static int upgrade(Database &db, Kind kind, int target = -1);
    // Gives every procedure and trigger the rights its own body needs (tables, procedures,
    // generators and exceptions it depends on), as Firebird 3 checks them for the routine.
    // What users may call is granted to roles by the scripts themselves.
    static void grantRoutineRights(Database &db);

private:
    struct Script {
        int version;
        QString path;
    };
    static QList<Script> scripts(Kind kind);
};
