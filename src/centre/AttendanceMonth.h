#pragma once

#include <QColor>
#include <QDate>
#include <QSet>
#include <array>

// The calendar arithmetic of the attendance sheet and the member calendar.
namespace AttendanceMonth {

constexpr int kMaxDays = 31;
constexpr int kTiles = 42; // six weeks of seven days, Sunday first

int daysIn(int year, int month);
// Caption colour of a day column: red on Sundays, blue on Saturdays, black otherwise; a
// day the month does not have keeps the view's own (invalid colour).
QColor dayHeaderColor(int year, int month, int day);
// Whether the sheet shows day `day`: within the month and, when a range is applied, within it.
bool dayShown(int day, int monthDays, int from = 1, int to = kMaxDays);

struct Tile {
    int day = 0; // 0 = empty tile
    bool attended = false;
    bool today = false;
};
// The tiles of a month in reading order; only a month that holds `today` marks a tile as today.
std::array<Tile, kTiles> tiles(int year, int month, const QSet<int> &attendedDays, const QDate &today);

} // namespace AttendanceMonth
