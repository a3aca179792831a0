// Check-in through the private server from several workstations: the same member checked
// in at the same moment on two workstations is recorded once and uses one session, and the
// attendance windows follow changes made elsewhere.
#include "AttendanceStore.h"
#include "EnrolmentStore.h"
#include "GlobalVar.h"
#include "RowId.h"
#include "TestSupport.h"
#include "TwoWorkstations.h"
#include "TfmAttendCalendar.h"
#include "TfmAttendance.h"
#include "TfmAttendanceMonthly.h"
#include "UdmDBCommon.h"

#include <QSignalSpy>
#include <QtTest>
#include <atomic>
#include <thread>

using namespace Qt::StringLiterals;

class TestCheckInLive : public QObject {
    Q_OBJECT

    TwoWorkstations w;
    ServerConfig &config = w.config;
    QString &compId = w.compId;
    std::unique_ptr<TdmDBCommon> &dm = w.dm;
    std::unique_ptr<Database> &other = w.other; // the second workstation

    QString addMemberWithCountEnrolment(const QString &tel)
    {
        const QString member = newRowId();
        dm->connection().exec(
            u"insert into CUSTOMER (UID, CNAME, CTEL, COMPANY_ID, IS_ACTIVE) values (?, ?, ?, ?, 1)"_s,
            {member, u"동시회원"_s, tel, compId});
        Enrolment e;
        e.regDate = e.startDate = QDate::currentDate().addMonths(-1);
        e.endDate = QDate::currentDate().addMonths(1);
        e.memberUid = member;
        e.mKind = 3;
        e.lecMonth = 100;
        return EnrolmentStore(dm->connection()).add(e, compId);
    }
    int scalar(const QString &sql, const QVariantList &params)
    {
        return dm->connection().select(sql, params).value(0, u"N"_s).toInt();
    }
    int usedCount(const QString &enrolment)
    {
        return scalar(u"select USED_CNT as N from LESSON_CUSTOMER where ID = ?"_s, {enrolment});
    }
    int attendancesOf(const QString &enrolment)
    {
        return scalar(u"select count(*) as N from LESSON_ATTENDANCE a join LESSON_CUSTOMER e "
                      "on e.MEMBER_UID = a.MEMBER_ID where e.ID = ?"_s,
                      {enrolment});
    }

private slots:
    void initTestCase()
    {
        if (!TestServer::available())
            QSKIP("no private Firebird server (run through scripts/test)");
        w.open();
    }
    void cleanupTestCase() { w.close(); }

    // The second workstation's transaction started before the first check-in was committed,
    // so it cannot see that attendance: only the server's key on member and day stops it.
    void sameMomentOnTwoWorkstations()
    {
        const QString enrolment = addMemberWithCountEnrolment(u"010-1000-0001"_s);
        const QDateTime now = QDateTime::currentDateTime();
        other->begin();
        QCOMPARE(AttendanceStore(*other).matches(u"0001"_s).recordCount(), 1); // its view of the data is fixed here
        QVERIFY(AttendanceStore(dm->connection()).checkIn(enrolment, now, compId));
        QVERIFY(!AttendanceStore(*other).checkIn(enrolment, now, compId));
        other->commit();
        QCOMPARE(attendancesOf(enrolment), 1);
        QCOMPARE(usedCount(enrolment), 1);
    }

    // Two workstations press "출석" for the same member at once, day after day.
    void racingWorkstations()
    {
        const QString enrolment = addMemberWithCountEnrolment(u"010-1000-0002"_s);
        constexpr int kDays = 15;
        std::atomic<int> recorded{0};
        std::atomic<int> failures{0};
        std::atomic<int> ready{0};
        const auto workstation = [&] {
            try {
                Database db(config, config.companyDatabasePath(compId));
                db.open();
                AttendanceStore store(db);
                ++ready;
                while (ready.load() < 2) {
                }
                for (int day = 1; day <= kDays; ++day)
                    if (store.checkIn(enrolment, QDateTime(QDate::currentDate().addDays(-day), QTime(9, 0)), compId))
                        ++recorded;
            } catch (...) {
                ++failures;
            }
        };
        std::thread a(workstation), b(workstation);
        a.join();
        b.join();
        QCOMPARE(failures.load(), 0);
        QCOMPARE(recorded.load(), kDays);
        QCOMPARE(attendancesOf(enrolment), kDays);
        QCOMPARE(usedCount(enrolment), kDays);
    }

    void windowsFollowOtherWorkstations()
    {
        const QString enrolment = addMemberWithCountEnrolment(u"010-1000-0003"_s);
        const QString member =
            dm->connection()
                .select(u"select MEMBER_UID from LESSON_CUSTOMER where ID = ?"_s, {enrolment})
                .value(0, u"MEMBER_UID"_s)
                .toString();
        TfmAttendance list(*dm);
        TfmAttendanceMonthly sheet(*dm);
        TfmAttendCalendar calendar(*dm, member);
        for (QWidget *w : {static_cast<QWidget *>(&list), static_cast<QWidget *>(&sheet)})
            w->setAttribute(Qt::WA_DeleteOnClose, false);
        list.show();
        sheet.show();
        calendar.show();
        QVERIFY(QTest::qWaitForWindowExposed(&list));
        const int before = list.attendances().recordCount();
        QSignalSpy listed(&list, &TfmAttendance::listRefreshed);
        QSignalSpy sheeted(&sheet, &TfmAttendanceMonthly::listRefreshed);
        QSignalSpy shown(&calendar, &TfmAttendCalendar::monthShown);

        QVERIFY(AttendanceStore(*other).checkIn(enrolment, QDateTime::currentDateTime(), compId));
        QTRY_VERIFY_WITH_TIMEOUT(listed.count() >= 1 && sheeted.count() >= 1 && shown.count() >= 1, 10000);
        QCOMPARE(list.attendances().recordCount(), before + 1);
        QVERIFY(sheet.sheet().locate(u"MEMBER_ID"_s, member));
        const int today = QDate::currentDate().day();
        bool circled = false;
        for (int i = 0; i < AttendanceMonth::kTiles; ++i)
            circled = circled || (calendar.tile(i)->tile().day == today && calendar.tile(i)->tile().attended);
        QVERIFY(circled);
    }
};

QTEST_MAIN(TestCheckInLive)
#include "tst_checkinlive.moc"
