#pragma once

#include "ServerConfig.h"

#include <QJsonObject>
#include <QStringList>

// Several workstations working one company's data at once, each its own process with its own
// connection and account, through the program's own stores; a parent that runs the server,
// disturbs it and checks afterwards that nothing a workstation was told is stored got lost.
namespace soak {

// What the parent hands a workstation: where the company is and what the reception sees on
// its first day (members' telephone digits, enrolments, pictures, lectures).
inline constexpr const char *kPasswordVariable = "KINETRIX_SOAK_PASSWORD";

struct WorkstationSetup {
    int number = 0;
    ServerConfig config; // the workstation's own account
    QString companyId;
    qint64 untilMs = 0; // epoch milliseconds at which the workstation stops
    quint32 seed = 1;
    QString logPath;
    QStringList telDigits;
    QStringList memberUids;
    QStringList enrolmentIds;
    QStringList lectureIds;
    QStringList pictureIds;
    QStringList shootings; // "shooting id:member UID"

    // The command line of the workstation's process; the password goes in its environment
    // (kPasswordVariable), where other users cannot read it.
    QStringList arguments() const;
    static WorkstationSetup fromArguments(const QStringList &args);
};

// SIGTERM or SIGINT (Ctrl+C) asks the run to end early: workstations stop, the server goes.
void installStopRequest();
bool stopRequested();

// Runs the workstation until its time is up; every operation it was told about is one line
// of JSON in the log. Returns the process exit code.
int runWorkstation(const WorkstationSetup &setup);

// The log's outcomes: told it was stored, told it was refused, or cut off with the connection
// (the program says it was not finished; it may or may not be stored).
inline const QString kOk = QStringLiteral("ok");
inline const QString kRefused = QStringLiteral("refused");
inline const QString kLost = QStringLiteral("lost");

// What the parent found; broken() counts the invariants that do not hold.
struct Check {
    explicit Check(QString checkName = {}) : name(std::move(checkName)) {}
    QString name;
    qint64 count = 0;  // what was checked
    qint64 broken = 0; // how many of them do not hold
    QStringList examples;
};

// The baseline the parent reads before the workstations start.
struct Baseline {
    QMap<QString, int> usedSessions; // count enrolments' USED_CNT
    int enrolments = 0;
    int sales = 0;
    int manualEntries = 0;
    int callLogs = 0;
};

Baseline readBaseline(const ServerConfig &admin, const QString &companyId);
// Checks the stored data against the workstations' logs.
QList<Check> checkInvariants(const ServerConfig &admin, const QString &companyId, const Baseline &baseline,
                             const QList<QJsonObject> &log);

} // namespace soak
