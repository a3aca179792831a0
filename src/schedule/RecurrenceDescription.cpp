/*
 * Turns an RRULE string into a Korean sentence. libical parses the string into an
 * icalrecurrencetype. The frequency phrase, the date-selecting parts and the time parts are joined
 * by spaces. The week start, count and end date then follow after commas. dateParts fills in from
 * `start` the month, day of month or weekday that the rule leaves implicit. A string with no
 * frequency gets a fixed "unknown rule" text.
 */
#include "RecurrenceDescription.h"

#include <QLocale>
#include <QStringList>
#include <libical/ical.h>

#include <cstdlib>

namespace kinetrix::schedule {

namespace {

// Index 0 is Monday, so an ISO day d is at d - 1.
const QStringList kDays{QStringLiteral("월"), QStringLiteral("화"), QStringLiteral("수"), QStringLiteral("목"),
                        QStringLiteral("금"), QStringLiteral("토"), QStringLiteral("일")};
// Only places 1 to 5 have words; ordinalName writes any other place as a number.
const QStringList kOrdinals{QStringLiteral("첫째"), QStringLiteral("둘째"), QStringLiteral("셋째"),
                            QStringLiteral("넷째"), QStringLiteral("다섯째")};

QList<int> valuesOf(const short *values, int size)
{
    QList<int> list;
    // A BY array shorter than its capacity ends with ICAL_RECURRENCE_ARRAY_MAX, so reading stops
    // at that marker or at `size`, whichever comes first.
    for (int i = 0; i < size && values[i] != ICAL_RECURRENCE_ARRAY_MAX; ++i)
        list.append(values[i]);
    return list;
}

// libical counts Sunday = 1 .. Saturday = 7.
int isoDayOf(icalrecurrencetype_weekday day)
{
    // For example, libical Monday (2) becomes 1 and Sunday (1) becomes 7.
    return day == ICAL_SUNDAY_WEEKDAY ? 7 : int(day) - 1;
}

QString joined(const QList<int> &values, QString (*name)(int))
{
    QStringList names;
    for (int v : values)
        names << name(v);
    return names.join(u'·');
}

QString number(int value)
{
    return QString::number(value);
}

QString frequencyText(icalrecurrencetype_frequency freq, int n)
{
    // An interval of 1 takes the "every" wording; describe never passes less than 1.
    const bool every = n == 1;
    switch (freq) {
    case ICAL_SECONDLY_RECURRENCE:
        return every ? QStringLiteral("매초") : QStringLiteral("%1초마다").arg(n);
    case ICAL_MINUTELY_RECURRENCE:
        return every ? QStringLiteral("매분") : QStringLiteral("%1분마다").arg(n);
    case ICAL_HOURLY_RECURRENCE:
        return every ? QStringLiteral("매시간") : QStringLiteral("%1시간마다").arg(n);
    case ICAL_DAILY_RECURRENCE:
        return every ? QStringLiteral("매일") : QStringLiteral("%1일마다").arg(n);
    case ICAL_WEEKLY_RECURRENCE:
        return every ? QStringLiteral("매주") : QStringLiteral("%1주마다").arg(n);
    case ICAL_MONTHLY_RECURRENCE:
        return every ? QStringLiteral("매월") : QStringLiteral("%1개월마다").arg(n);
    // Yearly, and any frequency not listed, fall through to the year wording.
    default:
        break;
    }
    return every ? QStringLiteral("매년") : QStringLiteral("%1년마다").arg(n);
}

// "1·15일", "말일", "끝에서 3번째 날".
QString monthDaysText(const QList<int> &days)
{
    QList<int> counted;
    QStringList parts;
    // All positive days share one suffix, so {1, 15, -1} gives "1·15일·말일". Negative days follow in
    // their own order.
    for (int d : days)
        if (d > 0)
            counted.append(d);
    if (!counted.isEmpty())
        parts << joined(counted, number) + QStringLiteral("일");
    for (int d : days) {
        if (d == -1)
            parts << QStringLiteral("말일");
        else if (d < -1)
            parts << QStringLiteral("끝에서 %1번째 날").arg(-d);
    }
    return parts.join(u'·');
}

// Weekdays of a week ("월·수·금") or numbered in a month ("마지막 금요일").
QString weekDaysText(const icalrecurrencetype &rule)
{
    QStringList parts;
    bool numbered = false;
    for (int i = 0; i < ICAL_BY_DAY_SIZE && rule.by_day[i] != ICAL_RECURRENCE_ARRAY_MAX; ++i) {
        const int day = isoDayOf(icalrecurrencetype_day_day_of_week(rule.by_day[i]));
        // Position 0 means every such weekday; a nonzero position numbers it within the month or
        // year.
        const int position = icalrecurrencetype_day_position(rule.by_day[i]);
        numbered = numbered || position != 0;
        parts << (position != 0 ? RecurrenceDescription::ordinalName(position) + u' ' + kDays.at(day - 1) + QStringLiteral("요일")
                                : kDays.at(day - 1));
    }
    const QString text = parts.join(u'·');
    // Numbered parts already carry "요일". Weekly lists keep bare names, and other lists get one
    // suffix at the end, so FREQ=MONTHLY;BYDAY=MO,WE gives "월·수요일".
    return numbered || rule.freq == ICAL_WEEKLY_RECURRENCE ? text : text + QStringLiteral("요일");
}

QString listText(const QList<int> &values, const QString &format)
{
    QStringList parts;
    for (int v : values)
        parts << format.arg(v < 0 ? QStringLiteral("끝에서 %1").arg(-v) : QString::number(v));
    return parts.join(u'·');
}

// What picks the dates inside each period, with the parts the start implies.
QStringList dateParts(const icalrecurrencetype &rule, const QDate &start)
{
    QList<int> months = valuesOf(rule.by_month, ICAL_BY_MONTH_SIZE);
    QList<int> monthDays = valuesOf(rule.by_month_day, ICAL_BY_MONTHDAY_SIZE);
    const bool byDay = rule.by_day[0] != ICAL_RECURRENCE_ARRAY_MAX;
    const bool byYearOrWeek = rule.by_year_day[0] != ICAL_RECURRENCE_ARRAY_MAX || rule.by_week_no[0] != ICAL_RECURRENCE_ARRAY_MAX;
    // A yearly rule with no month, year day or week number repeats in the start's month, so a
    // start in March adds "3월".
    if (rule.freq == ICAL_YEARLY_RECURRENCE && months.isEmpty() && !byYearOrWeek)
        months = {start.month()};
    // A monthly or yearly rule with nothing choosing the day repeats on the start's day of the
    // month.
    if ((rule.freq == ICAL_MONTHLY_RECURRENCE || rule.freq == ICAL_YEARLY_RECURRENCE) && monthDays.isEmpty() && !byDay &&
        !byYearOrWeek)
        monthDays = {start.day()};
    QStringList parts;
    if (!months.isEmpty())
        parts << joined(months, number) + QStringLiteral("월");
    if (rule.by_week_no[0] != ICAL_RECURRENCE_ARRAY_MAX)
        parts << listText(valuesOf(rule.by_week_no, ICAL_BY_WEEKNO_SIZE), QStringLiteral("%1번째 주"));
    if (rule.by_year_day[0] != ICAL_RECURRENCE_ARRAY_MAX)
        parts << QStringLiteral("연중 ") + listText(valuesOf(rule.by_year_day, ICAL_BY_YEARDAY_SIZE), QStringLiteral("%1번째 날"));
    if (!monthDays.isEmpty())
        parts << monthDaysText(monthDays);
    if (byDay)
        parts << weekDaysText(rule);
    else if (rule.freq == ICAL_WEEKLY_RECURRENCE)
        parts << kDays.at(start.dayOfWeek() - 1);
    return parts;
}

QStringList timeParts(const icalrecurrencetype &rule)
{
    QStringList parts;
    if (rule.by_hour[0] != ICAL_RECURRENCE_ARRAY_MAX)
        parts << joined(valuesOf(rule.by_hour, ICAL_BY_HOUR_SIZE), number) + QStringLiteral("시");
    if (rule.by_minute[0] != ICAL_RECURRENCE_ARRAY_MAX)
        parts << joined(valuesOf(rule.by_minute, ICAL_BY_MINUTE_SIZE), number) + QStringLiteral("분");
    if (rule.by_second[0] != ICAL_RECURRENCE_ARRAY_MAX)
        parts << joined(valuesOf(rule.by_second, ICAL_BY_SECOND_SIZE), number) + QStringLiteral("초");
    // BYSETPOS picks among the dates the other parts produce, and it is named with ordinals such
    // as "마지막".
    if (rule.by_set_pos[0] != ICAL_RECURRENCE_ARRAY_MAX)
        parts << QStringLiteral("그중 ") + joined(valuesOf(rule.by_set_pos, ICAL_BY_SETPOS_SIZE), RecurrenceDescription::ordinalName);
    return parts;
}

QStringList endParts(const icalrecurrencetype &rule)
{
    QStringList parts;
    // Monday, or no week start at all, is left unsaid; any other week start is named.
    if (rule.week_start != ICAL_MONDAY_WEEKDAY && rule.week_start != ICAL_NO_WEEKDAY)
        parts << QStringLiteral("주 시작 ") + kDays.at(isoDayOf(rule.week_start) - 1) + QStringLiteral("요일");
    if (rule.count > 0)
        parts << QStringLiteral("%1회").arg(rule.count);
    if (!icaltime_is_null_time(rule.until)) {
        const QLocale korean(QLocale::Korean, QLocale::SouthKorea);
        // Only the date of UNTIL is shown; any time in it is ignored.
        parts << korean.toString(QDate(rule.until.year, rule.until.month, rule.until.day), QStringLiteral("yyyy년 M월 d일")) +
                     QStringLiteral("까지");
    }
    return parts;
}

} // namespace

QString RecurrenceDescription::dayName(int isoDay)
{
    // QStringList::value returns an empty QString for days outside 1 to 7.
    return kDays.value(isoDay - 1);
}

QString RecurrenceDescription::ordinalName(int position)
{
    if (position == -1)
        return QStringLiteral("마지막");
    if (position < 0)
        return QStringLiteral("끝에서 %1번째").arg(-position);
    // Zero and places past 5 use the numeric form, for example 6 gives "6번째".
    return position > 0 && position <= kOrdinals.size() ? kOrdinals.at(position - 1) : QStringLiteral("%1번째").arg(position);
}

QString RecurrenceDescription::describe(const QByteArray &rule, const QDate &start)
{
    icalrecurrencetype r = icalrecurrencetype_from_string(rule.constData());
    // A string libical cannot parse comes back with no frequency.
    if (r.freq == ICAL_NO_RECURRENCE)
        return QStringLiteral("알 수 없는 반복 규칙");
    // The parse can leave an RSCALE string allocated on the heap. It is freed here because `r` is
    // a plain struct that nothing else releases.
    if (r.rscale)
        free(r.rscale);
    // An unset interval (0) reads as 1.
    QStringList head{frequencyText(r.freq, qMax<int>(1, r.interval))};
    head << dateParts(r, start) << timeParts(r);
    QStringList all{head.join(u' ')};
    all << endParts(r);
    // For example, FREQ=WEEKLY;BYDAY=MO,WE,FR;COUNT=10 gives the head "매주 월·수·금" and the end part
    // "10회", so the result is "매주 월·수·금, 10회".
    return all.join(QStringLiteral(", "));
}

} // namespace kinetrix::schedule
