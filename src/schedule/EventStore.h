#pragma once

#include "ScheduleEvent.h"

#include <QString>
#include <QVector>
#include <optional>

class Database;
class Dataset;
class QVariant;

namespace kinetrix::schedule {

// SCHEDULERTABLE of one company: the select filtered by the company, inserts with the
// server's ids, updates after the row lock, and deletes. Every write stamps COMPANY_ID with
// the logged-in company; an update refuses a row another workstation changed meanwhile.
class EventStore {
public:
    EventStore(Database &db, QString companyId) : m_db(db), m_companyId(std::move(companyId)) {}

    Database &database() { return m_db; }
    QString companyId() const { return m_companyId; }

    QVector<ScheduleEvent> load();
    // The row as stored now; throws DbError (MissingRow) when it is gone.
    ScheduleEvent read(int id);
    std::optional<ScheduleEvent> find(int id);
    // The changed occurrences of a pattern, as stored now.
    QVector<ScheduleEvent> children(int patternId);
    // Stores `event` as a new row and returns it as stored (with its id).
    ScheduleEvent insert(ScheduleEvent event);
    // Locks the row, writes every field, returns the row as read again. `event.changeNo`
    // is the counter that was read; a stale one throws DbError (StaleRow).
    ScheduleEvent update(const ScheduleEvent &event);
    // Deletes the event with its changed occurrences.
    void remove(int id);
    // update() and remove() join a transaction the caller opened (a write of several rows
    // for one intent) and open their own otherwise.

    static ScheduleEvent fromRow(const Dataset &rows, int recNo);

private:
    // The row lock before an edit (SCHEDULERTABLE_LOCK), refusing a stale `changeNo`.
    void lock(int id, const QVariant &changeNo);
    QVariantList fieldValues(const ScheduleEvent &event) const;

    Database &m_db;
    QString m_companyId;
};

} // namespace kinetrix::schedule
