#include "EventSet.h"

#include "RecurrenceExpander.h"

#include <QHash>
#include <QSet>
#include <algorithm>

namespace kinetrix::schedule {

int EventSet::rowOf(int id) const
{
    for (int row = 0; row < count(); ++row)
        if (m_events.at(row).id == id)
            return row;
    return -1;
}

QList<Occurrence> EventSet::occurrences(const QDateTime &from, const QDateTime &to) const
{
    QHash<int, QSet<int>> replaced; // pattern id -> indexes that changed occurrences replace
    for (const ScheduleEvent &event : m_events)
        if (event.parentId != 0 && event.type == EventType::Exception)
            replaced[event.parentId].insert(event.recurrenceIndex);

    QList<Occurrence> found;
    for (int row = 0; row < count(); ++row) {
        const ScheduleEvent &event = m_events.at(row);
        if (event.isPattern()) {
            found += RecurrenceExpander::expand(event, row, from, to, replaced.value(event.id));
        } else if (event.start < to && (event.finish > from || (event.finish == event.start && event.start >= from))) {
            found.append(Occurrence{row, event.recurrenceIndex, event.start, event.finish, false});
        }
    }
    std::sort(found.begin(), found.end(), [](const Occurrence &a, const Occurrence &b) {
        if (a.start != b.start)
            return a.start < b.start;
        return a.finish > b.finish;
    });
    return found;
}

} // namespace kinetrix::schedule
