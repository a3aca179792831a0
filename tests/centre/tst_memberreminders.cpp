// The reminder window on a real company database: which enrolments are about to end (day
// boundaries, sessions left, lifetime never), re-enrolled members, members who stopped coming,
// the refusal of messages (listed, never ticked, never sent), placeholders filled per member
// and sent to a real SOAP service, the status-bar notice at an administrator's first sign-in
// and the window driven from the menu: filters, ticks, the SMS window, the .xlsx export.
#include "../app/TypeText.h"
#include "../messaging/SmsServicePeer.h"
#include "CentreFixture.h"
#include "CentreWindows.h"
#include "MemberFields.h"
#include "MemberReminderNotice.h"
#include "MemberReminderStore.h"
#include "MemberRemindersWindow.h"
#include "MemberStore.h"
#include "SmsSending.h"
#include "TfmMain.h"
#include "TfmSendingSMS.h"
#include "WindowRegistry.h"
#include "XlsxReader.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QJsonArray>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTableWidget>

using namespace Qt::StringLiterals;
using namespace kinetrix::messaging;

namespace {
// The day the lists are read for: a fixed day, so boundaries do not move with the clock.
const QDate kToday(2026, 3, 10);
// A fixed value passed as the fourth field of the SMS account settings in
// tickAndSendThroughTheService.
const QString kCertKey = u"0A1B2C3D-4E5F-6A7B-8C9D-0E1F2A3B4C5D"_s;

// The M_KIND codes that enrol writes; kinds 2 and 3 mean the same in the lecture list tests.
enum Kind { Period = 0, Annual = 1, Lifetime = 2, Count = 3 };
// The IS_DONE codes that enrol writes.
enum Done { Attending = 0, Ended = 1, Refunded = 2 };
} // namespace

// Every row a test inserts gets its id from nextId. All list reads go through kToday rather than
// the clock.
class TestMemberReminders : public QObject {
    Q_OBJECT

    CentreFixture f;
    // Reset in init, so every test's ids start again at 0001.
    int serial = 0;

    // Enrolments, check-ins and members all share this counter, so ids never repeat within a test.
    // Serial 1 gives "20260101000000001": 13 fixed characters and four digits.
    QString nextId() { return u"2026010100000%1"_s.arg(++serial, 4, 10, QChar(u'0')); }
    // An enrolment as stored; `endIn` days after kToday, or no end date when null.
    QString enrol(const QString &member, const QString &lecture, int kind, std::optional<int> endIn,
                  int startIn = -30, int sessions = 0, int used = 0, int done = Attending, int centre = 1) {
        const QString id = nextId();
        // REG_DATE and START_DATE are both kToday plus `startIn`. LEC_MONTH receives `sessions`,
        // and a missing `endIn` stores a null END_DATE.
        f.dm->connection().exec(
            u"insert into LESSON_CUSTOMER (ID, REG_DATE, MEMBER_UID, START_DATE, END_DATE, LEC_MONTH, "
            u"LEC_CODE, "
            "COMPANY_ID, IS_DONE, M_KIND, USED_CNT, IS_ACTIVE) values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"_s,
            {id, kToday.addDays(startIn), member, kToday.addDays(startIn),
             endIn ? QVariant(kToday.addDays(*endIn)) : QVariant(QMetaType(QMetaType::QDate)), sessions,
             lecture, gsCompID, done, kind, used, centre});
        return id;
    }
    // The date is kToday minus `daysAgo`, so a negative value gives a check-in after kToday, as
    // absentMembers uses.
    void checkIn(const QString &member, int daysAgo) {
        f.dm->connection().exec(
            u"insert into LESSON_ATTENDANCE (ID, ATT_DATE, MEMBER_ID, IN_TIME, COMPANY_ID) values (?, ?, ?, '09:00', ?)"_s,
            {nextId(), kToday.addDays(-daysAgo), member, gsCompID});
    }
    QString newMember(const QString &name, const QString &tel, int centre = 1) {
        const QString uid = nextId();
        f.addMember(uid, name, tel, centre);
        return uid;
    }
    // Values are trimmed, so comparisons ignore blanks around stored text.
    static QStringList column(const Dataset &rows, const QString &field) {
        QStringList values;
        for (int i = 0; i < rows.recordCount(); ++i)
            values << rows.value(i, field).toString().trimmed();
        return values;
    }
    // `today` is set before show, and the lists the tests read come out for kToday. The size gives
    // the grid room, so the cells the tests click have valid rectangles.
    std::unique_ptr<MemberRemindersWindow> openWindow() {
        auto window = std::make_unique<MemberRemindersWindow>(*f.dm);
        window->setAttribute(Qt::WA_DeleteOnClose, false);
        window->today = kToday;
        window->resize(1200, 600);
        window->show();
        if (!QTest::qWaitForWindowExposed(window.get()))
            qFatal("window not shown");
        return window;
    }
    // A click on the grid's cell of `field` in the row of `recNo`, through the window.
    static void clickCell(QWidget *window, DataGrid *grid, int recNo, const QString &field) {
        // The cell's rectangle is invalid when it is not shown, which the check after this fails
        // on. The click goes to the window's QWindow at the mapped point, so it passes through the
        // window as a real click would.
        const QModelIndex index = grid->model()->indexOfRecNo(recNo, grid->model()->columnOf(field));
        const QRect cell = grid->view()->visualRect(index);
        QVERIFY(cell.isValid());
        QTest::mouseClick(window->windowHandle(), Qt::LeftButton, {},
                          grid->view()->viewport()->mapTo(window, cell.center()));
    }
    // Returns -1 when no row has that name; the tests use this to check that someone is not
    // listed.
    static int recNoOf(const Dataset &list, const QString &name) {
        for (int i = 0; i < list.recordCount(); ++i)
            if (list.value(i, u"CNAME"_s).toString() == name)
                return i;
        return -1;
    }
    static bool ticked(const Dataset &list, const QString &name) {
        return list.value(recNoOf(list, name), u"TICK"_s).toInt() == 1;
    }
    // Chooses an item of a combo box with the keyboard, as a user would.
    static void choose(QComboBox *box, const QString &text) {
        // Steps with the arrow keys toward the target. The check inside the loop stops it if a key
        // press fails to move the selection, so it cannot loop forever.
        box->setFocus();
        const int target = box->findText(text);
        QVERIFY(target >= 0);
        while (box->currentIndex() != target) {
            const int before = box->currentIndex();
            QTest::keyClick(box, box->currentIndex() < target ? Qt::Key_Down : Qt::Key_Up);
            QVERIFY(box->currentIndex() != before);
        }
    }

private slots:
    void init() {
        f.setUp();
        serial = 0;
    }
    void cleanup() {
        // Cleared after every test because statusBarNoticeOpensTheWindow sets it.
        dmDBCommon = nullptr;
        f.tearDown();
    }

    // Each row runs `expiring(kToday, 7, 2)`. A period enrolment is listed when it ends 0 to 7
    // days ahead, so 8 days out and yesterday are not. A lifetime enrolment is never listed, even
    // with an end date. A count enrolment is listed with at most 2 sessions left: 10 - 8 = 2
    // qualifies, 10 - 10 = 0 qualifies with no end date, 10 - 7 = 3 does not. Refunded or closed
    // enrolments are not listed.
    void expiringDayBoundaries_data() {
        QTest::addColumn<int>("kind");
        QTest::addColumn<std::optional<int>>("endIn");
        QTest::addColumn<int>("sessions");
        QTest::addColumn<int>("used");
        QTest::addColumn<int>("done");
        QTest::addColumn<bool>("listed");
        QTest::newRow("ends today") << int(Period) << std::optional<int>(0) << 3 << 0 << int(Attending)
                                    << true;
        QTest::newRow("ends tomorrow")
            << int(Period) << std::optional<int>(1) << 3 << 0 << int(Attending) << true;
        QTest::newRow("ends in exactly 7 days")
            << int(Annual) << std::optional<int>(7) << 12 << 0 << int(Attending) << true;
        QTest::newRow("ends in 8 days")
            << int(Period) << std::optional<int>(8) << 3 << 0 << int(Attending) << false;
        QTest::newRow("ended yesterday")
            << int(Period) << std::optional<int>(-1) << 3 << 0 << int(Attending) << false;
        QTest::newRow("lifetime without end")
            << int(Lifetime) << std::optional<int>() << 0 << 0 << int(Attending) << false;
        QTest::newRow("lifetime with an end tomorrow")
            << int(Lifetime) << std::optional<int>(1) << 0 << 0 << int(Attending) << false;
        QTest::newRow("count, 2 of 10 left")
            << int(Count) << std::optional<int>(60) << 10 << 8 << int(Attending) << true;
        QTest::newRow("count, none left")
            << int(Count) << std::optional<int>() << 10 << 10 << int(Attending) << true;
        QTest::newRow("count, 3 of 10 left")
            << int(Count) << std::optional<int>(60) << 10 << 7 << int(Attending) << false;
        QTest::newRow("refunded, ends tomorrow")
            << int(Period) << std::optional<int>(1) << 3 << 0 << int(Refunded) << false;
        QTest::newRow("closed, ends tomorrow")
            << int(Period) << std::optional<int>(1) << 3 << 0 << int(Ended) << false;
    }
    void expiringDayBoundaries() {
        QFETCH(int, kind);
        QFETCH(std::optional<int>, endIn);
        QFETCH(int, sessions);
        QFETCH(int, used);
        QFETCH(int, done);
        QFETCH(bool, listed);
        const QString id = enrol(f.kim, f.yoga, kind, endIn, -30, sessions, used, done);
        const Dataset rows = MemberReminderStore(f.dm->connection()).expiring(kToday, 7, 2);
        QCOMPARE(column(rows, u"ID"_s), listed ? QStringList{id} : QStringList{});
        // LEFT_CNT is sessions minus used, for example 10 - 8 = 2.
        if (listed && kind == Count)
            QCOMPARE(rows.value(0, u"LEFT_CNT"_s).toInt(), sessions - used);
    }

    // One enrolment listed by both rules appears once; the members are counted once each.
    void countsMembersOnce() {
        // Kim's count enrolment qualifies twice, with 1 session left and an end in 3 days. Kim
        // also has a Pilates term ending in 5 days, and Lee one term. That makes three rows, but
        // `expiring` counts two members.
        enrol(f.kim, f.yoga, Count, 3, -30, 10, 9);
        enrol(f.kim, f.pilates, Period, 5);
        enrol(f.lee, f.yoga, Period, 2, -30, 3, 0, Attending, 2);
        const Dataset rows = MemberReminderStore(f.dm->connection()).expiring(kToday, 7, 2);
        QCOMPARE(rows.recordCount(), 3);
        const MemberReminderStore::Counts counts = MemberReminderStore(f.dm->connection()).counts(kToday);
        QCOMPARE(counts.expiring, 2);
        QCOMPARE(reminderNoticeText(counts),
                 u"종료 예정 회원 2명, 장기 미출석 회원 %1명"_s.arg(counts.absent));
    }

    // The three first terms end in 3 days; the follow-ups end in 95 and are not listed. Only a
    // follow-up in the same lecture that is not refunded sets RENEWED: Kim gets 1, Lee (other
    // lecture) and Park (refunded) get 0.
    void reEnrolledMembers() {
        enrol(f.kim, f.yoga, Period, 3, -60);
        enrol(f.kim, f.yoga, Period, 95, 4); // the next term, already paid
        enrol(f.lee, f.yoga, Period, 3, -60, 3, 0, Attending, 2);
        enrol(f.lee, f.pilates, Period, 95, 4, 3, 0, Attending, 2); // another lecture
        enrol(f.park, f.yoga, Period, 3, -60);
        enrol(f.park, f.yoga, Period, 95, 4, 3, 0, Refunded); // refunded: not a re-enrolment
        const Dataset rows = MemberReminderStore(f.dm->connection()).expiring(kToday, 7, 2);
        QCOMPARE(rows.recordCount(), 3);
        QCOMPARE(rows.value(recNoOf(rows, u"김회원"_s), u"RENEWED"_s).toInt(), 1);
        QCOMPARE(rows.value(recNoOf(rows, u"이회원"_s), u"RENEWED"_s).toInt(), 0);
        QCOMPARE(rows.value(recNoOf(rows, u"박회원"_s), u"RENEWED"_s).toInt(), 0);
    }

    // `absent(kToday, 14)`: Kim, last seen exactly 14 days ago, is listed, so the limit is
    // inclusive. Park, 13 days ago, is not. Lee never came; he is listed with a null LAST_DATE and
    // 30 days counted from his start. The member who started 3 days ago and the one whose
    // enrolment ended are not listed. A check-in after kToday is ignored, so 한나중's last date stays
    // 30 days back.
    void absentMembers() {
        enrol(f.kim, f.yoga, Period, 30, -100);
        checkIn(f.kim, 20);
        checkIn(f.kim, 14); // the last: exactly 14 days ago
        enrol(f.park, f.yoga, Period, 30, -100);
        checkIn(f.park, 13);
        enrol(f.lee, f.pilates, Lifetime, std::nullopt, -30, 0, 0, Attending, 2); // never came
        const QString fresh = newMember(u"최신입"_s, u"010-7777-8888"_s);
        enrol(fresh, f.yoga, Period, 60, -3); // started three days ago
        const QString gone = newMember(u"정종료"_s, u"010-9999-0000"_s);
        enrol(gone, f.yoga, Period, -5, -100, 3, 0, Ended);
        checkIn(gone, 100);
        const QString later = newMember(u"한나중"_s, u"010-1212-3434"_s);
        enrol(later, f.yoga, Period, 30, -100);
        checkIn(later, 30);
        checkIn(later, -2); // after the day asked: not seen on it

        const Dataset rows = MemberReminderStore(f.dm->connection()).absent(kToday, 14);
        QStringList names = column(rows, u"CNAME"_s);
        names.sort();
        QCOMPARE(names, (QStringList{u"김회원"_s, u"이회원"_s, u"한나중"_s}));
        QCOMPARE(rows.value(recNoOf(rows, u"김회원"_s), u"LAST_DATE"_s).toDate(), kToday.addDays(-14));
        QCOMPARE(rows.value(recNoOf(rows, u"김회원"_s), u"ABSENT_DAYS"_s).toInt(), 14);
        QVERIFY(rows.value(recNoOf(rows, u"이회원"_s), u"LAST_DATE"_s).isNull());
        QCOMPARE(rows.value(recNoOf(rows, u"이회원"_s), u"ABSENT_DAYS"_s).toInt(), 30);
        QCOMPARE(rows.value(recNoOf(rows, u"한나중"_s), u"LAST_DATE"_s).toDate(), kToday.addDays(-30));

        // The last check-in follows removals and moves of check-ins.
        Database &db = f.dm->connection();
        // With the day-14 check-in gone, Kim's last date falls back to day 20. Moving all his
        // check-ins to yesterday takes him off the list.
        db.exec(u"delete from LESSON_ATTENDANCE where MEMBER_ID = ? and ATT_DATE = ?"_s,
                {f.kim, kToday.addDays(-14)});
        Dataset after = MemberReminderStore(db).absent(kToday, 14);
        QCOMPARE(after.value(recNoOf(after, u"김회원"_s), u"LAST_DATE"_s).toDate(), kToday.addDays(-20));
        db.exec(u"update LESSON_ATTENDANCE set ATT_DATE = ? where MEMBER_ID = ?"_s,
                {kToday.addDays(-1), f.kim});
        after = MemberReminderStore(db).absent(kToday, 14);
        QCOMPARE(recNoOf(after, u"김회원"_s), -1);
        // Adding an older check-in for Park does not replace his last one (13 days ago), so he
        // stays off the list.
        checkIn(f.park, 16); // older than the last: the last stays
        after = MemberReminderStore(db).absent(kToday, 14);
        QCOMPARE(recNoOf(after, u"박회원"_s), -1);
    }

    // The flag is kept with the member record; CUSTOMER_UPD alone does not change it.
    void optOutIsStoredWithTheMember() {
        // The flag goes from the form's checkbox into the record that update stores. `uid` and
        // `changeNo` are copied from the loaded record so the update targets that member. A uid
        // that matches no member makes setSmsOptOut throw.
        MemberStore members(f.dm->connection());
        std::optional<MemberRecord> kim = members.load(f.kim);
        QVERIFY(kim && !kim->smsOptOut);
        MemberFields fields(f.dm->t_center);
        fields.setRecord(*kim);
        auto *box = fields.findChild<QCheckBox *>(u"chkSmsOptOut"_s);
        QVERIFY(box && !box->isChecked());
        box->setChecked(true);
        MemberRecord typed = fields.record(MemberPurpose::OtherRule::Editing);
        typed.uid = kim->uid;
        typed.changeNo = kim->changeNo;
        members.update(typed);
        QVERIFY(members.load(f.kim)->smsOptOut);
        QVERIFY(!members.load(f.lee)->smsOptOut);
        members.setSmsOptOut(f.kim, false);
        QVERIFY(!members.load(f.kim)->smsOptOut);
        QVERIFY_THROWS_EXCEPTION(DbError, members.setSmsOptOut(u"20990101000000000"_s, true));
    }

    // Filling is a single pass: a lecture value that itself contains {강좌} is not expanded again,
    // and an unknown name such as {모름} stays as written. A name with a space inside the braces
    // does not count as a placeholder. buildMessages drops the refusing copy, so two recipients
    // give one message.
    void placeholdersWithKoreanText() {
        SmsRecipient r;
        r.cname = u"김회원"_s;
        r.lecture = u"필라테스 {강좌}"_s; // a value that looks like a placeholder stays as it is
        r.endDate = u"2026-03-17"_s;
        r.sessionsLeft = u"2"_s;
        const QString text = u"{이름}님, {강좌} 수강이 {종료일}에 끝납니다. 남은 횟수 {남은횟수}회. {모름}"_s;
        QVERIFY(hasPlaceholders(text));
        QVERIFY(!hasPlaceholders(u"안녕하세요 {이 름}"_s));
        QCOMPARE(fillPlaceholders(text, r),
                 u"김회원님, 필라테스 {강좌} 수강이 2026-03-17에 끝납니다. 남은 횟수 2회. {모름}"_s);
        SmsRecipient refused = r;
        refused.optedOut = true;
        const QList<XMSMessage> messages = buildMessages({r, refused}, u"0212345678"_s, text);
        QCOMPARE(messages.size(), 1);
        QCOMPARE(messages.first().Message, fillPlaceholders(text, r));
    }

    // Ticked by a click, never the member who refuses messages; 문자전송 opens the SMS window
    // with the ticked members, which fills the placeholders and sends through the service.
    void tickAndSendThroughTheService() {
        // SmsServicePeer runs a local SOAP service. The settings are saved into gsAppFolder with
        // fake secrets, so the SMS window sends there.
        SmsServicePeer service;
        QVERIFY2(service.isRunning(), "the SOAP service (python3-spyne) did not start");
        FakeSecretStore secrets;
        SmsSettings settings;
        settings.account = {u"1234567890"_s, u"0212345678"_s, service.address().toString(), kCertKey};
        settings.password = u"barosender"_s;
        settings.save(gsAppFolder, &secrets);

        // Kim has 2 of 10 sessions left and ends in 40 days, Lee (centre 2) refuses messages, and
        // Park ends in 5 days. All three are listed; all but Lee start ticked.
        enrol(f.kim, f.yoga, Count, 40, -30, 10, 8);
        enrol(f.lee, f.pilates, Period, 3, -30, 3, 0, Attending, 2);
        enrol(f.park, f.yoga, Period, 5);
        MemberStore(f.dm->connection()).setSmsOptOut(f.lee, true);

        auto window = openWindow();
        Dataset &list = window->expiringList();
        QCOMPARE(list.recordCount(), 3); // the refusing member is listed
        QVERIFY(ticked(list, u"김회원"_s));
        QVERIFY(!ticked(list, u"이회원"_s));
        QVERIFY(ticked(list, u"박회원"_s));
        DataGrid *grid = window->expiringGrid();
        QCOMPARE(
            grid->model()->displayText(recNoOf(list, u"이회원"_s), grid->model()->columnOf(u"SMS_OPT_OUT"_s)),
            u"거부"_s);
        // A click on Lee's tick cell changes nothing, while a click on Park's toggles Park off.
        clickCell(window.get(), grid, recNoOf(list, u"이회원"_s), u"TICK"_s);
        QVERIFY(!ticked(list, u"이회원"_s)); // never ticked
        clickCell(window.get(), grid, recNoOf(list, u"박회원"_s), u"TICK"_s);
        QVERIFY(!ticked(list, u"박회원"_s));
        // A double click on the row ticks and unticks as well.
        const QModelIndex parkName =
            grid->model()->indexOfRecNo(recNoOf(list, u"박회원"_s), grid->model()->columnOf(u"CNAME"_s));
        QTest::mouseDClick(
            window->windowHandle(), Qt::LeftButton, {},
            grid->view()->viewport()->mapTo(window.get(), grid->view()->visualRect(parkName).center()));
        QVERIFY(ticked(list, u"박회원"_s));
        // Select all ticks everyone but Lee. The final click then unticks Park, leaving only Kim
        // for sending.
        QTest::mouseClick(window->findChild<QPushButton *>(u"btnDeselectAll"_s), Qt::LeftButton);
        QVERIFY(!ticked(list, u"김회원"_s));
        QTest::mouseClick(window->findChild<QPushButton *>(u"btnSelectAll"_s), Qt::LeftButton);
        QVERIFY(ticked(list, u"박회원"_s));
        QVERIFY(!ticked(list, u"이회원"_s));
        clickCell(window.get(), grid, recNoOf(list, u"박회원"_s), u"TICK"_s);

        std::unique_ptr<TfmSendingSMS> sms;
        // The hook builds the SMS window itself. Its context stubs out opening URLs and running
        // dialogs, so nothing leaves the test but the SOAP call.
        window->memberHooks.sendSms = [&](QWidget *, const QList<SmsRecipient> &recipients) {
            SmsWindowContext c;
            c.appFolder = gsAppFolder;
            c.secrets = &secrets;
            c.openUrl = [](const QUrl &) { return true; };
            c.runDialog = [](QDialog &) { return false; };
            sms = std::make_unique<TfmSendingSMS>(recipients, c);
            sms->show();
        };
        QTest::mouseClick(window->findChild<QPushButton *>(u"btnSMS"_s), Qt::LeftButton);
        QVERIFY(sms);
        QVERIFY(QTest::qWaitForWindowExposed(sms.get()));
        QCOMPARE(sms->recipients().size(), 1);
        QCOMPARE(sms->recipients().first().cname, u"김회원"_s);

        auto *memo = sms->findChild<QPlainTextEdit *>(u"memMessage"_s);
        QTest::mouseClick(memo->viewport(), Qt::LeftButton);
        typeText(memo, u"{이름}님 {강좌} 남은 횟수 {남은횟수}회, 종료일 {종료일}"_s);
        auto *preview = sms->findChild<QLabel *>(u"lblPreview"_s);
        QVERIFY(preview->isVisible());
        // Kim's end date is kToday + 40 = 2026-04-19, formatted yyyy-MM-dd.
        const QString filled =
            u"김회원님 요가 남은 횟수 2회, 종료일 %1"_s.arg(kToday.addDays(40).toString(u"yyyy-MM-dd"_s));
        QCOMPARE(preview->text(), u"미리보기: "_s + filled);
        QTest::mouseClick(sms->findChild<QPushButton *>(u"btnSend"_s), Qt::LeftButton);
        QCOMPARE(f.prompt->lastText(), u"문자전송완료!"_s);

        // The peer records every call; only the SendMessages ones are counted. The receiver number
        // is the phone the fixture gives Kim.
        QList<QJsonObject> sent;
        for (const QJsonObject &call : service.calls())
            if (call.value(u"op"_s).toString() == u"SendMessages")
                sent << call;
        QCOMPARE(sent.size(), 1);
        const QJsonArray messages = sent.first()[u"Messages"_s].toArray();
        QCOMPARE(messages.size(), 1);
        QCOMPARE(messages.at(0)[u"ReceiverName"_s].toString(), u"김회원"_s);
        QCOMPARE(messages.at(0)[u"ReceiverNum"_s].toString(), u"010-1111-2222"_s);
        QCOMPARE(messages.at(0)[u"Message"_s].toString(), filled);
    }

    // A refusing member handed to the SMS window by any path stays unticked and unsent.
    void smsWindowNeverSendsToARefusingMember() {
        // Whatever the other fields hold, optedOut is set. Select all must still leave the
        // recipient unticked, its cell must not be checkable, and no message is built.
        SmsRecipient refusing{u"이회원"_s, u"010-3333-4444"_s, {}, {}, true};
        refusing.optedOut = true;
        SmsWindowContext c;
        c.appFolder = gsAppFolder;
        TfmSendingSMS sms({refusing}, c);
        sms.show();
        QVERIFY(QTest::qWaitForWindowExposed(&sms));
        QVERIFY(!sms.recipients().first().check_send);
        QTest::mouseClick(sms.findChild<QPushButton *>(u"btnSelectAll"_s), Qt::LeftButton);
        QVERIFY(!sms.recipients().first().check_send);
        auto *grid = sms.findChild<QTableWidget *>(u"gridRecipients"_s);
        QCOMPARE(grid->item(0, 0)->text(), u"거부"_s);
        QVERIFY(!(grid->item(0, 0)->flags() & Qt::ItemIsUserCheckable));
        QVERIFY(buildMessages(sms.recipients(), u"1"_s, u"x"_s).isEmpty());
    }

    // Three enrolments end in 2, 3 and 4 days; Lee's is at centre 2. 본점 leaves Kim and Park, the
    // two at centre 1. The lecture filter then leaves Park. Going back to 전체 keeps the lecture
    // filter, giving Lee and Park. Ticked recipients are taken only from the shown rows.
    void filtersAndExport() {
        enrol(f.kim, f.yoga, Period, 2);
        enrol(f.lee, f.pilates, Period, 3, -30, 3, 0, Attending, 2);
        enrol(f.park, f.pilates, Period, 4);
        auto window = openWindow();
        QCOMPARE(window->expiringList().recordCount(), 3);
        choose(window->findChild<QComboBox *>(u"cbbCenter"_s), u"본점"_s);
        QCOMPARE(column(window->expiringList(), u"CNAME"_s), (QStringList{u"김회원"_s, u"박회원"_s}));
        choose(window->findChild<QComboBox *>(u"cbbLecture"_s), u"필라테스"_s);
        QCOMPARE(column(window->expiringList(), u"CNAME"_s), QStringList{u"박회원"_s});
        choose(window->findChild<QComboBox *>(u"cbbCenter"_s), u"전체"_s);
        QCOMPARE(column(window->expiringList(), u"CNAME"_s), (QStringList{u"이회원"_s, u"박회원"_s}));
        // Sending goes to the ticked members that are shown.
        QStringList names;
        for (const SmsRecipient &r : window->tickedRecipients())
            names << r.cname;
        QCOMPARE(names, (QStringList{u"이회원"_s, u"박회원"_s}));

        // A longer absence limit typed into its box reads the list again.
        auto *tabs = window->findChild<QTabWidget *>(u"tabLists"_s);
        // The click goes to the tab bar at the second tab's centre, as a user would, and the shown
        // grid must become the absence grid.
        QTest::mouseClick(tabs->tabBar(), Qt::LeftButton, {}, tabs->tabBar()->tabRect(1).center());
        QCOMPARE(tabs->currentIndex(), 1);
        QVERIFY(window->shownGrid() == window->absentGrid());

        QTest::mouseClick(tabs->tabBar(), Qt::LeftButton, {}, tabs->tabBar()->tabRect(0).center());
        // Exporting from the first tab writes only the rows shown there, so the file has a caption
        // row plus Lee and Park.
        const QString path = QDir(gsAppFolder).filePath(u"종료예정.xlsx"_s);
        f.prompt->fileName = path;
        QTest::mouseClick(window->findChild<QPushButton *>(u"btnExcel"_s), Qt::LeftButton);
        const XlsxReader xlsx(path);
        QVERIFY(xlsx.isValid());
        QCOMPARE(xlsx.rowCount(), 3); // caption row and the two shown
        QStringList captions;
        for (const char *ref : {"A1", "B1", "C1", "D1", "E1"})
            captions << xlsx.cell(QString::fromLatin1(ref));
        QCOMPARE(captions, (QStringList{u"★"_s, u"센터명"_s, u"회원명"_s, u"전화번호"_s, u"강좌명"_s}));
        QCOMPARE(xlsx.cell(u"C2"_s), u"이회원"_s);
        QCOMPARE(xlsx.cell(u"E3"_s), u"필라테스"_s);
        QCOMPARE(xlsx.cell(u"H1"_s), u"종료일자"_s);
        // A date cell holds the spreadsheet's day number.
        QCOMPARE(xlsx.cell(u"H3"_s), QString::number(QDate(1899, 12, 30).daysTo(kToday.addDays(4))));
    }

    // A 10-day absence is not listed under the window's starting limit. Typing 10 over the
    // selected value makes the list read again, and Kim shows with his check-in date.
    void absentDaysFromTheBox() {
        enrol(f.kim, f.yoga, Period, 30, -100);
        checkIn(f.kim, 10);
        auto window = openWindow();
        QCOMPARE(window->absentList().recordCount(), 0);
        auto *tabs = window->findChild<QTabWidget *>(u"tabLists"_s);
        QTest::mouseClick(tabs->tabBar(), Qt::LeftButton, {}, tabs->tabBar()->tabRect(1).center());
        auto *days = window->findChild<QSpinBox *>(u"spnAbsentDays"_s);
        days->setFocus();
        days->selectAll();
        QTest::keyClicks(days, u"10"_s);
        QCOMPARE(days->value(), 10);
        QCOMPARE(column(window->absentList(), u"CNAME"_s), QStringList{u"김회원"_s});
        QCOMPARE(window->absentList().value(0, u"LAST_DATE"_s).toDate(), kToday.addDays(-10));
    }

    // The notice at an administrator's first sign-in of the day; its click opens the window,
    // reached from the 회원관리 menu as well.
    void statusBarNoticeOpensTheWindow() {
        // Kim counts toward the expiring total only, being too new to be absent; Lee counts toward
        // the absent total only. That gives one of each in the notice.
        enrol(f.kim, f.yoga, Period, 1, -3);                        // about to end; too new to be absent
        enrol(f.lee, f.yoga, Period, 30, -100, 3, 0, Attending, 2); // never came
        dmDBCommon = f.dm.get();
        WindowRegistry registry;
        registerCentreWindows(registry);
        TfmMain main(registry);
        main.show();
        QVERIFY(QTest::qWaitForWindowExposed(&main));
        auto *panel = main.findChild<QLabel *>(u"stbPanel0"_s);

        gsLoginID = u"reception"_s;
        // With giUserKind 0 the call returns false and the panel stays empty.
        giUserKind = 0; // an ordinary user sees nothing
        QVERIFY(!showMemberReminderNotice(main, f.dm->connection(), gsAppFolder, kToday));
        QCOMPARE(panel->text(), QString());

        gsLoginID = u"manager"_s;
        giUserKind = 1;
        QVERIFY(showMemberReminderNotice(main, f.dm->connection(), gsAppFolder, kToday));
        const MemberReminderStore::Counts counts = MemberReminderStore(f.dm->connection()).counts(kToday);
        QCOMPARE(counts.expiring, 1);
        QCOMPARE(counts.absent, 1);
        QCOMPARE(panel->text(), u"종료 예정 회원 1명, 장기 미출석 회원 1명"_s);
        QVERIFY(panel->fontMetrics().horizontalAdvance(panel->text()) <= panel->contentsRect().width());
        QVERIFY(QApplication::activeModalWidget() == nullptr); // no box in the way
        // A second call for the same login and day returns false; the next day shows the notice
        // again.
        QVERIFY(
            !showMemberReminderNotice(main, f.dm->connection(), gsAppFolder, kToday)); // the second sign-in
        QVERIFY(showMemberReminderNotice(main, f.dm->connection(), gsAppFolder, kToday.addDays(1)));

        QCOMPARE(main.childArea()->count(), 0);
        // Clicking the panel opens the reminder window in the main window's child area.
        QTest::mouseClick(panel, Qt::LeftButton);
        QCOMPARE(main.childArea()->count(), 1);
        QCOMPARE(main.childArea()->currentWidget()->objectName(), u"MemberRemindersWindow"_s);

        main.childArea()->currentWidget()->close();
        // QTRY_COMPARE waits until the child area has dropped the closed window.
        QTRY_COMPARE(main.childArea()->count(), 0);
        QMenu *members = main.findChild<QMenu *>(u"회원관리"_s);
        QAction *command = main.findChild<QAction *>(u"actMemberReminders"_s);
        QVERIFY(members && command && members->actions().contains(command));
        QCOMPARE(command->text(), u"회원관리 알림"_s);
        // Triggering the menu action opens the same window again, titled as the action.
        command->trigger();
        QCOMPARE(main.childArea()->count(), 1);
        QCOMPARE(main.childArea()->currentWidget()->windowTitle(), u"회원관리 알림"_s);
    }
};

QTEST_MAIN(TestMemberReminders)
#include "tst_memberreminders.moc"
