#include "EventLayout.h"

namespace kinetrix::schedule {

QList<Placement> EventLayout::columns(const QList<Occurrence> &sorted)
{
    QList<Placement> placements(sorted.size());
    QList<QDateTime> columnEnds; // finish of the last occurrence in each column of the cluster
    int clusterStart = 0;
    QDateTime clusterEnd;
    auto closeCluster = [&](int end) {
        for (int i = clusterStart; i < end; ++i)
            placements[i].columns = int(columnEnds.size());
        columnEnds.clear();
        clusterStart = end;
    };
    for (int i = 0; i < sorted.size(); ++i) {
        const Occurrence &o = sorted.at(i);
        if (i > clusterStart && o.start >= clusterEnd)
            closeCluster(i);
        const QDateTime finish = qMax(o.finish, o.start.addSecs(1)); // zero length still takes room
        if (i == clusterStart || finish > clusterEnd)
            clusterEnd = i == clusterStart ? finish : qMax(clusterEnd, finish);
        int column = 0;
        while (column < columnEnds.size() && columnEnds.at(column) > o.start)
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

QList<Occurrence> EventLayout::onDay(const QList<Occurrence> &all, const QDate &day)
{
    const QDateTime from(day, QTime(0, 0));
    const QDateTime to = from.addDays(1);
    QList<Occurrence> found;
    for (const Occurrence &o : all)
        if (o.start < to && (o.finish > from || (o.finish == o.start && o.start >= from)))
            found.append(o);
    return found;
}

} // namespace kinetrix::schedule
