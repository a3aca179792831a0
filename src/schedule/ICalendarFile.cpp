/*
 * Converts the event list to iCalendar text with libical and reads such text back into events.
 * Writing emits one VEVENT per event, with a UID built from the event id. A changed occurrence
 * instead uses its pattern's id and adds a RECURRENCE-ID. Reading first checks the raw lines for
 * size, nesting and event count, then parses with libical and turns each VEVENT into a ReadEvent.
 * The first VEVENT that cannot be taken refuses the whole file, which then gives no events and the
 * refusal text. Times read in become wall-clock times of this computer, matching how events are
 * stored.
 */
#include "ICalendarFile.h"

#include "IcalTime.h"
#include "RecurrenceExpander.h"
#include "RecurrenceLines.h"

#include <optional>

namespace kinetrix::schedule {

namespace {

const QString kUidPrefix = QStringLiteral("kinetrix-schedule-");

const QString kTooLarge = QStringLiteral("파일이 너무 커서 가져올 수 없습니다.");
const QString kDamaged = QStringLiteral("달력 파일(.ics)이 아니거나 손상되어 가져올 수 없습니다.");
const QString kTooDeep = QStringLiteral("파일의 구조가 너무 깊게 겹쳐 있어 가져올 수 없습니다.");
const QString kTooMany = QStringLiteral("일정이 너무 많아 한 번에 가져올 수 없습니다.");
const QString kBadRule = QStringLiteral("처리할 수 없는 반복 규칙이 있어 가져올 수 없습니다: %1");
const QString kNoEvents = QStringLiteral("파일에 가져올 일정이 없습니다.");
const QString kBadTime = QStringLiteral("시작 시간이 없거나 잘못된 일정이 있어 가져올 수 없습니다: %1");

// The id follows a fixed prefix, so a file written here can be matched back to its rows when read.
QByteArray uidOf(int id)
{
    return (kUidPrefix + QString::number(id)).toUtf8();
}

// Only UIDs that start with the prefix give an id. Any other UID, or the prefix followed by
// something that is not a number, gives 0.
int idOfUid(const QString &uid)
{
    return uid.startsWith(kUidPrefix) ? uid.mid(kUidPrefix.size()).toInt() : 0;
}

// A null text becomes an empty string.
QString textOf(const char *text)
{
    return QString::fromUtf8(text ? text : "");
}

// Empty texts are left out rather than written as empty properties.
void addText(icalcomponent *vevent, icalproperty *(*make)(const char *), const QString &text)
{
    if (!text.isEmpty())
        icalcomponent_add_property(vevent, make(text.toUtf8().constData()));
}

// The stored rule goes out as it is (libical only checks it and writes its parts in its order).
void addRecurrence(icalcomponent *vevent, const ScheduleEvent &e)
{
    const RecurrenceLines lines = RecurrenceLines::read(e.recurrenceInfo);
    if (lines.rule.isEmpty())
        return;
    // A rule that libical does not recognise parses to no frequency and is left out, together with
    // its deleted dates.
    const icalrecurrencetype rule = icalrecurrencetype_from_string(lines.rule.constData());
    if (rule.freq == ICAL_NO_RECURRENCE)
        return;
    icalcomponent_add_property(vevent, icalproperty_new_rrule(rule));
    // Deleted dates take the event's all-day form, so an all-day pattern writes date values.
    for (const QDateTime &date : lines.exceptionDates)
        icalcomponent_add_property(vevent, icalproperty_new_exdate(toIcalTime(date, e.isAllDay())));
}

// A changed occurrence shares its pattern's UID and carries its original start as RECURRENCE-ID.
// An exception whose pattern is not in the list is written under its own id, without a
// RECURRENCE-ID.
icalcomponent *veventOf(const EventSet &events, const ScheduleEvent &e)
{
    icalcomponent *vevent = icalcomponent_new(ICAL_VEVENT_COMPONENT);
    const QDateTime original = events.originalStart(e);
    icalcomponent_add_property(vevent, icalproperty_new_uid(uidOf(original.isValid() ? e.parentId : e.id).constData()));
    // DTSTAMP is the current UTC time, so two writes of the same list differ in it.
    icalcomponent_add_property(vevent, icalproperty_new_dtstamp(icaltime_current_time_with_zone(icaltimezone_get_utc_timezone())));
    icalcomponent_add_property(vevent, icalproperty_new_dtstart(toIcalTime(e.start, e.isAllDay())));
    icalcomponent_add_property(vevent, icalproperty_new_dtend(toIcalTime(e.finish, e.isAllDay())));
    addText(vevent, icalproperty_new_summary, e.caption);
    addText(vevent, icalproperty_new_location, e.location);
    addText(vevent, icalproperty_new_description, e.message);
    if (e.isPattern())
        addRecurrence(vevent, e);
    if (original.isValid())
        icalcomponent_add_property(vevent, icalproperty_new_recurrenceid(toIcalTime(original, e.isAllDay())));
    return vevent;
}

// Nesting and size are checked on the raw lines before libical builds anything.
QString refusalOfShape(const QByteArray &text)
{
    // Size is checked first, so an oversized file is never split into lines.
    if (text.size() > ICalendarFile::kMaxBytes)
        return kTooLarge;
    // Names of the components opened and not yet closed; each END must close the most recent one.
    QList<QByteArray> open;
    int events = 0;
    for (const QByteArray &raw : text.split('\n')) {
        // Lines are trimmed and upper-cased, so CRLF endings and lower-case names pass.
        const QByteArray line = raw.trimmed().toUpper();
        if (line.startsWith("BEGIN:")) {
            // The outermost component must be VCALENDAR.
            if (open.isEmpty() && line != "BEGIN:VCALENDAR")
                return kDamaged;
            open.append(line.mid(6));
            if (open.size() > ICalendarFile::kMaxDepth)
                return kTooDeep;
            // VEVENTs are counted at any depth.
            if (line == "BEGIN:VEVENT" && ++events > ICalendarFile::kMaxEvents)
                return kTooMany;
        } else if (line.startsWith("END:")) {
            if (open.isEmpty() || open.takeLast() != line.mid(4))
                return kDamaged;
        }
    }
    // Unclosed components refuse the file, and so does text with no VCALENDAR at all. A
    // well-formed file without any VEVENT gets its own refusal.
    if (!open.isEmpty() || !text.toUpper().contains("BEGIN:VCALENDAR"))
        return kDamaged;
    return events > 0 ? QString() : kNoEvents;
}

// The zone a time property names (TZID), from the file's VTIMEZONEs or libical's own.
const icaltimezone *zoneOf(icalcomponent *calendar, icalproperty *property)
{
    // Without a TZID the time is floating or in UTC and needs no zone.
    icalparameter *tzid = icalproperty_get_first_parameter(property, ICAL_TZID_PARAMETER);
    if (!tzid)
        return nullptr;
    const char *name = icalparameter_get_tzid(tzid);
    // A VTIMEZONE in the file takes precedence over libical's built-in zone of the same name.
    if (icaltimezone *own = icalcomponent_get_timezone(calendar, name))
        return own;
    return icaltimezone_get_builtin_timezone(name);
}

// A time as this computer's wall clock: floating times and dates as they stand, times of
// a zone or in UTC converted.
QDateTime localTimeOf(icaltimetype t, const icaltimezone *zone)
{
    // A missing time stays invalid, which callers treat as absent.
    if (icaltime_is_null_time(t))
        return {};
    // Dates and floating times keep their face value. Zoned or UTC times go through seconds since
    // the epoch into this computer's local time and lose their zone; for example, 09:00 UTC on a
    // UTC+9 computer becomes 18:00.
    if (t.is_date || (!zone && !icaltime_is_utc(t)))
        return fromIcalTime(t);
    const time_t seconds = icaltime_as_timet_with_zone(t, icaltime_is_utc(t) ? icaltimezone_get_utc_timezone() : zone);
    const QDateTime local = QDateTime::fromSecsSinceEpoch(qint64(seconds));
    return QDateTime(local.date(), local.time());
}

QDateTime timeOfProperty(icalcomponent *calendar, icalproperty *property)
{
    if (!property)
        return {};
    const icalvalue *value = icalproperty_get_value(property);
    if (!value)
        return {};
    const icalvalue_kind kind = icalvalue_isa(value);
    // Any other value kind, such as a period, gives an invalid time.
    if (kind != ICAL_DATETIME_VALUE && kind != ICAL_DATE_VALUE && kind != ICAL_DATETIMEDATE_VALUE)
        return {};
    const icaltimetype t = kind == ICAL_DATETIMEDATE_VALUE ? icalvalue_get_datetimedate(value)
                           : kind == ICAL_DATE_VALUE       ? icalvalue_get_date(value)
                                                           : icalvalue_get_datetime(value);
    return localTimeOf(t, zoneOf(calendar, property));
}

// The rule with an UNTIL in UTC or a zone moved to this computer's wall clock, since the
// stored times are. Empty when the rule is refused: too fine (hours and less, which can
// ask for dates without end) or without any date.
QByteArray ruleOf(icalcomponent *calendar, icalproperty *property, const ScheduleEvent &event)
{
    icalrecurrencetype rule = icalproperty_get_rrule(property);
    // The range check relies on libical's frequency order: secondly to hourly, and no recurrence,
    // fall outside daily to yearly.
    if (rule.freq < ICAL_DAILY_RECURRENCE || rule.freq > ICAL_YEARLY_RECURRENCE)
        return {};
    // A date-only UNTIL is kept as it is; a timed one is converted like any other time and written
    // back from local wall-clock time.
    if (!icaltime_is_null_time(rule.until) && !rule.until.is_date)
        rule.until = toIcalTime(localTimeOf(rule.until, zoneOf(calendar, property)));
    char *text = icalrecurrencetype_as_string_r(&rule);
    const QByteArray written(text ? text : "");
    // The string from the _r call is released with libical's own free.
    icalmemory_free_buffer(text);
    // A copy of the event carrying only this rule is asked for its first date; a rule that yields
    // none is refused.
    ScheduleEvent probe = event;
    probe.recurrenceInfo = "RRULE:" + written;
    if (!RecurrenceExpander::startOf(probe, 0).isValid())
        return {};
    return written;
}

// DTEND wins and is never earlier than the start. Next comes DURATION, with a negative length
// taken as zero. Failing both, an all-day event lasts one day and a timed one ends at its start.
QDateTime finishOf(icalcomponent *calendar, icalcomponent *vevent, const QDateTime &start, bool allDay)
{
    const QDateTime end = timeOfProperty(calendar, icalcomponent_get_first_property(vevent, ICAL_DTEND_PROPERTY));
    if (end.isValid())
        return qMax(end, start);
    if (icalproperty *p = icalcomponent_get_first_property(vevent, ICAL_DURATION_PROPERTY))
        return start.addSecs(qMax(0, icaldurationtype_as_int(icalproperty_get_duration(p))));
    return allDay ? start.addDays(1) : start;
}

// One VEVENT, or the refusal of the file it stands in.
std::optional<ICalendarFile::ReadEvent> eventOf(icalcomponent *calendar, icalcomponent *vevent, QString *error)
{
    ICalendarFile::ReadEvent read;
    ScheduleEvent &e = read.event;
    // Texts are cut to 255 characters, the same limit the edit form sets.
    e.caption = textOf(icalcomponent_get_summary(vevent)).left(255);
    e.location = textOf(icalcomponent_get_location(vevent)).left(255);
    e.message = textOf(icalcomponent_get_description(vevent)).left(255);
    icalproperty *dtstart = icalcomponent_get_first_property(vevent, ICAL_DTSTART_PROPERTY);
    e.start = timeOfProperty(calendar, dtstart);
    if (!e.start.isValid()) {
        *error = kBadTime.arg(e.caption);
        return std::nullopt;
    }
    // All-day is decided by whether DTSTART is a date value.
    const bool allDay = icalproperty_get_dtstart(dtstart).is_date;
    if (allDay)
        e.options |= AllDay;
    e.finish = finishOf(calendar, vevent, e.start, allDay);
    read.uid = textOf(icalcomponent_get_uid(vevent));
    // A UID longer than 255 characters is not kept as the sync id, but its id is still matched
    // below.
    if (read.uid.size() <= 255)
        e.syncId = read.uid;
    RecurrenceLines lines;
    if (icalproperty *p = icalcomponent_get_first_property(vevent, ICAL_RRULE_PROPERTY)) {
        lines.rule = ruleOf(calendar, p, e);
        if (lines.rule.isEmpty()) {
            *error = kBadRule.arg(e.caption);
            return std::nullopt;
        }
    }
    // Deleted dates that do not read as a time are skipped rather than refusing the file.
    for (icalproperty *p = icalcomponent_get_first_property(vevent, ICAL_EXDATE_PROPERTY); p;
         p = icalcomponent_get_next_property(vevent, ICAL_EXDATE_PROPERTY))
        if (const QDateTime date = timeOfProperty(calendar, p); date.isValid())
            lines.exceptionDates.append(date);
    // Recurrence text is written only for a pattern, so EXDATEs on an event without a rule are
    // dropped.
    if (!lines.rule.isEmpty()) {
        e.type = EventType::Pattern;
        e.recurrenceInfo = lines.text();
    }
    read.recurrenceId =
        timeOfProperty(calendar, icalcomponent_get_first_property(vevent, ICAL_RECURRENCEID_PROPERTY));
    const int id = idOfUid(read.uid);
    // With a RECURRENCE-ID the event is a changed occurrence: the UID's id names its pattern, and
    // its own id is not set here. Otherwise the UID's id is the event's own, which is 0 for UIDs
    // from elsewhere.
    if (read.recurrenceId.isValid()) {
        e.type = EventType::Exception;
        e.parentId = id;
    } else {
        e.id = id;
    }
    return read;
}

} // namespace

// The whole list goes into one VCALENDAR; the text is copied out before the libical buffer and the
// component tree are freed.
QByteArray ICalendarFile::write(const EventSet &events)
{
    icalcomponent *calendar = icalcomponent_new(ICAL_VCALENDAR_COMPONENT);
    icalcomponent_add_property(calendar, icalproperty_new_version("2.0"));
    icalcomponent_add_property(calendar, icalproperty_new_prodid("-//Kinetrix//Schedule//KO"));
    for (const ScheduleEvent &e : events.events())
        icalcomponent_add_component(calendar, veventOf(events, e));
    char *text = icalcomponent_as_ical_string_r(calendar);
    const QByteArray bytes(text);
    icalmemory_free_buffer(text);
    icalcomponent_free(calendar);
    return bytes;
}

QVector<ICalendarFile::ReadEvent> ICalendarFile::read(const QByteArray &text, QString *error)
{
    QString refusal = refusalOfShape(text);
    QVector<ReadEvent> found;
    // libical parses only when the shape check passed; a parse that gives no VCALENDAR counts as
    // damaged.
    icalcomponent *calendar = refusal.isEmpty() ? icalparser_parse_string(text.constData()) : nullptr;
    if (refusal.isEmpty() && (!calendar || icalcomponent_isa(calendar) != ICAL_VCALENDAR_COMPONENT))
        refusal = kDamaged;
    // The loop stops at the first refusal that eventOf sets.
    for (icalcomponent *vevent = refusal.isEmpty() ? icalcomponent_get_first_component(calendar, ICAL_VEVENT_COMPONENT) : nullptr;
         vevent && refusal.isEmpty(); vevent = icalcomponent_get_next_component(calendar, ICAL_VEVENT_COMPONENT)) {
        if (const std::optional<ReadEvent> read = eventOf(calendar, vevent, &refusal))
            found.append(*read);
    }
    if (calendar)
        icalcomponent_free(calendar);
    // Events read before a refusal are discarded, so the result is all or nothing.
    if (!refusal.isEmpty())
        found.clear();
    // error receives an empty string when the file was read.
    if (error)
        *error = refusal;
    return found;
}

} // namespace kinetrix::schedule
