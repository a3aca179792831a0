#pragma once

#include "Dataset.h"

#include <QStringList>
#include <functional>

class Database;

// The locker table: bulk creation and status changes.
class LockerStore {
public:
    explicit LockerStore(Database &db) : m_db(db) {}

    Dataset list();
    // Prefix + the number with at least three digits: ("B", 1) -> "B001".
    static QString lockerNumber(const QString &prefix, int number);
    // Creates the lockers prefix+start .. prefix+end (nothing when end < start), all
    // available and without user. Numbers that exist already are left as they are and
    // returned. All or none are created; `progress` hears of each number done.
    QStringList createRange(const QString &prefix, int start, int end,
                            const std::function<void(int done, int total)> &progress = {});
    // Status and remarks; the user stays as it was.
    void setStatus(int id, int status, const QString &remarks);

private:
    Database &m_db;
};
