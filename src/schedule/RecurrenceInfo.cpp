#include "RecurrenceInfo.h"

#include <libical/ical.h>

namespace kinetrix::schedule {

namespace {

const char *const kDayCodes[] = {"MO", "TU", "WE", "TH", "FR", "SA", "SU"};
const QString kFormat = QStringLiteral("yyyyMMdd'T'HHmmss");

QString dayCode(int isoDay)
{
    return QString::fromLatin1(kDayCodes[(isoDay - 1) % 7]);
}

// libical counts Sunday = 1 .. Saturday = 7.
int isoDayOf(icalrecurrencetype_weekday day)
{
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
    return QStringLiteral("YEARLY");
}

QString dayOfMonthPart(const RecurrenceInfo &r)
{
    if (r.monthlyKind == RecurrenceInfo::MonthlyKind::ByMonthDay)
        return QStringLiteral(";BYMONTHDAY=%1").arg(r.monthDay);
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
        info->frequency = RecurrenceInfo::Frequency::Weekly;
    }
}

void readDays(const icalrecurrencetype &rule, RecurrenceInfo *info)
{
    info->weekDays.clear();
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
    if (rule.by_month_day[0] != ICAL_RECURRENCE_ARRAY_MAX) {
        info->monthlyKind = RecurrenceInfo::MonthlyKind::ByMonthDay;
        info->monthDay = rule.by_month_day[0];
    }
    if (rule.by_month[0] != ICAL_RECURRENCE_ARRAY_MAX)
        info->month = rule.by_month[0];
}

void readEnd(const icalrecurrencetype &rule, RecurrenceInfo *info)
{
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

} // namespace

QString icalDateTimeText(const QDateTime &time)
{
    return time.toString(kFormat);
}

QDateTime dateTimeFromIcalText(const QString &text)
{
    return QDateTime::fromString(text.trimmed().left(15), kFormat);
}

QString RecurrenceInfo::ruleText() const
{
    QString rule = QStringLiteral("FREQ=") + frequencyText(frequency);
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
    QString text = QStringLiteral("RRULE:") + ruleText() + QStringLiteral("\r\n");
    for (const QDateTime &date : exceptionDates)
        text += QStringLiteral("EXDATE:") + icalDateTimeText(date) + QStringLiteral("\r\n");
    return text.toUtf8();
}

bool RecurrenceInfo::fromText(const QByteArray &text, RecurrenceInfo *info)
{
    bool found = false;
    *info = RecurrenceInfo();
    for (const QByteArray &raw : text.split('\n')) {
        const QByteArray line = raw.trimmed();
        if (line.startsWith("RRULE:")) {
            const icalrecurrencetype rule = icalrecurrencetype_from_string(line.mid(6).constData());
            if (rule.freq == ICAL_NO_RECURRENCE)
                return false;
            readFrequency(rule, info);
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
