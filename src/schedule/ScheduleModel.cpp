#include "ScheduleModel.h"

#include "RecurrenceExpander.h"
#include "RecurrenceInfo.h"

namespace kinetrix::schedule {

ScheduleModel::ScheduleModel(EventStore &store, QObject *parent) : QObject(parent), m_store(store) {}

void ScheduleModel::reload()
{
    m_events.setEvents(m_store.load());
    emit changed();
}

void ScheduleModel::serverEvent(const QString &name)
{
    if (m_smartRefresh && name == eventName())
        reload();
}

void ScheduleModel::replaceRow(const ScheduleEvent &stored)
{
    QVector<ScheduleEvent> events = m_events.events();
    const int row = m_events.rowOf(stored.id);
    if (row < 0)
        events.append(stored);
    else
        events[row] = stored;
    m_events.setEvents(std::move(events));
    emit changed();
}

ScheduleEvent ScheduleModel::add(ScheduleEvent event)
{
    const ScheduleEvent stored = m_store.insert(std::move(event));
    replaceRow(stored);
    return stored;
}

ScheduleEvent ScheduleModel::change(const ScheduleEvent &event)
{
    const ScheduleEvent stored = m_store.update(event);
    replaceRow(stored);
    return stored;
}

void ScheduleModel::remove(int id)
{
    m_store.remove(id);
    reload();
}

ScheduleEvent ScheduleModel::editableOccurrence(const Occurrence &occurrence)
{
    ScheduleEvent event = m_store.read(at(occurrence.row).id);
    if (!occurrence.fromPattern)
        return event;
    event.recurrenceIndex = occurrence.recurrenceIndex >= 0 ? occurrence.recurrenceIndex
                                                            : RecurrenceExpander::indexOf(event, occurrence.start);
    event.parentId = event.id;
    event.id = 0;
    event.changeNo = 0;
    event.type = EventType::Exception;
    event.recurrenceInfo.clear();
    event.start = occurrence.start;
    event.finish = occurrence.finish;
    return event;
}

void ScheduleModel::moveOccurrence(const Occurrence &occurrence, const QDateTime &start, const QDateTime &finish)
{
    // The write takes the stored row, not what the view shows.
    ScheduleEvent event = occurrence.fromPattern ? editableOccurrence(occurrence) : m_store.read(at(occurrence.row).id);
    event.start = start;
    event.finish = finish;
    if (event.id == 0)
        add(event);
    else
        change(event);
}

void ScheduleModel::removeOccurrence(const Occurrence &occurrence)
{
    const ScheduleEvent &shown = at(occurrence.row);
    if (!occurrence.fromPattern) {
        remove(shown.id);
        return;
    }
    ScheduleEvent pattern = m_store.read(shown.id);
    RecurrenceInfo info;
    RecurrenceInfo::fromText(pattern.recurrenceInfo, &info);
    info.exceptionDates.append(occurrence.start);
    pattern.recurrenceInfo = info.toText();
    change(pattern);
}

} // namespace kinetrix::schedule
