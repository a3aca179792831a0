// What staff type into the enrolment and refund dialogs of "강의/수강", with keys and clicks
// sent to the dialogs on a real company database: the end date proposed from the start and
// the months, typed with or without separators; remarks over what is kept refused in both
// register and edit; the refund dialog naming the member, the lecture and the fee paid.
#include "../members/WidgetLookup.h"
#include "CentreFixture.h"
#include "EnrolmentStore.h"
#include "NullableDateEdit.h"
#include "TfmLecture.h"
#include "TfmLectureCustomerRegist.h"
#include "TfmLessonOut.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>

using namespace Qt::StringLiterals;

class TestEnrolmentEntry : public QObject {
    Q_OBJECT

    CentreFixture f;
    std::unique_ptr<TfmLecture> window;
    std::function<bool(QDialog &)> onDialog;

    void click(const char *button) { QTest::mouseClick(child<QPushButton>(window.get(), button), Qt::LeftButton); }
    static void show(QDialog &dialog)
    {
        dialog.show();
        QVERIFY(QTest::qWaitForWindowActive(&dialog));
    }
    // Clicks into a box's text and replaces all of it with `text`, then leaves it with Tab.
    static void retype(QDialog &dialog, QWidget *box, const QString &text)
    {
        QLineEdit *edit = box->findChild<QLineEdit *>();
        QTest::mouseClick(edit ? edit : box, Qt::LeftButton);
        QTest::keyClick(dialog.windowHandle(), Qt::Key_A, Qt::ControlModifier);
        for (QChar c : text)
            QTest::keyClick(dialog.windowHandle(), c.toLatin1());
        QTest::keyClick(dialog.windowHandle(), Qt::Key_Tab);
    }
    static void typeRemarks(QDialog &dialog, int length)
    {
        auto *remarks = child<QPlainTextEdit>(&dialog, "mmoLEC_DESC");
        QTest::mouseClick(remarks->viewport(), Qt::LeftButton);
        QTest::keyClick(dialog.windowHandle(), Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(dialog.windowHandle(), Qt::Key_Delete);
        for (int i = 0; i < length; ++i)
            QTest::keyClick(dialog.windowHandle(), char('a' + i % 26));
    }
    static void chooseLecture(QDialog &dialog)
    {
        auto *lecture = child<QComboBox>(&dialog, "edtLectureName");
        lecture->setFocus();
        QTest::keyClick(dialog.windowHandle(), Qt::Key_Down);
        QCOMPARE(lecture->currentIndex(), 0);
    }
    Dataset stored(const QString &member)
    {
        return f.query(u"select * from LESSON_CUSTOMER where MEMBER_UID = ? order by ID desc"_s, {member});
    }
    QString enrolKim(double fee)
    {
        Enrolment e;
        e.regDate = e.startDate = QDate::currentDate();
        e.endDate = QDate::currentDate().addMonths(1);
        e.memberUid = f.kim;
        e.lecCode = f.pilates;
        e.lecPrice = fee;
        e.payKind = 0;
        const QString id = EnrolmentStore(f.dm->connection()).add(e, gsCompID);
        click("btnSearch");
        return id;
    }
    void focus(const QString &id)
    {
        QVERIFY(window->enrolments().locate(u"ID"_s, id));
        window->grid()->setCurrentRecNo(window->enrolments().recNo());
    }

private slots:
    void init()
    {
        f.setUp();
        window = std::make_unique<TfmLecture>(*f.dm);
        window->setAttribute(Qt::WA_DeleteOnClose, false);
        window->runDialog = [this](QDialog &dialog) { return onDialog && onDialog(dialog); };
        window->chooseMember = [this](QWidget *) -> std::optional<TfmLectureCustomerRegist::Member> {
            return TfmLectureCustomerRegist::Member{f.kim, u"김회원"_s, u"010-1111-2222"_s};
        };
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    }
    void cleanup()
    {
        onDialog = nullptr;
        window.reset();
        f.tearDown();
    }

    // The months propose the end date (the day before the same day that many months on);
    // an end date typed over it, with or without separators, is what is stored.
    void endDateProposedAndTyped_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QDate>("end");
        const QDate today = QDate::currentDate();
        QTest::newRow("proposed for 6 months") << QString() << today.addMonths(6).addDays(-1);
        QTest::newRow("typed as digits") << u"20270614"_s << QDate(2027, 6, 14);
        QTest::newRow("typed with dashes") << u"2027-06-14"_s << QDate(2027, 6, 14);
    }
    void endDateProposedAndTyped()
    {
        QFETCH(QString, typed);
        QFETCH(QDate, end);
        QDate proposed;
        onDialog = [&](QDialog &dialog) {
            show(dialog);
            QTest::mouseClick(child<QPushButton>(&dialog, "btnMember"), Qt::LeftButton);
            chooseLecture(dialog);
            retype(dialog, child<QSpinBox>(&dialog, "M_MONTH"), u"6"_s);
            proposed = child<NullableDateEdit>(&dialog, "e_date")->dateOrNull();
            if (!typed.isEmpty())
                retype(dialog, child<NullableDateEdit>(&dialog, "e_date"), typed);
            return pressSave(dialog);
        };
        click("btnAdd");
        QCOMPARE(proposed, QDate::currentDate().addMonths(6).addDays(-1));
        QCOMPARE(f.prompt->lastText(), QString());
        const Dataset rows = stored(f.kim);
        QCOMPARE(rows.recordCount(), 1);
        QCOMPARE(rows.value(0, u"END_DATE"_s).toDate(), end);
        QCOMPARE(rows.value(0, u"LEC_MONTH"_s).toInt(), 6);
    }

    // A typed end date stays when the months change afterwards.
    void typedEndDateStays()
    {
        QDate shown;
        onDialog = [&](QDialog &dialog) {
            show(dialog);
            retype(dialog, child<NullableDateEdit>(&dialog, "e_date"), u"20270614"_s);
            retype(dialog, child<QSpinBox>(&dialog, "M_MONTH"), u"12"_s);
            shown = child<NullableDateEdit>(&dialog, "e_date")->dateOrNull();
            return false;
        };
        click("btnAdd");
        QCOMPARE(shown, QDate(2027, 6, 14));
    }

    // What the procedures keep: 200 characters on registration, 1024 on an edit. More is
    // refused with a message and the focus in the remarks, never cut silently.
    void remarksOverTheLimit_data()
    {
        QTest::addColumn<bool>("edit");
        QTest::addColumn<int>("length");
        QTest::addColumn<QString>("message");
        QTest::newRow("register 200") << false << 200 << QString();
        QTest::newRow("register 201") << false << 201 << u"비고사항은 200자까지 입력할 수 있습니다."_s;
        QTest::newRow("edit 1024") << true << 1024 << QString();
        QTest::newRow("edit 1025") << true << 1025 << u"비고사항은 1024자까지 입력할 수 있습니다."_s;
    }
    void remarksOverTheLimit()
    {
        QFETCH(bool, edit);
        QFETCH(int, length);
        QFETCH(QString, message);
        const QString id = edit ? enrolKim(100000) : QString();
        if (edit)
            focus(id);
        bool saved = false;
        bool focusInRemarks = false;
        onDialog = [&](QDialog &dialog) {
            show(dialog);
            if (!edit) {
                QTest::mouseClick(child<QPushButton>(&dialog, "btnMember"), Qt::LeftButton);
                chooseLecture(dialog);
            }
            typeRemarks(dialog, length);
            saved = pressSave(dialog);
            focusInRemarks = child<QPlainTextEdit>(&dialog, "mmoLEC_DESC")->hasFocus();
            return saved;
        };
        click(edit ? "btnEdit" : "btnAdd");
        QCOMPARE(f.prompt->lastText(), message);
        QCOMPARE(saved, message.isEmpty());
        const Dataset rows = stored(f.kim);
        QCOMPARE(rows.recordCount(), message.isEmpty() || edit ? 1 : 0);
        if (message.isEmpty())
            QCOMPARE(rows.value(0, u"LEC_DESC"_s).toString().size(), length);
        else
            QVERIFY(focusInRemarks);
        if (edit && !message.isEmpty())
            QCOMPARE(rows.value(0, u"LEC_DESC"_s).toString(), QString());
    }

    // The refund dialog says whose enrolment it refunds, in which lecture and what was paid.
    void refundDialogNamesTheEnrolment()
    {
        const QString id = enrolKim(1200000);
        focus(id);
        QStringList shown;
        onDialog = [&](QDialog &dialog) {
            if (!qobject_cast<TfmLessonOut *>(&dialog))
                return false;
            show(dialog);
            for (const char *label : {"lblMember", "lblLecture", "lblPaid"})
                shown << child<QLabel>(&dialog, label)->text();
            return false;
        };
        click("btnRefund");
        QCOMPARE(shown, (QStringList{u"김회원(010-1111-2222)"_s, u"필라테스"_s, u"1,200,000원"_s}));
    }
};

QTEST_MAIN(TestEnrolmentEntry)
#include "tst_enrolmententry.moc"
