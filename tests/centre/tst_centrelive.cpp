// Live refresh of the enrolment list and the cash book through the private server: a
// change from a second workstation is listed without any action, and the window's own
// changes (register, refund, session count; a cash entry; a cash sale) cause exactly one
// re-query.
#include "../members/WidgetLookup.h"
#include "CashBookStore.h"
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

class TestCentreLive : public QObject {
    Q_OBJECT

    TwoWorkstations w;
    ServerConfig &config = w.config;
    QString &compId = w.compId;
    std::unique_ptr<TdmDBCommon> &dm = w.dm;
    std::unique_ptr<Database> &other = w.other; // the second workstation
    const QString member = newRowId();
    const QString lecture = newRowId();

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
    void initTestCase()
    {
        if (!TestServer::available())
            QSKIP("no private Firebird server (run through scripts/test)");
        w.open();
        dm->connection().exec(
            u"insert into CUSTOMER (UID, CNAME, CTEL, COMPANY_ID, IS_ACTIVE) values (?, ?, ?, ?, 1)"_s,
            {member, u"서버회원"_s, u"010-0000-0000"_s, compId});
        dm->connection().execProc(u"LESSON_INS"_s, {lecture, u"요가"_s, QString(), compId});
    }
    void cleanupTestCase() { w.close(); }

    void enrolmentList()
    {
        TfmLecture window(*dm);
        window.setAttribute(Qt::WA_DeleteOnClose, false);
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
        window.chooseMember = [&](QWidget *) {
            return std::optional<TfmLectureCustomerRegist::Member>({member, u"서버회원"_s, QString()});
        };
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QSignalSpy refreshed(&window, &TfmLecture::listRefreshed);

        EnrolmentStore(*other).add(sample(), compId);
        QTRY_VERIFY_WITH_TIMEOUT(refreshed.count() >= 1, 10000);
        QTRY_COMPARE_WITH_TIMEOUT(window.enrolments().recordCount(), 1, 10000);

        const auto ownChange = [&](const char *button) {
            refreshed.clear();
            QTest::mouseClick(child<QPushButton>(&window, button), Qt::LeftButton);
            QCOMPARE(refreshed.count(), 1);
            QTRY_VERIFY_WITH_TIMEOUT(!window.IsMyAction, 10000); // the echo arrived and was taken as our own
            QCOMPARE(refreshed.count(), 1);
        };
        ownChange("btnAdd");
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
        const int before = window.listing().recordCount();

        CashBookStore(*other).add(CashEntry{QDate::currentDate(), 1, u"다른 자리"_s, 1000, 0, 1, 0});
        QTRY_VERIFY_WITH_TIMEOUT(refreshed.count() >= 1, 10000);
        QTRY_COMPARE_WITH_TIMEOUT(window.listing().recordCount(), before + 1, 10000);

        refreshed.clear();
        QTest::mouseClick(child<QPushButton>(&window, "btnAdd"), Qt::LeftButton);
        QCOMPARE(refreshed.count(), 1);
        QTRY_VERIFY_WITH_TIMEOUT(!window.IsMyAction, 10000);
        QCOMPARE(refreshed.count(), 1);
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
        sale.unitPrice = sale.total = sale.paid = 1000;
        SaleStore(*other).add(sale);
        QTRY_VERIFY_WITH_TIMEOUT(refreshed.count() >= 1, 10000);
        QTRY_COMPARE_WITH_TIMEOUT(window.journal().recordCount(), 1, 10000);

        refreshed.clear();
        QTest::mouseClick(child<QPushButton>(&window, "btnAdd"), Qt::LeftButton);
        QCOMPARE(refreshed.count(), 1);
        QTRY_VERIFY_WITH_TIMEOUT(!window.IsMyAction, 10000); // the echo arrived and was taken as our own
        QCOMPARE(refreshed.count(), 1);
        QCOMPARE(window.journal().recordCount(), 2);
    }
};

QTEST_MAIN(TestCentreLive)
#include "tst_centrelive.moc"
