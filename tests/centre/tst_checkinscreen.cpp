// What the reception's check-in screen tells the member, on a real company database with
// keys sent to the window: the sessions used of the total and the end date of the enrolment
// checked in, a member whose enrolments have all ended (not an unknown number), and the
// several-matches list showing only the last four digits of each telephone number.
#include "../members/WidgetLookup.h"
#include "CentreFixture.h"
#include "EnrolmentStore.h"
#include "TfmAttendMain.h"
#include "TfmSelectTelno.h"

#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>

using namespace Qt::StringLiterals;

// Each test function gets a fresh fixture and a fresh check-in window through init and cleanup.
// The only way a test drives the screen is the digit keys sent by search, and it reads back only
// the message label and the detail box.
class TestCheckInScreen : public QObject {
    Q_OBJECT

    CentreFixture fx;
    std::unique_ptr<TfmAttendMain> window;

    // Stores a yoga enrolment through EnrolmentStore that started two months ago with lecMonth 10,
    // which the count rows show as the total ("3 / 10회"). IS_DONE is written by a separate update
    // after add, so a test can store a closed (1) or refunded (2) enrolment directly. With the
    // default 0 the enrolment stays open.
    QString enrol(const QString &member, int kind, const QDate &end, int done = 0)
    {
        Enrolment e;
        e.regDate = e.startDate = QDate::currentDate().addMonths(-2);
        e.endDate = end;
        e.memberUid = member;
        e.lecCode = fx.yoga;
        e.mKind = kind;
        e.lecMonth = 10;
        const QString id = EnrolmentStore(fx.dm->connection()).add(e, gsCompID);
        fx.dm->connection().exec(u"update LESSON_CUSTOMER set IS_DONE = ? where ID = ?"_s, {done, id});
        return id;
    }
    // Keys go to the window handle, as a person at the reception would type them. Each digit is
    // mapped as Key_0 plus its value, so '2' becomes Key_2, and Return then starts the search.
    // Only digits make sense here: a non-digit has digitValue -1 and would map to the key before
    // Key_0.
    void search(const QString &digits)
    {
        for (QChar c : digits)
            QTest::keyClick(window->windowHandle(), Qt::Key(Qt::Key_0 + c.digitValue()));
        QTest::keyClick(window->windowHandle(), Qt::Key_Return);
    }
    QString message() const { return child<QLabel>(window.get(), "lblMessage")->text(); }
    // The detail box is split on '\n', so the checks compare whole lines and the number of lines,
    // not fragments of the text.
    QStringList details() const
    {
        return child<QPlainTextEdit>(window.get(), "mmoComment")->toPlainText().split(u'\n');
    }

private slots:
    // Delete-on-close is turned off so the unique_ptr stays the only owner. The wait is for an
    // active window, not just an exposed one, because key clicks go to the window that has focus.
    void init()
    {
        fx.setUp();
        window = std::make_unique<TfmAttendMain>(*fx.dm);
        window->setAttribute(Qt::WA_DeleteOnClose, false);
        window->show();
        QVERIFY(QTest::qWaitForWindowActive(window.get()));
    }
    // The window is destroyed before the fixture is torn down, because it was built on fx.dm.
    void cleanup()
    {
        window.reset();
        fx.tearDown();
    }

    // Kind 3 is a count enrolment with 3 sessions used, and kind 0 a period enrolment. The period
    // row has an empty expected string, meaning no sessions line at all.
    void sessionsAndEndOfTheEnrolment_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("used");
        QTest::addColumn<QString>("sessions");
        QTest::newRow("count: 3 of 10 used") << 3 << 3 << u"사용횟수: 3 / 10회"_s;
        QTest::newRow("period: no sessions") << 0 << 0 << QString();
    }
    void sessionsAndEndOfTheEnrolment()
    {
        QFETCH(int, kind);
        QFETCH(int, used);
        QFETCH(QString, sessions);
        const QDate end = QDate::currentDate().addDays(40);
        const QString id = enrol(fx.kim, kind, end);
        // Each stepCount(id, true) counts one session, so three steps make the stored count 3 of
        // the 10.
        for (int i = 0; i < used; ++i)
            EnrolmentStore(fx.dm->connection()).stepCount(id, true);
        // "2222" is the last four digits of the fixture member kim's number.
        search(u"2222"_s);
        const QStringList lines = details();
        QVERIFY2(lines.contains(u"수강종료일자: "_s + end.toString(u"yyyy-MM-dd"_s)), qPrintable(lines.join(u'|')));
        QCOMPARE(lines.contains(sessions), !sessions.isEmpty());
        // The detail box has four lines, plus one more when a sessions line is shown, so a period
        // enrolment must not print a blank or zero sessions line.
        QCOMPARE(lines.size(), sessions.isEmpty() ? 4 : 5);
    }

    // Enrolments that ran out or were closed or refunded: the member is told their
    // enrolments have ended (with the last end date), not that the number is unknown.
    void allEnrolmentsEnded_data()
    {
        // done 0 with an end of yesterday is an enrolment that ran out. Done 1 and done 2 end ten
        // days from now, so only the stored IS_DONE value makes them ended.
        QTest::addColumn<int>("done");
        QTest::addColumn<int>("daysToEnd");
        QTest::newRow("ran out yesterday") << 0 << -1;
        QTest::newRow("closed") << 1 << 10;
        QTest::newRow("refunded") << 2 << 10;
    }
    void allEnrolmentsEnded()
    {
        QFETCH(int, done);
        QFETCH(int, daysToEnd);
        const QDate end = QDate::currentDate().addDays(daysToEnd);
        // An older enrolment that ended a month ago is stored first. The message must name the
        // later end date, the one in end, which for the closed and refunded rows lies in the
        // future.
        enrol(fx.kim, 0, QDate::currentDate().addMonths(-1));
        enrol(fx.kim, 0, end, done);
        search(u"2222"_s);
        QCOMPARE(message(), u"회원님의 수강이 모두 종료되었습니다. (종료일자: "_s + end.toString(u"yyyy-MM-dd"_s) +
                                u")\n안내데스크에 문의하세요."_s);
        // When every enrolment has ended, no member is held, the attend button stays disabled and
        // the display text is empty.
        QCOMPARE(window->memberUid(), QString());
        QVERIFY(!child<QPushButton>(window.get(), "btnAttend")->isEnabled());
        QCOMPARE(window->displayText(), QString());
        // A number nobody has stays unknown.
        search(u"9999"_s);
        QCOMPARE(message(), u"등록된 번호가 없습니다.\r\n다시 입력하세요."_s);
    }

    // Three members share the last four digits 2222: kim, one with a dashed 010 number and one
    // with the undashed "0312222". The search therefore opens the several-matches list instead of
    // going to a member's enrolments.
    void severalMatchesMaskTheNumbers()
    {
        fx.addMember(u"20200101000000004"_s, u"최회원"_s, u"010-7777-2222"_s, 1);
        fx.addMember(u"20200101000000005"_s, u"정회원"_s, u"0312222"_s, 1);
        for (const QString &member : {fx.kim, u"20200101000000004"_s, u"20200101000000005"_s})
            enrol(member, 0, QDate::currentDate().addDays(30));
        QStringList lines;
        // The hook returns false for every dialog. The choice list is only read and never
        // answered, and any other dialog is refused without being shown.
        window->runDialog = [&](QDialog &dialog) {
            auto *choice = qobject_cast<TfmSelectTelno *>(&dialog);
            if (!choice)
                return false;
            dialog.show();
            for (int i = 0; i < choice->list()->count(); ++i)
                lines << choice->list()->item(i)->text();
            return false;
        };
        search(u"2222"_s);
        QCOMPARE(lines.size(), 3);
        // The expected order of lines follows the names 김, 정, 최. A dashed number keeps its dashes
        // with every digit but the last four masked, and an undashed one becomes *** plus its last
        // four digits.
        QVERIFY2(lines.at(0).startsWith(u"김회원  ***-****-2222  "_s), qPrintable(lines.at(0)));
        QVERIFY2(lines.at(1).startsWith(u"정회원  ***2222  "_s), qPrintable(lines.at(1)));
        QVERIFY2(lines.at(2).startsWith(u"최회원  ***-****-2222  "_s), qPrintable(lines.at(2)));
        // No line may show the other parts of these numbers: "010" and "7777" from the dashed
        // number, and "1111" from kim's.
        for (const QString &line : lines)
            QVERIFY2(!line.contains(u"010"_s) && !line.contains(u"7777"_s) && !line.contains(u"1111"_s),
                     qPrintable(line));
    }
};

QTEST_MAIN(TestCheckInScreen)
#include "tst_checkinscreen.moc"
