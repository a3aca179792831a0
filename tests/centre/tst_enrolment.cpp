// Enrolment through the "강의/수강" window on a real company database: the dialog's checks
// in order, registration with its cash posting and locker, card/cash switches, fee edits,
// session counts, refunds and their cancel, locker changes, delete, and failures in the
// middle of a register and a refund that leave nothing half-written.
#include "../members/WidgetLookup.h"
#include "CentreFixture.h"
#include "DataGrid.h"
#include "EnrolmentStore.h"
#include "NullableDateEdit.h"
#include "RowId.h"
#include "TfmLecture.h"
#include "TfmLectureCustomerRegist.h"
#include "TfmLessonOut.h"
#include "TfmLockerSelect.h"

#include <QComboBox>
#include <QDoubleSpinBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>

using namespace Qt::StringLiterals;

namespace {
// What a test types into the enrolment dialog; an empty text leaves the field as it is.
struct Typed {
    // The lecture is picked by its text in the combo box, and an empty text leaves the combo box
    // as it is.
    QString lecture;
    QDate start = QDate::currentDate();
    // An invalid end date is set as no date at all, which is how the tests leave the end field
    // empty.
    QDate end;
    int kind = 0;
    // Pay index 1 (card) is the default, so a test makes a cash posting only when it asks for
    // index 0.
    int pay = 1;
    double fee = 0;
    // A negative months or done value leaves that field as the dialog filled it.
    int months = -1;
    int done = -1;
};
} // namespace

// Every dialog the window opens goes through runDialog, and the member chooser through
// chooseMember. The fields below carry what the next dialog should do and what it showed, and init
// resets them because one object runs all the test functions.
class TestEnrolment : public QObject {
    Q_OBJECT

    CentreFixture f;
    std::unique_ptr<TfmLecture> window;
    std::optional<Typed> typed; // filled into the next enrolment dialog
    QString chosenMember;       // what "회원선택" returns
    QString chosenLocker;       // what the locker chooser returns
    // When empty, the refund dialog is cancelled; refundShown still records what it opened with.
    std::optional<Refund> refundTyped;
    Refund refundShown;
    bool dialogSaved = false;
    std::function<void(QDialog &)> beforeSave; // another workstation's change while a dialog is open
    int saveTries = 1;                         // "저장" pressed again after a refusal
    // The enrolment and refund the dialog showed after its first refused save, which is the data
    // it reloaded from the server.
    std::optional<Enrolment> shownAfterRefusal;
    std::optional<Refund> refundAfterRefusal;

    // Presses "저장" up to `saveTries` times; after the first refusal keeps what the dialog shows.
    template <typename Shown>
    bool saveWithRetries(QDialog &dialog, std::optional<Shown> &afterRefusal, const std::function<Shown()> &shown)
    {
        // beforeSave runs once, before the first press, so the other workstation's change lands
        // between the dialog being filled and its save.
        if (beforeSave)
            beforeSave(dialog);
        bool saved = pressSave(dialog);
        // With saveTries 2 a refused first press gets one more. What the dialog shows is captured
        // at the first refusal only, so it is the reloaded data before the test's second press.
        for (int i = 1; !saved && i < saveTries; ++i) {
            if (!afterRefusal)
                afterRefusal = shown();
            saved = pressSave(dialog);
        }
        // When no press succeeds and nothing was captured yet, what the dialog shows at the end is
        // kept.
        if (!saved && !afterRefusal)
            afterRefusal = shown();
        return saved;
    }

    void fill(TfmLectureCustomerRegist &dialog, const Typed &t)
    {
        // The member and locker buttons are clicked only when a test chose one; they go through
        // chooseMember and the locker chooser below. They are clicked before the other fields are
        // typed.
        if (!chosenMember.isEmpty())
            QTest::mouseClick(child<QPushButton>(&dialog, "btnMember"), Qt::LeftButton);
        if (!chosenLocker.isEmpty())
            QTest::mouseClick(child<QPushButton>(&dialog, "btnLocker"), Qt::LeftButton);
        auto *lecture = child<QComboBox>(&dialog, "edtLectureName");
        if (!t.lecture.isEmpty())
            lecture->setCurrentIndex(lecture->findText(t.lecture));
        child<NullableDateEdit>(&dialog, "s_date")->setDateOrNull(t.start);
        child<NullableDateEdit>(&dialog, "e_date")->setDateOrNull(t.end);
        child<QComboBox>(&dialog, "M_KIND")->setCurrentIndex(t.kind);
        child<QComboBox>(&dialog, "PAY_KIND")->setCurrentIndex(t.pay);
        child<QDoubleSpinBox>(&dialog, "LEC_PRICE")->setValue(t.fee);
        if (t.months >= 0)
            child<QSpinBox>(&dialog, "M_MONTH")->setValue(t.months);
        if (t.done >= 0)
            child<QComboBox>(&dialog, "IS_DONE")->setCurrentIndex(t.done);
    }
    bool runDialog(QDialog &dialog)
    {
        // The locker chooser is shown first because showing it reads the list.
        if (auto *lockers = qobject_cast<TfmLockerSelect *>(&dialog)) {
            lockers->show(); // reads the list
            // The selection is cleared first, so a number that is not in the list leaves nothing
            // selected when "select" is pressed.
            lockers->grid()->setCurrentRecNo(-1);
            for (int r = 0; r < lockers->lockers().recordCount(); ++r)
                if (lockers->lockers().value(r, u"LOCKER_NO"_s).toString() == chosenLocker)
                    lockers->grid()->setCurrentRecNo(r);
            QTest::mouseClick(child<QPushButton>(lockers, "btnSelect"), Qt::LeftButton);
            // The locker counts as chosen only when the chooser accepted, which the tests of
            // refused lockers rely on.
            return lockers->result() == QDialog::Accepted;
        }
        if (auto *enrolment = qobject_cast<TfmLectureCustomerRegist *>(&dialog)) {
            // With nothing to type the enrolment dialog is cancelled.
            if (!typed)
                return false;
            fill(*enrolment, *typed);
            // dialogSaved records whether the save went through, and the tests read it after the
            // click.
            return dialogSaved =
                       saveWithRetries<Enrolment>(dialog, shownAfterRefusal, [enrolment] { return enrolment->values(); });
        }
        if (auto *refund = qobject_cast<TfmLessonOut *>(&dialog)) {
            // Recorded before anything is typed, so a test sees what the dialog opened with even
            // when it then cancels it.
            refundShown = refund->refund();
            if (!refundTyped)
                return false;
            refund->setRefund(*refundTyped);
            return saveWithRetries<Refund>(dialog, refundAfterRefusal, [refund] { return refund->refund(); });
        }
        return false;
    }
    void click(const char *button) { QTest::mouseClick(child<QPushButton>(window.get(), button), Qt::LeftButton); }
    void focus(const QString &id)
    {
        // The dataset cursor is moved to the enrolment and the grid row set to it, so the window's
        // buttons act on that enrolment.
        QVERIFY(window->enrolments().locate(u"ID"_s, id));
        window->grid()->setCurrentRecNo(window->enrolments().recNo());
    }
    // Member and locker are cleared right after the click so later dialogs do not pick them again,
    // while typed stays for later edits. The newest ID of the member is returned, which assumes a
    // later enrolment's ID sorts higher. The result is empty when nothing was stored.
    QString enrol(const QString &member, const Typed &t, const QString &locker = {})
    {
        chosenMember = member;
        chosenLocker = locker;
        typed = t;
        click("btnAdd");
        chosenMember.clear();
        chosenLocker.clear();
        const Dataset rows =
            f.query(u"select ID from LESSON_CUSTOMER where MEMBER_UID = ? order by ID desc"_s, {member});
        return rows.isEmpty() ? QString() : rows.value(0, u"ID"_s).toString();
    }
    // Ordered by ID, so the fee posting comes first and a cash refund second, as refunds reads it
    // at index 1.
    Dataset cash(const QString &lesson)
    {
        return f.query(u"select * from CASH_INOUT where LESSON_ID = ? order by ID"_s, {lesson});
    }
    Dataset enrolment(const QString &id) { return f.query(u"select * from LESSON_CUSTOMER where ID = ?"_s, {id}); }
    Dataset locker(const QString &number)
    {
        return f.query(u"select * from LOCKER_DATA where LOCKER_NO = ?"_s, {number});
    }
    // A yoga period enrolment (kind 0) from today to three months ahead.
    Typed yogaFor(int pay, double fee)
    {
        Typed t;
        t.lecture = u"요가"_s;
        t.end = QDate::currentDate().addMonths(3);
        t.pay = pay;
        t.fee = fee;
        return t;
    }

private slots:
    void init()
    {
        f.setUp();
        f.addLockers({u"A001"_s, u"A002"_s, u"A003"_s});
        // A003 gets status 2, so there is one locker that is neither free nor in use, which the
        // chooser must refuse.
        f.dm->connection().exec(u"update LOCKER_DATA set LOCKER_STATUS = 2 where LOCKER_NO = 'A003'"_s);
        window = std::make_unique<TfmLecture>(*f.dm);
        window->setAttribute(Qt::WA_DeleteOnClose, false);
        window->runDialog = [this](QDialog &dialog) { return runDialog(dialog); };
        // Returns no member when none was chosen. This is what makes the dialog's first check
        // refuse.
        window->chooseMember = [this](QWidget *) -> std::optional<TfmLectureCustomerRegist::Member> {
            if (chosenMember.isEmpty())
                return std::nullopt;
            const Dataset m = f.query(u"select UID, CNAME, CTEL from CUSTOMER where UID = ?"_s, {chosenMember});
            return TfmLectureCustomerRegist::Member{chosenMember, m.value(0, u"CNAME"_s).toString(),
                                                    m.value(0, u"CTEL"_s).toString()};
        };
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        typed.reset();
        refundTyped.reset();
        beforeSave = nullptr;
        saveTries = 1;
        shownAfterRefusal.reset();
        refundAfterRefusal.reset();
    }
    void cleanup()
    {
        window.reset();
        f.tearDown();
    }

    // Each row fills one more field than the row before it, so the message shows that the checks
    // run member, start, lecture, end. A kind 2 enrolment is accepted without an end date, and a
    // kind 3 one is not.
    void checksInOrder_data()
    {
        QTest::addColumn<bool>("member");
        QTest::addColumn<bool>("start");
        QTest::addColumn<QString>("lecture");
        QTest::addColumn<int>("kind");
        QTest::addColumn<bool>("end");
        QTest::addColumn<QString>("message");
        QTest::newRow("no member first") << false << false << QString() << 0 << false << u"회원을 선택하세요."_s;
        QTest::newRow("start before lecture")
            << true << false << QString() << 0 << false << u"시작일자를 입력하세요."_s;
        QTest::newRow("lecture before end") << true << true << QString() << 0 << false << u"강좌명을 선택하세요."_s;
        QTest::newRow("end for a period") << true << true << u"요가"_s << 0 << false << u"종료일자를 입력하세요."_s;
        QTest::newRow("end for a count") << true << true << u"요가"_s << 3 << false << u"종료일자를 입력하세요."_s;
        QTest::newRow("lifetime without end") << true << true << u"요가"_s << 2 << false << QString();
        QTest::newRow("period with end") << true << true << u"요가"_s << 0 << true << QString();
    }
    void checksInOrder()
    {
        QFETCH(bool, member);
        QFETCH(bool, start);
        QFETCH(QString, lecture);
        QFETCH(int, kind);
        QFETCH(bool, end);
        QFETCH(QString, message);
        Typed t;
        t.lecture = lecture;
        t.start = start ? QDate::currentDate() : QDate();
        t.end = end ? QDate::currentDate().addMonths(1) : QDate();
        t.kind = kind;
        const QString id = enrol(member ? f.kim : QString(), t);
        QCOMPARE(f.prompt->lastText(), message);
        // A save goes through exactly when no message was shown, and only then is one enrolment
        // stored.
        QCOMPARE(dialogSaved, message.isEmpty());
        QCOMPARE(f.count(u"LESSON_CUSTOMER"_s), message.isEmpty() ? 1 : 0);
        // A kind 2 enrolment saved without an end keeps END_DATE null rather than some default
        // date.
        if (kind == 2 && message.isEmpty())
            QVERIFY(enrolment(id).value(0, u"END_DATE"_s).isNull());
    }

    // A cash enrolment with locker A001 makes one cash-in posting of the fee, with K_CODE 2 and
    // the member's name and number in the description, and takes the locker for the member. The
    // grid is left on the new enrolment.
    void cashRegistrationPostsTheFeeAndTakesTheLocker()
    {
        const QString id = enrol(f.lee, yogaFor(0, 150000), u"A001"_s);
        const Dataset stored = enrolment(id);
        QCOMPARE(stored.value(0, u"IS_DONE"_s).toInt(), 0);
        QCOMPARE(stored.value(0, u"LOCKER_NO"_s).toString(), u"A001"_s);
        QCOMPARE(stored.value(0, u"IS_ACTIVE"_s).toInt(), 2); // the member's centre
        QCOMPARE(stored.value(0, u"COMPANY_ID"_s).toString(), gsCompID);
        const Dataset fee = cash(id);
        QCOMPARE(fee.recordCount(), 1);
        QCOMPARE(fee.value(0, u"K_CODE"_s).toInt(), 2);
        QCOMPARE(fee.value(0, u"C_DESC"_s).toString(), u"수강료:이회원(010-3333-4444)"_s);
        QCOMPARE(fee.value(0, u"CASH_IN"_s).toDouble(), 150000.0);
        QCOMPARE(fee.value(0, u"CASH_OUT"_s).toDouble(), 0.0);
        QCOMPARE(fee.value(0, u"C_DATE"_s).toDate(), QDate::currentDate());
        QCOMPARE(fee.value(0, u"CENTER_ID"_s).toInt(), 2);
        QCOMPARE(locker(u"A001"_s).value(0, u"LOCKER_STATUS"_s).toInt(), 1);
        QCOMPARE(locker(u"A001"_s).value(0, u"LOCKER_USER"_s).toString(), f.lee);
        QCOMPARE(window->enrolments().value(window->grid()->currentRecNo(), u"ID"_s).toString(), id);
    }

    void cardCashCardPostings()
    {
        const QString id = enrol(f.kim, yogaFor(1, 90000));
        // A card enrolment posts nothing.
        QCOMPARE(cash(id).recordCount(), 0);
        focus(id);
        // Switching it to cash adds the fee posting, dated on the registration date rather than
        // today; switching back to card removes it.
        Typed t = yogaFor(0, 90000);
        typed = t;
        click("btnEdit");
        QCOMPARE(cash(id).recordCount(), 1);
        QCOMPARE(cash(id).value(0, u"C_DATE"_s).toDate(), enrolment(id).value(0, u"REG_DATE"_s).toDate());
        QCOMPARE(cash(id).value(0, u"C_DESC"_s).toString(), u"수강료:김회원(010-1111-2222)"_s);
        focus(id);
        typed = yogaFor(1, 90000);
        click("btnEdit");
        QCOMPARE(cash(id).recordCount(), 0);
    }

    // The posting's description is changed by hand first. A fee edit must then update the same
    // posting (same ID) to 120,000 and keep that description.
    void feeEditKeepsTheDescription()
    {
        const QString id = enrol(f.kim, yogaFor(0, 100000));
        const QString entry = cash(id).value(0, u"ID"_s).toString();
        f.dm->connection().exec(u"update CASH_INOUT set C_DESC = '손으로 고친 내역' where ID = ?"_s, {entry});
        focus(id);
        typed = yogaFor(0, 120000);
        click("btnEdit");
        const Dataset fee = cash(id);
        QCOMPARE(fee.recordCount(), 1);
        QCOMPARE(fee.value(0, u"ID"_s).toString(), entry);
        QCOMPARE(fee.value(0, u"CASH_IN"_s).toDouble(), 120000.0);
        QCOMPARE(fee.value(0, u"C_DESC"_s).toString(), u"손으로 고친 내역"_s);
    }

    void sessionCounts_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("used");
        QTest::addColumn<bool>("up");
        QTest::addColumn<int>("after");
        QTest::addColumn<QString>("message");
        // Kind 3 with 10 sessions: 10 up stays at 10 with a message, 0 down stays at 0 silently, 9
        // up reaches 10, and 5 down gives 4. A period enrolment refuses steps and keeps its count.
        QTest::newRow("10 of 10 up") << 3 << 10 << true << 10 << u"횟수가 완료되었습니다."_s;
        QTest::newRow("0 down") << 3 << 0 << false << 0 << QString();
        QTest::newRow("9 of 10 up") << 3 << 9 << true << 10 << QString();
        QTest::newRow("5 down") << 3 << 5 << false << 4 << QString();
        QTest::newRow("period kind") << 0 << 2 << true << 2 << u"구분이 횟수인 회원에게만 적용됩니다."_s;
    }
    void sessionCounts()
    {
        QFETCH(int, kind);
        QFETCH(int, used);
        QFETCH(bool, up);
        QFETCH(int, after);
        QFETCH(QString, message);
        Typed t = yogaFor(1, 0);
        t.kind = kind;
        t.months = 10;
        const QString id = enrol(f.kim, t);
        // USED_CNT is written straight to the table, so the list is searched again to show the new
        // count before the step.
        f.dm->connection().exec(u"update LESSON_CUSTOMER set USED_CNT = ? where ID = ?"_s, {used, id});
        window->btnSearchClick();
        focus(id);
        // Earlier prompts are cleared, so lastText is the step's message and is empty when the
        // step showed none.
        f.prompt->shown.clear();
        click(up ? "btnCountUp" : "btnCountDown");
        QCOMPARE(enrolment(id).value(0, u"USED_CNT"_s).toInt(), after);
        QCOMPARE(f.prompt->lastText(), message);
        QCOMPARE(window->enrolments().value(window->grid()->currentRecNo(), u"ID"_s).toString(), id);
    }

    void refunds_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("entriesAfterRefund");
        // A transfer refund (kind 2) adds no posting and leaves only the fee. A cash refund (kind
        // 0) adds a cash-out posting beside it.
        QTest::newRow("transfer") << 2 << 1;
        QTest::newRow("cash") << 0 << 2;
    }
    void refunds()
    {
        QFETCH(int, kind);
        QFETCH(int, entriesAfterRefund);
        const QString id = enrol(f.kim, yogaFor(0, 100000));
        focus(id);
        const QDate day = QDate::currentDate().addDays(-1);
        refundTyped = Refund{day, 30000, kind, u"이사"_s};
        click("btnRefund");
        QCOMPARE(enrolment(id).value(0, u"IS_DONE"_s).toInt(), 2);
        // OUT_DATE is compared as a yyyy-MM-dd string, here yesterday's date.
        QCOMPARE(enrolment(id).value(0, u"OUT_DATE"_s).toString(), day.toString(u"yyyy-MM-dd"_s));
        const Dataset entries = cash(id);
        QCOMPARE(entries.recordCount(), entriesAfterRefund);
        if (kind == 0) {
            QCOMPARE(entries.value(1, u"CASH_OUT"_s).toDouble(), 30000.0);
            QCOMPARE(entries.value(1, u"C_DATE"_s).toDate(), day);
            QCOMPARE(entries.value(1, u"C_DESC"_s).toString(), u"수강료 환불:김회원(010-1111-2222)"_s);
        }

        // The dialog opens on the earlier refund.
        refundTyped.reset();
        // With refundTyped reset the dialog is cancelled, but refundShown still records what it
        // opened with.
        click("btnRefund");
        QCOMPARE(refundShown.date, day);
        QCOMPARE(refundShown.price, 30000.0);
        QCOMPARE(refundShown.kind, kind);
        QCOMPARE(refundShown.reason, u"이사"_s);

        // The cancel makes the enrolment open again (IS_DONE 0) with no refund price, and removes
        // only the refund posting.
        click("btnRefundCancel");
        QCOMPARE(enrolment(id).value(0, u"IS_DONE"_s).toInt(), 0);
        QVERIFY(enrolment(id).value(0, u"OUT_PRICE"_s).isNull());
        QCOMPARE(cash(id).recordCount(), 1); // the fee stays
        QCOMPARE(cash(id).value(0, u"CASH_IN"_s).toDouble(), 100000.0);
    }

    // The refund dialog of an enrolment with no refund opens on today, with price 0 and kind 1.
    void aFreshRefundDialogShowsToday()
    {
        const QString id = enrol(f.kim, yogaFor(1, 100000));
        focus(id);
        click("btnRefund");
        QCOMPARE(refundShown.date, QDate::currentDate());
        QCOMPARE(refundShown.price, 0.0);
        QCOMPARE(refundShown.kind, 1);
    }

    // Changing the locker from A001 to A002 in an edit must free A001 (status 0, no user) and give
    // A002 to the member.
    void lockerChangeFreesTheFirst()
    {
        const QString id = enrol(f.kim, yogaFor(1, 0), u"A001"_s);
        focus(id);
        chosenLocker = u"A002"_s;
        typed = yogaFor(1, 0);
        click("btnEdit");
        QCOMPARE(enrolment(id).value(0, u"LOCKER_NO"_s).toString(), u"A002"_s);
        QCOMPARE(locker(u"A001"_s).value(0, u"LOCKER_STATUS"_s).toInt(), 0);
        QVERIFY(locker(u"A001"_s).value(0, u"LOCKER_USER"_s).isNull());
        QCOMPARE(locker(u"A002"_s).value(0, u"LOCKER_STATUS"_s).toInt(), 1);
        QCOMPARE(locker(u"A002"_s).value(0, u"LOCKER_USER"_s).toString(), f.kim);
    }

    void theChooserRefusesLockersInUseOrBroken()
    {
        // Kim takes A001 first, and init left A003 at status 2, so park is offered one locker in
        // use and one broken one.
        enrol(f.kim, yogaFor(1, 0), u"A001"_s);
        for (const QString &number : {u"A001"_s, u"A003"_s}) {
            f.prompt->shown.clear();
            const QString id = enrol(f.park, yogaFor(1, 0), number);
            // Each refusal must be the first prompt shown, and no locker number may be stored on
            // park's enrolment.
            QCOMPARE(f.prompt->shown.first().text,
                     u"현재 선택한 락커번호는 사용할 수 없습니다.\r\n다른 락커번호를 선택하세요."_s);
            QVERIFY(enrolment(id).value(0, u"LOCKER_NO"_s).isNull());
        }
        QCOMPARE(locker(u"A001"_s).value(0, u"LOCKER_USER"_s).toString(), f.kim);
    }

    // A cash enrolment of 50,000 with a cash refund of 10,000 has two postings, and delete must
    // remove both along with the enrolment.
    void deleteRemovesThePostings()
    {
        const QString id = enrol(f.kim, yogaFor(0, 50000));
        focus(id);
        refundTyped = Refund{QDate::currentDate(), 10000, 0, QString()};
        click("btnRefund");
        QCOMPARE(cash(id).recordCount(), 2);
        focus(id);
        click("btnDelete");
        QCOMPARE(enrolment(id).recordCount(), 0);
        QCOMPARE(cash(id).recordCount(), 0);
    }

    // A failure in the middle leaves no fee without its enrolment, no locker taken for an
    // enrolment that was not stored, and no refund without its posting.
    void failureInTheMiddleOfARegister()
    {
        // Writes to the locker table fail, so a cash enrolment with A001 breaks partway. Neither
        // the enrolment nor its fee posting may remain, and IsMyAction must be false again.
        f.failWrites(u"LOCKER_DATA"_s);
        enrol(f.kim, yogaFor(0, 70000), u"A001"_s);
        QVERIFY(!dialogSaved);
        QVERIFY(!f.prompt->errors.isEmpty());
        QCOMPARE(f.count(u"LESSON_CUSTOMER"_s), 0);
        QCOMPARE(f.count(u"CASH_INOUT"_s), 0);
        QVERIFY(!window->IsMyAction);
    }

    void failureInTheMiddleOfARefund()
    {
        const QString id = enrol(f.kim, yogaFor(1, 70000));
        // The enrolment is by card, so it has no posting. Writes to the cash book then fail, so
        // the cash refund must leave the enrolment open with no refund price and no posting.
        f.failWrites(u"CASH_INOUT"_s);
        focus(id);
        refundTyped = Refund{QDate::currentDate(), 20000, 0, QString()};
        click("btnRefund");
        QVERIFY(!f.prompt->errors.isEmpty());
        QCOMPARE(enrolment(id).value(0, u"IS_DONE"_s).toInt(), 0);
        QVERIFY(enrolment(id).value(0, u"OUT_PRICE"_s).isNull());
        QCOMPARE(f.count(u"CASH_INOUT"_s), 0);
    }

private:
    // The cash book read back after a scenario says what the enrolments and sales say.
    void booksAgree() { QCOMPARE(f.booksMismatch(), QString()); }
    // A refund posting is one with a non-zero CASH_OUT; a fee posting has CASH_OUT 0.
    Dataset refundEntries(const QString &lesson)
    {
        return f.query(u"select * from CASH_INOUT where LESSON_ID = ? and CASH_OUT <> 0 order by ID"_s, {lesson});
    }
    // The change number the enrolment has now. EnrolmentStore::refund takes it as the version the
    // change starts from.
    int changeNo(const QString &id) { return enrolment(id).value(0, u"CHANGE_NO"_s).toInt(); }
    // Stores a count enrolment (kind 3) directly, without the window, and then sets its used count
    // with an update. The returned Enrolment carries the new ID.
    Enrolment countBased(const QString &member, int used, int sessions = 10)
    {
        Enrolment e;
        e.regDate = e.startDate = QDate::currentDate();
        e.endDate = e.startDate.addMonths(2);
        e.memberUid = member;
        e.lecCode = f.yoga;
        e.mKind = 3;
        e.lecMonth = sessions;
        e.id = EnrolmentStore(f.dm->connection()).add(e, gsCompID);
        f.dm->connection().exec(u"update LESSON_CUSTOMER set USED_CNT = ? where ID = ?"_s, {used, e.id});
        return e;
    }
    Typed countTyped(double fee, int sessions)
    {
        Typed t = yogaFor(1, fee);
        t.kind = 3;
        t.months = sessions;
        return t;
    }

private slots:
    // Editing an enrolment touches only its fee's posting: its cash refund stays.
    void editKeepsTheRefundPosting_data()
    {
        QTest::addColumn<int>("pay");
        QTest::newRow("card") << 1;
        QTest::newRow("transfer") << 2;
        QTest::newRow("cash") << 0;
    }
    // Every pay kind gets a cash refund of 30,000 and is then edited with the same fee. The edit
    // must keep exactly that one refund posting and the stored refund price.
    void editKeepsTheRefundPosting()
    {
        QFETCH(int, pay);
        const QString id = enrol(f.kim, yogaFor(pay, 100000));
        focus(id);
        refundTyped = Refund{QDate::currentDate(), 30000, 0, u"이사"_s};
        click("btnRefund");
        focus(id);
        typed = yogaFor(pay, 100000);
        click("btnEdit");
        QVERIFY(dialogSaved);
        QCOMPARE(refundEntries(id).recordCount(), 1);
        QCOMPARE(refundEntries(id).value(0, u"CASH_OUT"_s).toDouble(), 30000.0);
        QCOMPARE(enrolment(id).value(0, u"OUT_PRICE"_s).toDouble(), 30000.0);
        booksAgree();
    }

    // A refund has one posting: a correction replaces it, a cancel removes it.
    void refundCorrectionsAndCancel_data()
    {
        QTest::addColumn<int>("firstKind");
        QTest::addColumn<int>("secondKind");
        QTest::addColumn<double>("second");
        // The second refund is dated the day before. In the last row only the date changes and the
        // amount stays 30,000.
        QTest::newRow("cash 30,000 then cash 20,000") << 0 << 0 << 20000.0;
        QTest::newRow("cash then transfer") << 0 << 2 << 20000.0;
        QTest::newRow("card then cash") << 1 << 0 << 20000.0;
        QTest::newRow("cash then the day before") << 0 << 0 << 30000.0;
    }
    void refundCorrectionsAndCancel()
    {
        QFETCH(int, firstKind);
        QFETCH(int, secondKind);
        QFETCH(double, second);
        const QDate today = QDate::currentDate();
        const QString id = enrol(f.kim, yogaFor(1, 100000));
        focus(id);
        refundTyped = Refund{today, 30000, firstKind, QString()};
        click("btnRefund");
        booksAgree();
        focus(id);
        refundTyped = Refund{today.addDays(-1), second, secondKind, QString()};
        click("btnRefund");
        QCOMPARE(enrolment(id).value(0, u"OUT_PRICE"_s).toDouble(), second);
        // A refund that is corrected to card or transfer loses its cash posting, and one corrected
        // to cash has exactly one. A cancel removes it either way.
        QCOMPARE(refundEntries(id).recordCount(), secondKind == 0 ? 1 : 0);
        booksAgree();
        focus(id);
        click("btnRefundCancel");
        QVERIFY(enrolment(id).value(0, u"OUT_PRICE"_s).isNull());
        QCOMPARE(refundEntries(id).recordCount(), 0);
        booksAgree();
    }

    // Two workstations refund the same enrolment: the later save started from an older
    // enrolment and is refused; the dialog then shows the stored refund to save on top of it.
    void aStaleRefundIsRefusedAndReloaded()
    {
        // Just before the save, the other workstation refunds 30,000 from the current change
        // number, so this dialog's version is old and its first save of 20,000 is refused. The
        // dialog then shows the stored refund, and the second press saves that, which leaves
        // 30,000.
        const QString id = enrol(f.kim, yogaFor(1, 100000));
        const auto other = f.otherWorkstation();
        focus(id);
        beforeSave = [&](QDialog &) {
            EnrolmentStore(*other).refund(id, changeNo(id), Refund{QDate::currentDate(), 30000, 0, u"다른 자리"_s});
        };
        refundTyped = Refund{QDate::currentDate(), 20000, 0, u"이 자리"_s};
        saveTries = 2;
        click("btnRefund");
        QCOMPARE(f.prompt->errors.size(), 1); // the second save, on top of the stored refund, went through
        QVERIFY(f.prompt->errors.first().text.contains(u"다른 자리에서 먼저 수정한 자료입니다"_s));
        QVERIFY(refundAfterRefusal);
        QCOMPARE(refundAfterRefusal->price, 30000.0);
        QCOMPARE(refundAfterRefusal->reason, u"다른 자리"_s);
        QCOMPARE(enrolment(id).value(0, u"OUT_PRICE"_s).toDouble(), 30000.0);
        QCOMPARE(refundEntries(id).recordCount(), 1);
        booksAgree();

        // A cancel started from the list as it was before another workstation's refund is refused too.
        window->btnSearchClick();
        focus(id);
        // The other workstation refunds 10,000 after the list was read. The cancel pressed from
        // that list is refused and the 10,000 stays.
        EnrolmentStore(*other).refund(id, changeNo(id), Refund{QDate::currentDate(), 10000, 0, QString()});
        click("btnRefundCancel");
        QCOMPARE(f.prompt->errors.size(), 2);
        QCOMPARE(enrolment(id).value(0, u"OUT_PRICE"_s).toDouble(), 10000.0);
        booksAgree();
    }

    // Nothing with money loses its member or lecture.
    void membersAndLecturesInUseAreNotDeleted()
    {
        // Kim holds two enrolments of the yoga lecture, one with locker A001.
        const QString first = enrol(f.kim, yogaFor(0, 1200000), u"A001"_s);
        const QString second = enrol(f.kim, yogaFor(1, 50000));
        Database &db = f.dm->connection();
        // Returns the DbError message of a delete procedure, or an empty string when the procedure
        // went through.
        const auto refusal = [&](const QString &procedure, const QString &id) {
            try {
                db.execProc(procedure, {id});
            } catch (const DbError &e) {
                return e.message();
            }
            return QString();
        };
        // The refusal counts what still uses the member: two enrolments and one locker.
        QCOMPARE(refusal(u"CUSTOMER_DEL"_s, f.kim), u"이 회원을 사용하는 자료가 있어 삭제할 수 없습니다: 수강 2건, 락커 1개"_s);
        QCOMPARE(refusal(u"LESSON_DEL"_s, f.yoga), u"이 강좌를 사용하는 자료가 있어 삭제할 수 없습니다: 수강 2건"_s);
        QCOMPARE(f.query(u"select count(*) as N from CUSTOMER where UID = ?"_s, {f.kim}).value(0, u"N"_s).toInt(), 1);
        QCOMPARE(f.query(u"select count(*) as N from LESSON where ID = ?"_s, {f.yoga}).value(0, u"N"_s).toInt(), 1);
        booksAgree();
        // Once nothing uses them any more they go.
        for (const QString &id : {first, second}) {
            focus(id);
            click("btnDelete");
        }
        QCOMPARE(refusal(u"CUSTOMER_DEL"_s, f.kim), QString());
        QCOMPARE(refusal(u"LESSON_DEL"_s, f.yoga), QString());
        booksAgree();
    }

    // Both workstations saw A001 free; the one that saves second is refused and stores nothing.
    void oneLockerForOneEnrolment()
    {
        const auto other = f.otherWorkstation();
        // Just before this dialog saves, the other workstation stores park's pilates enrolment
        // with A001. Both dialogs had seen it free.
        beforeSave = [&](QDialog &) {
            Enrolment e;
            e.regDate = e.startDate = QDate::currentDate();
            e.endDate = e.startDate.addMonths(1);
            e.memberUid = f.park;
            e.lecCode = f.pilates;
            e.lockerNo = u"A001"_s;
            EnrolmentStore(*other).add(e, gsCompID);
        };
        const QString mine = enrol(f.kim, yogaFor(0, 70000), u"A001"_s);
        QVERIFY(!dialogSaved);
        // The refused save stores nothing, so no enrolment of kim is found and park keeps the
        // locker.
        QVERIFY(mine.isEmpty());
        QCOMPARE(f.prompt->errors.size(), 1);
        QCOMPARE(f.prompt->errors.first().text,
                 u"현재 선택한 락커번호(A001)는 사용할 수 없습니다. 다른 락커번호를 선택하세요."_s);
        QCOMPARE(locker(u"A001"_s).value(0, u"LOCKER_USER"_s).toString(), f.park);
        QCOMPARE(f.query(u"select count(*) as N from LESSON_CUSTOMER where LOCKER_NO = 'A001'"_s).value(0, u"N"_s).toInt(),
                 1);
        booksAgree();
        // Taking it by number is refused the same way.
        QVERIFY_THROWS_EXCEPTION(DbError,
                                 f.dm->connection().execProc(u"LOCKER_DATA_UPD_BYUSER"_s, {u"A001"_s, 1, f.kim}));
        QCOMPARE(locker(u"A001"_s).value(0, u"LOCKER_USER"_s).toString(), f.park);
    }

    // An old enrolment whose locker went to someone else does not take it back on an edit;
    // one that still holds its locker keeps it.
    void anOldEnrolmentLeavesItsFormerLockerAlone()
    {
        const QString old = enrol(f.kim, yogaFor(1, 0), u"A001"_s);
        const QString kept = enrol(f.lee, yogaFor(1, 0), u"A002"_s);
        // The locker is set free in the locker window, then given to another member.
        const int lockerId = locker(u"A001"_s).value(0, u"ID"_s).toInt();
        // The locker procedure sets A001 to status 0 with no user, and park's enrolment then takes
        // it.
        f.dm->connection().execProc(u"LOCKER_DATA_STATUS_UPD"_s, {lockerId, 0, QString()});
        const QString now = enrol(f.park, yogaFor(1, 0), u"A001"_s);
        QCOMPARE(locker(u"A001"_s).value(0, u"LOCKER_USER"_s).toString(), f.park);
        // Both enrolments are edited with a fee of 10,000. The old one loses its locker number
        // while A001 stays park's, and the one whose locker is still its own keeps A002.
        for (const QString &id : {old, kept}) {
            focus(id);
            typed = yogaFor(1, 10000);
            click("btnEdit");
            QVERIFY(dialogSaved);
        }
        QCOMPARE(locker(u"A001"_s).value(0, u"LOCKER_USER"_s).toString(), f.park);
        QCOMPARE(locker(u"A001"_s).value(0, u"LOCKER_STATUS"_s).toInt(), 1);
        QVERIFY(enrolment(old).value(0, u"LOCKER_NO"_s).isNull());
        QCOMPARE(enrolment(now).value(0, u"LOCKER_NO"_s).toString(), u"A001"_s);
        QCOMPARE(enrolment(kept).value(0, u"LOCKER_NO"_s).toString(), u"A002"_s);
        QCOMPARE(locker(u"A002"_s).value(0, u"LOCKER_USER"_s).toString(), f.lee);
        QCOMPARE(locker(u"A002"_s).value(0, u"LOCKER_STATUS"_s).toInt(), 1);
    }

    // Staff give a locker back from the enrolment dialog; a deleted enrolment gives it back.
    void lockersAreReleased()
    {
        const QString released = enrol(f.kim, yogaFor(1, 0), u"A001"_s);
        const QString deleted = enrol(f.lee, yogaFor(0, 40000), u"A002"_s);
        focus(released);
        typed = yogaFor(1, 0);
        // In the dialog, the free button must empty the locker field before the save.
        beforeSave = [](QDialog &dialog) {
            QTest::mouseClick(child<QPushButton>(&dialog, "btnLockerFree"), Qt::LeftButton);
            QVERIFY(child<QLineEdit>(&dialog, "LOCKER_NO")->text().isEmpty());
        };
        click("btnEdit");
        QVERIFY(dialogSaved);
        beforeSave = nullptr;
        QVERIFY(enrolment(released).value(0, u"LOCKER_NO"_s).isNull());
        focus(deleted);
        click("btnDelete");
        // Both the freed locker and the deleted enrolment's locker are back at status 0 with no
        // user.
        for (const QString &number : {u"A001"_s, u"A002"_s}) {
            QCOMPARE(locker(number).value(0, u"LOCKER_STATUS"_s).toInt(), 0);
            QVERIFY(locker(number).value(0, u"LOCKER_USER"_s).isNull());
        }
        booksAgree();
        // A locker given back can be taken again.
        const QString again = enrol(f.park, yogaFor(1, 0), u"A001"_s);
        QCOMPARE(enrolment(again).value(0, u"LOCKER_NO"_s).toString(), u"A001"_s);
        QCOMPARE(locker(u"A001"_s).value(0, u"LOCKER_USER"_s).toString(), f.park);
    }

    // "1회추가" on two workstations counts twice, from the server's count whatever the lists
    // showed; the limit is the server's too; and a step leaves an open dialog saveable.
    void sessionStepsFromTwoWorkstations()
    {
        // A count enrolment with 5 of 7 used. The other workstation steps it to 6, and this
        // window's step, from a list still showing 5, reaches 7. The other's next step is then
        // refused as used up, and the count stays 7.
        const Enrolment e = countBased(f.kim, 5, 7);
        const auto other = f.otherWorkstation();
        window->btnSearchClick();
        focus(e.id);
        QCOMPARE(EnrolmentStore(*other).stepCount(e.id, true), EnrolmentStore::Step::Done);
        click("btnCountUp"); // the list still shows 5
        QCOMPARE(enrolment(e.id).value(0, u"USED_CNT"_s).toInt(), 7);
        QCOMPARE(EnrolmentStore(*other).stepCount(e.id, true), EnrolmentStore::Step::UsedUp);
        QCOMPARE(enrolment(e.id).value(0, u"USED_CNT"_s).toInt(), 7);

        focus(e.id);
        typed = countTyped(30000, 7);
        // The other workstation steps the count down while the edit dialog is open. The save goes
        // through without an error and keeps that 6 beside the new fee.
        beforeSave = [&](QDialog &) { EnrolmentStore(*other).stepCount(e.id, false); };
        click("btnEdit");
        QVERIFY(dialogSaved);
        QVERIFY(f.prompt->errors.isEmpty());
        QCOMPARE(enrolment(e.id).value(0, u"USED_CNT"_s).toInt(), 6);
        QCOMPARE(enrolment(e.id).value(0, u"LEC_PRICE"_s).toDouble(), 30000.0);
    }

    // A step whose commit the server refuses (a lost connection does the same) is reported,
    // never told done with the session not counted.
    void aStepThatIsNotCommittedIsNotToldDone()
    {
        const Enrolment e = countBased(f.kim, 5);
        Database &db = f.dm->connection();
        // The trigger refuses any commit in which this enrolment's count has become 6, so a step
        // from 5 fails at commit. The count must stay 5, and the step must throw rather than
        // report done.
        db.exec(u"create exception E_TEST_COMMIT 'commit refused'"_s);
        db.exec(u"create trigger TEST_COMMIT_REFUSED active on transaction commit as begin "
                "if (exists(select 1 from LESSON_CUSTOMER where ID = '"_s +
                e.id + u"' and USED_CNT = 6)) then exception E_TEST_COMMIT; end"_s);
        const auto other = f.otherWorkstation(); // a connection reads the database's triggers when it opens
        bool toldDone = false;
        bool refused = false;
        try {
            toldDone = EnrolmentStore(*other).stepCount(e.id, true) == EnrolmentStore::Step::Done;
        } catch (const DbError &) {
            refused = true;
        }
        db.exec(u"drop trigger TEST_COMMIT_REFUSED"_s);
        QCOMPARE(enrolment(e.id).value(0, u"USED_CNT"_s).toInt(), 5);
        QVERIFY(!toldDone);
        QVERIFY(refused);
    }

    // A check-in while the enrolment dialog is open: the save goes through and keeps the
    // check-in's session count.
    void aCheckInDoesNotStaleTheDialog()
    {
        const Enrolment e = countBased(f.kim, 5);
        const auto other = f.otherWorkstation();
        window->btnSearchClick();
        focus(e.id);
        typed = countTyped(45000, 10);
        // A check-in through the server procedure while the dialog is open counts the sixth
        // session. The save must not be refused for it and must keep 6.
        beforeSave = [&](QDialog &) {
            other->selectProc(u"LESSON_ATTENDANCE_CHECKIN"_s,
                              {newRowId(), QDate::currentDate(), u"09:00"_s, e.id, gsCompID});
        };
        click("btnEdit");
        QVERIFY(dialogSaved);
        QVERIFY(f.prompt->errors.isEmpty());
        QCOMPARE(enrolment(e.id).value(0, u"USED_CNT"_s).toInt(), 6);
        QCOMPARE(enrolment(e.id).value(0, u"LEC_PRICE"_s).toDouble(), 45000.0);
    }

    // After a refused stale save the dialog shows what is stored now, and a save on top of it
    // goes through.
    void aStaleEditReloadsTheDialog()
    {
        const QString id = enrol(f.kim, yogaFor(0, 100000));
        const auto other = f.otherWorkstation();
        focus(id);
        // The other workstation edits the fee to 120,000 with its own description before this
        // dialog's save of 90,000, which is refused.
        beforeSave = [&](QDialog &) {
            Enrolment theirs = *EnrolmentStore(*other).read(id);
            theirs.lecPrice = 120000;
            theirs.lecDesc = u"다른 자리"_s;
            EnrolmentStore(*other).edit(theirs);
        };
        typed = yogaFor(0, 90000);
        // The second press saves what the dialog reloaded, so the other workstation's 120,000 and
        // its description are what stays.
        saveTries = 2;
        click("btnEdit");
        QVERIFY(shownAfterRefusal);
        QCOMPARE(shownAfterRefusal->lecPrice, 120000.0);
        QCOMPARE(shownAfterRefusal->lecDesc, u"다른 자리"_s);
        QVERIFY(dialogSaved); // the second "저장" was not refused again
        QCOMPARE(f.prompt->errors.size(), 1);
        QCOMPARE(enrolment(id).value(0, u"LEC_PRICE"_s).toDouble(), 120000.0);
        QCOMPARE(enrolment(id).value(0, u"LEC_DESC"_s).toString(), u"다른 자리"_s);
        booksAgree();
    }
};

QTEST_MAIN(TestEnrolment)
#include "tst_enrolment.moc"
