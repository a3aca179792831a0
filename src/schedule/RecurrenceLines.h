#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QList>

namespace kinetrix::schedule {

// What RECURRENCEINFO holds, as RFC 5545 content lines kept as written: a pattern's RRULE
// value verbatim and its deleted dates (EXDATE); a changed occurrence's RECURRENCE-ID, the
// start of the pattern's date it replaces. Lines of any other kind (RDATE) are kept too.
// Times are local wall-clock times in iCalendar's floating form.
struct RecurrenceLines {
    QByteArray rule;
    QList<QDateTime> exceptionDates;
    QDateTime recurrenceId;
    QList<QByteArray> otherLines;

    static RecurrenceLines read(const QByteArray &text);
    QByteArray text() const;
    bool operator==(const RecurrenceLines &) const = default;
};

} // namespace kinetrix::schedule
