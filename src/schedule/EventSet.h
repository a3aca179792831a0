#pragma once

#include "ExpansionCache.h"
#include "Occurrence.h"
#include "ScheduleEvent.h"

#include <QHash>
#include <QList>
#include <QSet>
#include <QVector>

namespace kinetrix::schedule {

// The events of a calendar as plain data, and what a view of a period shows of them.
class EventSet {
public:
    EventSet() = default;
    explicit EventSet(QVector<ScheduleEvent> events) : m_events(std::move(events)) {}

    const QVector<ScheduleEvent> &events() const { return m_events; }
    const ScheduleEvent &at(int row) const { return m_events.at(row); }
    int count() const { return int(m_events.size()); }
    int rowOf(int id) const; // -1 when absent
    void setEvents(QVector<ScheduleEvent> events)
    {
        m_events = std::move(events);
        m_replacedValid = false;
    }

    // Every appearance overlapping [from, to), sorted by start then by length (longest first):
    // plain events, changed occurrences, and patterns' dates minus deleted and replaced ones.
    QList<Occurrence> occurrences(const QDateTime &from, const QDateTime &to) const;

    // The start of the pattern's date a changed occurrence replaces: its RECURRENCE-ID, or
    // for rows written before that was kept, the date its index counts to. Invalid when unknown.
    static QDateTime originalStart(const ScheduleEvent &exception, const ScheduleEvent &pattern);
    QDateTime originalStart(const ScheduleEvent &exception) const;

private:
    // Pattern id -> wall-clock starts of the dates its changed occurrences replace; worked
    // out once per list, since finding a date by its index walks the rule from its start.
    const QHash<int, QSet<qint64>> &replacedStarts() const;

    QVector<ScheduleEvent> m_events;
    mutable QHash<int, QSet<qint64>> m_replaced;
    mutable bool m_replacedValid = false;
    // Kept when the events are replaced: unchanged patterns keep their dates.
    mutable ExpansionCache m_expansions;
};

} // namespace kinetrix::schedule
