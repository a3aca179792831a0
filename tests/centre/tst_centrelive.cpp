// Live refresh of the enrolment list and the cash book through the private server: a
// change from a second workstation is listed without any action, and the window's own
// changes (register, refund, session count; a cash entry; a cash sale) cause exactly one
// re-query. Two workstations refunding one enrolment, taking one locker and stepping one
// enrolment's sessions leave the books and the counts right.
#include "../members/WidgetLookup.h"
#include "CashBookStore.h"
#include "CentreFixture.h"
#include "EnrolmentStore.h"
#include "GlobalVar.h"
#include "NullableDateEdit.h"
#include "RowId.h"
#include "SaleStore.h"
#include "TestSupport.h"
#include "TwoWorkstations.h"
#include "TfmCashInOut.h"
#include "TfmLecture.h"
#include "TfmLectureCustomerRegist.h"
#include "TfmLessonOut.h"
#include "TfmProductSale.h"
#include "UdmDBCommon.h"

#include <QComboBox>
#include <QDoubleSpinBox>
#include <QSpinBox>
#include <QPushButton>
#include <QSignalSpy>
#include <QtTest>

using namespace Qt::StringLiterals;

// All tests share one pair of connections, opened once in initTestCase and closed in
// cleanupTestCase, so rows pile up across tests in the order they run; cashBook therefore compares
// against the count its listing had on opening.
class TestCentreLive : public QObject {
    Q_OBJECT

    TwoWorkstations w;
    // References into w, bound at construction, so they see the values w.open fills in later.
    ServerConfig &config = w.config;
    QString &compId = w.compId;
    std::unique_ptr<TdmDBCommon> &dm = w.dm;
    std::unique_ptr<Database> &other = w.other; // the second workstation
    // Generated once per test object, before initTestCase runs, so the member and lecture inserted
    // there carry these IDs and every test can refer to them.
    const QString member = newRowId();
    const QString lecture = newRowId();

    // An enrolment of the server member in the lecture, running from today to a month later, with
    // mKind 3, lecMonth 10 and a price of 50000; tests change single fields of the returned copy.
    Enrolment sample() const
    {
        Enrolment e;
        e.regDate = e.startDate = QDate::currentDate();
        e.endDate = e.startDate.addMonths(1);
        e.memberUid = member;
        e.lecCode = lecture;
        e.payKind = 0;
        e.lecPrice = 50000;
        e.mKind = 3;
        e.lecMonth = 10;
        return e;
    }

private slots:
    // A QSKIP in initTestCase skips every test of the class, so without the server nothing below
    // runs.
    void initTestCase()
    {
        if (!TestServer::available())
            QSKIP("no private Firebird server (run through scripts/test)");
        w.open();
        dm->connection().exec(
            u"insert into CUSTOMER (UID, CNAME, CTEL, COMPANY_ID, IS_ACTIVE) values (?, ?, ?, ?, 1)"_s,
            {member, u"서버회원"_s, u"010-0000-0000"_s, compId});
        // Creates the lecture under the generated code, so enrolments with lecCode set to lecture
        // point at it.
        dm->connection().execProc(u"LESSON_INS"_s, {lecture, u"요가"_s, QString(), compId});
    }
    void cleanupTestCase() { w.close(); }

    void enrolmentList()
    {
        TfmLecture window(*dm);
        // The window lives on the stack, so it must not delete itself when closed.
        window.setAttribute(Qt::WA_DeleteOnClose, false);
        // Stands in for running each modal dialog: the refund dialog gets a refund of 10000 dated
        // today; any other dialog is filled as the registration dialog, with the member, the first
        // lecture, kind index 3 and an end date a month away, and then saved.
        window.runDialog = [&](QDialog &dialog) {
            if (auto *refund = qobject_cast<TfmLessonOut *>(&dialog)) {
                refund->setRefund({QDate::currentDate(), 10000, 0, QString()});
                return pressSave(dialog);
            }
            QTest::mouseClick(child<QPushButton>(&dialog, "btnMember"), Qt::LeftButton);
            child<QComboBox>(&dialog, "edtLectureName")->setCurrentIndex(0);
            child<QComboBox>(&dialog, "M_KIND")->setCurrentIndex(3);
            child<NullableDateEdit>(&dialog, "e_date")->setDateOrNull(QDate::currentDate().addMonths(1));
            return pressSave(dialog);
        };
        // Hands back the server member directly instead of opening a picker.
        window.chooseMember = [&](QWidget *) {
            return std::optional<TfmLectureCustomerRegist::Member>({member, u"서버회원"_s, QString()});
        };
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        // Created after the window is shown, so the load on opening is not counted.
        QSignalSpy refreshed(&window, &TfmLecture::listRefreshed);

        // Written on the second connection; the first wait sees the window react on its own, the
        // second that the new row is listed.
        EnrolmentStore(*other).add(sample(), compId);
        QTRY_VERIFY_WITH_TIMEOUT(refreshed.count() >= 1, 10000);
        QTRY_COMPARE_WITH_TIMEOUT(window.enrolments().recordCount(), 1, 10000);

        // A click refreshes the list at once, exactly once; IsMyAction then stays set until the
        // server's notice of that change comes back, and the unchanged count after it clears shows
        // the echo was taken as the window's own and caused no second query.
        const auto ownChange = [&](const char *button) {
            refreshed.clear();
            QTest::mouseClick(child<QPushButton>(&window, button), Qt::LeftButton);
            QCOMPARE(refreshed.count(), 1);
            QTRY_VERIFY_WITH_TIMEOUT(!window.IsMyAction, 10000); // the echo arrived and was taken as our own
            QCOMPARE(refreshed.count(), 1);
        };
        ownChange("btnAdd");
        // The other workstation's enrolment plus the one just registered.
        QCOMPARE(window.enrolments().recordCount(), 2);
        ownChange("btnRefund");
        ownChange("btnCountUp");
    }

    void cashBook()
    {
        TfmCashInOut window(*dm);
        window.setAttribute(Qt::WA_DeleteOnClose, false);
        window.runDialog = [&](QDialog &dialog) {
            child<QComboBox>(&dialog, "cbbKind")->setCurrentIndex(1);
            return pressSave(dialog);
        };
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QSignalSpy refreshed(&window, &TfmCashInOut::listRefreshed);
        // Taken on opening, since the cash book may already hold postings from earlier tests.
        const int before = window.listing().recordCount();

        // A posting written by the second workstation, with a description that tells it apart; the
        // window must list it without any action.
        CashBookStore(*other).add(CashEntry{QDate::currentDate(), 1, u"다른 자리"_s, 1000, 0, 1, 0});
        QTRY_VERIFY_WITH_TIMEOUT(refreshed.count() >= 1, 10000);
        QTRY_COMPARE_WITH_TIMEOUT(window.listing().recordCount(), before + 1, 10000);

        refreshed.clear();
        QTest::mouseClick(child<QPushButton>(&window, "btnAdd"), Qt::LeftButton);
        QCOMPARE(refreshed.count(), 1);
        QTRY_VERIFY_WITH_TIMEOUT(!window.IsMyAction, 10000);
        QCOMPARE(refreshed.count(), 1);
        // The other workstation's posting plus the window's own.
        QCOMPARE(window.listing().recordCount(), before + 2);
    }

    // A cash sale writes the sale and its posting in one transaction: one echo.
    void productSales()
    {
        TfmProductSale window(*dm);
        window.setAttribute(Qt::WA_DeleteOnClose, false);
        window.runDialog = [&](QDialog &dialog) {
            child<QComboBox>(&dialog, "cbbProduct")->setCurrentIndex(0);
            child<QSpinBox>(&dialog, "edtQty")->setValue(2);
            child<QDoubleSpinBox>(&dialog, "edtPrice")->setValue(3000);
            // Cash payment, so the sale also writes a cash book posting in the same transaction.
            child<QComboBox>(&dialog, "cbbPayWay")->setCurrentIndex(ProductSale::kCash);
            return pressSave(dialog);
        };
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QSignalSpy refreshed(&window, &TfmProductSale::listRefreshed);

        ProductSale sale;
        sale.date = QDate::currentDate();
        sale.item = 1;
        sale.quantity = 1;
        // One item at 1000, fully paid, so the total equals unit price times quantity.
        sale.unitPrice = sale.total = sale.paid = 1000;
        SaleStore(*other).add(sale);
        QTRY_VERIFY_WITH_TIMEOUT(refreshed.count() >= 1, 10000);
        // The other workstation's sale is expected to be the journal's only row at this point.
        QTRY_COMPARE_WITH_TIMEOUT(window.journal().recordCount(), 1, 10000);

        refreshed.clear();
        QTest::mouseClick(child<QPushButton>(&window, "btnAdd"), Qt::LeftButton);
        QCOMPARE(refreshed.count(), 1);
        QTRY_VERIFY_WITH_TIMEOUT(!window.IsMyAction, 10000); // the echo arrived and was taken as our own
        QCOMPARE(refreshed.count(), 1);
        QCOMPARE(window.journal().recordCount(), 2);
    }

    // Two workstations refund the same enrolment: the one that started from the older
    // enrolment is refused, and the cash book keeps one refund posting.
    void refundsFromTwoWorkstations()
    {
        // Two stores on the two connections, acting as the two workstations on one enrolment.
        EnrolmentStore ours(dm->connection()), theirs(*other);
        Enrolment e = sample();
        e.payKind = 1;
        const QString id = ours.add(e, compId);
        // Both workstations start from the same change number, as two dialogs opened on the same
        // enrolment would.
        const int seen = ours.read(id)->changeNo;
        // The second workstation refunds first, which moves the enrolment past seen, so the later
        // refund carrying seen is stale.
        theirs.refund(id, seen, Refund{QDate::currentDate(), 30000, 0, QString()});
        try {
            ours.refund(id, seen, Refund{QDate::currentDate(), 20000, 0, QString()});
            // Reached only if the stale refund did not throw.
            QFAIL("a stale refund was saved");
        } catch (const DbError &error) {
            QCOMPARE(error.kind(), DbError::Kind::StaleRow);
        }
        // Only the nonzero CASH_OUT postings of this enrolment: exactly one must exist, the 30000
        // refund, not the refused 20000.
        const Dataset refunds =
            dm->connection().select(u"select CASH_OUT from CASH_INOUT where LESSON_ID = ? and CASH_OUT <> 0"_s, {id});
        QCOMPARE(refunds.recordCount(), 1);
        QCOMPARE(refunds.value(0, u"CASH_OUT"_s).toDouble(), 30000.0);
        // An empty mismatch text is the expected result: the books and counts agree.
        QCOMPARE(CentreFixture::booksMismatch(dm->connection()), QString());
    }

    // Both workstations saw the locker free: only the first registration gets it, the second
    // stores nothing.
    void oneLockerFromTwoWorkstations()
    {
        // Creates locker S001; the first argument is a null integer.
        dm->connection().execProc(u"LOCKER_DATA_INS"_s,
                                  {QVariant(QMetaType(QMetaType::Int)), u"S001"_s, 0, QString(), QString()});
        Enrolment e = sample();
        e.lockerNo = u"S001"_s;
        // The second workstation registers first and takes the locker.
        const QString theirs = EnrolmentStore(*other).add(e, compId);
        const auto enrolments = [&] {
            return dm->connection().select(u"select count(*) as N from LESSON_CUSTOMER"_s).value(0, u"N"_s).toInt();
        };
        const int before = enrolments();
        // The same locker from this workstation is refused with a DbError and stores no enrolment,
        // and the locker still points at the other workstation's enrolment.
        QVERIFY_THROWS_EXCEPTION(DbError, EnrolmentStore(dm->connection()).add(e, compId));
        QCOMPARE(enrolments(), before);
        const Dataset locker = dm->connection().select(u"select LESSON_ID from LOCKER_DATA where LOCKER_NO = 'S001'"_s);
        QCOMPARE(locker.value(0, u"LESSON_ID"_s).toString(), theirs);
        QCOMPARE(CentreFixture::booksMismatch(dm->connection()), QString());
    }

    // Session steps and a check-in from the second workstation all count, and an edit begun
    // before them on the first still saves without writing an older count.
    void sessionsFromTwoWorkstations()
    {
        EnrolmentStore ours(dm->connection()), theirs(*other);
        const QString id = ours.add(sample(), compId);
        // A copy read before any step, as an edit dialog would hold it, carrying the count as it
        // was then.
        Enrolment edited = *ours.read(id); // the dialog opens
        // One step from each workstation and a check-in from the second, each adding a session: 0
        // + 1 + 1 + 1 gives the 3 checked below.
        QCOMPARE(theirs.stepCount(id, true), EnrolmentStore::Step::Done);
        QCOMPARE(ours.stepCount(id, true), EnrolmentStore::Step::Done);
        other->selectProc(u"LESSON_ATTENDANCE_CHECKIN"_s, {newRowId(), QDate::currentDate(), u"09:00"_s, id, compId});
        edited.lecPrice = 60000;
        // The edit saves the new price without writing back the count held in the stale copy, so
        // USED_CNT keeps 3.
        ours.edit(edited);
        const Dataset stored =
            dm->connection().select(u"select USED_CNT, LEC_PRICE from LESSON_CUSTOMER where ID = ?"_s, {id});
        QCOMPARE(stored.value(0, u"USED_CNT"_s).toInt(), 3);
        QCOMPARE(stored.value(0, u"LEC_PRICE"_s).toDouble(), 60000.0);
        QCOMPARE(CentreFixture::booksMismatch(dm->connection()), QString());
    }
};

QTEST_MAIN(TestCentreLive)
#include "tst_centrelive.moc"
