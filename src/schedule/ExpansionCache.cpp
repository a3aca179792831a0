/*
 * Caches expanded pattern dates by rule, times and period, and drops every entry once the count
 * reaches its limit.
 */
#include "ExpansionCache.h"

#include "RecurrenceExpander.h"
#include "WallClock.h"

namespace kinetrix::schedule {

namespace {
// Old periods and patterns that changed pile up; past this many entries start afresh.
constexpr int kMaxEntries = 20000;
}

// Hashes every field of the key, as the defaulted operator== compares them all, so equal keys hash
// alike.
size_t qHash(const ExpansionCache::Key &key, size_t seed)
{
    return qHashMulti(seed, key.recurrenceInfo, key.start, key.finish, key.from, key.to);
}

// A hit returns the stored list; a miss expands the pattern for the period and stores the result.
// Use the returned list before the next call, since that call may insert into the hash or clear
// it.
const QList<Occurrence> &ExpansionCache::dates(const ScheduleEvent &pattern, const QDateTime &from, const QDateTime &to)
{
    const Key key{pattern.recurrenceInfo, wallSeconds(pattern.start), wallSeconds(pattern.finish), wallSeconds(from),
                  wallSeconds(to)};
    auto it = m_entries.constFind(key);
    if (it != m_entries.constEnd())
        return *it;
    // Clearing also resets the shared wall-clock times, so neither store keeps growing.
    if (m_entries.size() >= kMaxEntries) {
        m_entries.clear();
        m_times = {};
    }
    return *m_entries.insert(key, RecurrenceExpander::expand(pattern, -1, from, to, {}, &m_times));
}

} // namespace kinetrix::schedule
