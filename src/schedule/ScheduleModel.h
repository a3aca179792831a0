#pragma once

#include "EventSet.h"
#include "EventStore.h"

#include <QObject>

namespace kinetrix::schedule {

// The calendar the views draw and the editors change: the company's events read from the
// store, written back at once. Every call that writes may throw DbError; the caller runs
// it guarded. With smart refresh on, a change from another workstation (the table's server
// event) reads the events again.
class ScheduleModel : public QObject {
    Q_OBJECT
public:
    static QString eventName() { return QStringLiteral("SCHEDULERTABLE_AIUD0"); }

    explicit ScheduleModel(EventStore &store, QObject *parent = nullptr);

    const EventSet &events() const { return m_events; }
    int count() const { return m_events.count(); }
    const ScheduleEvent &at(int row) const { return m_events.at(row); }

    void reload();
    bool smartRefresh() const { return m_smartRefresh; }
    void setSmartRefresh(bool on) { m_smartRefresh = on; }
    // Connected to the data module's server events.
    void serverEvent(const QString &name);

    // The row of the event after each write (the list is read again).
    ScheduleEvent add(ScheduleEvent event);
    ScheduleEvent change(const ScheduleEvent &event);
    void remove(int id);

    // Moves or resizes what the user dragged: a plain event or changed occurrence is
    // updated; a pattern's date becomes a changed occurrence linked to the pattern.
    void moveOccurrence(const Occurrence &occurrence, const QDateTime &start, const QDateTime &finish);
    // The event an editor opens for an occurrence: the row itself, or for a pattern's date
    // a new changed occurrence (id 0) carrying the pattern's fields at that date.
    // Read from the store, never from the list shown.
    ScheduleEvent editableOccurrence(const Occurrence &occurrence);
    ScheduleEvent read(int id) { return m_store.read(id); }
    // Deletes one date of a pattern (EXDATE) or the event itself.
    void removeOccurrence(const Occurrence &occurrence);

signals:
    void changed();

private:
    void replaceRow(const ScheduleEvent &stored);

    EventStore &m_store;
    EventSet m_events;
    bool m_smartRefresh = true;
};

} // namespace kinetrix::schedule
