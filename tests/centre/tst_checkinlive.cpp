// Check-in through the private server from several workstations: the same member checked
// in at the same moment on two workstations is recorded once and uses one session, and the
// attendance windows follow changes made elsewhere.
#include "AttendanceStore.h"
#include "CuttingProxy.h"
#include "EnrolmentStore.h"
#include "GlobalVar.h"
#include "RowId.h"
#include "TestSupport.h"
#include "TwoWorkstations.h"
#include "TfmAttendCalendar.h"
#include "TfmAttendMain.h"
#include "TfmAttendance.h"
#include "TfmAttendanceMonthly.h"
#include "UdmDBCommon.h"

#include <QPushButton>
#include <QSignalSpy>
#include <QtTest>
#include <algorithm>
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

    // The network breaks while the server commits a check-in: the check-in is not sent
    // again (the member would be told "이미 출석"); after reconnecting the window reads what
    // the server stored and says that. The commit waits at a gate of the test's own until
    // the connection is cut, then the gate lets it through or makes it fail.
    void checkInCutOffIsNeverRepeated_data()
    {
        QTest::addColumn<bool>("commitGoesThrough");
        QTest::addColumn<QString>("told");
        QTest::newRow("stored before the break") << true << u"출석처리가 완료되었습니다."_s;
        QTest::newRow("lost with the break") << false << u"출석이 저장되지 않았습니다. 출석 버튼을 다시 누르세요."_s;
    }
    void checkInCutOffIsNeverRepeated()
    {
        QFETCH(bool, commitGoesThrough);
        QFETCH(QString, told);
        // Last four digits no other member of this company has: the search finds this member
        // alone and goes straight to the enrolments.
        static int round = 0;
        const QString tel = u"010-2000-78%1"_s.arg(++round, 2, 10, QChar(u'0'));
        const QString enrolment = addMemberWithCountEnrolment(tel);
        // A second match would open the choice dialog, which nothing here answers.
        QCOMPARE(AttendanceStore(dm->connection()).matches(tel.right(4)).recordCount(), 1);
        const QString member = dm->connection()
                                   .select(u"select MEMBER_UID from LESSON_CUSTOMER where ID = ?"_s, {enrolment})
                                   .value(0, u"MEMBER_UID"_s)
                                   .toString();
        Database &sysdba = dm->connection();
        sysdba.exec(u"recreate table CHECKIN_GATE (N integer)"_s);
        sysdba.exec(u"recreate table CHECKIN_MARK (N integer)"_s);
        sysdba.exec(u"insert into CHECKIN_GATE (N) values (0)"_s);
        sysdba.exec(u"create or alter trigger CHECKIN_GATE_ON_COMMIT active on transaction commit as "
                    "begin "
                    "  if (exists(select 1 from LESSON_ATTENDANCE where MEMBER_ID = '"_s + member + u"') and "
                    "      not exists(select 1 from CHECKIN_MARK)) then "
                    "  begin "
                    "    in autonomous transaction do insert into CHECKIN_MARK (N) values (1); "
                    "    update CHECKIN_GATE set N = N + 1; "
                    "  end "
                    "end"_s);

        CuttingProxy proxy(config.host, config.port);
        ServerConfig throughProxy = config;
        throughProxy.port = proxy.open();
        QVERIFY(throughProxy.port > 0);
        TdmDBCommon reception(throughProxy, compId);
        reception.DataModuleCreate();
        auto *prompt = ScriptedPrompt::install();
        prompt->reconnectAnswers = {true}; // "다시 시도" once

        // Another connection holds the gate until the reception's commit reaches it.
        std::atomic<bool> gateHeld{false};
        std::atomic<bool> cut{false};
        std::thread gatekeeper([&] {
            Database holder(config, config.companyDatabasePath(compId));
            Database watcher(config, config.companyDatabasePath(compId));
            holder.open();
            watcher.open();
            holder.begin();
            holder.exec(u"update CHECKIN_GATE set N = N + 1"_s);
            gateHeld = true;
            const auto waitFor = [&](const QString &sql) {
                for (int i = 0; i < 600; ++i) {
                    if (watcher.select(sql).value(0, u"N"_s).toInt() > 0)
                        return true;
                    QThread::msleep(50);
                }
                return false;
            };
            if (!waitFor(u"select count(*) as N from CHECKIN_MARK"_s)) // the commit is at the gate
                return;
            proxy.holdReplies(); // the answer to the commit will not reach the reception
            if (commitGoesThrough) {
                holder.rollback(); // the waiting commit goes on
                waitFor(u"select count(*) as N from LESSON_ATTENDANCE where MEMBER_ID = '"_s + member + u"'"_s);
            } else {
                holder.commit(); // the waiting commit meets a changed gate and fails
            }
            proxy.cutClients();
            cut = true;
        });
        while (!gateHeld)
            QThread::msleep(10);

        TfmAttendMain window(reception);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        for (const QChar c : tel.right(4))
            QTest::keyClick(window.windowHandle(), Qt::Key(Qt::Key_0 + c.digitValue()));
        QTest::keyClick(window.windowHandle(), Qt::Key_Return);
        QTest::mouseClick(window.findChild<QPushButton *>(u"btnAttend"_s), Qt::LeftButton);
        gatekeeper.join();
        QVERIFY(cut);
        QCOMPARE(prompt->errors.size(), 1);
        QVERIFY(prompt->errors.first().reconnectOffered);
        QCOMPARE(prompt->lastText(), told);
        QVERIFY(std::none_of(prompt->shown.begin(), prompt->shown.end(), [](const ScriptedPrompt::Shown &s) {
            return s.text == u"회원님은 이미 오늘 출석을 하셨습니다."_s;
        }));
        sysdba.exec(u"drop trigger CHECKIN_GATE_ON_COMMIT"_s);
        QCOMPARE(attendancesOf(enrolment), commitGoesThrough ? 1 : 0);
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
