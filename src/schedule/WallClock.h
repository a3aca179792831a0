#pragma once

#include <QDateTime>
#include <QHash>

namespace kinetrix::schedule {

// A local date-time as seconds on the wall clock (no time zone involved): comparing local
// QDateTimes asks the time-zone database each time, which a month of thousands of
// occurrences cannot afford.
inline qint64 wallSeconds(const QDate &date, int secondsOfDay)
{
    return date.toJulianDay() * 86400 + secondsOfDay;
}

inline qint64 wallSeconds(const QDateTime &time)
{
    return wallSeconds(time.date(), time.time().msecsSinceStartOfDay() / 1000);
}

inline QDateTime wallDateTime(qint64 seconds)
{
    return QDateTime(QDate::fromJulianDay(seconds / 86400), QTime::fromMSecsSinceStartOfDay(int(seconds % 86400) * 1000));
}

// QDateTimes for wall-clock seconds, each made once: making a local QDateTime asks the
// time-zone database too, and a month's occurrences share few distinct times.
class WallClockTimes {
public:
    QDateTime at(qint64 seconds)
    {
        auto it = m_times.constFind(seconds);
        if (it == m_times.constEnd())
            it = m_times.insert(seconds, wallDateTime(seconds));
        return *it;
    }

private:
    QHash<qint64, QDateTime> m_times;
};

} // namespace kinetrix::schedule
