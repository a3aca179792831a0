// The ten-year demo company (kinetrix-db demo --size large), made at a small fraction of
// its size: the same seed and last day give the same rows, and every row hangs together as
// the program writes it (members behind enrolments and check-ins, a cash book that says
// what the fees, refunds and sales say, pictures with their shootings and thumbnails).
#include "Database.h"
#include "LargeDemo.h"
#include "TestSupport.h"
#include "ThumbnailDecoder.h"
#include "imaging/DrawingFormat.h"

#include <QCryptographicHash>
#include <QtTest>

using namespace Qt::StringLiterals;

namespace {
constexpr int kDivisor = 200;
const QDate kLastDay(2026, 6, 30);

// Members are destroyed in reverse order of declaration, so `db` is released before the `folder`
// it was opened from.
struct Made {
    std::unique_ptr<TestFolder> folder;
    std::unique_ptr<Database> db;
    // Filled by LargeDemo::create. makesTheFiguresAsked checks the check-in count in the database
    // against it, and sameSeedSameRows compares the totals of two runs.
    LargeDemo::Totals totals;
};

// Builds one demo company in a new TestFolder from `seed`, with kLastDay and the size scaled down
// by kDivisor, then opens its company database. Each call makes its own folder, so several results
// can live side by side, as sameSeedSameRows needs. A false return from create stops the whole run
// with qFatal instead of failing one case.
Made make(quint32 seed)
{
    Made m;
    m.folder = std::make_unique<TestFolder>();
    LargeDemo::Options options;
    options.seed = seed;
    options.lastDay = kLastDay;
    // makesTheFiguresAsked calls scaledDown with the same kDivisor, so the expected counts and the
    // generated ones come from one Size value.
    options.size = LargeDemo::scaledDown(kDivisor);
    QString compId;
    // `compId` is only known once create has filled it; the database path on the next line depends
    // on it.
    if (!LargeDemo::create(m.folder->config(), options, &compId, &m.totals))
        qFatal("the demo account exists already");
    m.db = std::make_unique<Database>(m.folder->config(), m.folder->config().companyDatabasePath(compId));
    m.db->open();
    return m;
}

// Hashes six tables with SHA-256, each read in key order, so the digest depends only on the rows
// and not on storage order. Every value is turned to text, encoded as UTF-8 and followed by '|'.
// For example, a row with "1" and "a" adds "1|a|". Pictures add only the byte length of
// IMAGE_DATA, and events add only their start and caption.
QByteArray checksum(Database &db)
{
    QCryptographicHash hash(QCryptographicHash::Sha256);
    for (const QString &sql :
         {u"select UID, CNAME, CTEL, REG_DATE, IS_ACTIVE from CUSTOMER order by UID"_s,
          u"select ID, MEMBER_UID, REG_DATE, END_DATE, M_KIND, LEC_PRICE, PAY_KIND, IS_DONE, OUT_PRICE, USED_CNT, "
          "LOCKER_NO from LESSON_CUSTOMER order by ID"_s,
          u"select ID, ATT_DATE, MEMBER_ID, IN_TIME from LESSON_ATTENDANCE order by ID"_s,
          u"select ID, C_DATE, K_CODE, C_DESC, CASH_IN, CASH_OUT, LESSON_ID, CENTER_ID from CASH_INOUT order by ID"_s,
          u"select ID, CUST_UID, PICTURE_DATE, octet_length(IMAGE_DATA) as N from CUSTOMER_IMAGE3 order by ID"_s,
          u"select EVENT_START, CAPTION from SCHEDULERTABLE order by ID"_s}) {
        const Dataset rows = db.select(sql);
        for (int i = 0; i < rows.recordCount(); ++i)
            for (const QString &field : rows.fieldNames())
                hash.addData(rows.value(i, field).toString().toUtf8() + '|');
    }
    // The hex digest is compared between two separately made databases; it is never stored.
    return hash.result().toHex();
}

// Reads the first column of the first row as a number. It is meant for aggregate queries, which
// return exactly one row.
qint64 count(Database &db, const QString &sql)
{
    const Dataset rows = db.select(sql);
    return rows.value(0, rows.fieldNames().first()).toLongLong();
}
// Like count, but returns the first value as a date. The callers use it for max and min over date
// columns.
QDate dateOf(Database &db, const QString &sql)
{
    const Dataset rows = db.select(sql);
    return rows.value(0, rows.fieldNames().first()).toDate();
}
} // namespace

// initTestCase makes the seed-7 company once, and every test reads it through `first`; only
// sameSeedSameRows builds more companies of its own.
class TestLargeDemo : public QObject {
    Q_OBJECT

    Made first;

private slots:
    void initTestCase() { first = make(7); }
    // Assigning an empty Made destroys the database and then its folder before the application
    // exits.
    void cleanupTestCase() { first = {}; }

    // Each table's row count must equal the figure asked for in the scaled Size. Check-ins are the
    // exception: their number comes out of the generator and is only held to a band around the
    // figure asked.
    void makesTheFiguresAsked()
    {
        const LargeDemo::Size size = LargeDemo::scaledDown(kDivisor);
        Database &db = *first.db;
        QCOMPARE(count(db, u"select count(*) from CUSTOMER"_s), size.members);
        QCOMPARE(count(db, u"select count(*) from LESSON_CUSTOMER"_s), size.enrolments);
        QCOMPARE(count(db, u"select count(*) from CASH_INOUT"_s), size.cashEntries);
        QCOMPARE(count(db, u"select count(*) from PRODUCT_SALE"_s), size.sales);
        QCOMPARE(count(db, u"select count(*) from SCHEDULERTABLE"_s), size.events);
        QCOMPARE(count(db, u"select count(*) from NSTATIC_CHECK_DATA"_s), size.evaluations);
        QCOMPARE(count(db, u"select count(*) from DAY_LOG"_s), size.calls);
        QCOMPARE(count(db, u"select count(*) from LOCKER_DATA"_s), size.lockers);
        QCOMPARE(count(db, u"select count(*) from CUSTOMER_IMAGE3"_s), size.pictures);
        // CUSTOMER must hold exactly three distinct IS_ACTIVE values.
        QCOMPARE(count(db, u"select count(distinct IS_ACTIVE) from CUSTOMER"_s), 3);
        const qint64 checkIns = count(db, u"select count(*) from LESSON_ATTENDANCE"_s);
        QCOMPARE(checkIns, first.totals.checkIns);
        // Integer arithmetic: if size.checkIns were 1000, the count must be above 900 and at most
        // 1100.
        QVERIFY2(checkIns > size.checkIns * 9 / 10 && checkIns <= size.checkIns * 11 / 10, qPrintable(QString::number(checkIns)));
        // At least one event must carry recurrence data, and at least one enrolment must have
        // IS_DONE = 2.
        QVERIFY(count(db, u"select count(*) from SCHEDULERTABLE where RECURRENCEINFO is not null"_s) > 0);
        QVERIFY(count(db, u"select count(*) from LESSON_CUSTOMER where IS_DONE = 2"_s) > 0);
        // Ten years up to the last day.
        QVERIFY(dateOf(db, u"select max(ATT_DATE) from LESSON_ATTENDANCE"_s) <= kLastDay);
        // kLastDay.addMonths(-1) is 2026-05-30, so the latest check-in must fall in the last month
        // of the history.
        QVERIFY(dateOf(db, u"select max(ATT_DATE) from LESSON_ATTENDANCE"_s) > kLastDay.addMonths(-1));
        // kLastDay.addYears(-9) is 2017-06-30, so the earliest registration must be older than
        // nine years.
        QVERIFY(dateOf(db, u"select min(REG_DATE) from CUSTOMER"_s) < kLastDay.addYears(-9));
    }

    // The same seed must give the same totals and identical hashed rows. A different seed must
    // give a different hash, which shows the seed actually drives the content.
    void sameSeedSameRows()
    {
        Made again = make(7);
        QCOMPARE(again.totals.checkIns, first.totals.checkIns);
        QCOMPARE(again.totals.cashEntries, first.totals.cashEntries);
        QCOMPARE(checksum(*again.db), checksum(*first.db));
        Made other = make(8);
        QVERIFY(checksum(*other.db) != checksum(*first.db));
    }

    // Each query counts orphans or duplicates, so every one of them must come out 0.
    void everyRowHasItsMember()
    {
        Database &db = *first.db;
        QCOMPARE(count(db, u"select count(*) from LESSON_CUSTOMER l where not exists "
                           "(select 1 from CUSTOMER c where c.UID = l.MEMBER_UID)"_s), 0);
        QCOMPARE(count(db, u"select count(*) from LESSON_ATTENDANCE a where not exists "
                           "(select 1 from CUSTOMER c where c.UID = a.MEMBER_ID)"_s), 0);
        // A check-in falls in an enrolment of its member for that lecture.
        QCOMPARE(count(db, u"select count(*) from LESSON_ATTENDANCE a where not exists (select 1 from LESSON_CUSTOMER l "
                           "where l.MEMBER_UID = a.MEMBER_ID and l.LEC_CODE = a.LEC_CODE and a.ATT_DATE >= l.START_DATE "
                           "and (l.END_DATE is null or a.ATT_DATE <= l.END_DATE))"_s), 0);
        // No member has two check-ins on the same date.
        QCOMPARE(count(db, u"select count(*) from (select MEMBER_ID, ATT_DATE from LESSON_ATTENDANCE "
                           "group by MEMBER_ID, ATT_DATE having count(*) > 1)"_s), 0);
        // For count-based enrolments (M_KIND 3), LEC_MONTH holds the session total, as the
        // reminder tests' enrol writes it; the used count may never exceed it.
        QCOMPARE(count(db, u"select count(*) from LESSON_CUSTOMER where M_KIND = 3 and USED_CNT > LEC_MONTH"_s), 0);
        QCOMPARE(count(db, u"select count(*) from DAY_LOG d where CENTER_ID not in (select ID from REGISTED_CENTER)"_s), 0);
        QCOMPARE(count(db, u"select count(*) from NSTATIC_CHECK_DATA e where not exists "
                           "(select 1 from CUSTOMER c where c.UID = e.CUSTOMER_UID)"_s), 0);
    }

    void cashBookSaysWhatFeesRefundsAndSalesSay()
    {
        Database &db = *first.db;
        // A cash entry linked to an enrolment must carry that enrolment's IS_ACTIVE value as its
        // CENTER_ID. The lecture list filters centres on that same column.
        QCOMPARE(count(db, u"select count(*) from CASH_INOUT c where c.LESSON_ID is not null and not exists "
                           "(select 1 from LESSON_CUSTOMER l where l.ID = c.LESSON_ID and l.IS_ACTIVE = c.CENTER_ID)"_s), 0);
        // A cash fee: one posting of the price; no other fee posts cash.
        QCOMPARE(count(db, u"select count(*) from LESSON_CUSTOMER l where l.PAY_KIND = 0 and (select count(*) from CASH_INOUT c "
                           "where c.LESSON_ID = l.ID and c.CASH_IN = l.LEC_PRICE and c.CASH_OUT = 0 and c.K_CODE = 2) <> 1"_s), 0);
        // No income is posted for an enrolment whose PAY_KIND is not 0.
        QCOMPARE(count(db, u"select count(*) from CASH_INOUT c join LESSON_CUSTOMER l on l.ID = c.LESSON_ID "
                           "where c.CASH_IN > 0 and l.PAY_KIND <> 0"_s), 0);
        // A cash refund: one posting of the amount refunded.
        QCOMPARE(count(db, u"select count(*) from LESSON_CUSTOMER l where l.IS_DONE = 2 and l.OUT_KIND = 0 and (select count(*) "
                           "from CASH_INOUT c where c.LESSON_ID = l.ID and c.CASH_OUT = l.OUT_PRICE and c.CASH_IN = 0) <> 1"_s), 0);
        // Cash goes out only for enrolments refunded in cash, that is IS_DONE 2 with OUT_KIND 0.
        QCOMPARE(count(db, u"select count(*) from CASH_INOUT c join LESSON_CUSTOMER l on l.ID = c.LESSON_ID "
                           "where c.CASH_OUT > 0 and not (l.IS_DONE = 2 and l.OUT_KIND = 0)"_s), 0);
        // Each cash product sale (PAY_WAY 0) has exactly one K_CODE 3 posting equal to PAYED, and
        // sales paid another way post nothing.
        QCOMPARE(count(db, u"select count(*) from PRODUCT_SALE s where s.PAY_WAY = 0 and (select count(*) from CASH_INOUT c "
                           "where c.PRODUCT_SALE_ID = s.ID and c.CASH_IN = s.PAYED and c.K_CODE = 3) <> 1"_s), 0);
        QCOMPARE(count(db, u"select count(*) from CASH_INOUT c join PRODUCT_SALE s on s.ID = c.PRODUCT_SALE_ID "
                           "where s.PAY_WAY <> 0"_s), 0);
        // At least one cash entry is tied to neither an enrolment nor a sale.
        QVERIFY(count(db, u"select count(*) from CASH_INOUT where LESSON_ID is null and PRODUCT_SALE_ID is null"_s) > 0);
    }

    // The link works both ways. An in-use locker (status 1) must point back to an enrolment with
    // the same locker number and member. Every enrolment holding a locker number must have an
    // in-use locker row.
    void lockersAreHeldByTheirEnrolments()
    {
        Database &db = *first.db;
        QCOMPARE(count(db, u"select count(*) from LOCKER_DATA d where d.LOCKER_STATUS = 1 and not exists (select 1 from "
                           "LESSON_CUSTOMER l where l.ID = d.LESSON_ID and l.LOCKER_NO = d.LOCKER_NO and l.MEMBER_UID = d.LOCKER_USER)"_s),
                 0);
        QCOMPARE(count(db, u"select count(*) from LESSON_CUSTOMER l where l.LOCKER_NO is not null and not exists "
                           "(select 1 from LOCKER_DATA d where d.LESSON_ID = l.ID and d.LOCKER_STATUS = 1)"_s), 0);
    }

    // Each picture row must belong to a PICTURE_DATA row of the same member whose PIC_CNT equals
    // its picture count. The first picture with IMAGE_IDX 0 is then checked byte by byte.
    void picturesAsTheProgramStoresThem()
    {
        Database &db = *first.db;
        QCOMPARE(count(db, u"select count(*) from CUSTOMER_IMAGE3 i where not exists (select 1 from PICTURE_DATA p "
                           "where p.UID = i.CHECK_ID and p.CUST_UID = i.CUST_UID)"_s), 0);
        QCOMPARE(count(db, u"select count(*) from PICTURE_DATA p where p.PIC_CNT <> "
                           "(select count(*) from CUSTOMER_IMAGE3 i where i.CHECK_ID = p.UID)"_s), 0);
        QCOMPARE(count(db, u"select count(*) from CUSTOMER_IMAGE3 where THUMB_DATA is null or IMAGE_DATA is null"_s), 0);
        // `first 1` with `order by ID` picks the lowest-ID picture, so the same row is checked on
        // every run.
        const Dataset one = db.select(u"select first 1 IMAGE_DATA, THUMB_DATA, DRAW_DATA from CUSTOMER_IMAGE3 "
                                      "where IMAGE_IDX = 0 order by ID"_s);
        const QByteArray jpeg = one.value(0, u"IMAGE_DATA"_s).toByteArray();
        QVERIFY(!QImage::fromData(jpeg, "JPEG").isNull());
        // The stored thumbnail must equal what ThumbnailDecoder::storedThumbnail makes from the
        // stored JPEG, so the generator derives thumbnails the same way.
        QCOMPARE(one.value(0, u"THUMB_DATA"_s).toByteArray(), ThumbnailDecoder::storedThumbnail(jpeg));
        QList<kinetrix::imaging::DrawObject> objects;
        // The drawing bytes must parse and hold exactly two objects.
        QVERIFY(kinetrix::imaging::readDrawing(one.value(0, u"DRAW_DATA"_s).toByteArray(), objects));
        QCOMPARE(objects.size(), 2);
    }
};

QTEST_MAIN(TestLargeDemo)
#include "tst_largedemo.moc"
