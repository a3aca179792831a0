/*
 * Finds events by id and lists what appears in a period. Plain events and changed occurrences use
 * their stored times, while patterns get their dates from the expansion cache. A pattern date that
 * a changed occurrence replaces is skipped. The skipping uses a table of replaced starts that is
 * built lazily and rebuilt after setEvents.
 */
#include "EventSet.h"

#include "RecurrenceExpander.h"
#include "RecurrenceLines.h"
#include "WallClock.h"

#include <QHash>
#include <QSet>
#include <algorithm>

namespace kinetrix::schedule {

// A linear scan over the rows; gives -1 when no row has the id.
int EventSet::rowOf(int id) const
{
    for (int row = 0; row < count(); ++row)
        if (m_events.at(row).id == id)
            return row;
    return -1;
}

// The RECURRENCE-ID wins when the exception carries one; otherwise the pattern's rule is counted
// out to the stored index.
QDateTime EventSet::originalStart(const ScheduleEvent &exception, const ScheduleEvent &pattern)
{
    const QDateTime recurrenceId = RecurrenceLines::read(exception.recurrenceInfo).recurrenceId;
    if (recurrenceId.isValid())
        return recurrenceId;
    return RecurrenceExpander::startOf(pattern, exception.recurrenceIndex);
}

QDateTime EventSet::originalStart(const ScheduleEvent &exception) const
{
    const int parent = rowOf(exception.parentId);
    // Only a changed occurrence whose pattern is in this list has an original start.
    if (exception.type != EventType::Exception || exception.parentId == 0 || parent < 0)
        return {};
    return originalStart(exception, m_events.at(parent));
}

// Rebuilt only after setEvents clears the flag. The starts are kept in wall-clock seconds so that
// they compare directly with the expanded dates' startKey.
const QHash<int, QSet<qint64>> &EventSet::replacedStarts() const
{
    if (m_replacedValid)
        return m_replaced;
    m_replaced.clear();
    for (const ScheduleEvent &event : m_events) {
        const QDateTime original = originalStart(event);
        if (original.isValid())
            m_replaced[event.parentId].insert(wallSeconds(original));
    }
    m_replacedValid = true;
    return m_replaced;
}

QList<Occurrence> EventSet::occurrences(const QDateTime &from, const QDateTime &to) const
{
    const QHash<int, QSet<qint64>> &replaced = replacedStarts();

    const qint64 fromKey = wallSeconds(from);
    const qint64 toKey = wallSeconds(to);
    QList<Occurrence> found;
    for (int row = 0; row < count(); ++row) {
        const ScheduleEvent &event = m_events.at(row);
        if (event.isPattern()) {
            // A pattern without changed occurrences gets an empty set.
            const QSet<qint64> replacedHere = replaced.value(event.id);
            for (Occurrence date : m_expansions.dates(event, from, to)) {
                if (replacedHere.contains(date.startKey))
                    continue;
                // Cached dates carry no row, so each copy gets this pattern's row.
                date.row = row;
                found.append(date);
            }
            continue;
        }
        const qint64 startKey = wallSeconds(event.start);
        const qint64 finishKey = wallSeconds(event.finish);
        // The same half-open test as EventLayout::onDay: a zero-length event counts when it starts
        // inside the period.
        if (startKey < toKey && (finishKey > fromKey || (finishKey == startKey && startKey >= fromKey)))
            found.append(Occurrence{row, event.recurrenceIndex, event.start, event.finish, false, startKey, finishKey});
    }
    // On equal starts the longer occurrence comes first, so EventLayout::columns places it before
    // the shorter ones.
    std::sort(found.begin(), found.end(), [](const Occurrence &a, const Occurrence &b) {
        if (a.startKey != b.startKey)
            return a.startKey < b.startKey;
        return a.finishKey > b.finishKey;
    });
    return found;
}

} // namespace kinetrix::schedule
