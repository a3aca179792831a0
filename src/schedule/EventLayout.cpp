/*
 * Lays out one day column's occurrences side by side and picks the occurrences that touch one day.
 * columns expects its input sorted by start and returns one Placement at each input index.
 */
#include "EventLayout.h"

#include "WallClock.h"

namespace kinetrix::schedule {

// Sweeps once in start order and puts each occurrence in the lowest column whose last occurrence
// has finished. A cluster closes when an occurrence starts at or after the latest finish so far,
// and all its members then get the cluster's column count. Example: 9-10, 9:30-11 and 10-12 form
// one cluster, the third reuses column 0, so each gets columns = 2.
QList<Placement> EventLayout::columns(const QList<Occurrence> &sorted)
{
    QList<Placement> placements(sorted.size());
    QList<qint64> columnEnds; // finish of the last occurrence in each column of the cluster
    int clusterStart = 0;
    qint64 clusterEnd = 0;
    auto closeCluster = [&](int end) {
        for (int i = clusterStart; i < end; ++i)
            placements[i].columns = int(columnEnds.size());
        columnEnds.clear();
        clusterStart = end;
    };
    for (int i = 0; i < sorted.size(); ++i) {
        const Occurrence &o = sorted.at(i);
        if (i > clusterStart && o.startKey >= clusterEnd)
            closeCluster(i);
        const qint64 finish = qMax(o.finishKey, o.startKey + 1); // zero length still takes room
        if (i == clusterStart || finish > clusterEnd)
            clusterEnd = i == clusterStart ? finish : qMax(clusterEnd, finish);
        int column = 0;
        while (column < columnEnds.size() && columnEnds.at(column) > o.startKey)
            ++column;
        if (column == columnEnds.size())
            columnEnds.append(finish);
        else
            columnEnds[column] = finish;
        placements[i].column = column;
    }
    closeCluster(int(sorted.size()));
    return placements;
}

// Uses a half-open overlap with the day's seconds. A zero-length occurrence counts when it starts
// inside the day, so one at midnight belongs to the day it starts on, not the day before.
QList<Occurrence> EventLayout::onDay(const QList<Occurrence> &all, const QDate &day)
{
    const qint64 from = wallSeconds(day, 0);
    const qint64 to = from + 86400;
    QList<Occurrence> found;
    for (const Occurrence &o : all)
        if (o.startKey < to && (o.finishKey > from || (o.finishKey == o.startKey && o.startKey >= from)))
            found.append(o);
    return found;
}

} // namespace kinetrix::schedule
