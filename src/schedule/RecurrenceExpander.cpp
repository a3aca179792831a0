#include "RecurrenceExpander.h"

#include "RecurrenceInfo.h"

#include "IcalTime.h"

#include <functional>

namespace kinetrix::schedule {

namespace {

// Upper bound of dates walked for one pattern, so a rule without end cannot loop forever.
constexpr int kMaxSteps = 100000;

QByteArray ruleLine(const QByteArray &info)
{
    for (const QByteArray &raw : info.split('\n')) {
        const QByteArray line = raw.trimmed();
        if (line.startsWith("RRULE:"))
            return line.mid(6);
    }
    return {};
}

// A libical iterator over a pattern's dates, freed with it.
class DateWalker {
public:
    DateWalker(const ScheduleEvent &pattern, const QDateTime &jumpTo)
    {
        const QByteArray rule = ruleLine(pattern.recurrenceInfo);
        if (rule.isEmpty() || !pattern.start.isValid())
            return;
        const icalrecurrencetype recurrence = icalrecurrencetype_from_string(rule.constData());
        if (recurrence.freq == ICAL_NO_RECURRENCE)
            return;
        m_iterator = icalrecur_iterator_new(recurrence, toIcalTime(pattern.start));
        // Jumping ahead skips counting; only safe where counting cannot change the dates.
        if (m_iterator && jumpTo > pattern.start && recurrence.count == 0 && recurrence.interval <= 1)
            m_counting = !icalrecur_iterator_set_start(m_iterator, toIcalTime(jumpTo));
    }
    ~DateWalker()
    {
        if (m_iterator)
            icalrecur_iterator_free(m_iterator);
    }
    DateWalker(const DateWalker &) = delete;
    DateWalker &operator=(const DateWalker &) = delete;

    bool counting() const { return m_counting; }
    // Calls `visit(start, index)` for each date until it returns false.
    void walk(const std::function<bool(const QDateTime &, int)> &visit)
    {
        if (!m_iterator)
            return;
        for (int index = 0; index < kMaxSteps; ++index) {
            const icaltimetype next = icalrecur_iterator_next(m_iterator);
            if (icaltime_is_null_time(next) || !visit(fromIcalTime(next), m_counting ? index : -1))
                return;
        }
    }

private:
    icalrecur_iterator *m_iterator = nullptr;
    bool m_counting = true;
};

QSet<qint64> deletedStarts(const ScheduleEvent &pattern)
{
    QSet<qint64> starts;
    RecurrenceInfo info;
    if (RecurrenceInfo::fromText(pattern.recurrenceInfo, &info))
        for (const QDateTime &date : info.exceptionDates)
            starts.insert(date.toSecsSinceEpoch());
    return starts;
}

} // namespace

QList<Occurrence> RecurrenceExpander::expand(const ScheduleEvent &pattern, int row, const QDateTime &from,
                                             const QDateTime &to, const QSet<int> &replacedIndexes)
{
    const qint64 length = pattern.start.secsTo(pattern.finish);
    const QSet<qint64> deleted = deletedStarts(pattern);
    QList<Occurrence> found;
    DateWalker walker(pattern, replacedIndexes.isEmpty() ? from.addSecs(-length) : QDateTime());
    walker.walk([&](const QDateTime &start, int index) {
        if (start >= to)
            return false;
        const QDateTime finish = start.addSecs(length);
        const bool overlaps = finish > from || (length == 0 && start >= from);
        if (overlaps && !deleted.contains(start.toSecsSinceEpoch()) && !replacedIndexes.contains(index))
            found.append(Occurrence{row, index, start, finish, true});
        return true;
    });
    return found;
}

int RecurrenceExpander::indexOf(const ScheduleEvent &pattern, const QDateTime &start)
{
    int found = -1;
    DateWalker walker(pattern, QDateTime());
    walker.walk([&](const QDateTime &date, int index) {
        if (date == start)
            found = index;
        return date < start;
    });
    return found;
}

QDateTime RecurrenceExpander::startOf(const ScheduleEvent &pattern, int index)
{
    QDateTime found;
    DateWalker walker(pattern, QDateTime());
    walker.walk([&](const QDateTime &date, int i) {
        if (i == index)
            found = date;
        return i < index;
    });
    return found;
}

} // namespace kinetrix::schedule
