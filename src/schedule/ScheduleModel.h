#pragma once

#include "EventSet.h"
#include "EventStore.h"
#include "ICalendarFile.h"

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

    // The row of the event after each write (the list is read again). A pattern whose start
    // is no date of its rule starts on its first date instead, so none is lost. Changing a
    // pattern's time of day moves its deleted dates and the dates its changed occurrences
    // replace with it, in the same transaction.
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
    // Stores the events read from a file, all or none: a changed occurrence is linked to
    // the pattern of its UID in the file (a plain event when the file lacks it). Returns
    // how many were stored.
    int importEvents(const QVector<ICalendarFile::ReadEvent> &read);
    // Deletes one date of a pattern (EXDATE) or the event itself; deleting a changed
    // occurrence deletes the pattern's date it replaced too, so it does not come back.
    void removeOccurrence(const Occurrence &occurrence);

signals:
    void changed();

private:
    void replaceRow(const ScheduleEvent &stored);
    void removeException(const ScheduleEvent &exception);
    void carryExceptions(const ScheduleEvent &before, const ScheduleEvent &after);

    EventStore &m_store;
    EventSet m_events;
    bool m_smartRefresh = true;
};

} // namespace kinetrix::schedule
