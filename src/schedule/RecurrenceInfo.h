#pragma once

#include <QByteArray>
#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>

namespace kinetrix::schedule {

// A recurrence as the editor offers it, and its RFC 5545 text (what RECURRENCEINFO holds):
// an RRULE line and one EXDATE line per deleted occurrence. Nothing else is stored.
struct RecurrenceInfo {
    enum class Frequency { Daily, Weekly, Monthly, Yearly };
    // "the 15th", "the second Tuesday" or "the last day of the month"
    enum class MonthlyKind { ByMonthDay, ByWeekday, LastDay };
    enum class End { Never, AfterCount, Until };

    Frequency frequency = Frequency::Weekly;
    int interval = 1;
    QList<int> weekDays;   // 1 = Monday .. 7 = Sunday (weekly)
    MonthlyKind monthlyKind = MonthlyKind::ByMonthDay;
    int monthDay = 1;      // monthly/yearly by day
    int weekdayOrdinal = 1; // 1..4, -1 = last (by weekday)
    int weekday = 1;        // 1 = Monday (by weekday)
    int month = 1;          // yearly
    End end = End::Never;
    int count = 10;
    QDate until;
    QList<QDateTime> exceptionDates; // deleted occurrences (EXDATE), local time

    // The RRULE value, e.g. "FREQ=WEEKLY;BYDAY=MO,WE".
    QString ruleText() const;
    // Content lines for RECURRENCEINFO.
    QByteArray toText() const;
    // Reads what toText() writes (and any RRULE libical understands); false when no rule.
    static bool fromText(const QByteArray &text, RecurrenceInfo *info);
    // Reads an RRULE value the way the editor shows it, with the parts the rule leaves to its
    // start filled from `start`; false when the editor cannot show the rule exactly (other
    // parts, several months or month days, weekdays of a day, another week start...).
    static bool fromEditableRule(const QByteArray &rule, const QDate &start, RecurrenceInfo *info);
    bool operator==(const RecurrenceInfo &) const = default;
};

// Local date-times in iCalendar's floating form "yyyyMMddTHHmmss".
QString icalDateTimeText(const QDateTime &time);
QDateTime dateTimeFromIcalText(const QString &text);

} // namespace kinetrix::schedule
