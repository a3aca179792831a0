// The daily summary on a real company database: an empty day, a day with an enrolment paid
// in cash (listed as an enrolment and as a tuition entry), attendances, sales and cash
// entries with their footers, enrolments registered earlier left out, the day's refunds,
// and the centre filter hiding other centres' rows, including cash entries without a centre.
#include "../members/WidgetLookup.h"
#include "CashBookStore.h"
#include "CentreFixture.h"
#include "DataGrid.h"
#include "EnrolmentStore.h"
#include "ProductStore.h"
#include "RowId.h"
#include "SaleStore.h"
#include "TfmToday.h"

#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>

using namespace Qt::StringLiterals;

class TestToday : public QObject {
    Q_OBJECT

    CentreFixture f;
    std::unique_ptr<TfmToday> window;
    const QDate today = QDate::currentDate();

    // Each test opens its own window after seeding the database, so the window reads the rows the
    // test inserted.
    void open() { window = f.openWindow<TfmToday>(); }
    QString footer(TfmToday::Panel panel, const QString &field) { return f.footerOf(window->grid(panel), field); }
    // Returns the cell's displayed text, not the raw value, so amounts come back formatted, e.g.
    // "80,000".
    QString shown(TfmToday::Panel panel, int row, const QString &field)
    {
        GridModel &model = *window->grid(panel)->model();
        return model.index(row, model.columnOf(field)).data().toString();
    }
    // Registers one yoga enrolment for the company. The registration and start dates are both
    // `day`, and it ends a month later. The returned ID is what `refund` needs later. A `payKind`
    // of 0 is posted to the cash book as a tuition entry and 1 is not, as the cash counts below
    // show.
    QString enrol(const QString &member, const QDate &day, double fee, int payKind)
    {
        Enrolment e;
        e.regDate = e.startDate = day;
        e.endDate = day.addMonths(1);
        e.memberUid = member;
        e.lecCode = f.yoga;
        e.payKind = payKind;
        e.lecPrice = fee;
        return EnrolmentStore(f.dm->connection()).add(e, gsCompID);
    }
    // Writes the attendance row directly with the pilates lesson, so attendance does not depend on
    // any enrolment.
    void attend(const QString &member, const QDate &day, const QString &time)
    {
        f.dm->connection().exec(
            u"insert into LESSON_ATTENDANCE (ID, ATT_DATE, LEC_CODE, MEMBER_ID, IN_TIME) values (?, ?, ?, ?, ?)"_s,
            {newRowId(), day, f.pilates, member, time});
    }
    // Total and paid are both qty × price, so the sales footers for total and paid agree. For
    // example, 3 × 5,000 gives 15,000 in each.
    void sell(double qty, double price, int payWay, int centre)
    {
        ProductSale s;
        s.date = today;
        s.item = 1;
        s.quantity = qty;
        s.unitPrice = price;
        s.total = s.paid = qty * price;
        s.payWay = payWay;
        s.centre = centre;
        SaleStore(f.dm->connection()).add(s);
    }
    // `findData` maps the centre value to its row. Zero is the "all" entry the window opens on.
    void chooseCentre(int value)
    {
        auto *box = child<QComboBox>(window.get(), "cbbCenter");
        box->setCurrentIndex(box->findData(value));
        // `setCurrentIndex` alone does not emit `activated`, which Qt raises only for a user's
        // choice, so the test emits it to make the window refilter.
        emit box->activated(box->currentIndex()); // the list closes with a choice
    }
    // Every footer: fees, members enrolled, members attending, sales total and paid, cash
    // entries, label, received, paid out.
    QStringList footers()
    {
        using P = TfmToday::Panel;
        // The order of these pairs fixes the order of the strings `footers()` returns.
        const QList<std::pair<P, QString>> places{
            {P::Enrolments, u"LEC_PRICE"_s}, {P::Enrolments, u"CNAME"_s}, {P::Attendance, u"CNAME"_s},
            {P::Sales, u"T_PRICE"_s},        {P::Sales, u"PAYED"_s},      {P::Cash, u"K_CODE"_s},
            {P::Cash, u"C_DESC"_s},          {P::Cash, u"CASH_IN"_s},     {P::Cash, u"CASH_OUT"_s}};
        QStringList texts;
        for (const auto &[panel, field] : places)
            texts << footer(panel, field);
        return texts;
    }
    QList<int> counts()
    {
        QList<int> n;
        // Same panel order as every expected count list: enrolments, attendance, sales, cash.
        for (TfmToday::Panel p : {TfmToday::Enrolments, TfmToday::Attendance, TfmToday::Sales, TfmToday::Cash})
            n << window->rows(p).recordCount();
        return n;
    }

private slots:
    void init() { f.setUp(); }
    void cleanup()
    {
        // The window is destroyed before the fixture tears down, since it was opened on the
        // fixture's data.
        window.reset();
        f.tearDown();
    }

    void emptyDay()
    {
        // Registered yesterday, so today's panels stay empty even though the lesson runs until
        // next month.
        enrol(f.kim, today.addDays(-1), 50000, 0); // yesterday's, still attending today
        open();
        QCOMPARE(window->windowTitle(), u"일일통계"_s);
        QCOMPARE(child<QDateEdit>(window.get(), "dtpDate")->date(), today);
        QCOMPARE(child<QComboBox>(window.get(), "cbbCenter")->currentText(), u"전체"_s);
        QStringList captions;
        for (QGroupBox *box : window->findChildren<QGroupBox *>())
            captions << box->title();
        QCOMPARE(captions, (QStringList{u"수강등록현황"_s, u"회원출석현황"_s, u"상품판매현황"_s, u"수입/지출현황"_s}));
        QCOMPARE(counts(), (QList<int>{0, 0, 0, 0}));
        QCOMPARE(footers(), (QStringList{u"0"_s, u"0 명"_s, u"0 명"_s, u"0"_s, u"0"_s, u"건수:0"_s, u"합계금액"_s, u"0"_s,
                                         u"0"_s}));

        // Yesterday lists the enrolment and its fee.
        child<QDateEdit>(window.get(), "dtpDate")->setDate(today.addDays(-1));
        // Yesterday shows the enrolment and, because it was paid with `payKind` 0, one cash entry.
        QCOMPARE(counts(), (QList<int>{1, 0, 0, 1}));
    }

    void cashLessonFeeListedTwice()
    {
        enrol(f.kim, today, 80000, 0);
        enrol(f.lee, today, 60000, 1);
        attend(f.kim, today, u"09:30"_s);
        attend(f.lee, today, u"10:00"_s);
        attend(f.park, today.addDays(-1), u"11:00"_s);
        sell(3, 5000, 0, 1);
        sell(1, 20000, 1, 2);
        CashBookStore(f.dm->connection()).add(CashEntry{today, 1, u"시재"_s, 0, 7000, 2, 0});
        open();
        // Cash holds three entries: Kim's cash tuition, the cash sale and the added entry. Lee
        // paid with `payKind` 1 and the second sale used `payWay` 1, so neither posts one. Park
        // attended yesterday, so attendance counts two.
        QCOMPARE(counts(), (QList<int>{2, 2, 2, 3}));
        // Fees are 80,000 + 60,000 = 140,000 and sales are 15,000 + 20,000 = 35,000. Cash received
        // is 80,000 tuition + 15,000 sale = 95,000, and the 7,000 paid out comes from the added
        // entry.
        QCOMPARE(footers(), (QStringList{u"140,000"_s, u"2 명"_s, u"2 명"_s, u"35,000"_s, u"35,000"_s, u"건수:3"_s,
                                         u"합계금액"_s, u"95,000"_s, u"7,000"_s}));
        QCOMPARE(shown(TfmToday::Enrolments, 0, u"LEC_CODE"_s), u"요가"_s);
        QCOMPARE(shown(TfmToday::Enrolments, 0, u"LEC_PRICE"_s), u"80,000"_s);
        QCOMPARE(shown(TfmToday::Attendance, 0, u"L_NAME"_s), u"필라테스"_s);
        QCOMPARE(shown(TfmToday::Attendance, 0, u"IN_TIME"_s), u"09:30"_s);
        QCOMPARE(shown(TfmToday::Sales, 0, u"PAY_WAY"_s), u"현금"_s);
        QCOMPARE(shown(TfmToday::Sales, 0, u"ITEM_ID"_s), f.dm->PRODUCTS_SEL_LOOK.value(0, u"PRODUCT_NAME"_s).toString());
        QStringList accounts;
        // Cash rows are joined and sorted because the test does not assert their order.
        for (int r = 0; r < 3; ++r)
            accounts << shown(TfmToday::Cash, r, u"K_CODE"_s) + u'/' + shown(TfmToday::Cash, r, u"CASH_IN"_s) + u'/' +
                            shown(TfmToday::Cash, r, u"CASH_OUT"_s);
        accounts.sort();
        QCOMPARE(accounts, (QStringList{u"상품판매/15,000/"_s, u"수강료/80,000/"_s, u"전기이월//7,000"_s}));
    }

    void centreFilterHidesOtherCentres()
    {
        enrol(f.kim, today, 80000, 0); // centre 1, posted with its centre
        enrol(f.lee, today, 60000, 0); // centre 2
        attend(f.kim, today, u"09:30"_s);
        attend(f.lee, today, u"10:00"_s);
        sell(1, 1000, 0, 1);
        sell(1, 2000, 0, 2);
        // An old lesson posting without a centre.
        f.dm->connection().exec(u"insert into CASH_INOUT (ID, C_DATE, K_CODE, C_DESC, CASH_IN, CASH_OUT, LESSON_ID) "
                                u"values ('20200101000000999', ?, 2, '수강료', 1000, 0, 'x')"_s,
                                {today});
        open();
        // The five cash entries are two cash enrolments, two cash sales and the inserted posting
        // that has no centre.
        QCOMPARE(counts(), (QList<int>{2, 2, 2, 5}));
        chooseCentre(1);
        // The centre choice leaves the enrolments filter at the active flag, while the cash filter
        // names the centre.
        QCOMPARE(window->rows(TfmToday::Enrolments).filter(), u"is_active = 1"_s);
        QCOMPARE(window->rows(TfmToday::Cash).filter(), u"center_id = 1"_s);
        // Centre 1 keeps two cash entries, Kim's 80,000 tuition and the 1,000 sale, which make the
        // 81,000 footer. The posting without a centre drops out.
        QCOMPARE(counts(), (QList<int>{1, 1, 1, 2}));
        QCOMPARE(footer(TfmToday::Cash, u"CASH_IN"_s), u"81,000"_s);
        QCOMPARE(footer(TfmToday::Enrolments, u"CNAME"_s), u"1 명"_s);
        chooseCentre(2);
        QCOMPARE(counts(), (QList<int>{1, 1, 1, 2}));
        QCOMPARE(footer(TfmToday::Sales, u"PAYED"_s), u"2,000"_s);
        // The filter stays on when the day is read again.
        QTest::mouseClick(child<QPushButton>(window.get(), "btnSearch"), Qt::LeftButton);
        QCOMPARE(counts(), (QList<int>{1, 1, 1, 2}));
        // Choosing "all" brings back every row, including the cash posting without a centre.
        chooseCentre(0);
        QCOMPARE(counts(), (QList<int>{2, 2, 2, 5}));
    }

    // The day's figures show refunds: a card enrolment refunded the same day shows both its
    // fee and its refund; an older enrolment refunded on the day shows only its refund.
    void refundsOfTheDay()
    {
        const QString card = enrol(f.kim, today, 1200000, 1);
        const QString older = enrol(f.lee, today.addDays(-3), 50000, 0);
        EnrolmentStore store(f.dm->connection());
        // Each refund passes the change number just read, so it applies to the enrolment's current
        // state.
        store.refund(card, store.read(card)->changeNo, Refund{today, 600000, 1, QString()});
        store.refund(older, store.read(older)->changeNo, Refund{today, 20000, 0, QString()});
        open();
        // Both enrolments are listed: one registered today and one refunded today. Only the 20,000
        // refund from the `payKind` 0 enrolment posts a cash entry. The card refund does not.
        QCOMPARE(counts(), (QList<int>{2, 0, 0, 1}));
        QCOMPARE(footer(TfmToday::Enrolments, u"LEC_PRICE"_s), u"1,200,000"_s);
        // The refund footer sums 600,000 + 20,000 = 620,000. The older enrolment adds no fee to
        // today's 1,200,000.
        QCOMPARE(footer(TfmToday::Enrolments, u"OUT_PRICE"_s), u"620,000"_s);
        QCOMPARE(footer(TfmToday::Cash, u"CASH_OUT"_s), u"20,000"_s);
        QStringList rows;
        for (int r = 0; r < 2; ++r)
            rows << shown(TfmToday::Enrolments, r, u"CNAME"_s) + u'/' + shown(TfmToday::Enrolments, r, u"LEC_PRICE"_s) +
                        u'/' + shown(TfmToday::Enrolments, r, u"OUT_PRICE"_s) + u'/' +
                        shown(TfmToday::Enrolments, r, u"OUT_KIND"_s);
        rows.sort();
        QCOMPARE(rows, (QStringList{u"김회원/1,200,000/600,000/카드"_s, u"이회원//20,000/현금"_s}));
        // The day of the older registration shows its fee, not the later refund.
        child<QDateEdit>(window.get(), "dtpDate")->setDate(today.addDays(-3));
        QCOMPARE(footer(TfmToday::Enrolments, u"LEC_PRICE"_s), u"50,000"_s);
        QCOMPARE(footer(TfmToday::Enrolments, u"OUT_PRICE"_s), u"0"_s);
        QCOMPARE(f.booksMismatch(), QString());
    }
};

QTEST_MAIN(TestToday)
#include "tst_today.moc"
