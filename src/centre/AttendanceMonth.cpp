/*
 * Calendar arithmetic for the attendance views: month length, weekday caption colours, day-range
 * tests, and a Sunday-first grid of tiles for a month with its attended and today marks.
 */
#include "AttendanceMonth.h"

namespace AttendanceMonth {

int daysIn(int year, int month) { return QDate(year, month, 1).daysInMonth(); }

QColor dayHeaderColor(int year, int month, int day)
{
    const QDate date(year, month, day);
    if (!date.isValid())
        return {};
    switch (date.dayOfWeek()) {
    case Qt::Sunday:
        return Qt::red;
    case Qt::Saturday:
        return Qt::blue;
    default:
        return Qt::black;
    }
}

bool dayShown(int day, int monthDays, int from, int to) { return day <= monthDays && day >= from && day <= to; }

std::array<Tile, kTiles> tiles(int year, int month, const QSet<int> &attendedDays, const QDate &today)
{
    std::array<Tile, kTiles> result{};
    const QDate first(year, month, 1);
    // QDate numbers Monday 1 to Sunday 7, so % 7 puts Sunday in column 0. A month whose first day
    // is a Saturday (6) puts day 31 on tile 36, still inside the 42.
    const int start = first.dayOfWeek() % 7; // Sunday (7) is the first column
    for (int day = 1; day <= first.daysInMonth(); ++day) {
        Tile &tile = result.at(std::size_t(start + day - 1));
        tile.day = day;
        tile.attended = attendedDays.contains(day);
        tile.today = QDate(year, month, day) == today;
    }
    return result;
}

} // namespace AttendanceMonth
