#pragma once

#include "EventSet.h"

#include <QByteArray>
#include <QVector>

namespace kinetrix::schedule {

// RFC 5545 files through libical: a VEVENT per event; a pattern carries its RRULE and
// EXDATEs, a changed occurrence the pattern's UID with RECURRENCE-ID.
namespace ICalendarFile {

QByteArray write(const EventSet &events);
// Events read back from a file: caption, times, all-day, location, message, rule text and
// deleted dates, and for changed occurrences their parent's id and original start (the
// ids are those of the UIDs written by write()). Empty when the text is no calendar.
struct ReadEvent {
    ScheduleEvent event;
    QDateTime recurrenceId; // original start of a changed occurrence
};
QVector<ReadEvent> read(const QByteArray &text);

} // namespace ICalendarFile

} // namespace kinetrix::schedule
