#include "ICalendarFile.h"

#include "IcalTime.h"
#include "RecurrenceExpander.h"
#include "RecurrenceInfo.h"

namespace kinetrix::schedule {

namespace {

const QString kUidPrefix = QStringLiteral("kinetrix-schedule-");

QByteArray uidOf(int id)
{
    return (kUidPrefix + QString::number(id)).toUtf8();
}

int idOfUid(const char *uid)
{
    const QString text = QString::fromUtf8(uid ? uid : "");
    return text.startsWith(kUidPrefix) ? text.mid(kUidPrefix.size()).toInt() : 0;
}

void addText(icalcomponent *vevent, icalproperty *(*make)(const char *), const QString &text)
{
    if (!text.isEmpty())
        icalcomponent_add_property(vevent, make(text.toUtf8().constData()));
}

void addRecurrence(icalcomponent *vevent, const ScheduleEvent &e)
{
    RecurrenceInfo info;
    if (!RecurrenceInfo::fromText(e.recurrenceInfo, &info))
        return;
    const icalrecurrencetype rule = icalrecurrencetype_from_string(info.ruleText().toUtf8().constData());
    icalcomponent_add_property(vevent, icalproperty_new_rrule(rule));
    for (const QDateTime &date : info.exceptionDates)
        icalcomponent_add_property(vevent, icalproperty_new_exdate(toIcalTime(date, e.isAllDay())));
}

icalcomponent *veventOf(const EventSet &events, const ScheduleEvent &e)
{
    icalcomponent *vevent = icalcomponent_new(ICAL_VEVENT_COMPONENT);
    const bool exception = e.type == EventType::Exception && e.parentId != 0;
    icalcomponent_add_property(vevent, icalproperty_new_uid(uidOf(exception ? e.parentId : e.id).constData()));
    icalcomponent_add_property(vevent, icalproperty_new_dtstamp(icaltime_current_time_with_zone(icaltimezone_get_utc_timezone())));
    icalcomponent_add_property(vevent, icalproperty_new_dtstart(toIcalTime(e.start, e.isAllDay())));
    icalcomponent_add_property(vevent, icalproperty_new_dtend(toIcalTime(e.finish, e.isAllDay())));
    addText(vevent, icalproperty_new_summary, e.caption);
    addText(vevent, icalproperty_new_location, e.location);
    addText(vevent, icalproperty_new_description, e.message);
    if (e.isPattern())
        addRecurrence(vevent, e);
    if (exception) {
        const int parent = events.rowOf(e.parentId);
        const QDateTime original =
            parent < 0 ? QDateTime() : RecurrenceExpander::startOf(events.at(parent), e.recurrenceIndex);
        if (original.isValid())
            icalcomponent_add_property(vevent, icalproperty_new_recurrenceid(toIcalTime(original, e.isAllDay())));
    }
    return vevent;
}

QString textOf(const char *text)
{
    return QString::fromUtf8(text ? text : "");
}

ScheduleEvent eventOf(icalcomponent *vevent)
{
    ScheduleEvent e;
    const icaltimetype start = icalcomponent_get_dtstart(vevent);
    e.start = fromIcalTime(start);
    e.finish = fromIcalTime(icalcomponent_get_dtend(vevent));
    if (start.is_date)
        e.options |= AllDay;
    e.caption = textOf(icalcomponent_get_summary(vevent));
    e.location = textOf(icalcomponent_get_location(vevent));
    e.message = textOf(icalcomponent_get_description(vevent));
    RecurrenceInfo info;
    bool recurring = false;
    for (icalproperty *p = icalcomponent_get_first_property(vevent, ICAL_RRULE_PROPERTY); p;
         p = icalcomponent_get_next_property(vevent, ICAL_RRULE_PROPERTY)) {
        icalrecurrencetype rule = icalproperty_get_rrule(p);
        char *text = icalrecurrencetype_as_string_r(&rule);
        recurring = RecurrenceInfo::fromText(QByteArray("RRULE:") + text, &info);
        icalmemory_free_buffer(text);
    }
    for (icalproperty *p = icalcomponent_get_first_property(vevent, ICAL_EXDATE_PROPERTY); p;
         p = icalcomponent_get_next_property(vevent, ICAL_EXDATE_PROPERTY))
        info.exceptionDates.append(fromIcalTime(icalproperty_get_exdate(p)));
    if (recurring) {
        e.type = EventType::Pattern;
        e.recurrenceInfo = info.toText();
    }
    return e;
}

} // namespace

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

QVector<ICalendarFile::ReadEvent> ICalendarFile::read(const QByteArray &text)
{
    QVector<ReadEvent> found;
    icalcomponent *calendar = icalparser_parse_string(text.constData());
    if (!calendar)
        return found;
    for (icalcomponent *vevent = icalcomponent_get_first_component(calendar, ICAL_VEVENT_COMPONENT); vevent;
         vevent = icalcomponent_get_next_component(calendar, ICAL_VEVENT_COMPONENT)) {
        ReadEvent read{eventOf(vevent), fromIcalTime(icalcomponent_get_recurrenceid(vevent))};
        const int id = idOfUid(icalcomponent_get_uid(vevent));
        if (read.recurrenceId.isValid()) {
            read.event.type = EventType::Exception;
            read.event.parentId = id;
        } else {
            read.event.id = id;
        }
        found.append(read);
    }
    icalcomponent_free(calendar);
    return found;
}

} // namespace kinetrix::schedule
