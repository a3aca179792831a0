// The calendar without a display or a database: recurrence rules and their expansion
// through libical (days of the week, weekday of the month, count, until, a changed and a
// deleted date), side-by-side layout of overlapping events, due reminders, and every
// export format read back.
#include "EventLayout.h"
#include "EventSet.h"
#include "ICalendarFile.h"
#include "RecurrenceDescription.h"
#include "RecurrenceExpander.h"
#include "RecurrenceInfo.h"
#include "Reminders.h"
#include "ScheduleExport.h"
#include "XlsxReader.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <QXmlStreamReader>
#include <QtTest>

using namespace kinetrix::schedule;
using namespace Qt::StringLiterals;

namespace {

// Minute-precision local times; startsOf prints in the same form, so expected lists read like the
// inputs.
QDateTime at(const QString &text)
{
    return QDateTime::fromString(text, u"yyyy-MM-dd HH:mm"_s);
}

// Without a caption the event is named "일정" and its id, a caption the export tests compare
// against.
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
    // Index 0 is Monday the 7th and index 1 Wednesday the 9th; the EXDATE removes Wednesday the
    // 16th.
    ScheduleEvent weekly = pattern(1, u"2026-12-07 10:00"_s, u"2026-12-07 11:00"_s,
                                   "RRULE:FREQ=WEEKLY;BYDAY=MO,WE\r\nEXDATE:20261216T100000\r\n");
    weekly.caption = u"필라테스 그룹"_s;
    // The ampersand and angle brackets check that the markup exports escape text.
    weekly.location = u"2층 & <A>"_s;
    ScheduleEvent moved = plain(2, u"2026-12-09 14:00"_s, u"2026-12-09 15:00"_s, u"필라테스 그룹 (변경)"_s);
    moved.type = EventType::Exception;
    // parentId and recurrenceIndex tie this change to pattern 1's second date; its own start
    // replaces that date's.
    moved.parentId = 1;
    moved.recurrenceIndex = 1; // Wednesday the 9th
    ScheduleEvent allDay = plain(3, u"2026-12-25 00:00"_s, u"2026-12-26 00:00"_s, u"휴관"_s);
    allDay.options = AllDay;
    allDay.message = u"성탄절"_s;
    return EventSet({weekly, moved, allDay, plain(4, u"2026-12-08 09:30"_s, u"2026-12-08 10:30"_s)});
}

// The file read by python3-icalendar, its rules walked by python3-dateutil (first `count`
// dates of each rule): an iCalendar reader that shares nothing with libical.
QJsonArray independentlyRead(const QString &path, int count)
{
    QProcess python;
    python.start(u"/usr/bin/python3"_s,
                 {QStringLiteral(KINETRIX_SOURCE_DIR "/tests/schedule/ics_reader.py"), path, QString::number(count)});
    // A failed or late run is only logged; its output then parses to an empty array, so the
    // caller's size check fails.
    if (!python.waitForFinished(60000) || python.exitCode() != 0)
        qWarning() << python.readAllStandardError();
    return QJsonDocument::fromJson(python.readAllStandardOutput()).array();
}

// "FREQ=DAILY;BYDAY=MO,TU" and "BYDAY=TU,MO;FREQ=DAILY" name the same rule.
QMap<QString, QStringList> partsOf(const QString &rule)
{
    QMap<QString, QStringList> parts;
    for (const QString &part : rule.split(u';', Qt::SkipEmptyParts)) {
        // For "BYDAY=TU,MO" the key is "BYDAY" and the values "MO", "TU" once sorted; a part
        // without "=" gives one empty value.
        QStringList values = part.section(u'=', 1).split(u',');
        values.sort();
        parts.insert(part.section(u'=', 0, 0).toUpper(), values);
    }
    return parts;
}

QStringList firstDates(const ScheduleEvent &pattern, int count)
{
    QStringList dates;
    // Thirty years bound rules without an end; only the first count starts are kept, deleted dates
    // already left out by expand.
    for (const Occurrence &o : RecurrenceExpander::expand(pattern, 0, pattern.start, pattern.start.addYears(30)))
        if (dates.size() < count)
            dates << o.start.toString(Qt::ISODate);
    return dates;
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
        // December 2026 opens on a Tuesday, so its second Tuesday is the 8th; January 2027 opens
        // on a Friday, giving the 12th, and February on a Monday, giving the 9th.
        QTest::newRow("monthly on the second Tuesday")
            << QByteArray("RRULE:FREQ=MONTHLY;BYDAY=2TU") << u"2027-03-01 00:00"_s
            << QStringList{u"2026-12-08 10:00"_s, u"2027-01-12 10:00"_s, u"2027-02-09 10:00"_s};
        QTest::newRow("daily three times")
            << QByteArray("RRULE:FREQ=DAILY;COUNT=3") << u"2027-01-01 00:00"_s
            << QStringList{u"2026-12-07 10:00"_s, u"2026-12-08 10:00"_s, u"2026-12-09 10:00"_s};
        // An UNTIL at 23:59:59 on the 11th keeps that day's 10:00 date.
        QTest::newRow("every other day until the 11th")
            << QByteArray("RRULE:FREQ=DAILY;INTERVAL=2;UNTIL=20261211T235959") << u"2027-01-01 00:00"_s
            << QStringList{u"2026-12-07 10:00"_s, u"2026-12-09 10:00"_s, u"2026-12-11 10:00"_s};
        // COUNT counts the deleted date, so three dates less one leave two.
        QTest::newRow("a deleted date")
            << QByteArray("RRULE:FREQ=DAILY;COUNT=3\r\nEXDATE:20261208T100000") << u"2027-01-01 00:00"_s
            << QStringList{u"2026-12-07 10:00"_s, u"2026-12-09 10:00"_s};
    }
    void expansion()
    {
        QFETCH(QByteArray, info);
        QFETCH(QString, to);
        QFETCH(QStringList, starts);
        // Every row's pattern starts Monday at 10:00 and lasts an hour.
        const EventSet set({pattern(1, u"2026-12-07 10:00"_s, u"2026-12-07 11:00"_s, info)});
        QCOMPARE(startsOf(set, u"2026-12-07 00:00"_s, to), starts);
    }

    void changedAndDeletedDatesReplaceThePatternsDates()
    {
        const EventSet set = sampleCalendar();
        // The 8th comes from plain event 4, the 9th at 14:00 from the changed date, and the 16th
        // is missing as deleted.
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
        // The first startsOf works out the original rule's dates (the 7th, 9th and 14th) before
        // setEvents swaps in the re-read pattern under the same id.
        EventSet set({pattern(1, u"2026-12-07 10:00"_s, u"2026-12-07 11:00"_s, "RRULE:FREQ=WEEKLY;BYDAY=MO,WE")});
        const QString from = u"2026-12-07 00:00"_s, to = u"2026-12-15 00:00"_s;
        QCOMPARE(startsOf(set, from, to).size(), 3);
        // The re-read pattern lasts an hour from its row's start.
        QVector<ScheduleEvent> reread{pattern(1, start, at(start).addSecs(3600).toString(u"yyyy-MM-dd HH:mm"_s), info)};
        if (withChangedDate) {
            ScheduleEvent moved = plain(2, u"2026-12-10 16:00"_s, u"2026-12-10 17:00"_s);
            moved.type = EventType::Exception;
            moved.parentId = 1;
            // Replaces index 1, the 9th, with the 10th at 16:00.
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
        // The EXDATE line must land in exceptionDates, and ruleText must give the rule back
        // without the RRULE: prefix, parts in the same order.
        QVERIFY(RecurrenceInfo::fromText("RRULE:" + rule.toUtf8() + "\r\nEXDATE:20261208T100000\r\n", &info));
        QCOMPARE(info.ruleText(), rule);
        QCOMPARE(info.exceptionDates, QList<QDateTime>{at(u"2026-12-08 10:00"_s)});
        RecurrenceInfo again;
        // toText read back by fromText must give an equal info.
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
        // Event 3 starts as event 2 ends, so both get {1, 2} beside event 1's {0, 2}; event 4
        // overlaps nothing and gets {0, 1}.
        QCOMPARE(placements, (QList<Placement>{{0, 2}, {1, 2}, {1, 2}, {0, 1}}));
    }

    void remindersFallDue()
    {
        ScheduleEvent soon = plain(1, u"2026-12-07 10:00"_s, u"2026-12-07 11:00"_s);
        soon.options = ReminderOn;
        soon.reminderMinutes = 15;
        // Scheduled at 8:00, the reminder falls 15 minutes before the 10:00 start.
        soon = Reminders::scheduled(soon, at(u"2026-12-07 08:00"_s));
        QCOMPARE(soon.reminderDate, at(u"2026-12-07 09:45"_s));
        ScheduleEvent off = plain(2, u"2026-12-07 09:00"_s, u"2026-12-07 10:00"_s);
        ScheduleEvent weekly = pattern(3, u"2026-12-07 10:00"_s, u"2026-12-07 11:00"_s, "RRULE:FREQ=WEEKLY");
        weekly.options = ReminderOn;
        weekly.reminderMinutes = 30;
        // From Sunday the 20th at noon, the weekly Monday pattern's next date is the 21st at
        // 10:00, so a 30-minute reminder falls at 9:30.
        weekly = Reminders::scheduled(weekly, at(u"2026-12-20 12:00"_s));
        QCOMPARE(weekly.reminderDate, at(u"2026-12-21 09:30"_s)); // the next Monday's class
        const EventSet set({soon, off, weekly});
        // due returns indexes into the set: at 9:44 nothing is due, at 9:45 soon, index 0, is.
        QCOMPARE(Reminders::due(set, at(u"2026-12-07 09:44"_s)), QList<int>{});
        QCOMPARE(Reminders::due(set, at(u"2026-12-07 09:45"_s)), QList<int>{0});
        // Two weeks on, soon is still due as it was never dismissed, while off, index 1, has no
        // reminder at all.
        QCOMPARE(Reminders::due(set, at(u"2026-12-21 09:30"_s)), (QList<int>{0, 2}));
        QVERIFY(!Reminders::dismissed(soon, at(u"2026-12-07 09:46"_s)).hasReminder());
        // Dismissing a plain event drops its reminder; dismissing a pattern's moves it to the next
        // date's reminder, a week on.
        QCOMPARE(Reminders::dismissed(weekly, at(u"2026-12-21 09:31"_s)).reminderDate, at(u"2026-12-28 09:30"_s));
        // Five minutes are counted from the given 9:46, not from the old reminder date, giving
        // 9:51.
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
        // Row 1 is the header row, with the caption header in B1; event i sits on row i + 2.
        QCOMPARE(book.cell(u"B1"_s), u"제목"_s);
        for (int i = 0; i < set.count(); ++i) {
            QCOMPARE(book.cell(u"A%1"_s.arg(i + 2)), u"Event %1"_s.arg(i + 1));
            QCOMPARE(book.cell(u"B%1"_s.arg(i + 2)), set.at(i).caption);
            QCOMPARE(book.cell(u"C%1"_s.arg(i + 2)), set.at(i).start.toString(u"yyyy-MM-dd HH:mm"_s));
        }
        // G2 holds the first event's rule text, without the RRULE: prefix or the EXDATE line.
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
        // QXmlStreamReader must read the whole file without error, so the HTML output must also be
        // well-formed XML.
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
        // HTML has one more tr, its header row.
        QCOMPARE(elements, set.count() + (format == int(ScheduleExport::Format::Html) ? 1 : 0)); // the header row
        for (int i = 0; i < set.count(); ++i)
            QVERIFY(text.contains(set.at(i).caption));
        // The location comes back as characters only if "&" and "<" were escaped on export.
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
            // Each event's block opens with its "Event N" line and its caption line, each ended by
            // CRLF.
            QVERIFY(text.contains(u"Event %1\r\n제목: %2\r\n"_s.arg(i + 1).arg(set.at(i).caption)));
        }
    }

    // The stored rule leaves in the file as it is: an independent reader finds the same rule
    // and walks it to the dates the schedule shows, deleted dates left out.
    void exportKeepsTheStoredRule_data()
    {
        QTest::addColumn<QString>("start");
        QTest::addColumn<QByteArray>("rule");
        QTest::newRow("two month days") << u"2026-12-15 10:00"_s << QByteArray("FREQ=MONTHLY;BYMONTHDAY=1,15");
        QTest::newRow("monthly from the 31st") << u"2026-12-31 10:00"_s << QByteArray("FREQ=MONTHLY");
        QTest::newRow("weekdays of a daily rule")
            << u"2026-12-07 10:00"_s << QByteArray("FREQ=DAILY;BYDAY=MO,TU,WE,TH,FR;COUNT=15");
        QTest::newRow("week start and two months")
            << u"2027-01-07 10:00"_s << QByteArray("FREQ=YEARLY;BYMONTH=1,6;WKST=SU");
        QTest::newRow("weeks from Sunday")
            << u"2026-12-06 10:00"_s << QByteArray("FREQ=WEEKLY;INTERVAL=2;BYDAY=SU,TU;WKST=SU;COUNT=8");
        QTest::newRow("last Friday") << u"2026-12-25 10:00"_s << QByteArray("FREQ=MONTHLY;BYDAY=-1FR");
    }
    void exportKeepsTheStoredRule()
    {
        QFETCH(QString, start);
        QFETCH(QByteArray, rule);
        const QDateTime first = at(start);
        ScheduleEvent weekly = pattern(1, start, first.addSecs(3600).toString(u"yyyy-MM-dd HH:mm"_s),
                                       "RRULE:" + rule + "\r\n");
        // A deleted date: the first date at least ten weeks in.
        const QList<Occurrence> later = RecurrenceExpander::expand(weekly, 0, first.addDays(70), first.addYears(3));
        // Rules that end within ten weeks, such as COUNT=8 every other week, get no deleted date.
        if (!later.isEmpty())
            weekly.recurrenceInfo += "EXDATE:" + later.first().start.toString(u"yyyyMMdd'T'HHmmss"_s).toLatin1() + "\r\n";
        QTemporaryDir dir;
        const QString path = dir.filePath(u"rules.ics"_s);
        QVERIFY(ScheduleExport::write(path, ScheduleExport::Format::ICalendar, EventSet({weekly})));
        // The reader walks 40 dates of the rule; they must equal the first 40 this schedule gives.
        const QJsonArray read = independentlyRead(path, 40);
        QCOMPARE(read.size(), 1);
        const QJsonObject event = read.at(0).toObject();
        // Parts are compared with their values sorted, so the order of parts and values does not
        // matter.
        QCOMPARE(partsOf(event.value(u"rule"_s).toString()), partsOf(QString::fromLatin1(rule)));
        QStringList theirs;
        for (const QJsonValue &date : event.value(u"dates"_s).toArray())
            theirs << date.toString();
        // Both lists are ISO text, and the deleted date must be missing from both.
        QCOMPARE(theirs, firstDates(weekly, 40));
    }

    void rulesAreToldInKorean_data()
    {
        QTest::addColumn<QByteArray>("rule");
        QTest::addColumn<QString>("start");
        QTest::addColumn<QString>("text");
        QTest::newRow("weekdays, count") << QByteArray("FREQ=WEEKLY;BYDAY=MO,WE,FR;COUNT=10") << u"2026-12-07"_s
                                         << u"매주 월·수·금, 10회"_s;
        QTest::newRow("last Friday") << QByteArray("FREQ=MONTHLY;BYDAY=-1FR") << u"2026-12-25"_s << u"매월 마지막 금요일"_s;
        QTest::newRow("last day") << QByteArray("FREQ=MONTHLY;BYMONTHDAY=-1") << u"2026-12-31"_s << u"매월 말일"_s;
        QTest::newRow("two month days") << QByteArray("FREQ=MONTHLY;BYMONTHDAY=1,15") << u"2026-12-15"_s
                                        << u"매월 1·15일"_s;
        QTest::newRow("monthly by its start") << QByteArray("FREQ=MONTHLY;INTERVAL=2") << u"2026-12-31"_s
                                              << u"2개월마다 31일"_s;
        QTest::newRow("weekly by its start") << QByteArray("FREQ=WEEKLY") << u"2026-12-08"_s << u"매주 화"_s;
        QTest::newRow("daily weekdays") << QByteArray("FREQ=DAILY;BYDAY=MO,TU,WE,TH,FR;COUNT=15") << u"2026-12-07"_s
                                        << u"매일 월·화·수·목·금요일, 15회"_s;
        QTest::newRow("every other day until")
            << QByteArray("FREQ=DAILY;INTERVAL=2;UNTIL=20261231T235959") << u"2026-12-07"_s
            << u"2일마다, 2026년 12월 31일까지"_s;
        QTest::newRow("yearly second Tuesday of March")
            << QByteArray("FREQ=YEARLY;BYMONTH=3;BYDAY=2TU") << u"2027-03-09"_s << u"매년 3월 둘째 화요일"_s;
        QTest::newRow("yearly two months, week start")
            << QByteArray("FREQ=YEARLY;BYMONTH=1,6;WKST=SU") << u"2027-01-07"_s << u"매년 1·6월 7일, 주 시작 일요일"_s;
        QTest::newRow("last weekday of the month")
            << QByteArray("FREQ=MONTHLY;BYDAY=MO,TU,WE,TH,FR;BYSETPOS=-1") << u"2026-12-31"_s
            << u"매월 월·화·수·목·금요일 그중 마지막"_s;
    }
    void rulesAreToldInKorean()
    {
        QFETCH(QByteArray, rule);
        QFETCH(QString, start);
        QFETCH(QString, text);
        // The start date lets a rule without day parts be told by its start: the 31st for "monthly
        // by its start", Tuesday for "weekly by its start".
        QCOMPARE(RecurrenceDescription::describe(rule, QDate::fromString(start, Qt::ISODate)), text);
    }

    // What the editor can show exactly; anything else is shown read-only and kept.
    void editorShowsOnlyWhatItCanWriteBack_data()
    {
        QTest::addColumn<QByteArray>("rule");
        QTest::addColumn<bool>("editable");
        QTest::newRow("weekly days") << QByteArray("FREQ=WEEKLY;BYDAY=MO,WE;COUNT=10") << true;
        QTest::newRow("month day 1") << QByteArray("FREQ=MONTHLY;BYMONTHDAY=1") << true;
        QTest::newRow("last day") << QByteArray("FREQ=MONTHLY;BYMONTHDAY=-1") << true;
        QTest::newRow("January 20th") << QByteArray("FREQ=YEARLY;BYMONTH=1;BYMONTHDAY=20") << true;
        // From this row on each rule is expected to be refused, as no single editor choice writes
        // it back.
        QTest::newRow("two month days") << QByteArray("FREQ=MONTHLY;BYMONTHDAY=1,15") << false;
        QTest::newRow("weekdays of a day") << QByteArray("FREQ=DAILY;BYDAY=MO,TU,WE,TH,FR;COUNT=15") << false;
        QTest::newRow("two months") << QByteArray("FREQ=YEARLY;BYMONTH=1,6") << false;
        QTest::newRow("week from Sunday") << QByteArray("FREQ=WEEKLY;BYDAY=MO;WKST=SU") << false;
        QTest::newRow("set position") << QByteArray("FREQ=MONTHLY;BYDAY=MO,FR;BYSETPOS=1") << false;
        QTest::newRow("hourly") << QByteArray("FREQ=HOURLY") << false;
        QTest::newRow("fifth Monday") << QByteArray("FREQ=MONTHLY;BYDAY=5MO") << false;
    }
    void editorShowsOnlyWhatItCanWriteBack()
    {
        QFETCH(QByteArray, rule);
        QFETCH(bool, editable);
        RecurrenceInfo info;
        // fromEditableRule returns whether the editor can show the rule; when it can, the rule it
        // writes back must have the same parts in any order.
        QCOMPARE(RecurrenceInfo::fromEditableRule(rule, QDate(2026, 12, 7), &info), editable);
        if (editable)
            QCOMPARE(partsOf(info.ruleText()), partsOf(QString::fromLatin1(rule)));
    }

    void iCalendarReadBackEqualsTheEvents()
    {
        const EventSet set = sampleCalendar();
        // write gives the file's text and read parses it back into entries, one per event in the
        // set's order.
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
            // recurrenceInfo must come back byte for byte, EXDATE line and line ends included.
            QCOMPARE(got.recurrenceInfo, want.recurrenceInfo);
            QCOMPARE(got.parentId, want.parentId);
        }
        // The changed date's recurrence id is the pattern date it replaces, Wednesday the 9th at
        // 10:00, not its moved 14:00 start.
        QCOMPARE(read.at(1).recurrenceId, at(u"2026-12-09 10:00"_s)); // the date the change replaces
    }
};

QTEST_GUILESS_MAIN(TestScheduleModel)
#include "tst_schedulemodel.moc"
