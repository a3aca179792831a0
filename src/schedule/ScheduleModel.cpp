/*
 * Keeps an in-memory EventSet in step with the store. Writes to a single row patch the list
 * through replaceRow. Writes that touch several rows run in a transaction and then reload the
 * whole list. Either path emits changed. Patterns are moved to their rule's first date before
 * storing, and a change to a pattern's time of day is carried into its deleted dates and its
 * changed occurrences.
 */
#include "ScheduleModel.h"

#include "RecurrenceExpander.h"
#include "RecurrenceLines.h"

#include "Database.h"

#include <QHash>

namespace kinetrix::schedule {

ScheduleModel::ScheduleModel(EventStore &store, QObject *parent) : QObject(parent), m_store(store) {}

void ScheduleModel::reload()
{
    // If load throws, the old list stays and changed is not emitted.
    m_events.setEvents(m_store.load());
    emit changed();
}

void ScheduleModel::serverEvent(const QString &name)
{
    // With smart refresh off, changes from other workstations show only at the next explicit
    // reload.
    if (m_smartRefresh && name == eventName())
        reload();
}

void ScheduleModel::replaceRow(const ScheduleEvent &stored)
{
    // Works on a copy, which then replaces the set whole. A negative rowOf means the id is not
    // listed yet, so a newly inserted row is appended.
    QVector<ScheduleEvent> events = m_events.events();
    const int row = m_events.rowOf(stored.id);
    if (row < 0)
        events.append(stored);
    else
        events[row] = stored;
    m_events.setEvents(std::move(events));
    emit changed();
}

namespace {

// A rule that leaves out its start (a weekly class on Tuesdays and Thursdays entered on a
// Monday) would drop that first appointment: the pattern starts on its first date instead.
ScheduleEvent alignedToRule(ScheduleEvent event)
{
    if (!event.isPattern())
        return event;
    // start moves to the first date the rule yields, and finish moves by the same number of
    // seconds, so a 60-minute event stays 60 minutes long.
    const QDateTime first = RecurrenceExpander::startOf(event, 0);
    if (first.isValid() && first != event.start) {
        const qint64 length = event.start.secsTo(event.finish);
        event.start = first;
        event.finish = first.addSecs(length);
    }
    return event;
}

// The same date at the pattern's new time of day.
QDateTime atTimeOf(const QDateTime &date, const QDateTime &start)
{
    // Keeps the day and takes the time: a 09:00 date with a 14:30 start becomes the same day at
    // 14:30.
    return QDateTime(date.date(), start.time());
}

} // namespace

ScheduleEvent ScheduleModel::add(ScheduleEvent event)
{
    // The stored copy, with the id the store gave it, is what enters the list and goes back to the
    // caller.
    const ScheduleEvent stored = m_store.insert(alignedToRule(std::move(event)));
    replaceRow(stored);
    return stored;
}

ScheduleEvent ScheduleModel::change(const ScheduleEvent &event)
{
    const ScheduleEvent aligned = alignedToRule(event);
    // A plain event writes one row and patches the list. A pattern may rewrite its children too,
    // so it takes a transaction and a full reload.
    if (!aligned.isPattern()) {
        const ScheduleEvent stored = m_store.update(aligned);
        replaceRow(stored);
        return stored;
    }
    TransactionGuard transaction(m_store.database());
    // The stored row is read before anything is written, so carryExceptions still sees the old
    // time of day.
    carryExceptions(m_store.read(aligned.id), aligned);
    transaction.commit();
    reload();
    // Read again from the store, since carryExceptions may have rewritten the pattern's recurrence
    // lines.
    return m_store.read(aligned.id);
}

// Deleted dates and changed occurrences name the pattern's date they stand for by its
// start; a new time of day moves those starts along, and a changed occurrence written
// before it kept its date gets it now, from the rule it was made under.
void ScheduleModel::carryExceptions(const ScheduleEvent &before, const ScheduleEvent &after)
{
    // Dates move only when the row was already a pattern and its time of day changed. A new day at
    // the same time leaves them as they are.
    const bool newTime = before.isPattern() && before.start.time() != after.start.time();
    ScheduleEvent pattern = after;
    if (newTime) {
        RecurrenceLines lines = RecurrenceLines::read(after.recurrenceInfo);
        for (QDateTime &date : lines.exceptionDates)
            date = atTimeOf(date, after.start);
        pattern.recurrenceInfo = lines.text();
    }
    for (ScheduleEvent child : m_store.children(before.id)) {
        if (child.type != EventType::Exception)
            continue;
        RecurrenceLines lines = RecurrenceLines::read(child.recurrenceInfo);
        // A changed occurrence whose original start cannot be worked out is left untouched.
        const QDateTime original = EventSet::originalStart(child, before);
        if (!original.isValid())
            continue;
        lines.recurrenceId = newTime ? atTimeOf(original, after.start) : original;
        // Children whose lines come out the same are not written again.
        if (lines.text() == child.recurrenceInfo)
            continue;
        child.recurrenceInfo = lines.text();
        m_store.update(child);
    }
    // The pattern is written after its children, with its deleted dates already moved.
    m_store.update(pattern);
}

void ScheduleModel::remove(int id)
{
    m_store.remove(id);
    reload();
}

ScheduleEvent ScheduleModel::editableOccurrence(const Occurrence &occurrence)
{
    // The id comes from the shown row, and every field from the store.
    ScheduleEvent event = m_store.read(at(occurrence.row).id);
    if (!occurrence.fromPattern)
        return event;
    // The view's recurrence index is kept when it has one (>= 0). Otherwise the index is worked
    // out from the occurrence's start.
    event.recurrenceIndex = occurrence.recurrenceIndex >= 0 ? occurrence.recurrenceIndex
                                                            : RecurrenceExpander::indexOf(event, occurrence.start);
    event.parentId = event.id;
    // id 0 marks a new row, so saving inserts a child of the pattern instead of overwriting the
    // pattern.
    event.id = 0;
    event.changeNo = 0;
    event.type = EventType::Exception;
    RecurrenceLines replaced;
    replaced.recurrenceId = occurrence.start;
    event.recurrenceInfo = replaced.text();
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
    // A pattern's date yields id 0 and is inserted. A plain row or a changed occurrence keeps its
    // id and is updated.
    if (event.id == 0)
        add(event);
    else
        change(event);
}

int ScheduleModel::importEvents(const QVector<ICalendarFile::ReadEvent> &read)
{
    TransactionGuard transaction(m_store.database());
    QHash<QString, int> patternIds;
    for (const ICalendarFile::ReadEvent &r : read) {
        // The first pass stores only entries without a recurrence id. The second pass can then
        // link changed occurrences to stored pattern ids by UID, whatever their order in the file.
        if (r.recurrenceId.isValid())
            continue;
        ScheduleEvent event = r.event;
        // The file's ids mean nothing here; the store assigns new ones.
        event.id = 0;
        const ScheduleEvent stored = m_store.insert(alignedToRule(event));
        if (stored.isPattern())
            patternIds.insert(r.uid, stored.id);
    }
    for (const ICalendarFile::ReadEvent &r : read) {
        if (!r.recurrenceId.isValid())
            continue;
        ScheduleEvent event = r.event;
        event.id = 0;
        event.parentId = patternIds.value(r.uid);
        // A UID with no stored pattern gives parentId 0 from value(), and the entry becomes a
        // plain event with empty recurrence lines.
        event.type = event.parentId != 0 ? EventType::Exception : EventType::Normal;
        RecurrenceLines lines;
        if (event.parentId != 0)
            lines.recurrenceId = r.recurrenceId;
        event.recurrenceInfo = lines.text();
        m_store.insert(event);
    }
    transaction.commit();
    reload();
    // Counts every entry read, since each is inserted in exactly one of the two passes.
    return int(read.size());
}

void ScheduleModel::removeOccurrence(const Occurrence &occurrence)
{
    const ScheduleEvent &shown = at(occurrence.row);
    if (!occurrence.fromPattern) {
        // A changed occurrence with a parent also marks its date deleted on the pattern. Any other
        // row is deleted outright.
        if (shown.type == EventType::Exception && shown.parentId != 0)
            removeException(m_store.read(shown.id));
        else
            remove(shown.id);
        return;
    }
    ScheduleEvent pattern = m_store.read(shown.id);
    RecurrenceLines lines = RecurrenceLines::read(pattern.recurrenceInfo);
    // Deleting one date of a pattern adds its start to the deleted dates; the pattern row stays.
    lines.exceptionDates.append(occurrence.start);
    pattern.recurrenceInfo = lines.text();
    replaceRow(m_store.update(pattern));
}

// The changed occurrence goes, and its pattern's date becomes a deleted date, together.
void ScheduleModel::removeException(const ScheduleEvent &exception)
{
    TransactionGuard transaction(m_store.database());
    const std::optional<ScheduleEvent> pattern = m_store.find(exception.parentId);
    // If the parent is missing or no longer a pattern, there is no date to mark, and the exception
    // is removed all the same.
    const QDateTime original =
        pattern && pattern->isPattern() ? EventSet::originalStart(exception, *pattern) : QDateTime();
    if (original.isValid()) {
        ScheduleEvent changed = *pattern;
        RecurrenceLines lines = RecurrenceLines::read(changed.recurrenceInfo);
        // The check keeps a date from being listed twice.
        if (!lines.exceptionDates.contains(original))
            lines.exceptionDates.append(original);
        changed.recurrenceInfo = lines.text();
        m_store.update(changed);
    }
    m_store.remove(exception.id);
    // Both writes are committed together, then the list is read again.
    transaction.commit();
    reload();
}

} // namespace kinetrix::schedule
