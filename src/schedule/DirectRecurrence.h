#pragma once

#include <QByteArray>
#include <QList>
#include <QtGlobal>

#include <functional>
#include <optional>

namespace kinetrix::schedule {

// The common RFC 5545 rules walked with plain day arithmetic: DAILY and WEEKLY (INTERVAL,
// BYDAY, BYMONTH, WKST), MONTHLY by month days or (numbered) weekdays, YEARLY by months with
// month days or numbered weekdays, ending by COUNT or UNTIL. It gives the dates libical gives,
// down to libical's own choices (where a week starts for WKST, DTSTART left out when it does
// not match the rule, an UNTIL date excluding that day), without libical's calendar calls on
// every step, which are most of the cost of a month shown for the first time. read() refuses
// any rule with a part it does not follow exactly; those are walked through libical.
class DirectRecurrence {
public:
    // `rule`: an RRULE value; `startKey`: the pattern's start in wall-clock seconds.
    static std::optional<DirectRecurrence> read(const QByteArray &rule, qint64 startKey);

    bool hasCount() const { return m_count > 0; }
    // Calls `visit(startKey)` for the dates in order until it returns false or the rule
    // ends. Without COUNT, a `jumpTo` after the start skips the dates before it; a counted
    // rule is always walked from its first date, as its end depends on every date.
    void walk(qint64 jumpTo, const std::function<bool(qint64)> &visit) const;

private:
    enum class Frequency { Daily, Weekly, Monthly, Yearly };
    struct WeekDay {
        int day = 0;      // libical's numbering: 1 = Sunday .. 7 = Saturday
        int position = 0; // 0 for every such day; 2 = the second, -1 = the last in the month
    };

    DirectRecurrence() = default;
    bool readParts(const QByteArray &rule);
    bool readStart(qint64 startKey);
    void placeFirstWeek();
    bool followsEveryPart() const;
    bool hasDatesInACycle() const;

    qint64 firstPeriod(qint64 jumpDay) const;
    bool isPastLastYear(qint64 n) const;
    // Days (Julian day numbers) of period `n` after the first, in order.
    void daysOfPeriod(qint64 n, QList<qint64> *days) const;
    void daysOfMonth(int year, int month, QList<qint64> *days) const;
    bool passesFilters(qint64 day) const;
    bool isWeekDayOfMonth(qint64 day, int dayOfMonth, int daysInMonth) const;

    Frequency m_frequency = Frequency::Daily;
    int m_interval = 1;
    int m_count = 0;
    qint64 m_untilKey = 0; // last start allowed; 0 for none
    int m_weekStart = 2;   // Monday
    QList<WeekDay> m_weekDays;
    QList<int> m_monthDays;
    QList<int> m_months;
    bool m_unsupported = false;

    qint64 m_startDay = 0; // Julian day of the start
    int m_startSeconds = 0;
    int m_startYear = 0;
    int m_startMonth = 0;
    int m_startDayOfMonth = 0;
    qint64 m_firstWeek = 0; // Julian day the weeks of a weekly rule are counted from
};

} // namespace kinetrix::schedule
