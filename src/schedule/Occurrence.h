#pragma once

#include <QDateTime>

namespace kinetrix::schedule {

// One appearance of an event in a period: a plain event, an exception, or one date of a
// pattern. `row` is the event's index in its EventSet; for a pattern's dates it is the
// pattern's row and `recurrenceIndex` counts the pattern's dates from 0 (-1 when the
// expansion started past the first date and did not count; RecurrenceExpander::indexOf
// finds it).
struct Occurrence {
    int row = -1;
    int recurrenceIndex = -1;
    QDateTime start;
    QDateTime finish;
    bool fromPattern = false;
    qint64 startKey = 0;  // wallSeconds(start)
    qint64 finishKey = 0; // wallSeconds(finish)

    bool operator==(const Occurrence &) const = default;
};

} // namespace kinetrix::schedule
