// A month view of a calendar with 5,000 events, 500 of them recurring (weekly on days,
// daily, monthly by weekday, some with changed and deleted dates), started over the past
// two years: expanding the 42 days shown and laying out each day's overlapping events.
// Goal: at most 50 ms. Measured twice: the first showing of the month (nothing worked
// out before), and the showing after the list was read again with one class changed, as
// after every write and every change from another workstation.
//   build/bin/bench_schedule
#include "EventLayout.h"
#include "EventSet.h"

#include <benchmark/benchmark.h>

using namespace kinetrix::schedule;

namespace {

constexpr int kEvents = 5000;
constexpr int kRecurring = 500;
const QDate kMonthStart(2026, 11, 30); // the Monday before December 2026

QByteArray ruleFor(int i)
{
    switch (i % 4) {
    case 0:
        return "RRULE:FREQ=WEEKLY;BYDAY=MO,WE,FR\r\nEXDATE:20261207T100000\r\n";
    case 1:
        return "RRULE:FREQ=DAILY;INTERVAL=2\r\n";
    case 2:
        return "RRULE:FREQ=MONTHLY;BYDAY=2TU;COUNT=40\r\n";
    default:
        return "RRULE:FREQ=WEEKLY;BYDAY=TU,TH;UNTIL=20271231T235959\r\n";
    }
}

EventSet makeCalendar()
{
    QVector<ScheduleEvent> events;
    events.reserve(kEvents);
    const QDateTime origin(QDate(2025, 1, 6), QTime(6, 0));
    for (int i = 0; i < kEvents; ++i) {
        ScheduleEvent e;
        e.id = i + 1;
        e.caption = QStringLiteral("수업 %1").arg(i);
        if (i < kRecurring) {
            e.type = EventType::Pattern;
            e.start = origin.addDays(i % 400).addSecs((i % 14) * 3600);
            e.recurrenceInfo = ruleFor(i);
        } else {
            e.start = origin.addDays(i % 730).addSecs((i % 16) * 3600 + (i % 2) * 1800);
        }
        e.finish = e.start.addSecs(3600 + (i % 3) * 1800);
        events.append(e);
    }
    for (int i = 0; i < 50; ++i) { // changed dates of some weekly classes
        ScheduleEvent exception = events.at(i * 4);
        exception.id = kEvents + i + 1;
        exception.parentId = events.at(i * 4).id;
        exception.type = EventType::Exception;
        exception.recurrenceIndex = 3;
        exception.recurrenceInfo.clear();
        exception.start = exception.start.addDays(1);
        exception.finish = exception.finish.addDays(1);
        events.append(exception);
    }
    return EventSet(events);
}

// Expands and lays out the month; the number of occurrences shown.
int showMonth(const EventSet &calendar)
{
    const QDateTime from(kMonthStart, QTime(0, 0));
    const QList<Occurrence> shown = calendar.occurrences(from, from.addDays(42));
    int placed = 0;
    for (int d = 0; d < 42; ++d)
        placed += int(EventLayout::columns(EventLayout::onDay(shown, kMonthStart.addDays(d))).size());
    benchmark::DoNotOptimize(placed);
    return int(shown.size());
}

void BM_MonthViewFirstShown(benchmark::State &state)
{
    const EventSet loaded = makeCalendar();
    for (auto _ : state) {
        const EventSet calendar(loaded.events()); // nothing worked out before
        state.counters["occurrences"] = double(showMonth(calendar));
    }
}
BENCHMARK(BM_MonthViewFirstShown)->Unit(benchmark::kMillisecond);

void BM_MonthViewAfterAChange(benchmark::State &state)
{
    const QVector<ScheduleEvent> loaded = makeCalendar().events();
    EventSet calendar(loaded);
    showMonth(calendar);
    int round = 0;
    for (auto _ : state) {
        QVector<ScheduleEvent> reread = loaded;
        ScheduleEvent &changed = reread[(round * 7) % kRecurring]; // a class moved by an hour
        changed.start = changed.start.addSecs(3600);
        changed.finish = changed.finish.addSecs(3600);
        ++round;
        calendar.setEvents(std::move(reread));
        state.counters["occurrences"] = double(showMonth(calendar));
    }
}
BENCHMARK(BM_MonthViewAfterAChange)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
