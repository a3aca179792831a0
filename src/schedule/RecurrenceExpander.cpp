/*
 * Turns a pattern's RRULE into occurrence starts, given as wall-clock seconds, and filters them
 * for callers. DateWalker chooses the path: DirectRecurrence when the rule is read that way,
 * otherwise a libical iterator. Either path feeds dates in order to a visitor until the visitor
 * returns false. expand drops dates outside the period, EXDATE dates and replaced starts. indexOf
 * and startOf walk from the first date so that they can map between a start and its index.
 */
#include "RecurrenceExpander.h"

#include "RecurrenceInfo.h"
#include "WallClock.h"

#include "DirectRecurrence.h"
#include "IcalTime.h"

#include <functional>
#include <optional>

namespace kinetrix::schedule {

namespace {

// Upper bound of dates walked for one pattern, so a rule without end cannot loop forever.
constexpr int kMaxSteps = 100000;

// Returns the value of the first "RRULE:" line, or empty when there is none. Trimming removes the
// "\r" that CRLF line endings leave.
QByteArray ruleLine(const QByteArray &info)
{
    for (const QByteArray &raw : info.split('\n')) {
        const QByteArray line = raw.trimmed();
        if (line.startsWith("RRULE:"))
            return line.mid(6);
    }
    return {};
}

// Texts with RDATE lines stay on libical's path: the direct walk knows rules only.
bool hasOtherDates(const QByteArray &info)
{
    // A plain substring test over the whole text, so any occurrence of "RDATE" sends the pattern
    // to libical.
    return info.contains("RDATE");
}

// Takes seconds / 86400 as the Julian day and the remainder as the time of day. For example, a
// remainder of 3661 gives 01:01:01.
icaltimetype icalTimeOf(qint64 seconds)
{
    icaltimetype t = icaltime_null_time();
    QDate::fromJulianDay(seconds / 86400).getDate(&t.year, &t.month, &t.day);
    const int secondsOfDay = int(seconds % 86400);
    t.hour = secondsOfDay / 3600;
    t.minute = secondsOfDay / 60 % 60;
    t.second = secondsOfDay % 60;
    return t;
}

// A date-only value (is_date) counts as midnight of its day.
qint64 keyOf(const icaltimetype &t)
{
    return wallSeconds(QDate(t.year, t.month, t.day), t.is_date ? 0 : t.hour * 3600 + t.minute * 60 + t.second);
}

// A walk over a pattern's dates: computed directly for the common rules, through a libical
// iterator (freed with the walk) for the rest.
class DateWalker {
public:
    // `jumpTo` (wall-clock seconds, 0 for none): where the walk may start instead of the first date.
    DateWalker(const ScheduleEvent &pattern, qint64 jumpTo, RecurrenceExpander::Walk how)
    {
        // With no rule or no valid start, both m_direct and m_iterator stay empty, so walk()
        // visits nothing.
        const QByteArray rule = ruleLine(pattern.recurrenceInfo);
        if (rule.isEmpty() || !pattern.start.isValid())
            return;
        const qint64 startKey = wallSeconds(pattern.start);
        // When DirectRecurrence::read leaves m_direct empty, control falls through to libical
        // below.
        if (how == RecurrenceExpander::Walk::Fastest && !hasOtherDates(pattern.recurrenceInfo))
            m_direct = DirectRecurrence::read(rule, startKey);
        if (m_direct) {
            m_jumpTo = jumpTo;
            // Indices are handed out when the walk starts no later than the first date, or when
            // the rule has a COUNT.
            m_counting = m_direct->hasCount() || jumpTo <= startKey;
            return;
        }
        const icalrecurrencetype recurrence = icalrecurrencetype_from_string(rule.constData());
        // A rule libical cannot parse leaves no iterator, so the walk is empty.
        if (recurrence.freq == ICAL_NO_RECURRENCE)
            return;
        m_iterator = icalrecur_iterator_new(recurrence, toIcalTime(pattern.start));
        // Jumping ahead skips counting; libical refuses it for rules with COUNT.
        if (m_iterator && jumpTo > startKey)
            m_counting = !icalrecur_iterator_set_start(m_iterator, icalTimeOf(jumpTo));
    }
    ~DateWalker()
    {
        if (m_iterator)
            icalrecur_iterator_free(m_iterator);
    }
    // Copying is deleted so that two walkers never free the same iterator.
    DateWalker(const DateWalker &) = delete;
    DateWalker &operator=(const DateWalker &) = delete;

    bool counting() const { return m_counting; }
    // Calls `visit(start, index)` (start in wall-clock seconds) for each date until it returns false.
    void walk(const std::function<bool(qint64, int)> &visit)
    {
        int index = 0;
        if (m_direct) {
            m_direct->walk(m_jumpTo, [&](qint64 key) {
                const int at = index++;
                return at < kMaxSteps && visit(key, m_counting ? at : -1);
            });
            return;
        }
        if (!m_iterator)
            return;
        for (; index < kMaxSteps; ++index) {
            const icaltimetype next = icalrecur_iterator_next(m_iterator);
            if (icaltime_is_null_time(next) || !visit(keyOf(next), m_counting ? index : -1))
                return;
        }
    }

private:
    std::optional<DirectRecurrence> m_direct;
    qint64 m_jumpTo = 0;
    icalrecur_iterator *m_iterator = nullptr;
    bool m_counting = true;
};

// Collects every EXDATE value, including comma-separated lists, as a wall-clock key, so it matches
// the keys the walk produces.
QSet<qint64> deletedStarts(const ScheduleEvent &pattern)
{
    QSet<qint64> starts;
    for (const QByteArray &raw : pattern.recurrenceInfo.split('\n')) {
        const QByteArray line = raw.trimmed();
        if (line.startsWith("EXDATE:"))
            for (const QByteArray &part : line.mid(7).split(','))
                starts.insert(keyOf(icaltime_from_string(part.trimmed().constData())));
    }
    return starts;
}

} // namespace

QList<Occurrence> RecurrenceExpander::expand(const ScheduleEvent &pattern, int row, const QDateTime &from,
                                             const QDateTime &to, const QSet<qint64> &replacedStarts,
                                             WallClockTimes *times, Walk how)
{
    WallClockTimes ownTimes;
    // Callers may pass their own WallClockTimes to share it across calls; otherwise a local one is
    // used.
    WallClockTimes &made = times ? *times : ownTimes;
    const qint64 length = wallSeconds(pattern.finish) - wallSeconds(pattern.start);
    const qint64 fromKey = wallSeconds(from);
    const qint64 toKey = wallSeconds(to);
    const QSet<qint64> deleted = deletedStarts(pattern);
    QList<Occurrence> found;
    // The walk starts one length before `from`, so dates that begin earlier but end inside the
    // period are still visited. For example, with from at 10:00 and a length of two hours, the
    // 9:00 date ending at 11:00 is found.
    DateWalker walker(pattern, fromKey - length, how);
    walker.walk([&](qint64 startKey, int index) {
        // Dates come in increasing order, so the first start at or after `to` ends the walk.
        if (startKey >= toKey)
            return false;
        const qint64 finishKey = startKey + length;
        // A zero-length occurrence never satisfies finishKey > fromKey, so it counts when it
        // starts at or after `from`. For example, with from at 10:00, a date starting at 10:00 is
        // kept.
        const bool overlaps = finishKey > fromKey || (length == 0 && startKey >= fromKey);
        if (overlaps && !deleted.contains(startKey) && !replacedStarts.contains(startKey)) {
            found.append(Occurrence{row, index, made.at(startKey), made.at(finishKey), true, startKey, finishKey});
        }
        return true;
    });
    return found;
}

// Walks from the first date, with no jump, so indices are counted. It stops at the first key not
// before `wanted`, and returns -1 when that key is not `wanted`.
int RecurrenceExpander::indexOf(const ScheduleEvent &pattern, const QDateTime &start, Walk how)
{
    int found = -1;
    DateWalker walker(pattern, 0, how);
    const qint64 wanted = wallSeconds(start);
    walker.walk([&](qint64 key, int index) {
        if (key == wanted)
            found = index;
        return key < wanted;
    });
    return found;
}

// Stops once i reaches `index`. A negative index stops at the first date with nothing found, and a
// rule that ends earlier leaves the time invalid.
QDateTime RecurrenceExpander::startOf(const ScheduleEvent &pattern, int index, Walk how)
{
    QDateTime found;
    DateWalker walker(pattern, 0, how);
    walker.walk([&](qint64 key, int i) {
        if (i == index)
            found = wallDateTime(key);
        return i < index;
    });
    return found;
}

} // namespace kinetrix::schedule
