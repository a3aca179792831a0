#include "Reminders.h"

#include "RecurrenceExpander.h"

namespace kinetrix::schedule {

namespace {

// The start of the first date of a pattern after `from`.
QDateTime nextStart(const ScheduleEvent &event, const QDateTime &from)
{
    // Look a few years ahead: a rule whose dates end earlier reminds no more.
    const QList<Occurrence> next = RecurrenceExpander::expand(event, 0, from, from.addYears(5));
    for (const Occurrence &o : next)
        if (o.start > from)
            return o.start;
    return {};
}

} // namespace

QList<int> Reminders::due(const EventSet &events, const QDateTime &now)
{
    QList<int> rows;
    for (int row = 0; row < events.count(); ++row) {
        const ScheduleEvent &e = events.at(row);
        if (e.hasReminder() && e.reminderDate.isValid() && e.reminderDate <= now)
            rows.append(row);
    }
    return rows;
}

ScheduleEvent Reminders::scheduled(ScheduleEvent event, const QDateTime &now)
{
    if (!event.hasReminder())
        return event;
    const QDateTime start = event.isPattern() ? nextStart(event, now) : event.start;
    if (start.isValid())
        event.reminderDate = start.addSecs(-qint64(event.reminderMinutes) * 60);
    else
        event.options &= ~ReminderOn;
    return event;
}

ScheduleEvent Reminders::dismissed(ScheduleEvent event, const QDateTime &now)
{
    // The date being reminded starts within the reminder minutes from now.
    const QDateTime next =
        event.isPattern() ? nextStart(event, now.addSecs(qint64(event.reminderMinutes) * 60)) : QDateTime();
    if (next.isValid())
        event.reminderDate = next.addSecs(-qint64(event.reminderMinutes) * 60);
    else
        event.options &= ~ReminderOn;
    return event;
}

ScheduleEvent Reminders::snoozed(ScheduleEvent event, const QDateTime &now, int minutes)
{
    event.reminderDate = now.addSecs(qint64(minutes) * 60);
    return event;
}

} // namespace kinetrix::schedule
