/*
 * Converts between RecurrenceInfo and RECURRENCEINFO text. Reading parses each RRULE with libical
 * and copies the frequency, interval, days and end into the fields. Writing builds the RRULE value
 * by hand and adds one EXDATE line per deleted date. fromEditableRule then checks the rule's raw
 * parts, as written, against what the editor can show, and fills the parts the rule leaves open
 * from the start date.
 */
#include "RecurrenceInfo.h"

#include <QHash>
#include <libical/ical.h>

namespace kinetrix::schedule {

namespace {

// Monday first, so ISO day numbers index the table after subtracting one.
const char *const kDayCodes[] = {"MO", "TU", "WE", "TH", "FR", "SA", "SU"};
const QString kFormat = QStringLiteral("yyyyMMdd'T'HHmmss");

QString dayCode(int isoDay)
{
    // Maps 1 to "MO" and 7 to "SU".
    return QString::fromLatin1(kDayCodes[(isoDay - 1) % 7]);
}

// libical counts Sunday = 1 .. Saturday = 7.
int isoDayOf(icalrecurrencetype_weekday day)
{
    // Sunday (1) maps to 7, and Monday (2) maps to 1.
    return day == ICAL_SUNDAY_WEEKDAY ? 7 : int(day) - 1;
}

QString frequencyText(RecurrenceInfo::Frequency f)
{
    switch (f) {
    case RecurrenceInfo::Frequency::Daily:
        return QStringLiteral("DAILY");
    case RecurrenceInfo::Frequency::Weekly:
        return QStringLiteral("WEEKLY");
    case RecurrenceInfo::Frequency::Monthly:
        return QStringLiteral("MONTHLY");
    case RecurrenceInfo::Frequency::Yearly:
        break;
    }
    // Yearly breaks out of the switch, so every path reaches a return.
    return QStringLiteral("YEARLY");
}

QString dayOfMonthPart(const RecurrenceInfo &r)
{
    if (r.monthlyKind == RecurrenceInfo::MonthlyKind::LastDay)
        return QStringLiteral(";BYMONTHDAY=-1");
    if (r.monthlyKind == RecurrenceInfo::MonthlyKind::ByMonthDay)
        return QStringLiteral(";BYMONTHDAY=%1").arg(r.monthDay);
    // For example, ordinal 2 with weekday 2 gives ";BYDAY=2TU", and -1 with 5 gives ";BYDAY=-1FR".
    return QStringLiteral(";BYDAY=%1%2").arg(r.weekdayOrdinal).arg(dayCode(r.weekday));
}

void readFrequency(const icalrecurrencetype &rule, RecurrenceInfo *info)
{
    switch (rule.freq) {
    case ICAL_DAILY_RECURRENCE:
        info->frequency = RecurrenceInfo::Frequency::Daily;
        break;
    case ICAL_MONTHLY_RECURRENCE:
        info->frequency = RecurrenceInfo::Frequency::Monthly;
        break;
    case ICAL_YEARLY_RECURRENCE:
        info->frequency = RecurrenceInfo::Frequency::Yearly;
        break;
    default:
        // Any other frequency, such as hourly, is shown as Weekly. fromEditableRule still refuses
        // it through the FREQ check in editorShows.
        info->frequency = RecurrenceInfo::Frequency::Weekly;
    }
}

void readDays(const icalrecurrencetype &rule, RecurrenceInfo *info)
{
    info->weekDays.clear();
    // libical ends the array with ICAL_RECURRENCE_ARRAY_MAX. A day with a position makes the kind
    // ByWeekday, and the last such day wins; a day without a position goes into weekDays.
    for (int i = 0; i < ICAL_BY_DAY_SIZE && rule.by_day[i] != ICAL_RECURRENCE_ARRAY_MAX; ++i) {
        const int day = isoDayOf(icalrecurrencetype_day_day_of_week(rule.by_day[i]));
        const int position = icalrecurrencetype_day_position(rule.by_day[i]);
        if (position != 0) {
            info->monthlyKind = RecurrenceInfo::MonthlyKind::ByWeekday;
            info->weekdayOrdinal = position;
            info->weekday = day;
        } else {
            info->weekDays.append(day);
        }
    }
    // Only the first month day is read. -1 means LastDay, and only a positive value replaces
    // monthDay.
    if (rule.by_month_day[0] != ICAL_RECURRENCE_ARRAY_MAX) {
        info->monthlyKind = rule.by_month_day[0] == -1 ? RecurrenceInfo::MonthlyKind::LastDay
                                                       : RecurrenceInfo::MonthlyKind::ByMonthDay;
        if (rule.by_month_day[0] > 0)
            info->monthDay = rule.by_month_day[0];
    }
    if (rule.by_month[0] != ICAL_RECURRENCE_ARRAY_MAX)
        info->month = rule.by_month[0];
}

void readEnd(const icalrecurrencetype &rule, RecurrenceInfo *info)
{
    // COUNT is checked before UNTIL. UNTIL keeps only its date part.
    if (rule.count > 0) {
        info->end = RecurrenceInfo::End::AfterCount;
        info->count = rule.count;
    } else if (!icaltime_is_null_time(rule.until)) {
        info->end = RecurrenceInfo::End::Until;
        info->until = QDate(rule.until.year, rule.until.month, rule.until.day);
    } else {
        info->end = RecurrenceInfo::End::Never;
    }
}

// The parts of a rule as written ("BYDAY" -> "MO,WE"); false when one is written twice.
bool partsOf(const QByteArray &rule, QHash<QByteArray, QByteArray> *parts)
{
    // Empty parts, such as one after a trailing ";", are skipped. A part without "=" fails. Keys
    // and values are upper-cased, so "byday=mo" is stored as BYDAY with the value MO.
    for (const QByteArray &part : rule.split(';')) {
        if (part.trimmed().isEmpty())
            continue;
        const qsizetype equals = part.indexOf('=');
        const QByteArray key = part.left(equals).trimmed().toUpper();
        if (equals < 0 || parts->contains(key))
            return false;
        parts->insert(key, part.mid(equals + 1).trimmed().toUpper());
    }
    return true;
}

// Which parts each frequency may carry for the editor to show it.
bool editorShows(const QHash<QByteArray, QByteArray> &parts, RecurrenceInfo::Frequency frequency)
{
    using F = RecurrenceInfo::Frequency;
    static const QList<QByteArray> common{"FREQ", "INTERVAL", "COUNT", "UNTIL", "WKST"};
    static const QList<QByteArray> frequencies{"DAILY", "WEEKLY", "MONTHLY", "YEARLY"};
    // A missing FREQ gives an empty value and fails here.
    if (!frequencies.contains(parts.value("FREQ")))
        return false;
    // Weekly days must be bare two-letter codes, so "1MO" is refused.
    if (frequency == F::Weekly)
        for (const QByteArray &day : parts.value("BYDAY").split(','))
            if (!day.isEmpty() && day.size() != 2)
                return false; // a numbered weekday has no meaning in a week
    QList<QByteArray> allowed = common;
    if (frequency == F::Weekly)
        allowed << "BYDAY";
    if (frequency == F::Monthly || frequency == F::Yearly)
        allowed << "BYDAY" << "BYMONTHDAY";
    if (frequency == F::Yearly)
        allowed << "BYMONTH";
    for (auto it = parts.cbegin(); it != parts.cend(); ++it)
        if (!allowed.contains(it.key()))
            return false;
    const bool single = !parts.value("BYMONTH").contains(',') && !parts.value("BYMONTHDAY").contains(',');
    const bool oneDayKind = !(parts.contains("BYDAY") && parts.contains("BYMONTHDAY"));
    const bool endOnce = !(parts.contains("COUNT") && parts.contains("UNTIL"));
    // A missing WKST counts as MO.
    return single && oneDayKind && endOnce && parts.value("WKST", "MO") == "MO";
}

bool inEditorRange(const RecurrenceInfo &r, const QHash<QByteArray, QByteArray> &parts)
{
    using F = RecurrenceInfo::Frequency;
    // Intervals above 99 and counts above 999 are refused.
    if (r.interval > 99 || (r.end == RecurrenceInfo::End::AfterCount && r.count > 999))
        return false;
    if (r.frequency != F::Monthly && r.frequency != F::Yearly)
        return true;
    const QByteArray byDay = parts.value("BYDAY");
    // For example, "2TU" and "-1FR" pass, while "5MO", "MO,WE" and a bare "MO" fail. A bare "MO"
    // fails because readDays put it into weekDays, which leaves the kind ByMonthDay.
    if (!byDay.isEmpty()) // one numbered weekday: first to fourth or last
        return !byDay.contains(',') && r.monthlyKind == RecurrenceInfo::MonthlyKind::ByWeekday &&
               (r.weekdayOrdinal == -1 || (r.weekdayOrdinal >= 1 && r.weekdayOrdinal <= 4));
    // A missing BYMONTHDAY counts as 1. Values such as -2 or 32 fail.
    const int monthDay = parts.value("BYMONTHDAY", "1").toInt();
    return monthDay == -1 || (monthDay >= 1 && monthDay <= 31);
}

} // namespace

bool RecurrenceInfo::fromEditableRule(const QByteArray &rule, const QDate &start, RecurrenceInfo *info)
{
    QHash<QByteArray, QByteArray> parts;
    // The result of partsOf is applied only at the end, so `info` is filled even when the call
    // returns false.
    const bool written = partsOf(rule, &parts);
    if (!fromText("RRULE:" + rule, info))
        return false;
    // Parts the rule leaves open come from the start date: its weekday, its day of month, its
    // month, and an until date three months later for the controls.
    if (info->weekDays.isEmpty())
        info->weekDays = {start.dayOfWeek()};
    if (!parts.contains("BYMONTHDAY") && !parts.contains("BYDAY"))
        info->monthDay = start.day();
    if (!parts.contains("BYMONTH"))
        info->month = start.month();
    if (info->end != End::Until)
        info->until = start.addMonths(3);
    return written && editorShows(parts, info->frequency) && inEditorRange(*info, parts);
}

QString icalDateTimeText(const QDateTime &time)
{
    return time.toString(kFormat);
}

QDateTime dateTimeFromIcalText(const QString &text)
{
    // Only the first 15 characters are read, so a trailing "Z" is ignored.
    return QDateTime::fromString(text.trimmed().left(15), kFormat);
}

QString RecurrenceInfo::ruleText() const
{
    QString rule = QStringLiteral("FREQ=") + frequencyText(frequency);
    // An interval of 1 is left out, because RFC 5545 takes 1 by default.
    if (interval > 1)
        rule += QStringLiteral(";INTERVAL=%1").arg(interval);
    if (frequency == Frequency::Weekly && !weekDays.isEmpty()) {
        QStringList days;
        for (int day : weekDays)
            days << dayCode(day);
        rule += QStringLiteral(";BYDAY=") + days.join(u',');
    }
    if (frequency == Frequency::Yearly)
        rule += QStringLiteral(";BYMONTH=%1").arg(month);
    if (frequency == Frequency::Monthly || frequency == Frequency::Yearly)
        rule += dayOfMonthPart(*this);
    if (end == End::AfterCount)
        rule += QStringLiteral(";COUNT=%1").arg(count);
    else if (end == End::Until)
        rule += QStringLiteral(";UNTIL=") + icalDateTimeText(QDateTime(until, QTime(23, 59, 59)));
    return rule;
}

QByteArray RecurrenceInfo::toText() const
{
    // Lines end with CRLF, with one EXDATE line per deleted date.
    QString text = QStringLiteral("RRULE:") + ruleText() + QStringLiteral("\r\n");
    for (const QDateTime &date : exceptionDates)
        text += QStringLiteral("EXDATE:") + icalDateTimeText(date) + QStringLiteral("\r\n");
    return text.toUtf8();
}

bool RecurrenceInfo::fromText(const QByteArray &text, RecurrenceInfo *info)
{
    // `info` is reset first, so a failed read leaves defaults or partly read fields behind.
    bool found = false;
    *info = RecurrenceInfo();
    for (const QByteArray &raw : text.split('\n')) {
        const QByteArray line = raw.trimmed();
        if (line.startsWith("RRULE:")) {
            const icalrecurrencetype rule = icalrecurrencetype_from_string(line.mid(6).constData());
            if (rule.freq == ICAL_NO_RECURRENCE)
                return false;
            readFrequency(rule, info);
            // libical leaves the interval 0 when INTERVAL is absent, and the editor needs 1 in
            // that case.
            info->interval = qMax<int>(1, rule.interval);
            readDays(rule, info);
            readEnd(rule, info);
            found = true;
        } else if (line.startsWith("EXDATE:")) {
            for (const QByteArray &part : line.mid(7).split(','))
                info->exceptionDates.append(dateTimeFromIcalText(QString::fromLatin1(part)));
        }
    }
    return found;
}

} // namespace kinetrix::schedule
