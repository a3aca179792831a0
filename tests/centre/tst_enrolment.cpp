// Enrolment through the "강의/수강" window on a real company database: the dialog's checks
// in order, registration with its cash posting and locker, card/cash switches, fee edits,
// session counts, refunds and their cancel, locker changes, delete, and failures in the
// middle of a register and a refund that leave nothing half-written.
#include "../members/WidgetLookup.h"
#include "CentreFixture.h"
#include "DataGrid.h"
#include "EnrolmentStore.h"
#include "NullableDateEdit.h"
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
    QString lecture;
    QDate start = QDate::currentDate();
    QDate end;
    int kind = 0;
    int pay = 1;
    double fee = 0;
    int months = -1;
    int done = -1;
};
} // namespace

class TestEnrolment : public QObject {
    Q_OBJECT

    CentreFixture f;
    std::unique_ptr<TfmLecture> window;
    std::optional<Typed> typed; // filled into the next enrolment dialog
    QString chosenMember;       // what "회원선택" returns
    QString chosenLocker;       // what the locker chooser returns
    std::optional<Refund> refundTyped;
    Refund refundShown;
    bool dialogSaved = false;

    void fill(TfmLectureCustomerRegist &dialog, const Typed &t)
    {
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
        if (auto *lockers = qobject_cast<TfmLockerSelect *>(&dialog)) {
            lockers->show(); // reads the list
            lockers->grid()->setCurrentRecNo(-1);
            for (int r = 0; r < lockers->lockers().recordCount(); ++r)
                if (lockers->lockers().value(r, u"LOCKER_NO"_s).toString() == chosenLocker)
                    lockers->grid()->setCurrentRecNo(r);
            QTest::mouseClick(child<QPushButton>(lockers, "btnSelect"), Qt::LeftButton);
            return lockers->result() == QDialog::Accepted;
        }
        if (auto *enrolment = qobject_cast<TfmLectureCustomerRegist *>(&dialog)) {
            if (!typed)
                return false;
            fill(*enrolment, *typed);
            return dialogSaved = pressSave(dialog);
        }
        if (auto *refund = qobject_cast<TfmLessonOut *>(&dialog)) {
            refundShown = refund->refund();
            if (!refundTyped)
                return false;
            refund->setRefund(*refundTyped);
            return pressSave(dialog);
        }
        return false;
    }
    void click(const char *button) { QTest::mouseClick(child<QPushButton>(window.get(), button), Qt::LeftButton); }
    void focus(const QString &id)
    {
        QVERIFY(window->enrolments().locate(u"ID"_s, id));
        window->grid()->setCurrentRecNo(window->enrolments().recNo());
    }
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
    Dataset cash(const QString &lesson)
    {
        return f.query(u"select * from CASH_INOUT where LESSON_ID = ? order by ID"_s, {lesson});
    }
    Dataset enrolment(const QString &id) { return f.query(u"select * from LESSON_CUSTOMER where ID = ?"_s, {id}); }
    Dataset locker(const QString &number)
    {
        return f.query(u"select * from LOCKER_DATA where LOCKER_NO = ?"_s, {number});
    }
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
        f.dm->connection().exec(u"update LOCKER_DATA set LOCKER_STATUS = 2 where LOCKER_NO = 'A003'"_s);
        window = std::make_unique<TfmLecture>(*f.dm);
        window->setAttribute(Qt::WA_DeleteOnClose, false);
        window->runDialog = [this](QDialog &dialog) { return runDialog(dialog); };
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
    }
    void cleanup()
    {
        window.reset();
        f.tearDown();
    }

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
        QCOMPARE(dialogSaved, message.isEmpty());
        QCOMPARE(f.count(u"LESSON_CUSTOMER"_s), message.isEmpty() ? 1 : 0);
        if (kind == 2 && message.isEmpty())
            QVERIFY(enrolment(id).value(0, u"END_DATE"_s).isNull());
    }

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
        QCOMPARE(cash(id).recordCount(), 0);
        focus(id);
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
        f.dm->connection().exec(u"update LESSON_CUSTOMER set USED_CNT = ? where ID = ?"_s, {used, id});
        window->btnSearchClick();
        focus(id);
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
        click("btnRefund");
        QCOMPARE(refundShown.date, day);
        QCOMPARE(refundShown.price, 30000.0);
        QCOMPARE(refundShown.kind, kind);
        QCOMPARE(refundShown.reason, u"이사"_s);

        click("btnRefundCancel");
        QCOMPARE(enrolment(id).value(0, u"IS_DONE"_s).toInt(), 0);
        QVERIFY(enrolment(id).value(0, u"OUT_PRICE"_s).isNull());
        QCOMPARE(cash(id).recordCount(), 1); // the fee stays
        QCOMPARE(cash(id).value(0, u"CASH_IN"_s).toDouble(), 100000.0);
    }

    void aFreshRefundDialogShowsToday()
    {
        const QString id = enrol(f.kim, yogaFor(1, 100000));
        focus(id);
        click("btnRefund");
        QCOMPARE(refundShown.date, QDate::currentDate());
        QCOMPARE(refundShown.price, 0.0);
        QCOMPARE(refundShown.kind, 1);
    }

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
        enrol(f.kim, yogaFor(1, 0), u"A001"_s);
        for (const QString &number : {u"A001"_s, u"A003"_s}) {
            f.prompt->shown.clear();
            const QString id = enrol(f.park, yogaFor(1, 0), number);
            QCOMPARE(f.prompt->shown.first().text,
                     u"현재 선택한 락커번호는 사용할 수 없습니다.\r\n다른 락커번호를 선택하세요."_s);
            QVERIFY(enrolment(id).value(0, u"LOCKER_NO"_s).isNull());
        }
        QCOMPARE(locker(u"A001"_s).value(0, u"LOCKER_USER"_s).toString(), f.kim);
    }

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
        f.failWrites(u"CASH_INOUT"_s);
        focus(id);
        refundTyped = Refund{QDate::currentDate(), 20000, 0, QString()};
        click("btnRefund");
        QVERIFY(!f.prompt->errors.isEmpty());
        QCOMPARE(enrolment(id).value(0, u"IS_DONE"_s).toInt(), 0);
        QVERIFY(enrolment(id).value(0, u"OUT_PRICE"_s).isNull());
        QCOMPARE(f.count(u"CASH_INOUT"_s), 0);
    }
};

QTEST_MAIN(TestEnrolment)
#include "tst_enrolment.moc"
