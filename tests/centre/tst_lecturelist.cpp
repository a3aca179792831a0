// The "강의/수강" list on a real company database: the default period, which enrolments a
// period lists and which the window closes on opening, the centre filter, the expiry and
// count-kind colours, the footer, the lecture catalogue, the xlsx export and the menu.
#include "../members/WidgetLookup.h"
#include "CentreCodes.h"
#include "CentreFixture.h"
#include "CentreWindows.h"
#include "DataGrid.h"
#include "TfmLecture.h"
#include "TfmLectureRegist.h"
#include "TfmViewLecture.h"
#include "WindowRegistry.h"
#include "XlsxReader.h"

#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>

using namespace Qt::StringLiterals;

// init sets the fixture up fresh for every test. cleanup destroys the window before tearing the
// fixture down, so the window never outlives the database it reads.
class TestLectureList : public QObject {
    Q_OBJECT

    CentreFixture f;
    // Owned by the unique_ptr. open turns off WA_DeleteOnClose, so closing the window cannot
    // delete it behind this pointer.
    std::unique_ptr<TfmLecture> window;
    // Taken once when the test object is built, so every test in the run uses the same day.
    const QDate today = QDate::currentDate();

    // An enrolment straight into the table (as another workstation would have stored it).
    void add(const QString &id, const QString &member, const QDate &reg, const QDate &start, const QDate &end,
             int kind = 0, int done = 0, int centre = 1, double fee = 0, double out = 0)
    {
        // LEC_MONTH is always 10 and PAY_KIND always 1. An invalid `end` stores a null END_DATE,
        // and an `out` of 0 stores a null OUT_PRICE, both through typed null variants. The lecture
        // is always the fixture's yoga.
        f.dm->connection().exec(
            u"insert into LESSON_CUSTOMER (ID, REG_DATE, MEMBER_UID, START_DATE, END_DATE, LEC_MONTH, "
            u"LEC_CODE, "
            "IS_DONE, M_KIND, LEC_PRICE, OUT_PRICE, PAY_KIND, IS_ACTIVE) values (?, ?, ?, ?, ?, 10, ?, ?, ?, ?, ?, 1, ?)"_s,
            {id, reg, member, start, end.isValid() ? QVariant(end) : QVariant(QMetaType(QMetaType::QDate)), f.yoga,
             done, kind, fee, out ? QVariant(out) : QVariant(QMetaType(QMetaType::Double)), centre});
    }
    // Rows must be inserted before this call, since the tests expect the window to read and close
    // enrolments when it opens.
    void open()
    {
        window = std::make_unique<TfmLecture>(*f.dm);
        window->setAttribute(Qt::WA_DeleteOnClose, false);
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    }
    // Maps the grid's shown record numbers to enrolment IDs and sorts them, so comparisons do not
    // depend on the grid's row order.
    QStringList shownIds()
    {
        QStringList ids;
        for (int r : window->grid()->model()->shownRecNos())
            ids << window->enrolments().value(r, u"ID"_s).toString();
        ids.sort();
        return ids;
    }
    // `locate` moves the enrolments' current record to `id`, and recNo() then gives its record
    // number. Calling this therefore changes the current record. An unknown id stops the run.
    QModelIndex cell(const QString &id, const QString &field)
    {
        if (!window->enrolments().locate(u"ID"_s, id))
            qFatal("no enrolment %s", qPrintable(id));
        GridModel &model = *window->grid()->model();
        return model.indexOfRecNo(window->enrolments().recNo(), model.columnOf(field));
    }
    // Picks the item whose data equals `value`. setCurrentIndex alone does not emit `activated`,
    // which Qt sends only for user choices, so it is emitted by hand.
    void chooseCentre(int value)
    {
        auto *box = child<QComboBox>(window.get(), "cbbCenter");
        box->setCurrentIndex(box->findData(value));
        emit box->activated(box->currentIndex()); // the list closes with a choice
    }

private slots:
    void init() { f.setUp(); }
    void cleanup()
    {
        window.reset();
        f.tearDown();
    }

    // The period runs from the first of today's month to today. For example, 2026-03-17 gives
    // (2026-03-01, 2026-03-17), and the first of a month gives a one-day period.
    void defaultPeriod_data()
    {
        QTest::addColumn<QDate>("today");
        QTest::addColumn<QDate>("from");
        QTest::newRow("first of the month") << QDate(2026, 3, 1) << QDate(2026, 3, 1);
        QTest::newRow("mid month") << QDate(2026, 3, 17) << QDate(2026, 3, 1);
        QTest::newRow("new year") << QDate(2027, 1, 1) << QDate(2027, 1, 1);
    }
    void defaultPeriod()
    {
        QFETCH(QDate, today);
        QFETCH(QDate, from);
        QCOMPARE(CentreCodes::defaultPeriod(today), std::make_pair(from, today));
    }

    // Six enrolments, of which only the first three fall in the period and are still running.
    // Number 4 ended the day before the period began, number 5 is refunded (done 2), and number 6
    // is count-based (kind 3).
    void listsThePeriodsSalesAndWhoIsAttending()
    {
        const QDate first(today.year(), today.month(), 1);
        add(u"1-registered"_s, f.kim, today, today, today.addMonths(1));
        add(u"2-running"_s, f.lee, first.addMonths(-2), first.addMonths(-2), today.addDays(20), 0, 0, 2);
        add(u"3-lifetime"_s, f.park, first.addYears(-1), first.addYears(-1), QDate(), 2);
        add(u"4-ran-out"_s, f.kim, first.addMonths(-3), first.addMonths(-3), first.addDays(-1));
        add(u"5-refunded"_s, f.lee, first.addMonths(-2), first.addMonths(-2), today.addDays(20), 0, 2);
        add(u"6-count-used-up"_s, f.park, first.addMonths(-1), first.addMonths(-1), today.addDays(40), 3);
        // USED_CNT 10 equals the LEC_MONTH of 10 that add writes, so every session of this
        // enrolment is used.
        f.dm->connection().exec(u"update LESSON_CUSTOMER set USED_CNT = 10 where ID = '6-count-used-up'"_s);
        open();
        QCOMPARE(child<QDateEdit>(window.get(), "dtpStart")->date(), first);
        QCOMPARE(child<QDateEdit>(window.get(), "dtpEnd")->date(), today);
        QCOMPARE(shownIds(), (QStringList{u"1-registered"_s, u"2-running"_s, u"3-lifetime"_s}));
        // Opening closed what ran out: by date, and a count-based one with all sessions used.
        const Dataset states = f.query(u"select ID, IS_DONE from LESSON_CUSTOMER order by ID"_s);
        // `states` is ordered by ID, so index 3 is 4-ran-out, 5 is 6-count-used-up and 2 is
        // 3-lifetime.
        QCOMPARE(states.value(3, u"IS_DONE"_s).toInt(), 1);
        QCOMPARE(states.value(5, u"IS_DONE"_s).toInt(), 1);
        QCOMPARE(states.value(2, u"IS_DONE"_s).toInt(), 0); // lifetime never runs out
    }

    // Centre 2 filters on IS_ACTIVE = 2. Going back to 0 clears the expression but leaves
    // filtering switched on, and both rows show again.
    void centreFilterBackToAll()
    {
        add(u"a"_s, f.kim, today, today, today.addMonths(1), 0, 0, 1);
        add(u"b"_s, f.lee, today, today, today.addMonths(1), 0, 0, 2);
        open();
        chooseCentre(2);
        QCOMPARE(window->enrolments().filter(), u"IS_ACTIVE = 2"_s);
        QCOMPARE(shownIds(), QStringList{u"b"_s});
        chooseCentre(0);
        QCOMPARE(window->enrolments().filter(), QString());
        QVERIFY(window->enrolments().filtered());
        QCOMPARE(shownIds(), (QStringList{u"a"_s, u"b"_s}));
    }

    // With edtEndDays at 1, only the enrolment ending tomorrow has a red name; raising it to 5
    // turns the one ending in two days red too. No end date is never red, even with a 31-day
    // reach. Count-kind enrolments get a yellow M_KIND cell; period ones get no background.
    void expiryAndCountColours()
    {
        add(u"lifetime"_s, f.kim, today, today, QDate(), 2);
        add(u"tomorrow"_s, f.kim, today, today, today.addDays(1));
        add(u"day-after"_s, f.kim, today, today, today.addDays(2));
        add(u"count"_s, f.lee, today, today, today.addYears(1), 3);
        open();
        child<QSpinBox>(window.get(), "edtEndDays")->setValue(1);
        const auto red = [&](const QString &id) {
            return cell(id, u"CNAME"_s).data(Qt::ForegroundRole).value<QColor>() == QColor(Qt::red);
        };
        QVERIFY(!red(u"lifetime"_s));
        QVERIFY(red(u"tomorrow"_s));
        QVERIFY(!red(u"day-after"_s));
        QCOMPARE(cell(u"count"_s, u"M_KIND"_s).data(Qt::BackgroundRole).value<QColor>(), QColor(Qt::yellow));
        QCOMPARE(cell(u"count"_s, u"M_KIND"_s).data().toString(), u"횟수"_s);
        QVERIFY(!cell(u"tomorrow"_s, u"M_KIND"_s).data(Qt::BackgroundRole).isValid());
        QVERIFY(!TfmLecture::endsSoon(QVariant(QMetaType(QMetaType::QDate)), today, 31));
        child<QSpinBox>(window.get(), "edtEndDays")->setValue(5);
        QVERIFY(red(u"day-after"_s));
    }

    void footerAndExport()
    {
        add(u"a"_s, f.kim, today, today, today.addMonths(1), 0, 0, 1, 120000);
        add(u"b"_s, f.lee, today, today, today.addMonths(1), 0, 2, 2, 80000, 30000);
        open();
        GridModel &model = *window->grid()->model();
        // The footer sums each column with grouping: 120000 + 80000 = 200,000. Only b has an
        // OUT_PRICE, since a's is null, so that footer is 30,000.
        QCOMPARE(model.summaryText(model.columnOf(u"LEC_PRICE"_s)), u"200,000"_s);
        QCOMPARE(model.summaryText(model.columnOf(u"OUT_PRICE"_s)), u"30,000"_s);
        QCOMPARE(cell(u"b"_s, u"IS_DONE"_s).data().toString(), u"환불"_s);
        // LEC_CODE shows the lecture name from the lookup, and a null OUT_KIND shows as empty.
        QCOMPARE(cell(u"a"_s, u"LEC_CODE"_s).data().toString(), u"요가"_s);
        QCOMPARE(cell(u"a"_s, u"OUT_KIND"_s).data().toString(), QString());

        // The fake prompt supplies the save path in place of a file dialog, and records the
        // message shown afterwards.
        f.prompt->fileName = f.folder->appFolder() + u"수강목록.xlsx"_s;
        QTest::mouseClick(child<QPushButton>(window.get(), "btnExcel"), Qt::LeftButton);
        QCOMPARE(f.prompt->lastText(), u"파일:"_s + f.prompt->fileName + u"이(가) 저장되었습니다."_s);
        XlsxReader xlsx(f.prompt->fileName);
        QVERIFY(xlsx.isValid());
        QCOMPARE(xlsx.cell(u"A1"_s), u"등록일자"_s);
        // Sorted, because the export's row order is not fixed by this test.
        QStringList names{xlsx.cell(u"D2"_s), xlsx.cell(u"D3"_s)};
        names.sort();
        QCOMPARE(names, (QStringList{u"김회원"_s, u"이회원"_s}));
    }

    // Moving the grid's current row sets the global gsMemberUID to that row's member. Going b then
    // a makes each step change the value.
    void focusedRowBecomesTheCurrentMember()
    {
        add(u"a"_s, f.kim, today, today, today.addMonths(1));
        add(u"b"_s, f.lee, today, today, today.addMonths(1));
        open();
        for (const QString &id : {u"b"_s, u"a"_s}) {
            window->grid()->setCurrentRecNo(cell(id, u"CNAME"_s).data(GridModel::RecNoRole).toInt());
            QCOMPARE(gsMemberUID, id == u"a"_s ? f.kim : f.lee);
        }
    }

    // runDialog is replaced, so the register dialog is filled and saved without a modal loop. An
    // empty name is refused with a prompt and the count stays at the fixture's two lectures. Add,
    // edit and delete each act on the current row and keep the LESSON_SEL_LOOK lookup in step.
    void lectureCatalogue()
    {
        TfmViewLecture view(*f.dm);
        QString typedName;
        view.runDialog = [&](QDialog &dialog) {
            auto &regist = static_cast<TfmLectureRegist &>(dialog);
            regist.setLecture(typedName, u"설명"_s);
            return pressSave(dialog);
        };
        view.btnAddClick();
        QCOMPARE(f.prompt->lastText(), u"강좌명을 입력하세요."_s);
        QCOMPARE(view.lectures().recordCount(), 2);
        typedName = u"스피닝"_s;
        view.btnAddClick();
        QCOMPARE(view.lectures().recordCount(), 3);
        QVERIFY(f.dm->LESSON_SEL_LOOK.locate(u"L_NAME"_s, u"스피닝"_s)); // the lookup follows
        const QString id = view.lectures().value(view.grid()->currentRecNo(), u"ID"_s).toString();
        typedName = u"스피닝2"_s;
        view.btnEditClick();
        // Editing keeps the same ID and the same current row; only the stored name changes.
        QCOMPARE(view.lectures().value(view.grid()->currentRecNo(), u"ID"_s).toString(), id);
        QCOMPARE(f.query(u"select L_NAME, L_DESC, L_PRICE from LESSON where ID = ?"_s, {id})
                     .value(0, u"L_NAME"_s)
                     .toString(),
                 u"스피닝2"_s);
        view.btnDeleteClick();
        QCOMPARE(view.lectures().recordCount(), 2);
        QVERIFY(!f.dm->LESSON_SEL_LOOK.locate(u"ID"_s, id));
    }

    // The centre windows need the global dmDBCommon while they are built, so it is set first and
    // cleared afterwards. Each registered name must create a widget whose objectName is that name;
    // with a null parent the unique_ptr deletes it.
    void reachedFromTheMenuRegistry()
    {
        dmDBCommon = f.dm.get();
        WindowRegistry registry;
        registerCentreWindows(registry);
        for (const QString &name : {u"TfmLecture"_s, u"TfmCashInOut"_s, u"TfmLockerManager"_s}) {
            std::unique_ptr<QWidget> created(registry.create(name, nullptr));
            QVERIFY(created);
            QCOMPARE(created->objectName(), name);
        }
        dmDBCommon = nullptr;
    }
};

QTEST_MAIN(TestLectureList)
#include "tst_lecturelist.moc"
