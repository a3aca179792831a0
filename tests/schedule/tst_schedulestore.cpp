// SCHEDULERTABLE on a real company database: every column stored and read back, the company
// filter and stamp, the changed-occurrence and deleted-date writes, a stale or missing row
// refused, and changes from a second connection reaching the model (smart refresh).
#include "Database.h"
#include "DbError.h"
#include "EventStore.h"
#include "RecurrenceInfo.h"
#include "ScheduleModel.h"
#include "TestSupport.h"
#include "UdmDBCommon.h"

#include <QSignalSpy>
#include <QtTest>
#include <memory>

using namespace kinetrix::schedule;
using namespace Qt::StringLiterals;

namespace {

// Builds an event with every column set to a value other than its default, so a round trip shows
// any column that is dropped or altered. The caption is a Korean prefix plus 244 copies of one
// Hangul syllable, a long multi-byte text in which truncation or encoding loss would break the
// comparison.
ScheduleEvent everyColumn()
{
    ScheduleEvent e;
    e.parentId = 0;
    e.type = EventType::Pattern;
    e.start = QDateTime(QDate(2026, 12, 7), QTime(10, 0));
    e.finish = QDateTime(QDate(2026, 12, 7), QTime(11, 30));
    e.options = AllDay | ReminderOn;
    e.caption = u"필라테스 그룹 수업"_s + QString(244, u'가');
    e.recurrenceIndex = 3;
    // The recurrence text keeps its CRLF line ends; the stored bytes are compared exactly, so any
    // change to the line ends fails the round trip.
    e.recurrenceInfo = "RRULE:FREQ=WEEKLY;BYDAY=MO,WE\r\nEXDATE:20261209T100000\r\n";
    e.resourceId = 7;
    e.location = u"2층 스튜디오"_s;
    e.message = u"매트 준비"_s;
    e.reminderDate = QDateTime(QDate(2026, 12, 7), QTime(9, 45));
    e.reminderMinutes = 15;
    e.state = int(BusyState::OutOfOffice);
    e.labelColor = 4;
    e.actualStart = 11;
    e.actualFinish = 12;
    e.syncId = u"sync-1"_s;
    e.companyId = u"somebody else"_s; // the store stamps its own company
    return e;
}

} // namespace

// Each test gets a fresh folder, data module and store from init, and cleanup drops them again, so
// no row written by one test is seen by the next.
class TestScheduleStore : public QObject {
    Q_OBJECT

    std::unique_ptr<TestFolder> folder;
    // The data module owns the connection the store is built on, and emits the serverEvent signal
    // used by the refresh test.
    std::unique_ptr<TdmDBCommon> dm;
    std::unique_ptr<EventStore> store;

private slots:
    // The folder supplies the configuration and company id. DataModuleCreate runs before the store
    // is given the data module's connection.
    void init()
    {
        folder = std::make_unique<TestFolder>();
        dm = std::make_unique<TdmDBCommon>(folder->config(), folder->compId());
        dm->DataModuleCreate();
        store = std::make_unique<EventStore>(dm->connection(), folder->compId());
    }
    // Releases in the reverse order of init, so the store goes before the data module whose
    // connection it was given, and the data module before the folder it was configured from.
    void cleanup()
    {
        store.reset();
        dm.reset();
        folder.reset();
    }

    // insert returns the event as stored: a new id and the store's own company id in place of the
    // written one. The expected value is the written event with only those two fields replaced.
    // Both insert's result and a fresh load must match it. The update then clears the recurrence
    // text, nulls the reminder date and changes the parent id, so empty values are written as
    // well.
    void everyColumnRoundTrips()
    {
        const ScheduleEvent written = everyColumn();
        const ScheduleEvent stored = store->insert(written);
        QVERIFY(stored.id > 0);
        ScheduleEvent expected = written;
        expected.id = stored.id;
        expected.companyId = folder->compId();
        QCOMPARE(stored, expected);
        const QVector<ScheduleEvent> loaded = store->load();
        QCOMPARE(loaded.size(), 1);
        QCOMPARE(loaded.first(), expected);

        ScheduleEvent changed = stored;
        changed.caption = u"바뀐 제목"_s;
        changed.parentId = 99;
        changed.recurrenceInfo.clear();
        changed.reminderDate = QDateTime();
        const ScheduleEvent updated = store->update(changed);
        // changeNo is set only after the call, so the request carries the inserted value; update
        // returns it as 1, the first change.
        changed.changeNo = 1;
        QCOMPARE(updated, changed);
    }

    // Two stores share one connection but carry different company ids. Each one loads only its own
    // rows, read of a foreign id throws DbError, and remove with a foreign id leaves the other
    // company's row in place.
    void anotherCompanysEventsAreNeverShown()
    {
        store->insert(everyColumn());
        EventStore other(dm->connection(), u"20990101000000000"_s);
        ScheduleEvent theirs = everyColumn();
        theirs.caption = u"다른 회사"_s;
        const int theirId = other.insert(theirs).id;
        QCOMPARE(store->load().size(), 1);
        QVERIFY(store->load().first().caption != theirs.caption);
        QCOMPARE(other.load().size(), 1);
        QVERIFY_THROWS_EXCEPTION(DbError, store->read(theirId));
        store->remove(theirId); // deletes nothing of the other company
        QCOMPARE(other.load().size(), 1);
    }

    // Each row names how the row changed elsewhere and which DbError kind the late save must
    // raise: an update gives StaleRow, a removal MissingRow.
    void staleAndMissingRowsAreRefused_data()
    {
        QTest::addColumn<bool>("deleted");
        QTest::addColumn<int>("kind");
        QTest::newRow("changed elsewhere") << false << int(DbError::Kind::StaleRow);
        QTest::newRow("deleted elsewhere") << true << int(DbError::Kind::MissingRow);
    }
    // The inserted event is kept as a snapshot. A first update or a removal then changes the
    // stored row, and saving the old snapshot must throw with the kind from the data row rather
    // than overwrite it.
    void staleAndMissingRowsAreRefused()
    {
        QFETCH(bool, deleted);
        QFETCH(int, kind);
        const ScheduleEvent read = store->insert(everyColumn());
        if (deleted) {
            store->remove(read.id);
        } else {
            ScheduleEvent first = read;
            first.caption = u"먼저 고친 자리"_s;
            store->update(first);
        }
        ScheduleEvent late = read;
        late.caption = u"늦게 고친 자리"_s;
        try {
            store->update(late);
            QFAIL("the stale save went through");
        } catch (const DbError &e) {
            QCOMPARE(int(e.kind()), kind);
        }
        // After a refused stale save, the first edit is still what is stored.
        if (!deleted)
            QCOMPARE(store->read(read.id).caption, u"먼저 고친 자리"_s);
    }

    // A weekly Monday and Wednesday class starts on the 7th. In the week of the 14th its dates are
    // the 14th and the 16th. The 16th is moved four hours later and the 14th is removed. After
    // reloading from the database, the 16th must be a separate Exception row at 14:00 that points
    // to the pattern, and the 14th must be an exception date of the pattern.
    void movingADateOfAPatternStoresAChangedOccurrence()
    {
        ScheduleModel model(*store);
        ScheduleEvent weekly = everyColumn();
        // everyColumn sets AllDay; clearing the options makes a timed class, so the four-hour move
        // shows in the start time.
        weekly.options = 0;
        // No EXDATE here, unlike everyColumn, so the 9th counts as an occurrence and the 16th gets
        // index 3.
        weekly.recurrenceInfo = "RRULE:FREQ=WEEKLY;BYDAY=MO,WE\r\n";
        model.add(weekly);
        const QDateTime monday(QDate(2026, 12, 14), QTime(0, 0));
        // From Monday the 14th at 00:00 up to the 21st, the dates are the 14th and the 16th, both
        // at 10:00.
        const QList<Occurrence> week = model.events().occurrences(monday, monday.addDays(7));
        QCOMPARE(week.size(), 2);
        // Shifts the 16th from 10:00 to 14:00 and its finish from 11:30 to 15:30, keeping the
        // length.
        model.moveOccurrence(week.at(1), week.at(1).start.addSecs(3600 * 4), week.at(1).finish.addSecs(3600 * 4));
        model.removeOccurrence(week.at(0));

        model.reload(); // as stored
        const QList<Occurrence> after = model.events().occurrences(monday, monday.addDays(7));
        QCOMPARE(after.size(), 1);
        QCOMPARE(after.first().start, QDateTime(QDate(2026, 12, 16), QTime(14, 0)));
        const ScheduleEvent &exception = model.at(after.first().row);
        QCOMPARE(exception.type, EventType::Exception);
        // Looking up the parent id through rowOf must land on a row with that same id, so the
        // pattern is still present in the model.
        QCOMPARE(exception.parentId, model.at(model.events().rowOf(exception.parentId)).id);
        QCOMPARE(exception.recurrenceIndex, 3); // 7th, 9th, 14th, 16th
        RecurrenceInfo info;
        QVERIFY(RecurrenceInfo::fromText(model.at(model.events().rowOf(exception.parentId)).recurrenceInfo, &info));
        // The removed 14th is recorded on the pattern as an exception date at the class's start
        // time, 10:00.
        QCOMPARE(info.exceptionDates, QList<QDateTime>{QDateTime(QDate(2026, 12, 14), QTime(10, 0))});

        // Deleting the pattern takes its changed occurrences with it.
        model.remove(exception.parentId);
        // The pattern and its Exception row are both gone, so no row remains.
        QCOMPARE(model.count(), 0);
    }

    // A second Database connection stands in for another workstation. Rows it writes reach the
    // model through the data module's serverEvent signal. With smart refresh switched off, the
    // same signal must leave the model and its changed signal untouched.
    void changesFromASecondConnectionRefreshTheModel()
    {
        ScheduleModel model(*store);
        // The model hears of server events only through this connection to the data module.
        connect(dm.get(), &TdmDBCommon::serverEvent, &model, &ScheduleModel::serverEvent);
        model.reload();
        QSignalSpy changed(&model, &ScheduleModel::changed);

        // A separate connection on the company database file, so the write is not made through
        // dm's own connection.
        Database other(folder->config(), folder->config().companyDatabasePath(folder->compId()));
        other.open();
        EventStore(other, folder->compId()).insert(everyColumn());
        // Delivery of the server event is asynchronous, so the count is polled for up to ten
        // seconds.
        QTRY_COMPARE_WITH_TIMEOUT(model.count(), 1, 10000);

        // From here on the model must ignore server events; clearing the spy drops changes counted
        // before the switch.
        model.setSmartRefresh(false);
        changed.clear();
        EventStore(other, folder->compId()).insert(everyColumn());
        // Wait for the second event to be delivered (and ignored) before checking nothing moved.
        QSignalSpy events(dm.get(), &TdmDBCommon::serverEvent);
        QTRY_VERIFY_WITH_TIMEOUT(events.count() >= 1, 10000);
        QCOMPARE(model.count(), 1);
        QCOMPARE(changed.count(), 0);
    }
};

QTEST_GUILESS_MAIN(TestScheduleStore)
#include "tst_schedulestore.moc"
