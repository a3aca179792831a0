// The demo company's first day at the reception (kinetrix-db demo), opened in the windows
// the staff use: today's check-ins in "출석관리", twenty lockers of which the enrolments use
// some in "락커관리", and a cash book that holds a cash fee, its cash refund and a cash sale
// and equals, account by account, what the enrolments and sales say.
#include "DemoData.h"
#include "GlobalVar.h"
#include "TestSupport.h"
#include "TfmAttendance.h"
#include "TfmCashInOut.h"
#include "TfmLockerManager.h"
#include "UdmDBCommon.h"

#include <QtTest>

using namespace Qt::StringLiterals;

// One demo company database is made once in initTestCase and shared by every test, and the tests
// only read it. The expected counts (three check-ins, twenty lockers) are those of the demo data.
class TestDemoReception : public QObject {
    Q_OBJECT

    std::unique_ptr<TestFolder> folder;
    std::unique_ptr<TdmDBCommon> dm;
    QString demoCompany;

    // Takes ownership of a window, turns off delete-on-close so the returned unique_ptr alone
    // deletes it, shows it and hands it back. qFatal is used because QVERIFY returns from the
    // enclosing function, which cannot work in one that returns a value.
    template <typename Window> std::unique_ptr<Window> open(std::unique_ptr<Window> window)
    {
        window->setAttribute(Qt::WA_DeleteOnClose, false);
        window->show();
        if (!QTest::qWaitForWindowExposed(window.get()))
            qFatal("window not shown");
        return window;
    }
    // The query must name its single result column N, and only the first row is read.
    double sum(const QString &sql)
    {
        return dm->connection().select(sql).value(0, u"N"_s).toDouble();
    }

private slots:
    // The application folder and company ID globals are set before the data module is made on the
    // demo company. The company ID is only known once DemoData::create has filled demoCompany.
    void initTestCase()
    {
        folder = std::make_unique<TestFolder>();
        gsAppFolder = folder->appFolder();
        QVERIFY(DemoData::create(folder->config(), &demoCompany));
        QVERIFY(!demoCompany.isEmpty());
        gsCompID = demoCompany;
        dm = std::make_unique<TdmDBCommon>(folder->config(), demoCompany);
        dm->DataModuleCreate();
        ScriptedPrompt::install();
    }
    // The prompt is uninstalled and the data module released before the folder that holds its
    // database, the reverse of the order in which initTestCase built them.
    void cleanupTestCase()
    {
        Prompt::install(nullptr);
        dm.reset();
        folder.reset();
    }

    void todaysCheckIns()
    {
        auto window = open(std::make_unique<TfmAttendance>(*dm));
        const Dataset &rows = window->attendances();
        QCOMPARE(rows.recordCount(), 3);
        // Every listed check-in must be dated today and carry both a member name and a lecture
        // name, so a join that loses either one fails here.
        for (int r = 0; r < rows.recordCount(); ++r) {
            QCOMPARE(rows.value(r, u"ATT_DATE"_s).toDate(), QDate::currentDate());
            QVERIFY(!rows.value(r, u"CNAME"_s).toString().isEmpty());
            QVERIFY(!rows.value(r, u"L_NAME"_s).toString().isEmpty());
        }
    }

    void lockersInUseByEnrolments()
    {
        TfmLockerManager window(dm->connection());
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        const Dataset &lockers = window.lockers();
        QCOMPARE(lockers.recordCount(), 20);
        const Dataset enrolments = dm->connection().select(
            u"select LOCKER_NO, MEMBER_UID from LESSON_CUSTOMER where LOCKER_NO is not null order by LOCKER_NO"_s);
        QVERIFY(enrolments.recordCount() >= 3);
        int inUse = 0;
        for (int r = 0; r < lockers.recordCount(); ++r) {
            // LOCKER_STATUS 1 is the only status counted as in use.
            if (lockers.value(r, u"LOCKER_STATUS"_s).toInt() != 1)
                continue;
            ++inUse;
            const QString number = lockers.value(r, u"LOCKER_NO"_s).toString();
            bool held = false;
            // An in-use locker must be held by an enrolment with the same locker number and the
            // same member. Both UIDs are trimmed so that padding in a stored value cannot break
            // the match.
            for (int e = 0; e < enrolments.recordCount(); ++e)
                held = held || (enrolments.value(e, u"LOCKER_NO"_s).toString() == number &&
                                enrolments.value(e, u"MEMBER_UID"_s).toString().trimmed() ==
                                    lockers.value(r, u"LOCKER_USER"_s).toString().trimmed());
            QVERIFY2(held, qPrintable(number));
        }
        // Each in-use locker matches an enrolment, and the counts are equal. Together these mean
        // there is no in-use locker without an enrolment and no enrolment whose locker is shown as
        // free.
        QCOMPARE(inUse, enrolments.recordCount());
    }

    void cashBookEqualsFeesRefundsAndSales()
    {
        auto window = open(std::make_unique<TfmCashInOut>(*dm));
        const Dataset &rows = window->listing();
        double in = 0;
        double out = 0;
        for (int r = 0; r < rows.recordCount(); ++r) {
            // K_CODE 1 rows are skipped, so only movements of the day are summed.
            if (rows.value(r, u"K_CODE"_s).toInt() == 1)
                continue; // carried forward
            in += rows.value(r, u"CASH_IN"_s).toDouble();
            out += rows.value(r, u"CASH_OUT"_s).toDouble();
        }
        // Only cash counts: fees with PAY_KIND 0, refunds with OUT_KIND 0 on refunded enrolments
        // (IS_DONE 2), and sales with PAY_WAY 0.
        const double fees = sum(u"select sum(LEC_PRICE) as N from LESSON_CUSTOMER where PAY_KIND = 0"_s);
        const double refunds =
            sum(u"select sum(OUT_PRICE) as N from LESSON_CUSTOMER where OUT_KIND = 0 and IS_DONE = 2"_s);
        const double sales = sum(u"select sum(PAYED) as N from PRODUCT_SALE where PAY_WAY = 0"_s);
        QVERIFY(fees > 0);
        QVERIFY(refunds > 0);
        QVERIFY(sales > 0);
        QCOMPARE(in, fees + sales);
        QCOMPARE(out, refunds);
        // The footer must show money in minus money out. For example, fees of 100,000, sales of
        // 20,000 and refunds of 30,000 give 90,000.
        QCOMPARE(window->footerBalance(), fees + sales - refunds);
    }
};

QTEST_MAIN(TestDemoReception)
#include "tst_demoreception.moc"
