#pragma once

#include "EventSet.h"

#include <QByteArray>
#include <QString>
#include <QVector>

namespace kinetrix::schedule {

// RFC 5545 files through libical: a VEVENT per event; a pattern carries its stored RRULE and
// its EXDATEs, a changed occurrence the pattern's UID with RECURRENCE-ID.
namespace ICalendarFile {

QByteArray write(const EventSet &events);

// An event read from a file: caption, times (local: times of a zone or UTC are converted),
// all-day, location, message, rule and deleted dates; a changed occurrence is an
// Exception carrying its UID's pattern and the start it replaces (`recurrenceId`). Ids are
// those of the UIDs write() makes, 0 for other UIDs.
struct ReadEvent {
    ScheduleEvent event;
    QString uid;
    QDateTime recurrenceId;
};
// Every event of a calendar; empty when the text is no calendar or is refused (`error`, in
// Korean: too large, nested too deeply, too many events, a rule no calendar can walk).
QVector<ReadEvent> read(const QByteArray &text, QString *error = nullptr);

// The limits a file must keep to be read.
constexpr qint64 kMaxBytes = 4 * 1024 * 1024;
constexpr int kMaxDepth = 8;
constexpr int kMaxEvents = 5000;

} // namespace ICalendarFile

} // namespace kinetrix::schedule
