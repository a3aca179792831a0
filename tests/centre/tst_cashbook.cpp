// The cash book on a real company database: the carried-forward rows and the running
// balance, the footers (the period's entries; "잔액" for all centres and for one), each
// centre's own running balance under its filter, the fixed accounts, the entry
// dialog's account check, add / edit / delete, and lesson postings removed with their
// enrolment.
#include "../members/WidgetLookup.h"
#include "CashBookStore.h"
#include "CentreFixture.h"
#include "CommonTexts.h"
#include "DataGrid.h"
#include "EnrolmentStore.h"
#include "TfmCashInOut.h"
#include "TfmCashInOutEdit.h"
#include "TfmCashKindView.h"

#include <QComboBox>
#include <QDoubleSpinBox>
#include <QLineEdit>
#include <QPushButton>

using namespace Qt::StringLiterals;

// The window is a member so that cleanup can destroy it before the fixture's tearDown drops the
// data module it was built on.
class TestCashBook : public QObject {
    Q_OBJECT

    CentreFixture f;
    std::unique_ptr<TfmCashInOut> window;
    const QDate today = QDate::currentDate();
    // Dates such as first.addDays(-2) fall before the month, so the listing from first to today
    // carries them forward instead of listing them.
    const QDate first = QDate(today.year(), today.month(), 1);

    // Posts one entry through CashBookStore, by default on account 4, the account added in init().
    void post(const QDate &date, double in, double out, int centre, int account = 4)
    {
        CashBookStore(f.dm->connection()).add(CashEntry{date, account, u"항목"_s, in, out, centre, 0});
    }
    void open()
    {
        window = std::make_unique<TfmCashInOut>(*f.dm);
        window->setAttribute(Qt::WA_DeleteOnClose, false);
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    }
    // A value of 0 means all centres; activated is emitted by hand because setCurrentIndex does
    // not send it.
    void chooseCentre(int value)
    {
        auto *box = child<QComboBox>(window.get(), "cbbCenter");
        box->setCurrentIndex(box->findData(value));
        emit box->activated(box->currentIndex()); // the list closes with a choice
    }
    QString footer(const QString &field)
    {
        GridModel &model = *window->grid()->model();
        return model.summaryText(model.columnOf(field));
    }

private slots:
    void init()
    {
        f.setUp();
        // The fixed accounts take IDs 1 to 3, as the refusal rows below show.
        CashBookStore(f.dm->connection()).addAccount(u"비품"_s, gsCompID); // account 4
    }
    void cleanup()
    {
        window.reset();
        f.tearDown();
    }

    void carriedForwardAndRunningBalance()
    {
        // Before the month there are +50,000 on centre 1 and -10,000 on centre 2; in the month
        // there are +20,000 on the 1st (centre 2) and -5,000 today (centre 1).
        post(first.addDays(-3), 50000, 0, 1);
        post(first.addDays(-2), 0, 10000, 2);
        post(first, 20000, 0, 2);
        post(today, 0, 5000, 1);
        const Dataset rows = CashBookStore(f.dm->connection()).listing(first, today);
        QCOMPARE(rows.recordCount(), 4);
        // Carried-forward rows use account 1, one row per centre, and a carried outflow appears as
        // a negative CASH_IN.
        QCOMPARE(rows.value(0, u"K_CODE"_s).toInt(), 1);
        QCOMPARE(rows.value(0, u"CASH_IN"_s).toDouble(), 50000.0);  // centre 1 carried
        QCOMPARE(rows.value(1, u"CASH_IN"_s).toDouble(), -10000.0); // centre 2 carried
        QCOMPARE(rows.value(1, u"CASH_REST"_s).toDouble(), 40000.0);
        // Running balance: 50,000 - 10,000 = 40,000, then + 20,000 = 60,000, then - 5,000 =
        // 55,000.
        QCOMPARE(rows.value(2, u"CASH_REST"_s).toDouble(), 60000.0);
        QCOMPARE(rows.value(3, u"CASH_REST"_s).toDouble(), 55000.0);
        QCOMPARE(rows.value(3, u"C_DATE"_s).toString(), today.toString(u"yyyy-MM-dd"_s));
        // Carried rows are not stored entries, so they have no CASH_ID.
        QVERIFY(rows.value(0, u"CASH_ID"_s).toString().isEmpty());

        // With nothing before or in the range, the listing still has one carried-forward row,
        // worth 0.
        const Dataset empty = CashBookStore(f.dm->connection()).listing(first.addYears(-5), first.addYears(-5));
        QCOMPARE(empty.recordCount(), 1); // one carried-forward row of nothing
        QCOMPARE(empty.value(0, u"CASH_REST"_s).toDouble(), 0.0);
    }

    void footerForAllAndForOneCentre()
    {
        // The only carry is 30,000 on centre 1, so the count of 4 is one carried row plus three
        // entries.
        post(first.addDays(-1), 30000, 0, 1);
        post(today, 100000, 0, 1);
        post(today, 0, 40000, 2);
        post(today, 25000, 0, 2);
        open();
        QCOMPARE(footer(u"C_DESC"_s), u"합계금액"_s);
        QCOMPARE(footer(u"K_CODE"_s), u"건수:4"_s);
        QCOMPARE(footer(u"CASH_IN"_s), u"125,000"_s); // the period's entries, not the carried 30,000
        QCOMPARE(footer(u"CASH_OUT"_s), u"40,000"_s);
        // 30,000 carried + 125,000 in - 40,000 out = 115,000.
        QCOMPARE(footer(u"CASH_REST"_s), u"115,000"_s);
        chooseCentre(2);
        QCOMPARE(window->listing().filter(), u"CENTER_ID = 2"_s);
        // Centre 2 has no carried row: 25,000 - 40,000 = -15,000 over its two entries.
        QCOMPARE(footer(u"CASH_REST"_s), u"-15,000"_s);
        QCOMPARE(footer(u"K_CODE"_s), u"건수:2"_s);
        chooseCentre(0);
        QCOMPARE(footer(u"CASH_REST"_s), u"115,000"_s);
        // The balance columns keep the server's order.
        GridModel &model = *window->grid()->model();
        QVERIFY(!model.columns().at(model.columnOf(u"CASH_REST"_s)).sortable);
        QVERIFY(!model.columns().at(model.columnOf(u"C_DATE"_s)).filterable);
        // Only the balance and date columns are fixed; CENTER_ID can still be sorted.
        QVERIFY(model.columns().at(model.columnOf(u"CENTER_ID"_s)).sortable);
    }

    // Footers sum the period's entries, also when the carry-forward is an outflow; under a
    // centre filter each row's "잔액" is that centre's running balance from its carry-forward.
    void periodFootersAndEachCentresBalance()
    {
        post(first.addDays(-3), 50000, 0, 1);
        post(first.addDays(-2), 0, 10000, 2);
        post(first, 20000, 0, 2);
        post(today, 0, 5000, 1);
        open();
        const auto restShown = [&] {
            GridModel &model = *window->grid()->model();
            QStringList texts;
            for (int r = 0; r < model.rowCount(); ++r)
                texts << model.index(r, model.columnOf(u"CASH_REST"_s)).data().toString();
            return texts;
        };
        QCOMPARE(restShown(), (QStringList{u"50,000"_s, u"40,000"_s, u"60,000"_s, u"55,000"_s}));
        // CASH_IN sums only the 20,000 posted in the period, leaving out both the +50,000 and the
        // -10,000 carried rows.
        QCOMPARE(footer(u"CASH_IN"_s), u"20,000"_s);
        QCOMPARE(footer(u"CASH_OUT"_s), u"5,000"_s);
        QCOMPARE(footer(u"CASH_REST"_s), u"55,000"_s);
        chooseCentre(2);
        // Centre 2's own balance starts at its carried -10,000 and reaches 10,000 after the
        // +20,000.
        QCOMPARE(restShown(), (QStringList{u"-10,000"_s, u"10,000"_s}));
        QCOMPARE(footer(u"CASH_IN"_s), u"20,000"_s);
        QCOMPARE(footer(u"CASH_REST"_s), u"10,000"_s);
        chooseCentre(1);
        // Centre 1 starts at its carried 50,000 and drops to 45,000 after today's 5,000 out.
        QCOMPARE(restShown(), (QStringList{u"50,000"_s, u"45,000"_s}));
        QCOMPARE(footer(u"CASH_OUT"_s), u"5,000"_s);
        QCOMPARE(footer(u"CASH_REST"_s), u"45,000"_s);
        chooseCentre(0);
        QCOMPARE(restShown(), (QStringList{u"50,000"_s, u"40,000"_s, u"60,000"_s, u"55,000"_s}));
    }

    void fixedAccountsAreRefused_data()
    {
        QTest::addColumn<int>("id");
        QTest::addColumn<bool>("deleting");
        QTest::addColumn<QString>("message");
        // Accounts 1 to 3 are fixed and give a refusal naming the account; account 4 can be
        // renamed or deleted normally.
        QTest::newRow("rename carried") << 1 << false << u"전기이월 항목은 고정항목으로 수정할 수 없습니다."_s;
        QTest::newRow("rename tuition") << 2 << false << u"수강료 항목은 고정항목으로 수정할 수 없습니다."_s;
        QTest::newRow("delete tuition") << 2 << true << u"수강료 항목은 고정항목으로 삭제할 수 없습니다."_s;
        QTest::newRow("delete sales") << 3 << true << u"상품판매 항목은 고정항목으로 삭제할 수 없습니다."_s;
        // For a rename of account 4 the last text shown is the input request, which the scripted
        // answer "새이름" then fills.
        QTest::newRow("rename own") << 4 << false << u"계정과목을 입력하세요."_s;
        QTest::newRow("delete own") << 4 << true << CommonTexts::deleteQuestion;
    }
    void fixedAccountsAreRefused()
    {
        QFETCH(int, id);
        QFETCH(bool, deleting);
        QFETCH(QString, message);
        TfmCashKindView view(f.dm->connection());
        // Makes the account with this ID the current row.
        for (int r = 0; r < view.accounts().recordCount(); ++r)
            if (view.accounts().value(r, u"ID"_s).toInt() == id)
                view.grid()->setCurrentRecNo(r);
        f.prompt->inputs = {u"새이름"_s};
        // Clearing the shown texts makes lastText() report only what this click displayed.
        f.prompt->shown.clear();
        QTest::mouseClick(child<QPushButton>(&view, deleting ? "btnDelete" : "btnEdit"), Qt::LeftButton);
        QCOMPARE(f.prompt->lastText(), message);
        const Dataset row = f.query(u"select K_NAME from CASH_INOUT_KIND where ID = ?"_s, {id});
        // The fixed accounts survive; account 4 ends up renamed or deleted.
        if (id <= 3)
            QCOMPARE(row.recordCount(), 1);
        else
            QCOMPARE(row.isEmpty() ? u"(deleted)"_s : row.value(0, u"K_NAME"_s).toString(),
                     deleting ? u"(deleted)"_s : u"새이름"_s);
        // The server keeps the fixed accounts whatever asks.
        QVERIFY_THROWS_EXCEPTION(DbError, CashBookStore(f.dm->connection()).renameAccount(2, u"x"_s));
    }

    void entryDialogAddEditDelete()
    {
        open();
        bool chooseAccount = false;
        double typedIn = 12000;
        // Runs the entry dialog without a modal loop: the account is picked only when
        // chooseAccount is set, and the description and amount are filled each time.
        window->runDialog = [&](QDialog &dialog) {
            auto *account = child<QComboBox>(&dialog, "cbbKind");
            if (chooseAccount)
                account->setCurrentIndex(account->findText(u"비품"_s));
            auto *desc = child<QLineEdit>(&dialog, "edtDesc");
            desc->clear();
            QTest::keyClicks(desc, u"pens"_s);
            child<QDoubleSpinBox>(&dialog, "edtIn")->setValue(typedIn);
            return pressSave(dialog);
        };
        QTest::mouseClick(child<QPushButton>(window.get(), "btnAdd"), Qt::LeftButton);
        // Without an account the save is refused and nothing is stored.
        QCOMPARE(f.prompt->lastText(), u"계정과목을 선택하세요."_s);
        QCOMPARE(f.count(u"CASH_INOUT"_s), 0);
        chooseAccount = true;
        QTest::mouseClick(child<QPushButton>(window.get(), "btnAdd"), Qt::LeftButton);
        const Dataset added = f.query(u"select * from CASH_INOUT"_s);
        QCOMPARE(added.recordCount(), 1);
        // No centre was chosen in the window, and the entry is booked on centre 1.
        QCOMPARE(added.value(0, u"CENTER_ID"_s).toInt(), 1);
        QCOMPARE(added.value(0, u"K_CODE"_s).toInt(), 4);
        QCOMPARE(added.value(0, u"C_DESC"_s).toString(), u"pens"_s);
        // The two rows are the carried-forward row at 0 and the new entry at 1.
        QCOMPARE(window->listing().recordCount(), 2);

        window->grid()->setCurrentRecNo(1);
        typedIn = 15000;
        QTest::mouseClick(child<QPushButton>(window.get(), "btnEdit"), Qt::LeftButton);
        QCOMPARE(f.query(u"select CASH_IN from CASH_INOUT"_s).value(0, u"CASH_IN"_s).toDouble(), 15000.0);
        // With no carry, the balance equals the edited 15,000.
        QCOMPARE(footer(u"CASH_REST"_s), u"15,000"_s);

        // Selects row 1 again, the entry rather than the carried row at 0.
        window->grid()->setCurrentRecNo(1);
        QTest::mouseClick(child<QPushButton>(window.get(), "btnDelete"), Qt::LeftButton);
        QCOMPARE(f.count(u"CASH_INOUT"_s), 0);
    }

    void deletingAnEnrolmentRemovesItsEntries()
    {
        EnrolmentStore store(f.dm->connection());
        Enrolment e;
        e.regDate = today;
        e.memberUid = f.kim;
        e.startDate = today;
        e.endDate = today.addMonths(1);
        e.lecCode = f.yoga;
        // A cash-paid enrolment (payKind 0) of 80,000 posts one fee entry in the cash book.
        e.payKind = 0;
        e.lecPrice = 80000;
        const QString id = store.add(e, gsCompID);
        open();
        QCOMPARE(window->listing().recordCount(), 2);
        // LESSON_ID is trimmed before it is compared with the id returned by add().
        QCOMPARE(window->listing().value(1, u"LESSON_ID"_s).toString().trimmed(), id);
        // The entry takes its centre from Kim's centre 1.
        QCOMPARE(window->listing().value(1, u"CENTER_ID"_s).toInt(), 1); // the member's centre

        // An entry deleted here leaves the enrolment alone.
        window->grid()->setCurrentRecNo(1);
        QTest::mouseClick(child<QPushButton>(window.get(), "btnDelete"), Qt::LeftButton);
        QCOMPARE(f.count(u"CASH_INOUT"_s), 0);
        QCOMPARE(f.count(u"LESSON_CUSTOMER"_s), 1);

        e.id = id;
        // edit() needs the current changeNo read back from the store, and writing the enrolment
        // again recreates its fee entry.
        e.changeNo = store.read(id)->changeNo;
        store.edit(e); // back to one fee entry
        QCOMPARE(f.count(u"CASH_INOUT"_s), 1);
        // Removing the enrolment also removes its cash entry.
        store.remove(id);
        QCOMPARE(f.count(u"CASH_INOUT"_s), 0);
    }
};

QTEST_MAIN(TestCashBook)
#include "tst_cashbook.moc"
