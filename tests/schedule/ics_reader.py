"""Reads an iCalendar file with python3-icalendar and walks its rules with python3-dateutil,
an implementation independent of libical, and prints what it found as JSON:
one object per VEVENT with its UID, summary, start, rule, deleted dates, RECURRENCE-ID and
the first N dates of its rule (deleted dates left out)."""
import json
import sys
from datetime import date, datetime

from dateutil.rrule import rrulestr
from icalendar import Calendar


def as_datetime(value):
    return value if isinstance(value, datetime) else datetime(value.year, value.month, value.day)


def exdates_of(event):
    found = []
    values = event.get('EXDATE')
    if values is None:
        return found
    for value in values if isinstance(values, list) else [values]:
        found += [as_datetime(d.dt).isoformat() for d in value.dts]
    return found


def main():
    path, count = sys.argv[1], int(sys.argv[2])
    with open(path, 'rb') as f:
        calendar = Calendar.from_ical(f.read())
    events = []
    for event in calendar.walk('VEVENT'):
        start = event.decoded('DTSTART')
        item = {'uid': str(event.get('UID')), 'summary': str(event.get('SUMMARY', '')),
                'start': as_datetime(start).isoformat(), 'allDay': not isinstance(start, datetime)}
        if 'RECURRENCE-ID' in event:
            item['recurrenceId'] = as_datetime(event.decoded('RECURRENCE-ID')).isoformat()
        if 'RRULE' in event:
            rule = event['RRULE'].to_ical().decode()
            deleted = exdates_of(event)
            dates = []
            for when in rrulestr(rule, dtstart=as_datetime(start)):
                if when.isoformat() in deleted:
                    continue
                dates.append(when.isoformat())
                if len(dates) >= count:
                    break
            item.update({'rule': rule, 'exdates': deleted, 'dates': dates})
        events.append(item)
    print(json.dumps(events))


main()
