/*
 * Converts between QDateTime and libical's icaltimetype as floating wall-clock fields, copying
 * year through second with no zone attached; a date-only value drops the time and sets is_date.
 */
#pragma once

#include <QDateTime>
#include <libical/ical.h>

namespace kinetrix::schedule {

// Local (floating) times between Qt and libical.
inline icaltimetype toIcalTime(const QDateTime &time, bool dateOnly = false)
{
    icaltimetype t = icaltime_null_time();
    const QDate d = time.date();
    const QTime c = time.time();
    t.year = d.year();
    t.month = d.month();
    t.day = d.day();
    t.hour = dateOnly ? 0 : c.hour();
    t.minute = dateOnly ? 0 : c.minute();
    t.second = dateOnly ? 0 : c.second();
    t.is_date = dateOnly ? 1 : 0;
    return t;
}

inline QDateTime fromIcalTime(const icaltimetype &t)
{
    // A null libical time becomes an invalid QDateTime, and a date value reads back as midnight.
    if (icaltime_is_null_time(t))
        return {};
    return QDateTime(QDate(t.year, t.month, t.day), t.is_date ? QTime(0, 0) : QTime(t.hour, t.minute, t.second));
}

} // namespace kinetrix::schedule
