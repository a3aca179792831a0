// The calendar without a display or a database: recurrence rules and their expansion
// through libical (days of the week, weekday of the month, count, until, a changed and a
// deleted date), side-by-side layout of overlapping events, due reminders, and every
// export format read back.
#include "EventLayout.h"
#include "EventSet.h"
#include "ICalendarFile.h"
#include "RecurrenceInfo.h"
#include "Reminders.h"
#include "ScheduleExport.h"
#include "XlsxReader.h"

#include <QFile>
#include <QTemporaryDir>
#include <QXmlStreamReader>
#include <QtTest>

using namespace kinetrix::schedule;
using namespace Qt::StringLiterals;

namespace {

QDateTime at(const QString &text)
{
    return QDateTime::fromString(text, u"yyyy-MM-dd HH:mm"_s);
}

ScheduleEvent plain(int id, const QString &start, const QString &finish, const QString &caption = {})
{
    ScheduleEvent e;
    e.id = id;
    e.start = at(start);
    e.finish = at(finish);
    e.caption = caption.isEmpty() ? u"일정 %1"_s.arg(id) : caption;
    return e;
}

ScheduleEvent pattern(int id, const QString &start, const QString &finish, const QByteArray &info)
{
    ScheduleEvent e = plain(id, start, finish);
    e.type = EventType::Pattern;
    e.recurrenceInfo = info;
    return e;
}

QStringList startsOf(const EventSet &set, const QString &from, const QString &to)
{
    QStringList starts;
    for (const Occurrence &o : set.occurrences(at(from), at(to)))
        starts << o.start.toString(u"yyyy-MM-dd HH:mm"_s);
    return starts;
}

// A weekly class with a changed date (moved to 14:00) and a deleted date, plus plain events.
EventSet sampleCalendar()
{
    ScheduleEvent weekly = pattern(1, u"2026-12-07 10:00"_s, u"2026-12-07 11:00"_s,
                                   "RRULE:FREQ=WEEKLY;BYDAY=MO,WE\r\nEXDATE:20261216T100000\r\n");
    weekly.caption = u"필라테스 그룹"_s;
    weekly.location = u"2층 & <A>"_s;
    ScheduleEvent moved = plain(2, u"2026-12-09 14:00"_s, u"2026-12-09 15:00"_s, u"필라테스 그룹 (변경)"_s);
    moved.type = EventType::Exception;
    moved.parentId = 1;
    moved.recurrenceIndex = 1; // Wednesday the 9th
    ScheduleEvent allDay = plain(3, u"2026-12-25 00:00"_s, u"2026-12-26 00:00"_s, u"휴관"_s);
    allDay.options = AllDay;
    allDay.message = u"성탄절"_s;
    return EventSet({weekly, moved, allDay, plain(4, u"2026-12-08 09:30"_s, u"2026-12-08 10:30"_s)});
}

} // namespace

class TestScheduleModel : public QObject {
    Q_OBJECT

private slots:
    void expansion_data()
    {
        QTest::addColumn<QByteArray>("info");
        QTest::addColumn<QString>("to");
        QTest::addColumn<QStringList>("starts");
        // The pattern starts Monday 2026-12-07 10:00; the view runs from that day to `to`.
        QTest::newRow("weekly on Monday and Wednesday")
            << QByteArray("RRULE:FREQ=WEEKLY;BYDAY=MO,WE") << u"2026-12-17 00:00"_s
            << QStringList{u"2026-12-07 10:00"_s, u"2026-12-09 10:00"_s, u"2026-12-14 10:00"_s,
                           u"2026-12-16 10:00"_s};
        QTest::newRow("monthly on the second Tuesday")
            << QByteArray("RRULE:FREQ=MONTHLY;BYDAY=2TU") << u"2027-03-01 00:00"_s
            << QStringList{u"2026-12-08 10:00"_s, u"2027-01-12 10:00"_s, u"2027-02-09 10:00"_s};
        QTest::newRow("daily three times")
            << QByteArray("RRULE:FREQ=DAILY;COUNT=3") << u"2027-01-01 00:00"_s
            << QStringList{u"2026-12-07 10:00"_s, u"2026-12-08 10:00"_s, u"2026-12-09 10:00"_s};
        QTest::newRow("every other day until the 11th")
            << QByteArray("RRULE:FREQ=DAILY;INTERVAL=2;UNTIL=20261211T235959") << u"2027-01-01 00:00"_s
            << QStringList{u"2026-12-07 10:00"_s, u"2026-12-09 10:00"_s, u"2026-12-11 10:00"_s};
        QTest::newRow("a deleted date")
            << QByteArray("RRULE:FREQ=DAILY;COUNT=3\r\nEXDATE:20261208T100000") << u"2027-01-01 00:00"_s
            << QStringList{u"2026-12-07 10:00"_s, u"2026-12-09 10:00"_s};
    }
    void expansion()
    {
        QFETCH(QByteArray, info);
        QFETCH(QString, to);
        QFETCH(QStringList, starts);
        const EventSet set({pattern(1, u"2026-12-07 10:00"_s, u"2026-12-07 11:00"_s, info)});
        QCOMPARE(startsOf(set, u"2026-12-07 00:00"_s, to), starts);
    }

    void changedAndDeletedDatesReplaceThePatternsDates()
    {
        const EventSet set = sampleCalendar();
        QCOMPARE(startsOf(set, u"2026-12-07 00:00"_s, u"2026-12-19 00:00"_s),
                 (QStringList{u"2026-12-07 10:00"_s, u"2026-12-08 09:30"_s, u"2026-12-09 14:00"_s,
                              u"2026-12-14 10:00"_s}));
        // A view starting weeks later (the expansion jumps ahead) shows the same dates.
        QCOMPARE(startsOf(set, u"2027-06-01 00:00"_s, u"2027-06-08 00:00"_s),
                 (QStringList{u"2027-06-02 10:00"_s, u"2027-06-07 10:00"_s}));
    }

    // A re-read list keeps the dates worked out for unchanged patterns, but a pattern whose
    // rule, deleted dates or time changed, or that gained a changed date, shows its new dates.
    void reReadListShowsWhatChanged_data()
    {
        QTest::addColumn<QByteArray>("info");
        QTest::addColumn<QString>("start");
        QTest::addColumn<bool>("withChangedDate");
        QTest::addColumn<QStringList>("starts");
        QTest::newRow("unchanged") << QByteArray("RRULE:FREQ=WEEKLY;BYDAY=MO,WE") << u"2026-12-07 10:00"_s << false
                                   << QStringList{u"2026-12-07 10:00"_s, u"2026-12-09 10:00"_s, u"2026-12-14 10:00"_s};
        QTest::newRow("other days") << QByteArray("RRULE:FREQ=WEEKLY;BYDAY=MO,TH") << u"2026-12-07 10:00"_s << false
                                    << QStringList{u"2026-12-07 10:00"_s, u"2026-12-10 10:00"_s, u"2026-12-14 10:00"_s};
        QTest::newRow("a deleted date")
            << QByteArray("RRULE:FREQ=WEEKLY;BYDAY=MO,WE\r\nEXDATE:20261209T100000") << u"2026-12-07 10:00"_s << false
            << QStringList{u"2026-12-07 10:00"_s, u"2026-12-14 10:00"_s};
        QTest::newRow("an hour later") << QByteArray("RRULE:FREQ=WEEKLY;BYDAY=MO,WE") << u"2026-12-07 11:00"_s << false
                                       << QStringList{u"2026-12-07 11:00"_s, u"2026-12-09 11:00"_s, u"2026-12-14 11:00"_s};
        QTest::newRow("a changed date") << QByteArray("RRULE:FREQ=WEEKLY;BYDAY=MO,WE") << u"2026-12-07 10:00"_s << true
                                        << QStringList{u"2026-12-07 10:00"_s, u"2026-12-10 16:00"_s, u"2026-12-14 10:00"_s};
    }
    void reReadListShowsWhatChanged()
    {
        QFETCH(QByteArray, info);
        QFETCH(QString, start);
        QFETCH(bool, withChangedDate);
        QFETCH(QStringList, starts);
        EventSet set({pattern(1, u"2026-12-07 10:00"_s, u"2026-12-07 11:00"_s, "RRULE:FREQ=WEEKLY;BYDAY=MO,WE")});
        const QString from = u"2026-12-07 00:00"_s, to = u"2026-12-15 00:00"_s;
        QCOMPARE(startsOf(set, from, to).size(), 3);
        QVector<ScheduleEvent> reread{pattern(1, start, at(start).addSecs(3600).toString(u"yyyy-MM-dd HH:mm"_s), info)};
        if (withChangedDate) {
            ScheduleEvent moved = plain(2, u"2026-12-10 16:00"_s, u"2026-12-10 17:00"_s);
            moved.type = EventType::Exception;
            moved.parentId = 1;
            moved.recurrenceIndex = 1;
            reread.append(moved);
        }
        set.setEvents(reread);
        QCOMPARE(startsOf(set, from, to), starts);
    }

    void ruleTextRoundTrip_data()
    {
        QTest::addColumn<QString>("rule");
        QTest::newRow("weekly") << u"FREQ=WEEKLY;BYDAY=MO,WE,FR"_s;
        QTest::newRow("monthly by day") << u"FREQ=MONTHLY;INTERVAL=2;BYMONTHDAY=15;COUNT=6"_s;
        QTest::newRow("monthly last Friday") << u"FREQ=MONTHLY;BYDAY=-1FR"_s;
        QTest::newRow("yearly") << u"FREQ=YEARLY;BYMONTH=3;BYDAY=2TU;UNTIL=20301231T235959"_s;
        QTest::newRow("daily") << u"FREQ=DAILY;INTERVAL=3"_s;
    }
    void ruleTextRoundTrip()
    {
        QFETCH(QString, rule);
        RecurrenceInfo info;
        QVERIFY(RecurrenceInfo::fromText("RRULE:" + rule.toUtf8() + "\r\nEXDATE:20261208T100000\r\n", &info));
        QCOMPARE(info.ruleText(), rule);
        QCOMPARE(info.exceptionDates, QList<QDateTime>{at(u"2026-12-08 10:00"_s)});
        RecurrenceInfo again;
        QVERIFY(RecurrenceInfo::fromText(info.toText(), &again));
        QCOMPARE(again, info);
    }

    void overlappingEventsSitSideBySide()
    {
        // A 9-11 block overlapped by 9:30-10 and 10-12; 13-14 stands alone.
        const EventSet set({plain(1, u"2026-12-07 09:00"_s, u"2026-12-07 11:00"_s),
                            plain(2, u"2026-12-07 09:30"_s, u"2026-12-07 10:00"_s),
                            plain(3, u"2026-12-07 10:00"_s, u"2026-12-07 12:00"_s),
                            plain(4, u"2026-12-07 13:00"_s, u"2026-12-07 14:00"_s)});
        const QList<Occurrence> day = set.occurrences(at(u"2026-12-07 00:00"_s), at(u"2026-12-08 00:00"_s));
        const QList<Placement> placements = EventLayout::columns(day);
        QCOMPARE(placements, (QList<Placement>{{0, 2}, {1, 2}, {1, 2}, {0, 1}}));
    }

    void remindersFallDue()
    {
        ScheduleEvent soon = plain(1, u"2026-12-07 10:00"_s, u"2026-12-07 11:00"_s);
        soon.options = ReminderOn;
        soon.reminderMinutes = 15;
        soon = Reminders::scheduled(soon, at(u"2026-12-07 08:00"_s));
        QCOMPARE(soon.reminderDate, at(u"2026-12-07 09:45"_s));
        ScheduleEvent off = plain(2, u"2026-12-07 09:00"_s, u"2026-12-07 10:00"_s);
        ScheduleEvent weekly = pattern(3, u"2026-12-07 10:00"_s, u"2026-12-07 11:00"_s, "RRULE:FREQ=WEEKLY");
        weekly.options = ReminderOn;
        weekly.reminderMinutes = 30;
        weekly = Reminders::scheduled(weekly, at(u"2026-12-20 12:00"_s));
        QCOMPARE(weekly.reminderDate, at(u"2026-12-21 09:30"_s)); // the next Monday's class
        const EventSet set({soon, off, weekly});
        QCOMPARE(Reminders::due(set, at(u"2026-12-07 09:44"_s)), QList<int>{});
        QCOMPARE(Reminders::due(set, at(u"2026-12-07 09:45"_s)), QList<int>{0});
        QCOMPARE(Reminders::due(set, at(u"2026-12-21 09:30"_s)), (QList<int>{0, 2}));
        QVERIFY(!Reminders::dismissed(soon, at(u"2026-12-07 09:46"_s)).hasReminder());
        QCOMPARE(Reminders::dismissed(weekly, at(u"2026-12-21 09:31"_s)).reminderDate, at(u"2026-12-28 09:30"_s));
        QCOMPARE(Reminders::snoozed(soon, at(u"2026-12-07 09:46"_s), 5).reminderDate, at(u"2026-12-07 09:51"_s));
    }

    void eventCaptions()
    {
        QCOMPARE(ScheduleExport::eventCaption(1), u"Event 1"_s);
        QCOMPARE(ScheduleExport::eventCaption(12), u"Event 12"_s);
    }

    void excelExportReadBack()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(u"일정.xlsx"_s);
        const EventSet set = sampleCalendar();
        QVERIFY(ScheduleExport::write(path, ScheduleExport::Format::Excel, set));
        XlsxReader book(path);
        QVERIFY(book.isValid());
        QCOMPARE(book.cell(u"B1"_s), u"제목"_s);
        for (int i = 0; i < set.count(); ++i) {
            QCOMPARE(book.cell(u"A%1"_s.arg(i + 2)), u"Event %1"_s.arg(i + 1));
            QCOMPARE(book.cell(u"B%1"_s.arg(i + 2)), set.at(i).caption);
            QCOMPARE(book.cell(u"C%1"_s.arg(i + 2)), set.at(i).start.toString(u"yyyy-MM-dd HH:mm"_s));
        }
        QCOMPARE(book.cell(u"G2"_s), u"FREQ=WEEKLY;BYDAY=MO,WE"_s);
    }

    void markupExportsAreWellFormed_data()
    {
        QTest::addColumn<int>("format");
        QTest::addColumn<QString>("eventElement");
        QTest::newRow("html") << int(ScheduleExport::Format::Html) << u"tr"_s;
        QTest::newRow("xml") << int(ScheduleExport::Format::Xml) << u"Event"_s;
    }
    void markupExportsAreWellFormed()
    {
        QFETCH(int, format);
        QFETCH(QString, eventElement);
        QTemporaryDir dir;
        const QString path = dir.filePath(u"schedule"_s);
        const EventSet set = sampleCalendar();
        QVERIFY(ScheduleExport::write(path, ScheduleExport::Format(format), set));
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QXmlStreamReader xml(&file);
        int elements = 0;
        QString text;
        while (!xml.atEnd()) {
            xml.readNext();
            if (xml.isStartElement() && xml.name() == eventElement)
                ++elements;
            if (xml.isCharacters())
                text += xml.text();
        }
        QVERIFY2(!xml.hasError(), qPrintable(xml.errorString()));
        QCOMPARE(elements, set.count() + (format == int(ScheduleExport::Format::Html) ? 1 : 0)); // the header row
        for (int i = 0; i < set.count(); ++i)
            QVERIFY(text.contains(set.at(i).caption));
        QVERIFY(text.contains(u"2층 & <A>"_s));
    }

    void textExportListsEveryEvent()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(u"schedule.txt"_s);
        const EventSet set = sampleCalendar();
        QVERIFY(ScheduleExport::write(path, ScheduleExport::Format::Text, set));
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QString text = QString::fromUtf8(file.readAll());
        for (int i = 0; i < set.count(); ++i) {
            QVERIFY(text.contains(u"Event %1\r\n제목: %2\r\n"_s.arg(i + 1).arg(set.at(i).caption)));
        }
    }

    void iCalendarReadBackEqualsTheEvents()
    {
        const EventSet set = sampleCalendar();
        const auto read = ICalendarFile::read(ICalendarFile::write(set));
        QCOMPARE(read.size(), set.count());
        for (int i = 0; i < set.count(); ++i) {
            const ScheduleEvent &want = set.at(i);
            const ScheduleEvent &got = read.at(i).event;
            QCOMPARE(got.caption, want.caption);
            QCOMPARE(got.start, want.start);
            QCOMPARE(got.finish, want.finish);
            QCOMPARE(got.isAllDay(), want.isAllDay());
            QCOMPARE(got.location, want.location);
            QCOMPARE(got.message, want.message);
            QCOMPARE(got.type, want.type);
            QCOMPARE(got.recurrenceInfo, want.recurrenceInfo);
            QCOMPARE(got.parentId, want.parentId);
        }
        QCOMPARE(read.at(1).recurrenceId, at(u"2026-12-09 10:00"_s)); // the date the change replaces
    }
};

QTEST_GUILESS_MAIN(TestScheduleModel)
#include "tst_schedulemodel.moc"
