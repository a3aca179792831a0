// Lockers on a real company database: bulk creation with its numbering, nothing for a
// reversed range, existing numbers reported and kept, status changes keeping the user.
#include "../members/WidgetLookup.h"
#include "CentreFixture.h"
#include "DataGrid.h"
#include "LockerStore.h"
#include "TfmLockerManager.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

using namespace Qt::StringLiterals;

// init builds a new locker window on a fresh fixture for every test, and cleanup destroys the
// window before tearing down.
class TestLockers : public QObject {
    Q_OBJECT

    CentreFixture f;
    std::unique_ptr<TfmLockerManager> window;

    // Clears the box and then types key by key, so the box's input rules apply as for a user.
    // defaultsOfTheCreateGroup shows "XYZ" becoming "XY" and "1a2" becoming "12".
    void type(const char *field, const QString &text)
    {
        auto *edit = child<QLineEdit>(window.get(), field);
        edit->clear();
        QTest::keyClicks(edit, text);
    }
    // Reads the numbers straight from LOCKER_DATA in number order, independent of the window's
    // list.
    QStringList numbers()
    {
        QStringList list;
        const Dataset rows = f.query(u"select LOCKER_NO from LOCKER_DATA order by LOCKER_NO"_s);
        for (int i = 0; i < rows.recordCount(); ++i)
            list << rows.value(i, u"LOCKER_NO"_s).toString();
        return list;
    }

private slots:
    void init()
    {
        f.setUp();
        window = std::make_unique<TfmLockerManager>(f.dm->connection());
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    }
    void cleanup()
    {
        window.reset();
        f.tearDown();
    }

    // The prefix is followed by the number padded to three digits; longer numbers are not cut. For
    // example, 42 gives AB042, 1234 gives C1234, and an empty prefix gives 007.
    void lockerNumbers_data()
    {
        QTest::addColumn<QString>("prefix");
        QTest::addColumn<int>("number");
        QTest::addColumn<QString>("expected");
        QTest::newRow("one") << u"B"_s << 1 << u"B001"_s;
        QTest::newRow("two letters") << u"AB"_s << 42 << u"AB042"_s;
        QTest::newRow("four digits") << u"C"_s << 1234 << u"C1234"_s;
        QTest::newRow("no prefix") << QString() << 7 << u"007"_s;
    }
    void lockerNumbers()
    {
        QFETCH(QString, prefix);
        QFETCH(int, number);
        QFETCH(QString, expected);
        QCOMPARE(LockerStore::lockerNumber(prefix, number), expected);
    }

    void defaultsOfTheCreateGroup()
    {
        QCOMPARE(child<QLineEdit>(window.get(), "edtStart")->text(), u"1"_s);
        QCOMPARE(child<QLineEdit>(window.get(), "edtEnd")->text(), u"100"_s);
        QCOMPARE(child<QLineEdit>(window.get(), "edtGroup")->text(), u"A"_s);
        type("edtGroup", u"XYZ"_s);
        QCOMPARE(child<QLineEdit>(window.get(), "edtGroup")->text(), u"XY"_s);
        type("edtStart", u"1a2"_s);
        QCOMPARE(child<QLineEdit>(window.get(), "edtStart")->text(), u"12"_s);
    }

    // Creating 1 to 3 in group B stores B001 to B003 with status 0 and no user, and the window's
    // list then holds all three. A reversed range (5 to 4) creates nothing.
    void bulkCreation()
    {
        type("edtStart", u"1"_s);
        type("edtEnd", u"3"_s);
        type("edtGroup", u"B"_s);
        QTest::mouseClick(child<QPushButton>(window.get(), "btnCreate"), Qt::LeftButton);
        QCOMPARE(numbers(), (QStringList{u"B001"_s, u"B002"_s, u"B003"_s}));
        const Dataset rows = f.query(u"select LOCKER_STATUS, LOCKER_USER from LOCKER_DATA"_s);
        for (int i = 0; i < rows.recordCount(); ++i) {
            QCOMPARE(rows.value(i, u"LOCKER_STATUS"_s).toInt(), 0);
            QVERIFY(rows.value(i, u"LOCKER_USER"_s).isNull());
        }
        QCOMPARE(window->lockers().recordCount(), 3);

        type("edtStart", u"5"_s);
        type("edtEnd", u"4"_s);
        QTest::mouseClick(child<QPushButton>(window.get(), "btnCreate"), Qt::LeftButton);
        QCOMPARE(numbers().size(), 3);

        // The existing numbers are reported and kept; the rest is created.
        f.dm->connection().exec(
            u"update LOCKER_DATA set LOCKER_STATUS = 2, BIGO = '문고장' where LOCKER_NO = 'B002'"_s);
        // The group box still says B and the end box still says 4, so this run asks for B002 to
        // B004. B002 and B003 exist and are reported, B002 keeps its status 2, and only B004 is
        // new.
        type("edtStart", u"2"_s);
        QTest::mouseClick(child<QPushButton>(window.get(), "btnCreate"),
                          Qt::LeftButton); // 2..4 (end still 4)
        QCOMPARE(numbers(), (QStringList{u"B001"_s, u"B002"_s, u"B003"_s, u"B004"_s}));
        QVERIFY(f.prompt->lastText().contains(u"B002, B003"_s));
        QCOMPARE(f.query(u"select LOCKER_STATUS from LOCKER_DATA where LOCKER_NO = 'B002'"_s)
                     .value(0, u"LOCKER_STATUS"_s)
                     .toInt(),
                 2);
    }

    // The uniqueness check is enforced by the database: a second insert of C001 throws DbError.
    void theServerRefusesADuplicateNumber()
    {
        f.addLockers({u"C001"_s});
        QVERIFY_THROWS_EXCEPTION(DbError, f.addLockers({u"C001"_s}));
    }

    void statusChangeKeepsTheUser()
    {
        f.addLockers({u"A001"_s, u"A002"_s});
        // The stored procedure takes the locker number, a status and a member. Here it marks A001
        // as used by f.kim, behind the window's back.
        f.dm->connection().execProc(u"LOCKER_DATA_UPD_BYUSER"_s, {u"A001"_s, 1, f.kim});
        // Hiding and showing again makes the window read the list anew, picking up the change made
        // directly in the database.
        window->hide();
        window->show(); // re-reads the list
        QVERIFY(window->lockers().recordCount() == 2);
        GridModel &model = *window->grid()->model();
        window->grid()->setCurrentRecNo(0);
        // Record 0 shows the member's name rather than the stored uid, and shows the status as
        // text.
        QCOMPARE(model.indexOfRecNo(0, model.columnOf(u"LOCKER_USER"_s)).data().toString(), u"김회원"_s);
        QCOMPARE(model.indexOfRecNo(0, model.columnOf(u"LOCKER_STATUS"_s)).data().toString(), u"사용중"_s);
        auto *status = child<QComboBox>(window.get(), "cbbStatus");
        status->setCurrentIndex(0);
        QTest::keyClicks(child<QLineEdit>(window.get(), "edtBigo"), u"check"_s);
        // The change writes the chosen status and note. LOCKER_USER stays f.kim even though the
        // status goes back to 0, and the current row stays on A001.
        QTest::mouseClick(child<QPushButton>(window.get(), "btnChange"), Qt::LeftButton);
        const Dataset row = f.query(u"select * from LOCKER_DATA where LOCKER_NO = 'A001'"_s);
        QCOMPARE(row.value(0, u"LOCKER_STATUS"_s).toInt(), 0);
        QCOMPARE(row.value(0, u"LOCKER_USER"_s).toString(), f.kim);
        QCOMPARE(row.value(0, u"BIGO"_s).toString(), u"check"_s);
        QCOMPARE(window->lockers().value(window->grid()->currentRecNo(), u"LOCKER_NO"_s).toString(), u"A001"_s);
    }
};

QTEST_MAIN(TestLockers)
#include "tst_lockers.moc"
