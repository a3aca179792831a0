#include "DirectRecurrence.h"

#include <QDate>

#include <libical/ical.h>

#include <algorithm>
#include <cstdlib>

namespace kinetrix::schedule {

namespace {

constexpr qint64 kDay = 86400;
// libical ends every walk after this year.
constexpr int kLastYear = 2582;
// Before it, libical's calendar counts Julian dates; such starts are left to libical.
constexpr int kFirstYear = 1601;
// Periods after which the Gregorian calendar repeats (400 years): a monthly or yearly rule
// with no date in that many periods never has one.
constexpr int kMonthsInCycle = 4800;
constexpr int kYearsInCycle = 400;

// libical's weekday numbering (1 = Sunday .. 7 = Saturday) of a Julian day.
int icalWeekDay(qint64 day)
{
    return int(day % 7 + 1) % 7 + 1;
}

int yearOf(qint64 day)
{
    return QDate::fromJulianDay(day).year();
}

bool isEmpty(const short *values)
{
    return values[0] == ICAL_RECURRENCE_ARRAY_MAX;
}

QList<int> valuesOf(const short *values, int size)
{
    QList<int> list;
    for (int i = 0; i < size && values[i] != ICAL_RECURRENCE_ARRAY_MAX; ++i)
        list.append(values[i]);
    return list;
}

qint64 untilKeyOf(const icaltimetype &until)
{
    if (icaltime_is_null_time(until))
        return 0;
    const qint64 day = QDate(until.year, until.month, until.day).toJulianDay();
    // A date-only UNTIL compares below any time of that day in libical, so the day is out.
    if (until.is_date)
        return day * kDay - 1;
    return day * kDay + until.hour * 3600 + until.minute * 60 + until.second;
}

} // namespace

std::optional<DirectRecurrence> DirectRecurrence::read(const QByteArray &rule, qint64 startKey)
{
    DirectRecurrence recurrence;
    if (!recurrence.readParts(rule) || !recurrence.readStart(startKey) || !recurrence.followsEveryPart())
        return std::nullopt;
    if (recurrence.m_frequency == Frequency::Weekly)
        recurrence.placeFirstWeek();
    if (!recurrence.hasDatesInACycle())
        return std::nullopt;
    return recurrence;
}

// Reads the rule through libical's own parser, so the parts (and the order of BYDAY's days
// by the week start) are exactly those libical walks.
bool DirectRecurrence::readParts(const QByteArray &rule)
{
    icalrecurrencetype r = icalrecurrencetype_from_string(rule.constData());
    if (r.rscale) {
        free(r.rscale);
        return false;
    }
    switch (r.freq) {
    case ICAL_DAILY_RECURRENCE:
        m_frequency = Frequency::Daily;
        break;
    case ICAL_WEEKLY_RECURRENCE:
        m_frequency = Frequency::Weekly;
        break;
    case ICAL_MONTHLY_RECURRENCE:
        m_frequency = Frequency::Monthly;
        break;
    case ICAL_YEARLY_RECURRENCE:
        m_frequency = Frequency::Yearly;
        break;
    default:
        return false;
    }
    m_unsupported = !isEmpty(r.by_second) || !isEmpty(r.by_minute) || !isEmpty(r.by_hour) ||
                    !isEmpty(r.by_year_day) || !isEmpty(r.by_week_no) || !isEmpty(r.by_set_pos);
    m_interval = r.interval;
    m_count = r.count;
    m_untilKey = untilKeyOf(r.until);
    m_weekStart = int(r.week_start);
    for (int i = 0; i < ICAL_BY_DAY_SIZE && r.by_day[i] != ICAL_RECURRENCE_ARRAY_MAX; ++i)
        m_weekDays.append(WeekDay{int(icalrecurrencetype_day_day_of_week(r.by_day[i])),
                                  icalrecurrencetype_day_position(r.by_day[i])});
    m_monthDays = valuesOf(r.by_month_day, ICAL_BY_MONTHDAY_SIZE);
    m_months = valuesOf(r.by_month, ICAL_BY_MONTH_SIZE);
    std::sort(m_months.begin(), m_months.end());
    m_months.erase(std::unique(m_months.begin(), m_months.end()), m_months.end());
    return !m_unsupported && m_interval >= 1 && m_weekStart >= 1 && m_weekStart <= 7;
}

bool DirectRecurrence::readStart(qint64 startKey)
{
    m_startDay = startKey / kDay;
    m_startSeconds = int(startKey % kDay);
    QDate::fromJulianDay(m_startDay).getDate(&m_startYear, &m_startMonth, &m_startDayOfMonth);
    return m_startYear >= kFirstYear && m_startYear <= kLastYear;
}

// The combinations walked here; anything else (numbered weekdays in a daily or weekly rule,
// the same weekday twice, weekdays of a year without months, weekday numbers past the fifth)
// goes to libical.
bool DirectRecurrence::followsEveryPart() const
{
    int lastOffset = -1;
    for (const WeekDay &d : m_weekDays) {
        const bool numbered = d.position != 0;
        if (numbered && (m_frequency == Frequency::Daily || m_frequency == Frequency::Weekly))
            return false;
        if (std::abs(d.position) > 5)
            return false;
        const int offset = (d.day - m_weekStart + 7) % 7;
        if (m_frequency == Frequency::Weekly && offset <= lastOffset)
            return false; // walked in this order by libical: only a rising order is followed
        lastOffset = offset;
        for (const WeekDay &other : m_weekDays)
            if (&other != &d && other.day == d.day && other.position == d.position)
                return false;
    }
    switch (m_frequency) {
    case Frequency::Weekly:
        return m_monthDays.isEmpty(); // libical refuses BYMONTHDAY in a weekly rule
    case Frequency::Yearly:
        return m_weekDays.isEmpty() || !m_months.isEmpty();
    default:
        return true;
    }
}

// libical moves a weekly rule's start to the first of its weekdays, back or forward by its
// own reckoning of the week around DTSTART, and counts the weeks of INTERVAL from there.
void DirectRecurrence::placeFirstWeek()
{
    qint64 first = m_startDay;
    if (!m_weekDays.isEmpty()) {
        const int startDay = icalWeekDay(m_startDay);
        const int firstDay = m_weekDays.first().day;
        int shift = firstDay - startDay;
        if (shift != 0 && startDay < m_weekStart)
            shift -= 7;
        if ((startDay < firstDay && shift >= 0) || shift < 0)
            first += shift;
    }
    m_firstWeek = first - (icalWeekDay(first) - m_weekStart + 7) % 7;
}

bool DirectRecurrence::hasDatesInACycle() const
{
    if (m_frequency == Frequency::Daily || m_frequency == Frequency::Weekly)
        return true; // walked until libical's last year, as libical does
    const int periods = m_frequency == Frequency::Monthly ? kMonthsInCycle : kYearsInCycle;
    QList<qint64> days;
    for (int n = 0; n < periods; ++n) {
        daysOfPeriod(n, &days);
        if (!days.isEmpty())
            return true;
    }
    return false;
}

qint64 DirectRecurrence::firstPeriod(qint64 jumpDay) const
{
    int year = 0, month = 0, day = 0;
    QDate::fromJulianDay(jumpDay).getDate(&year, &month, &day);
    qint64 steps = 0;
    switch (m_frequency) {
    case Frequency::Daily:
        steps = jumpDay - m_startDay;
        break;
    case Frequency::Weekly:
        steps = (jumpDay - m_firstWeek) / 7;
        break;
    case Frequency::Monthly:
        steps = (year - m_startYear) * 12 + month - m_startMonth;
        break;
    case Frequency::Yearly:
        steps = year - m_startYear;
        break;
    }
    return std::max<qint64>(0, steps / m_interval);
}

bool DirectRecurrence::isPastLastYear(qint64 n) const
{
    const qint64 step = n * m_interval;
    switch (m_frequency) {
    case Frequency::Daily:
        return yearOf(m_startDay + step) > kLastYear;
    case Frequency::Weekly:
        return yearOf(m_firstWeek + 7 * step) > kLastYear;
    case Frequency::Monthly:
        return (m_startYear * 12LL + m_startMonth - 1 + step) / 12 > kLastYear;
    case Frequency::Yearly:
        break;
    }
    return m_startYear + step > kLastYear;
}

void DirectRecurrence::daysOfPeriod(qint64 n, QList<qint64> *days) const
{
    days->clear();
    const qint64 step = n * m_interval;
    switch (m_frequency) {
    case Frequency::Daily:
        days->append(m_startDay + step);
        break;
    case Frequency::Weekly:
        if (m_weekDays.isEmpty())
            days->append(m_startDay + 7 * step);
        for (const WeekDay &d : m_weekDays)
            days->append(m_firstWeek + 7 * step + (d.day - m_weekStart + 7) % 7);
        break;
    case Frequency::Monthly: {
        const qint64 months = m_startYear * 12LL + m_startMonth - 1 + step;
        daysOfMonth(int(months / 12), int(months % 12) + 1, days);
        break;
    }
    case Frequency::Yearly:
        if (m_months.isEmpty())
            daysOfMonth(int(m_startYear + step), m_startMonth, days);
        for (int month : m_months)
            daysOfMonth(int(m_startYear + step), month, days);
        return; // BYMONTH chose the months; nothing more to filter
    }
    days->erase(std::remove_if(days->begin(), days->end(), [this](qint64 day) { return !passesFilters(day); }),
                days->end());
}

// A month's days as libical's MONTHLY and YEARLY rules find them: BYMONTHDAY's days (the
// start's day when none; days the month lacks left out), replaced by BYDAY's weekdays, or
// narrowed to them when both are given.
void DirectRecurrence::daysOfMonth(int year, int month, QList<qint64> *days) const
{
    const QDate first(year, month, 1);
    const int length = first.daysInMonth();
    const qint64 firstDay = first.toJulianDay();
    bool chosen[32] = {};
    if (m_monthDays.isEmpty())
        chosen[m_startDayOfMonth] = m_startDayOfMonth <= length;
    for (int d : m_monthDays)
        if (std::abs(d) <= length)
            chosen[d < 0 ? d + length + 1 : d] = true;
    if (!m_weekDays.isEmpty()) {
        const bool narrowing = !m_monthDays.isEmpty();
        for (int d = 1; d <= length; ++d) {
            const bool weekDay = isWeekDayOfMonth(firstDay + d - 1, d, length);
            chosen[d] = narrowing ? chosen[d] && weekDay : weekDay;
        }
    }
    for (int d = 1; d <= length; ++d)
        if (chosen[d])
            days->append(firstDay + d - 1);
}

bool DirectRecurrence::isWeekDayOfMonth(qint64 day, int dayOfMonth, int daysInMonth) const
{
    const int weekDay = icalWeekDay(day);
    for (const WeekDay &d : m_weekDays) {
        if (d.day != weekDay)
            continue;
        if (d.position == 0 || (d.position > 0 && (dayOfMonth - 1) / 7 + 1 == d.position) ||
            (d.position < 0 && (daysInMonth - dayOfMonth) / 7 + 1 == -d.position))
            return true;
    }
    return false;
}

// The parts that only narrow the dates: BYMONTH below a year, and BYDAY and BYMONTHDAY of a
// daily rule (libical compares a month day as written, so a negative one never matches).
bool DirectRecurrence::passesFilters(qint64 day) const
{
    if (m_months.isEmpty() && (m_frequency != Frequency::Daily || (m_monthDays.isEmpty() && m_weekDays.isEmpty())))
        return true;
    int year = 0, month = 0, dayOfMonth = 0;
    QDate::fromJulianDay(day).getDate(&year, &month, &dayOfMonth);
    if (!m_months.isEmpty() && !m_months.contains(month))
        return false;
    if (m_frequency != Frequency::Daily)
        return true;
    if (!m_monthDays.isEmpty() && !m_monthDays.contains(dayOfMonth))
        return false;
    if (m_weekDays.isEmpty())
        return true;
    const int weekDay = icalWeekDay(day);
    return std::any_of(m_weekDays.begin(), m_weekDays.end(), [weekDay](const WeekDay &d) { return d.day == weekDay; });
}

void DirectRecurrence::walk(qint64 jumpTo, const std::function<bool(qint64)> &visit) const
{
    const qint64 startKey = m_startDay * kDay + m_startSeconds;
    static const qint64 lastDay = QDate(kLastYear, 12, 31).toJulianDay();
    const bool jumping = !hasCount() && jumpTo > startKey;
    const qint64 earliest = jumping ? jumpTo : startKey;
    int found = 0;
    QList<qint64> days;
    days.reserve(31 * std::max<qsizetype>(1, m_months.size()));
    for (qint64 n = jumping ? firstPeriod(jumpTo / kDay) : 0;; ++n) {
        daysOfPeriod(n, &days);
        if (days.isEmpty() && isPastLastYear(n))
            return; // a daily or weekly rule whose filters never match: libical gives up there
        for (qint64 day : days) {
            const qint64 key = day * kDay + m_startSeconds;
            if (day > lastDay || (m_untilKey != 0 && key > m_untilKey))
                return;
            if (key < earliest)
                continue;
            if (!visit(key) || (hasCount() && ++found >= m_count))
                return;
        }
    }
}

} // namespace kinetrix::schedule
