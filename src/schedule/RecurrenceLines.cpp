/*
 * Splits RECURRENCEINFO into the RRULE value, deleted dates, the recurrence id and any other
 * lines, then writes them back in a fixed order. The rule and the other lines are kept byte for
 * byte, while times are parsed and rewritten in floating form.
 */
#include "RecurrenceLines.h"

#include "RecurrenceInfo.h"

namespace kinetrix::schedule {

namespace {

QDateTime timeOf(const QByteArray &value)
{
    const QString text = QString::fromLatin1(value.trimmed());
    // An 8-character value is read as yyyyMMdd at midnight; anything else goes through
    // dateTimeFromIcalText.
    if (text.size() == 8) // a date of an all-day pattern
        return QDateTime(QDate::fromString(text, QStringLiteral("yyyyMMdd")), QTime(0, 0));
    return dateTimeFromIcalText(text);
}

QByteArray line(const char *name, const QDateTime &time)
{
    return QByteArray(name) + ':' + icalDateTimeText(time).toLatin1() + "\r\n";
}

} // namespace

RecurrenceLines RecurrenceLines::read(const QByteArray &text)
{
    RecurrenceLines lines;
    for (const QByteArray &raw : text.split('\n')) {
        const QByteArray content = raw.trimmed();
        if (content.startsWith("RRULE:")) {
            lines.rule = content.mid(6);
        } else if (content.startsWith("EXDATE:")) {
            for (const QByteArray &part : content.mid(7).split(','))
                if (const QDateTime time = timeOf(part); time.isValid())
                    lines.exceptionDates.append(time);
        } else if (content.startsWith("RECURRENCE-ID:")) {
            // When several RECURRENCE-ID lines occur, the last one wins.
            lines.recurrenceId = timeOf(content.mid(14));
        } else if (!content.isEmpty()) {
            lines.otherLines.append(content);
        }
    }
    return lines;
}

QByteArray RecurrenceLines::text() const
{
    // Writes in this order: RRULE, the other lines, EXDATE and RECURRENCE-ID. Dates read without a
    // time come back with T000000.
    QByteArray text;
    if (!rule.isEmpty())
        text += "RRULE:" + rule + "\r\n";
    for (const QByteArray &other : otherLines)
        text += other + "\r\n";
    for (const QDateTime &date : exceptionDates)
        text += line("EXDATE", date);
    if (recurrenceId.isValid())
        text += line("RECURRENCE-ID", recurrenceId);
    return text;
}

} // namespace kinetrix::schedule
