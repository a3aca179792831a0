// The reception's check-in on a real company database: the keypad (on-screen keys, the
// keyboard's digits and the numeric keypad), the search by four digits with one, none or
// several matches, once a day per member, the session step of count enrolments in the
// same transaction as the attendance, and the member calendar it opens.
#include "../members/WidgetLookup.h"
#include "AttendanceStore.h"
#include "CentreFixture.h"
#include "EnrolmentStore.h"
#include "TfmAttendCalendar.h"
#include "TfmAttendMain.h"
#include "TfmSelectTelno.h"

#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>

using namespace Qt::StringLiterals;

namespace {
// Prompt texts for a completed check-in and for a second one on the same day.
const QString kDone = u"출석처리가 완료되었습니다."_s;
const QString kAlready = u"회원님은 이미 오늘 출석을 하셨습니다."_s;
} // namespace

// Each test gets a fresh fixture and a newly shown check-in window from init; cleanup destroys the
// window before the fixture whose data module it uses.
class TestCheckIn : public QObject {
    Q_OBJECT

    CentreFixture fx;
    // Owned here; WA_DeleteOnClose is switched off in init so that closing cannot delete it from
    // under the pointer.
    std::unique_ptr<TfmAttendMain> window;

    // Adds an enrolment through the store, started ten days ago and ending in a month, with
    // lecMonth 10; with used above zero the stored procedure is called so that USED_CNT reads used
    // afterwards, as failedSessionStepLeavesNoAttendance reads 4 back after enrol with 4.
    QString enrol(const QString &member, const QString &lecture, int kind, int used = 0)
    {
        Enrolment e;
        e.regDate = e.startDate = QDate::currentDate().addDays(-10);
        e.endDate = QDate::currentDate().addMonths(1);
        e.memberUid = member;
        e.lecCode = lecture;
        e.mKind = kind;
        e.lecMonth = 10;
        e.payKind = 1;
        e.lockerNo = QString();
        const QString id = EnrolmentStore(fx.dm->connection()).add(e, gsCompID);
        if (used > 0)
            fx.dm->connection().execProc(u"LESSON_CUSTOMER_UPD_BYID"_s, {id, used - 1, 1});
        return id;
    }
    int usedCount(const QString &enrolment)
    {
        return fx.query(u"select USED_CNT from LESSON_CUSTOMER where ID = ?"_s, {enrolment})
            .value(0, u"USED_CNT"_s)
            .toInt();
    }
    Dataset attendances()
    {
        return fx.query(u"select ID, ATT_DATE, LEC_CODE, MEMBER_ID, IN_TIME from LESSON_ATTENDANCE order by ID"_s);
    }
    // Keys as the keyboard delivers them to the focused window.
    void type(const QString &digits, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        for (QChar c : digits)
            QTest::keyClick(window->windowHandle(), Qt::Key(Qt::Key_0 + c.digitValue()), modifiers);
    }
    void press(const char *button) { QTest::mouseClick(child<QPushButton>(window.get(), button), Qt::LeftButton); }
    QString message() const { return child<QLabel>(window.get(), "lblMessage")->text(); }
    bool attendEnabled() const { return child<QPushButton>(window.get(), "btnAttend")->isEnabled(); }

private slots:
    // The fixture comes first because the window is built on its data module; waiting until the
    // window is active makes the key clicks sent to its window handle land.
    void init()
    {
        fx.setUp();
        window = std::make_unique<TfmAttendMain>(*fx.dm);
        window->setAttribute(Qt::WA_DeleteOnClose, false);
        window->show();
        QVERIFY(QTest::qWaitForWindowActive(window.get()));
    }
    void cleanup()
    {
        window.reset();
        fx.tearDown();
    }

    // The display keeps at most four digits and a fifth one starts a new entry: "12345" leaves
    // "5", and "12345678" restarts at 5 and then gathers 6, 7 and 8 into "5678".
    void keypad_data()
    {
        QTest::addColumn<QString>("keys");
        QTest::addColumn<bool>("numpad");
        QTest::addColumn<QString>("shown");
        QTest::newRow("four digits") << u"1234"_s << false << u"1234"_s;
        QTest::newRow("a fifth digit starts over") << u"12345"_s << false << u"5"_s;
        QTest::newRow("the numeric keypad") << u"9087"_s << true << u"9087"_s;
        QTest::newRow("eight digits keep the last four") << u"12345678"_s << true << u"5678"_s;
    }
    // The display text and the pnlNumbers label must show the same digits.
    void keypad()
    {
        QFETCH(QString, keys);
        QFETCH(bool, numpad);
        QFETCH(QString, shown);
        type(keys, numpad ? Qt::KeypadModifier : Qt::NoModifier);
        QCOMPARE(window->displayText(), shown);
        QCOMPARE(child<QLabel>(window.get(), "pnlNumbers")->text(), shown);
    }

    void screenKeysAndClear()
    {
        for (const char *key : {"btn4", "btn0", "btn7"})
            press(key);
        QCOMPARE(window->displayText(), u"407"_s);
        // Backspace clears the whole entry, not just one digit: "407" becomes empty.
        QTest::keyClick(window->windowHandle(), Qt::Key_Backspace);
        QCOMPARE(window->displayText(), QString());
        press("btn1");
        // The on-screen delete key clears the entry too.
        press("btnDelete");
        QCOMPARE(window->displayText(), QString());
        // Finger-sized keys.
        QVERIFY(child<QPushButton>(window.get(), "btn5")->height() >= 70);
        QVERIFY(child<QPushButton>(window.get(), "btn5")->width() >= 100);
    }

    void threeDigitsAreNotSearched()
    {
        // An enrolment exists, so the refusal comes from the length of the entry, not from an
        // empty database.
        enrol(fx.kim, fx.yoga, 0);
        type(u"222"_s);
        press("btnSearch");
        QCOMPARE(fx.prompt->lastText(), u"검색할 번호 숫자4개를 입력해야 합니다."_s);
        QCOMPARE(window->memberUid(), QString());
        QVERIFY(!attendEnabled());
        // The three digits stay so the user can complete them.
        QCOMPARE(window->displayText(), u"222"_s);
    }

    void unknownNumber()
    {
        type(u"9999"_s);
        // Enter on the numeric keypad starts the search, like the search button.
        QTest::keyClick(window->windowHandle(), Qt::Key_Enter, Qt::KeypadModifier);
        // No match is reported in the window's label rather than in a prompt, and the digits are
        // cleared.
        QCOMPARE(message(), u"등록된 번호가 없습니다.\r\n다시 입력하세요."_s);
        QCOMPARE(window->displayText(), QString());
        QVERIFY(!attendEnabled());
    }

    // Kind 3 counts sessions and kind 0 does not; the count is not capped at lecMonth, so 10 of 10
    // steps to 11.
    void checkInStepsCountKindOnly_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("usedBefore");
        QTest::addColumn<int>("usedAfter");
        QTest::newRow("count 9 of 10 becomes 10") << 3 << 9 << 10;
        QTest::newRow("count 10 of 10 becomes 11") << 3 << 10 << 11;
        QTest::newRow("period kind unchanged") << 0 << 0 << 0;
    }
    void checkInStepsCountKindOnly()
    {
        QFETCH(int, kind);
        QFETCH(int, usedBefore);
        QFETCH(int, usedAfter);
        const QString enrolment = enrol(fx.kim, fx.yoga, kind, usedBefore);
        type(u"2222"_s);
        // The main Return key searches as well.
        QTest::keyClick(window->windowHandle(), Qt::Key_Return);
        QCOMPARE(message(), u"김회원님 환영합니다!\n출석버튼을 눌러 출석처리를 하세요."_s);
        // The details box lists the enrolment line by line: the lecture name first, then the start
        // date as yyyy-MM-dd.
        const QStringList details = child<QPlainTextEdit>(window.get(), "mmoComment")->toPlainText().split(u'\n');
        QCOMPARE(details.size(), kind == 3 ? 5 : 4); // count enrolments add their sessions
        QCOMPARE(details.at(0), u"수강강좌명: 요가"_s);
        QCOMPARE(details.at(1), u"수강시작일자: "_s + QDate::currentDate().addDays(-10).toString(u"yyyy-MM-dd"_s));
        QVERIFY(attendEnabled());

        press("btnAttend");
        QCOMPARE(fx.prompt->lastText(), kDone);
        const Dataset rows = attendances();
        QCOMPARE(rows.recordCount(), 1);
        QCOMPARE(rows.value(0, u"MEMBER_ID"_s).toString(), fx.kim);
        QCOMPARE(rows.value(0, u"LEC_CODE"_s).toString(), fx.yoga);
        QCOMPARE(rows.value(0, u"ATT_DATE"_s).toDate(), QDate::currentDate());
        // IN_TIME holds five characters, the same length as the "08:00" the other tests pass.
        QCOMPARE(rows.value(0, u"IN_TIME"_s).toString().size(), 5);
        QCOMPARE(usedCount(enrolment), usedAfter);
        // Back to waiting for digits.
        QCOMPARE(message(), u"번호를 입력하세요."_s);
        QVERIFY(!attendEnabled());
        QCOMPARE(window->displayText(), QString());
        QCOMPARE(window->memberUid(), QString());
    }

    // Either a check-in or an attendance entered by hand earlier today must block a new check-in
    // at reception.
    void secondCheckInOfTheDayIsRefused_data()
    {
        QTest::addColumn<bool>("manualFirst");
        QTest::newRow("checked in this morning") << false;
        QTest::newRow("registered by hand this morning") << true;
    }
    void secondCheckInOfTheDayIsRefused()
    {
        QFETCH(bool, manualFirst);
        const QString enrolment = enrol(fx.kim, fx.yoga, 3, 2);
        AttendanceStore store(fx.dm->connection());
        if (manualFirst)
            store.addManual(QDate::currentDate(), u"08:00"_s, fx.kim, gsCompID);
        else
            QVERIFY(store.checkIn(enrolment, QDateTime(QDate::currentDate(), QTime(8, 0)), gsCompID));
        // Read after the morning entry, since the morning check-in may already have stepped the
        // count; the refused check-in must leave it unchanged.
        const int used = usedCount(enrolment);

        type(u"2222"_s);
        press("btnSearch");
        press("btnAttend");
        QCOMPARE(fx.prompt->lastText(), kAlready);
        QCOMPARE(attendances().recordCount(), 1);
        QCOMPARE(usedCount(enrolment), used);
        QCOMPARE(message(), u"번호를 입력하세요."_s);
        QVERIFY(!attendEnabled());
        // Another day is another check-in.
        QVERIFY(store.checkIn(enrolment, QDateTime(QDate::currentDate().addDays(1), QTime(8, 0)), gsCompID));
        QCOMPARE(attendances().recordCount(), 2);
    }

    // Two members ending in 2222 and one of them with two enrolments: the line chosen
    // decides the lecture recorded and the enrolment whose session is used.
    void severalMatchesAskWhichOne_data()
    {
        QTest::addColumn<int>("line");
        QTest::newRow("first line") << 0;
        QTest::newRow("second line") << 1;
        QTest::newRow("third line") << 2;
    }
    void severalMatchesAskWhichOne()
    {
        QFETCH(int, line);
        // A second member whose phone number also ends in 2222, so the four digits match two
        // members.
        const QString choi = u"20200101000000004"_s;
        fx.addMember(choi, u"최회원"_s, u"010-7777-2222"_s, 1);
        // Lines come by name, then start date: 김회원 요가, 김회원 필라테스, 최회원 필라테스.
        const QStringList enrolments{enrol(fx.kim, fx.yoga, 3), enrol(fx.kim, fx.pilates, 3),
                                     enrol(choi, fx.pilates, 3)};
        const QStringList lectures{fx.yoga, fx.pilates, fx.pilates};
        const QStringList members{fx.kim, fx.kim, choi};
        // Set by the hook to the number of lines offered, to check that all three enrolments are
        // listed.
        int lines = 0;
        // Only the selection dialog is handled: it is shown so the item rectangles are laid out,
        // the chosen line is clicked, and the result reports whether that click accepted the
        // dialog; any other dialog counts as cancelled.
        window->runDialog = [&](QDialog &dialog) {
            auto *choice = qobject_cast<TfmSelectTelno *>(&dialog);
            if (!choice)
                return false;
            dialog.show();
            QListWidget *list = choice->list();
            lines = list->count();
            const QRect rect = list->visualItemRect(list->item(line));
            QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, rect.center());
            return dialog.result() == QDialog::Accepted;
        };
        type(u"2222"_s);
        press("btnSearch");
        QCOMPARE(lines, 3);
        QCOMPARE(window->memberUid(), members.at(line));
        press("btnAttend");
        QCOMPARE(fx.prompt->lastText(), kDone);
        const Dataset rows = attendances();
        QCOMPARE(rows.recordCount(), 1);
        QCOMPARE(rows.value(0, u"LEC_CODE"_s).toString(), lectures.at(line));
        QCOMPARE(rows.value(0, u"MEMBER_ID"_s).toString(), members.at(line));
        // Only the enrolment on the chosen line uses a session; the others stay at 0.
        for (int i = 0; i < enrolments.size(); ++i)
            QCOMPARE(usedCount(enrolments.at(i)), i == line ? 1 : 0);
    }

    void closingTheChoiceChangesNothing()
    {
        // Two period enrolments for two members with the same four digits, so the search must ask
        // which one.
        fx.addMember(u"20200101000000004"_s, u"최회원"_s, u"010-7777-2222"_s, 1);
        enrol(fx.kim, fx.yoga, 0);
        enrol(u"20200101000000004"_s, fx.yoga, 0);
        int asked = 0;
        // Cancels the choice and counts how often it is offered.
        window->runDialog = [&](QDialog &) { return ++asked, false; };
        type(u"2222"_s);
        press("btnSearch");
        // Exactly one choice dialog was offered; after it is closed no member is selected and the
        // window says so.
        QCOMPARE(asked, 1);
        QCOMPARE(window->memberUid(), QString());
        QVERIFY(!attendEnabled());
        QCOMPARE(message(), u"회원정보가 없습니다."_s);
    }

    // The attendance and the session are one transaction: when the session cannot be
    // stepped, no attendance remains either.
    void failedSessionStepLeavesNoAttendance()
    {
        // A count enrolment with 4 used sessions; failWrites makes writes to LESSON_CUSTOMER fail,
        // so the session step of the check-in fails.
        const QString enrolment = enrol(fx.kim, fx.yoga, 3, 4);
        fx.failWrites(u"LESSON_CUSTOMER"_s);
        type(u"2222"_s);
        press("btnSearch");
        press("btnAttend");
        // One error is reported, the attendance is rolled back together with the step, and
        // USED_CNT stays at 4.
        QCOMPARE(fx.prompt->errors.size(), 1);
        QCOMPARE(attendances().recordCount(), 0);
        QCOMPARE(usedCount(enrolment), 4);
        QVERIFY(attendEnabled()); // the window stays as it was before the failing call
    }

    void overviewOpensTheMemberCalendar()
    {
        press("btnStatus"); // disabled without a member: nothing opens
        // A period enrolment with a check-in at 07:00 today, so exactly today's tile must be
        // marked.
        const QString enrolment = enrol(fx.kim, fx.yoga, 0);
        QVERIFY(AttendanceStore(fx.dm->connection())
                    .checkIn(enrolment, QDateTime(QDate::currentDate(), QTime(7, 0)), gsCompID));
        int todayCircles = -1;
        // Only the calendar dialog is handled; each attended tile adds 1 if it is today and 100
        // otherwise, so a total of 1 means today alone is marked, one stray attended day would
        // give 101, and -1 means the calendar never opened.
        window->runDialog = [&](QDialog &dialog) {
            auto *calendar = qobject_cast<TfmAttendCalendar *>(&dialog);
            if (!calendar)
                return false;
            dialog.show();
            todayCircles = 0;
            for (int i = 0; i < AttendanceMonth::kTiles; ++i)
                if (calendar->tile(i)->tile().attended)
                    todayCircles += calendar->tile(i)->tile().today ? 1 : 100;
            return true;
        };
        type(u"2222"_s);
        press("btnSearch");
        press("btnStatus");
        QCOMPARE(todayCircles, 1);
    }
};

QTEST_MAIN(TestCheckIn)
#include "tst_checkin.moc"
