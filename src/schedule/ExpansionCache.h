#pragma once

#include "Occurrence.h"
#include "ScheduleEvent.h"
#include "WallClock.h"

#include <QHash>
#include <QList>

namespace kinetrix::schedule {

// The dates of patterns in the periods shown, kept across re-reads of the list: every
// write and every change from another workstation reads the events again, and expanding
// hundreds of rules each time is most of a view's cost. An entry is found
// by what decides a pattern's dates (rule text with its deleted dates, start, finish) and
// the period, so a changed pattern simply misses and its old dates are never used again.
class ExpansionCache {
public:
    // The pattern's dates overlapping [from, to) (rows unset), expanded once per period.
    const QList<Occurrence> &dates(const ScheduleEvent &pattern, const QDateTime &from, const QDateTime &to);
    int size() const { return int(m_entries.size()); }

    struct Key {
        QByteArray recurrenceInfo;
        qint64 start;
        qint64 finish;
        qint64 from;
        qint64 to;
        bool operator==(const Key &) const = default;
    };

private:
    QHash<Key, QList<Occurrence>> m_entries;
    WallClockTimes m_times; // patterns share few distinct times
};

size_t qHash(const ExpansionCache::Key &key, size_t seed = 0);

} // namespace kinetrix::schedule
