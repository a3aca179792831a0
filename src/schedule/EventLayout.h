#pragma once

#include "Occurrence.h"

#include <QDate>
#include <QList>

namespace kinetrix::schedule {

// Where an occurrence sits among those it overlaps: column `column` of `columns` side by side.
struct Placement {
    int column = 0;
    int columns = 1;
    bool operator==(const Placement &) const = default;
};

namespace EventLayout {

// Side-by-side columns for occurrences (sorted by start) of one day column: each cluster of
// overlapping occurrences shares its width, every occurrence in the first free column.
QList<Placement> columns(const QList<Occurrence> &sorted);
// The occurrences of `all` touching `day` (all-day ones included).
QList<Occurrence> onDay(const QList<Occurrence> &all, const QDate &day);

} // namespace EventLayout

} // namespace kinetrix::schedule
