#pragma once

#include "ServerConfig.h"

#include <QDate>
#include <QString>

#include <functional>

class Database;

// A busy company of ten years, made from a seed: the same seed and last day give the same
// rows. Written in large transactions through prepared statements, so that the full size
// takes minutes, not hours.
namespace LargeDemo {

constexpr quint32 kDefaultSeed = 20261215;

// How many rows of each kind are made. Check-ins come close to their figure (a member
// checks in once a day at most), the others exactly.
struct Size {
    int members = 20000;
    int enrolments = 60000;
    int checkIns = 1000000;
    int cashEntries = 200000;
    int sales = 50000;
    int events = 5000;
    int evaluations = 2000;
    int calls = 30000;
    int lockers = 500;
    int pictures = 50000;
};

// Every figure divided by `divisor` (at least one of each).
Size scaledDown(int divisor);

// `step` names what is being written; done of total rows of that step.
using Progress = std::function<void(const QString &step, qint64 done, qint64 total)>;

struct Options {
    quint32 seed = kDefaultSeed;
    QDate lastDay = QDate::currentDate(); // the ten years end on this day
    Size size;
    Progress progress;
};

// What was written.
struct Totals {
    qint64 members = 0, enrolments = 0, refunds = 0, checkIns = 0, cashEntries = 0, sales = 0, events = 0,
           evaluations = 0, calls = 0, lockers = 0, shootings = 0, pictures = 0;
};

// Fills an upgraded company database that holds no work yet.
Totals fill(Database &company, const QString &companyId, const Options &options);

// Creates the databases when missing, a company with three centres and the demo account
// (DemoData's login), and fills it. False (and nothing changed) when that account exists.
bool create(const ServerConfig &config, const Options &options, QString *companyId = nullptr, Totals *totals = nullptr);

} // namespace LargeDemo
