// The direct walk of the common recurrence rules against libical: for a table of rules with
// their edge cases and for rules made at random (fixed seed), every view period, every date's
// index and every index's date must come out exactly as libical's walk gives them; rules the
// direct walk does not follow must be left to libical.
#include "DirectRecurrence.h"
#include "RecurrenceExpander.h"
#include "WallClock.h"

#include <QRandomGenerator>
#include <QtTest>

using namespace kinetrix::schedule;
using namespace Qt::StringLiterals;

namespace {

using Walk = RecurrenceExpander::Walk;

// Parses the tables' local times to the second; text in any other shape gives an invalid
// QDateTime.
QDateTime at(const QString &text)
{
    return QDateTime::fromString(text, u"yyyy-MM-dd HH:mm:ss"_s);
}

// Builds pattern event number 1 lasting `minutes` from start; zero minutes makes a zero-length
// event, which libicalDates keeps by its start rather than by its end.
ScheduleEvent pattern(const QByteArray &info, const QDateTime &start, int minutes)
{
    ScheduleEvent e;
    e.id = 1;
    e.type = EventType::Pattern;
    e.start = start;
    e.finish = start.addSecs(minutes * 60);
    e.recurrenceInfo = info;
    return e;
}

QByteArray ruleOf(const QByteArray &info)
{
    // Only the first line is read, so the RRULE line must come first; trimmed drops the "\r" of a
    // "\r\n" line end. For "RRULE:FREQ=DAILY;COUNT=10\r\nEXDATE:..." the result is
    // "FREQ=DAILY;COUNT=10".
    const QByteArray line = info.split('\n').first().trimmed();
    // With no colon indexOf gives -1, so mid(0) returns the whole line.
    return line.mid(int(line.indexOf(':')) + 1);
}

QString describe(const Occurrence &o)
{
    // The index is printed beside the start so a message tells a wrong date apart from a right
    // date carrying a wrong index.
    return u"%1 #%2"_s.arg(o.start.toString(u"yyyy-MM-dd HH:mm:ss"_s)).arg(o.recurrenceIndex);
}

// Empty when equal, else where the lists first part.
QString firstDifference(const QList<Occurrence> &direct, const QList<Occurrence> &libical)
{
    // Walks to the longer list's length, so a date one walk gives and the other lacks is reported
    // as "(none)" instead of being passed over.
    for (qsizetype i = 0; i < std::max(direct.size(), libical.size()); ++i) {
        const QString d = i < direct.size() ? describe(direct.at(i)) : u"(none)"_s;
        const QString l = i < libical.size() ? describe(libical.at(i)) : u"(none)"_s;
        // The first index past either list's end, or the first unequal pair, ends the walk with
        // its message.
        if (i >= direct.size() || i >= libical.size() || !(direct.at(i) == libical.at(i)))
            return u"date %1: direct %2, libical %3"_s.arg(i).arg(d, l);
    }
    return {};
}

// Periods around the start (views before it, across it, jumped months and years ahead) and
// one long period holding years of dates.
QList<QPair<QDateTime, QDateTime>> periodsFor(const QDateTime &start)
{
    const QDateTime midnight(start.date(), QTime(0, 0));
    QList<QPair<QDateTime, QDateTime>> periods;
    // Each view is 42 days long: -40 opens well before the first date and ends two days after it,
    // 0, 3 and 13 cover the first weeks, 45 a month and more ahead, and 367 and 1500 put the view
    // one year and about four years ahead.
    for (int days : {-40, 0, 3, 13, 45, 367, 1500})
        periods.append({midnight.addDays(days), midnight.addDays(days + 42)});
    periods.append({start.addSecs(1), start.addDays(9)}); // starts just after the first date
    // Dates across three years are compared here in one list, so an index that drifts anywhere in
    // them shows.
    periods.append({midnight.addDays(-1), midnight.addYears(3)});
    return periods;
}

// libical's dates of the pattern in [from, to) as its walk from the first date finds them,
// carrying no index where the expansion jumps ahead. libical's own jump is not the measure:
// for weeks starting on another day than Monday or Sunday it can land on dates that its walk
// from the first date never gives (FREQ=WEEKLY;INTERVAL=2;WKST=TH from a Sunday, viewed
// weeks later, shows the odd weeks).
QList<Occurrence> libicalDates(const ScheduleEvent &p, const QDateTime &from, const QDateTime &to)
{
    const qint64 fromKey = wallSeconds(from);
    const qint64 length = wallSeconds(p.finish) - wallSeconds(p.start);
    // A view counts as jumped ahead when the rule has no COUNT and the view opens after the first
    // date has ended; its dates are then compared without indexes. For a 60-minute date at 10:00,
    // a view from 11:00 that day does not jump, one from 11:00:01 does.
    const bool jumps = !ruleOf(p.recurrenceInfo).contains("COUNT=") && fromKey - length > wallSeconds(p.start);
    QList<Occurrence> dates;
    // The expansion begins at the earlier of from and the first date, so libical walks from the
    // first date instead of making its own jump; the test below drops what lies before from.
    for (Occurrence o : RecurrenceExpander::expand(p, 0, std::min(from, p.start), to, {}, nullptr, Walk::Libical)) {
        // A date is kept when it ends after from; a zero-length date starting exactly at from has
        // finishKey equal to fromKey, so the second test keeps it.
        if (o.finishKey > fromKey || (length == 0 && o.startKey >= fromKey)) {
            o.recurrenceIndex = jumps ? -1 : o.recurrenceIndex;
            dates.append(o);
        }
    }
    return dates;
}

// Empty when the direct walk gives exactly libical's dates, indexes and starts for the pattern.
QString compareWalks(const ScheduleEvent &p)
{
    for (const auto &[from, to] : periodsFor(p.start)) {
        // Walk::Fastest is the walk under test; libicalDates gives the measure for the same
        // period.
        const QList<Occurrence> direct = RecurrenceExpander::expand(p, 0, from, to, {}, nullptr, Walk::Fastest);
        const QList<Occurrence> libical = libicalDates(p, from, to);
        const QString difference = firstDifference(direct, libical);
        if (!difference.isEmpty())
            return u"period %1 - %2: "_s.arg(from.toString(Qt::ISODate), to.toString(Qt::ISODate)) + difference;
    }
    // Indexes 0, 7, ..., 56 are checked both ways: the start each walk gives for the index, and
    // the index each walk finds for three times.
    for (int index = 0; index < 60; index += 7) {
        const QDateTime direct = RecurrenceExpander::startOf(p, index, Walk::Fastest);
        if (direct != RecurrenceExpander::startOf(p, index, Walk::Libical))
            return u"start of date %1 differs"_s.arg(index);
        // The times are the date's own start, one minute past it, and the first start moved by
        // index days, which need not hold a date.
        for (const QDateTime &time : {direct, direct.addSecs(60), p.start.addDays(index)})
            if (RecurrenceExpander::indexOf(p, time, Walk::Fastest) != RecurrenceExpander::indexOf(p, time, Walk::Libical))
                return u"index of %1 differs"_s.arg(time.toString(Qt::ISODate));
    }
    return {};
}

bool walkedDirectly(const ScheduleEvent &p)
{
    // RDATE anywhere in the info sends the pattern to libical. The second argument is the start as
    // local wall-clock seconds: days since the Julian epoch times 86400 plus the seconds of the
    // day, so a 10:00 start adds 36000. The direct walk follows the rule only when read returns a
    // value.
    return !p.recurrenceInfo.contains("RDATE") &&
           DirectRecurrence::read(ruleOf(p.recurrenceInfo), p.start.date().toJulianDay() * 86400 +
                                                                 p.start.time().msecsSinceStartOfDay() / 1000)
               .has_value();
}

// A rule made at random from the parts the direct walk follows, now and then with a part it
// does not or in a combination without dates (both left to libical). Daily month days stay
// below 29: a daily rule whose days never come walks to libical's last year, slowly.
class RuleMaker {
public:
    // A fixed seed gives the same sequence of rules on every run, so a reported failure can be
    // repeated.
    explicit RuleMaker(quint32 seed) : m_random(seed) {}

    ScheduleEvent next()
    {
        static const char *const kFrequencies[] = {"DAILY", "WEEKLY", "MONTHLY", "YEARLY"};
        // The index picks from kFrequencies and is handed to dayParts: 0 daily, 1 weekly, 2
        // monthly, 3 yearly.
        const int frequency = pick(4);
        QByteArray rule = QByteArray("FREQ=") + kFrequencies[frequency];
        if (chance(50))
            rule += ";INTERVAL=" + QByteArray::number(1 + pick(4));
        rule += dayParts(frequency);
        if (chance(30))
            rule += ";WKST=" + kDays[pick(7)];
        // About one rule in 33 gets BYSETPOS or BYHOUR, parts the table shows are left to libical.
        if (chance(3))
            rule += chance(50) ? ";BYSETPOS=1" : ";BYHOUR=8,20";
        rule += endPart();
        // Starts fall on one of 1825 days from 2024-01-01, at a quarter hour, and one in ten also
        // gets a seconds value.
        const QDateTime start(QDate(2024, 1, 1).addDays(pick(5 * 365)),
                              QTime(pick(24), pick(4) * 15, chance(10) ? pick(60) : 0));
        // One pattern in ten has no length; the rest last 30, 60, 90 or 120 minutes.
        return pattern("RRULE:" + rule, start, chance(10) ? 0 : 30 + pick(4) * 30);
    }

private:
    static inline const QByteArray kDays[] = {"MO", "TU", "WE", "TH", "FR", "SA", "SU"};

    // Returns a value from 0 to n - 1.
    int pick(int n) { return int(m_random.bounded(n)); }
    // True for `percent` of the 100 values pick(100) can give.
    bool chance(int percent) { return pick(100) < percent; }

    // Draws until count distinct items are held, discarding duplicates; count must not exceed the
    // distinct values item can give or the loop never ends. The callers ask for at most four
    // weekdays of seven, three month days or three months.
    QByteArray list(int count, const std::function<QByteArray()> &item)
    {
        QByteArrayList items;
        while (items.size() < count) {
            const QByteArray value = item();
            if (!items.contains(value))
                items << value;
        }
        return items.join(',');
    }

    QByteArray dayParts(int frequency)
    {
        // Numbered days such as 2TU or -1FR are made only for monthly and yearly rules; a numbered
        // list holds one or two days, a plain one one to four.
        const bool numbered = frequency >= 2 && chance(60);
        QByteArray parts;
        if (chance(frequency == 0 ? 30 : 70))
            parts += ";BYDAY=" + list(1 + pick(numbered ? 2 : 4), [&] {
                         // Positions run 1 to 5 or, three times in ten, -1 or -2; 0 leaves the day
                         // unnumbered.
                         const int position = numbered ? (chance(30) ? -1 - pick(2) : 1 + pick(5)) : 0;
                         return (position ? QByteArray::number(position) : QByteArray()) + kDays[pick(7)];
                     });
        // Weekly rules never get BYMONTHDAY; daily ones get it one time in ten and only days 1 to
        // 28.
        if (frequency != 1 && chance(frequency >= 2 ? 40 : 10))
            parts += ";BYMONTHDAY=" + list(1 + pick(3), [&] {
                         // Monthly and yearly days are -1 to -3 a quarter of the time, else 1 to
                         // 31, so months lacking the day, such as a 31st in April, are covered.
                         return QByteArray::number(frequency < 2 ? 1 + pick(28) : chance(25) ? -1 - pick(3) : 1 + pick(31));
                     });
        // Yearly rules get BYMONTH seven times in ten, the others three times in twenty.
        if (chance(frequency == 3 ? 70 : 15))
            parts += ";BYMONTH=" + list(1 + pick(3), [&] { return QByteArray::number(1 + pick(12)); });
        return parts;
    }

    QByteArray endPart()
    {
        // A third of the rules have no end, a third COUNT from 1 to 60 and a third UNTIL.
        const int kind = pick(3);
        if (kind == 1)
            return ";COUNT=" + QByteArray::number(1 + pick(60));
        if (kind == 2) {
            // UNTIL lies within eight years of 2024-01-01, so it can fall before the start and
            // leave the rule without dates.
            const QDate until = QDate(2024, 1, 1).addDays(pick(8 * 365));
            // Three in ten are a bare date; the rest get a quarter-hour time, a fifth of those
            // with Z for UTC.
            if (chance(30))
                return ";UNTIL=" + until.toString(u"yyyyMMdd"_s).toLatin1();
            return ";UNTIL=" + until.toString(u"yyyyMMdd"_s).toLatin1() + 'T' +
                   QTime(pick(24), pick(4) * 15).toString(u"HHmmss"_s).toLatin1() + (chance(20) ? "Z" : "");
        }
        return {};
    }

    QRandomGenerator m_random;
};

} // namespace

class TestDirectRecurrence : public QObject {
    Q_OBJECT

private slots:
    void sameDatesAsLibical_data()
    {
        QTest::addColumn<QByteArray>("info");
        QTest::addColumn<QString>("start");
        QTest::addColumn<bool>("direct");
        // Monday 2026-12-07; 2026-12-28 is a Monday, 2027-01-31 a Sunday, 2028-02-29 a Tuesday.
        const auto row = [](const char *name, const char *info, const char *start, bool direct = true) {
            // Rows default to direct, so only the rules left to libical pass false.
            QTest::newRow(name) << QByteArray(info) << QString::fromLatin1(start) << direct;
        };
        row("daily count across the period start", "RRULE:FREQ=DAILY;COUNT=10", "2026-12-28 10:00:00");
        row("daily until inclusive at the start time", "RRULE:FREQ=DAILY;INTERVAL=3;UNTIL=20270115T100000",
            "2027-01-03 10:00:00");
        row("daily until a second before", "RRULE:FREQ=DAILY;INTERVAL=3;UNTIL=20270115T095959", "2027-01-03 10:00:00");
        row("daily until a date", "RRULE:FREQ=DAILY;UNTIL=20270115", "2027-01-03 10:00:00");
        row("daily until in UTC", "RRULE:FREQ=DAILY;UNTIL=20270115T100000Z", "2027-01-03 10:00:00");
        row("daily on weekdays", "RRULE:FREQ=DAILY;BYDAY=MO,TU,WE,TH,FR", "2026-12-05 07:30:00");
        row("daily in winter months", "RRULE:FREQ=DAILY;INTERVAL=2;BYMONTH=12,1", "2026-11-20 18:00:00");
        row("weekly on days", "RRULE:FREQ=WEEKLY;BYDAY=MO,WE,FR\r\nEXDATE:20261209T100000", "2026-12-07 10:00:00");
        row("weekly start not on a listed day", "RRULE:FREQ=WEEKLY;BYDAY=MO,FR;COUNT=7", "2026-12-09 10:00:00");
        row("weekly every second week from Sunday", "RRULE:FREQ=WEEKLY;INTERVAL=2;BYDAY=TU,TH;WKST=SU",
            "2026-12-09 09:00:00");
        row("weekly every second week Monday weeks", "RRULE:FREQ=WEEKLY;INTERVAL=2;BYDAY=MO,SU;WKST=MO",
            "2026-12-12 09:00:00");
        row("weekly every second week Sunday weeks", "RRULE:FREQ=WEEKLY;INTERVAL=2;BYDAY=MO,SU;WKST=SU",
            "2026-12-12 09:00:00");
        row("weekly Sunday only every second week", "RRULE:FREQ=WEEKLY;INTERVAL=2;BYDAY=SU", "2026-12-09 20:00:00");
        row("weekly week starting Thursday", "RRULE:FREQ=WEEKLY;INTERVAL=2;BYDAY=MO,TH;WKST=TH", "2026-12-11 09:00:00");
        row("weekly every second week Thursday weeks from a Sunday", "RRULE:FREQ=WEEKLY;INTERVAL=2;WKST=TH",
            "2028-03-05 11:30:00");
        row("weekly without days every third week", "RRULE:FREQ=WEEKLY;INTERVAL=3;COUNT=12", "2026-12-10 19:15:00");
        row("weekly in June only", "RRULE:FREQ=WEEKLY;BYDAY=TU;BYMONTH=6", "2026-12-08 10:00:00");
        row("weekly until end of day", "RRULE:FREQ=WEEKLY;BYDAY=MO,WE;UNTIL=20270331T235959", "2026-12-07 10:00:00");
        row("monthly on the 31st", "RRULE:FREQ=MONTHLY;BYMONTHDAY=31", "2027-01-31 10:00:00");
        row("monthly from the 31st", "RRULE:FREQ=MONTHLY;COUNT=14", "2027-01-31 10:00:00");
        row("monthly second Tuesday", "RRULE:FREQ=MONTHLY;BYDAY=2TU;COUNT=40", "2025-03-11 06:00:00");
        row("monthly last Friday every other month", "RRULE:FREQ=MONTHLY;INTERVAL=2;BYDAY=-1FR", "2026-12-25 11:00:00");
        row("monthly last day and 15th", "RRULE:FREQ=MONTHLY;BYMONTHDAY=-1,15", "2026-12-20 12:00:00");
        row("monthly every Monday and Tuesday", "RRULE:FREQ=MONTHLY;BYDAY=MO,TU", "2026-12-09 12:00:00");
        row("monthly Friday the 13th", "RRULE:FREQ=MONTHLY;BYDAY=FR;BYMONTHDAY=13", "2026-12-07 12:00:00");
        row("monthly fifth Sunday", "RRULE:FREQ=MONTHLY;BYDAY=5SU", "2026-12-07 12:00:00");
        row("yearly leap day", "RRULE:FREQ=YEARLY", "2028-02-29 09:00:00");
        row("yearly second Tuesday of March", "RRULE:FREQ=YEARLY;BYMONTH=3;BYDAY=2TU;UNTIL=20301231T235959",
            "2026-12-07 10:00:00");
        row("yearly 29 February", "RRULE:FREQ=YEARLY;BYMONTH=2;BYMONTHDAY=29", "2025-01-10 09:00:00");
        row("yearly first and last of two months", "RRULE:FREQ=YEARLY;INTERVAL=2;BYMONTH=1,7;BYMONTHDAY=1,-1",
            "2026-12-07 10:00:00");
        // From here each rule is expected to be refused by walkedDirectly, through a part read
        // does not take or through RDATE.
        row("last weekday of the month", "RRULE:FREQ=MONTHLY;BYDAY=MO,TU,WE,TH,FR;BYSETPOS=-1", "2026-12-07 10:00:00",
            false);
        row("twice a day", "RRULE:FREQ=DAILY;BYHOUR=9,15", "2026-12-07 09:00:00", false);
        row("by week number", "RRULE:FREQ=YEARLY;BYWEEKNO=20;BYDAY=MO", "2026-12-07 10:00:00", false);
        row("by year day", "RRULE:FREQ=YEARLY;BYYEARDAY=100", "2026-12-07 10:00:00", false);
        row("twentieth Monday of the year", "RRULE:FREQ=YEARLY;BYDAY=20MO", "2026-12-07 10:00:00", false);
        row("hourly", "RRULE:FREQ=HOURLY;INTERVAL=5", "2026-12-07 10:00:00", false);
        row("numbered day in a weekly rule", "RRULE:FREQ=WEEKLY;BYDAY=1MO", "2026-12-07 10:00:00", false);
        row("with other dates", "RRULE:FREQ=WEEKLY\r\nRDATE:20261210T100000", "2026-12-07 10:00:00", false);
    }
    void sameDatesAsLibical()
    {
        QFETCH(QByteArray, info);
        QFETCH(QString, start);
        QFETCH(bool, direct);
        // Every table pattern lasts 60 minutes.
        const ScheduleEvent p = pattern(info, at(start), 60);
        // The direct column is checked first, so a rule the direct walk newly takes or refuses
        // fails here.
        QCOMPARE(walkedDirectly(p), direct);
        if (!direct) { // libical's walk, jumps and all, as before
            // For rules left to libical, the default expand must give what the libical walk gives
            // for a period 200 days in, where the expansion jumps ahead.
            const QDateTime from = p.start.addDays(200), to = from.addDays(42);
            QCOMPARE(RecurrenceExpander::expand(p, 0, from, to), RecurrenceExpander::expand(p, 0, from, to, {}, nullptr, Walk::Libical));
            return;
        }
        const QString difference = compareWalks(p);
        QVERIFY2(difference.isEmpty(), qPrintable(difference));
    }

    // Rules left to libical are not compared: both walks would be libical's.
    void randomRulesSameAsLibical()
    {
        RuleMaker maker(20261214);
        int direct = 0;
        constexpr int kRules = 800;
        for (int i = 0; i < kRules; ++i) {
            const ScheduleEvent p = maker.next();
            // Only rules the direct walk follows are compared.
            if (!walkedDirectly(p))
                continue;
            ++direct;
            const QString difference = compareWalks(p);
            // The message leads with the rule and its start so the case can be rebuilt as a table
            // row.
            QVERIFY2(difference.isEmpty(), qPrintable(QString::fromLatin1(p.recurrenceInfo) + u" from "_s +
                                                      p.start.toString(Qt::ISODate) + u": "_s + difference));
        }
        // More than 600 of the 800 rules must be walked directly, so the run cannot pass by
        // comparing only a few rules.
        QVERIFY2(direct > kRules * 3 / 4, qPrintable(u"%1 of %2 walked directly"_s.arg(direct).arg(kRules)));
    }
};

QTEST_GUILESS_MAIN(TestDirectRecurrence)
#include "tst_directrecurrence.moc"
