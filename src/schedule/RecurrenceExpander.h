#pragma once

#include "Occurrence.h"
#include "ScheduleEvent.h"

#include <QList>
#include <QSet>

namespace kinetrix::schedule {

class WallClockTimes;

// Expands a pattern's RFC 5545 rule into its dates inside a period, leaving out the deleted
// dates (EXDATE) and the dates replaced by changed occurrences. The common rules are walked
// directly (DirectRecurrence), the rest through libical, with the same dates either way. The
// walk jumps to the period where the rule allows it (no COUNT), so dates found that way carry
// no index.
namespace RecurrenceExpander {

// `Libical` walks every rule through libical: what the direct walk is compared with.
enum class Walk { Fastest, Libical };

// Occurrences of `pattern` (at `row`) overlapping [from, to); `replacedStarts` are the
// wall-clock starts (wallSeconds) of dates that changed occurrences replace.
QList<Occurrence> expand(const ScheduleEvent &pattern, int row, const QDateTime &from, const QDateTime &to,
                         const QSet<qint64> &replacedStarts = {}, WallClockTimes *times = nullptr,
                         Walk how = Walk::Fastest);
// The recurrence index of the date starting at `start`, or -1 when the rule has no such date.
int indexOf(const ScheduleEvent &pattern, const QDateTime &start, Walk how = Walk::Fastest);
// The start of the date with index `index`, or an invalid time.
QDateTime startOf(const ScheduleEvent &pattern, int index, Walk how = Walk::Fastest);

} // namespace RecurrenceExpander

} // namespace kinetrix::schedule
