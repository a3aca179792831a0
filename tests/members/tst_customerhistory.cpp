// The personal record on a real company database: notes added, edited, cancelled and
// deleted, and rows that grow to show a whole note.
#include "CustomerHistoryStore.h"
#include "DbError.h"
#include "FirebirdErrors.h"
#include "Database.h"
#include "GlobalVar.h"
#include "TestSupport.h"
#include "WidgetLookup.h"
#include "TfmCustomerHistory.h"
#include "TfmHistoryEdit.h"
#include "UdmDBCommon.h"

#include <QDateEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QtTest>

using namespace Qt::StringLiterals;

namespace {
// The member whose notes the dialog shows; init also stores a note for a member id one digit
// apart.
const QString kMember = u"20240101120000000"_s;


// A note dialog as the user fills it: date, text, then "저장" or "취소".
DialogRunner answerWith(const QDate &date, const QString &text, bool save, QStringList *seen = nullptr)
{
    // Records the date and text the dialog opened with before overwriting them, then presses save
    // or cancel; the lambda returns whether the dialog was accepted.
    return [=](QDialog &d) {
        if (seen)
            *seen << child<QDateEdit>(&d, "edtDate")->date().toString(Qt::ISODate)
                  << child<QPlainTextEdit>(&d, "edtBigo")->toPlainText();
        child<QDateEdit>(&d, "edtDate")->setDate(date);
        child<QPlainTextEdit>(&d, "edtBigo")->setPlainText(text);
        QTest::mouseClick(child<QPushButton>(&d, save ? "btnSave" : "btnCancel"), Qt::LeftButton);
        return d.result() == QDialog::Accepted;
    };
}
} // namespace

class TestCustomerHistory : public QObject {
    Q_OBJECT

    std::unique_ptr<TestFolder> folder;
    std::unique_ptr<TdmDBCommon> dm;
    std::unique_ptr<TfmCustomerHistory> dialog;
    // Set by init and cleared through Prompt::install(nullptr) in cleanup; tests read the errors,
    // texts and answers it records.
    ScriptedPrompt *prompt = nullptr;

    Database &db() { return dm->connection(); }
    QTableWidget *grid() { return child<QTableWidget>(dialog.get(), "gridHistory"); }
    void click(const char *name) { QTest::mouseClick(child<QPushButton>(dialog.get(), name), Qt::LeftButton); }
    // Reads the member's notes straight from the store, bypassing the dialog's grid.
    Dataset stored() { return CustomerHistoryStore(db()).select(kMember); }
    // QVERIFY here returns only from open on failure, not from the calling test.
    void open()
    {
        dialog = std::make_unique<TfmCustomerHistory>(db());
        dialog->CustomerID = kMember;
        dialog->show();
        QVERIFY(QTest::qWaitForWindowExposed(dialog.get()));
    }

private slots:
    // Creates a fresh database per test with one note for the member and one for another member,
    // so tests can check that only the member's note is shown and deleted.
    void init()
    {
        prompt = ScriptedPrompt::install();
        folder = std::make_unique<TestFolder>();
        dm = std::make_unique<TdmDBCommon>(folder->config(), folder->compId());
        dm->DataModuleCreate();
        CustomerHistoryStore(db()).insert(kMember, QDate(2024, 5, 1), u"첫 상담"_s);
        CustomerHistoryStore(db()).insert(u"20240101120000001"_s, QDate(2024, 5, 2), u"다른 회원"_s);
    }
    // The dialog goes before the data module whose connection it was built with, and the data
    // module before its folder.
    void cleanup()
    {
        dialog.reset();
        dm.reset();
        folder.reset();
        Prompt::install(nullptr);
    }

    void showsTheMembersNotes()
    {
        open();
        QCOMPARE(dialog->windowTitle(), u"회원 개인기록"_s);
        // Only one of the two stored notes belongs to the member.
        QCOMPARE(grid()->rowCount(), 1);
        QVERIFY(grid()->isColumnHidden(0));
        QCOMPARE(grid()->item(0, 1)->text(), u"2024-05-01"_s);
        QCOMPARE(grid()->item(0, 1)->textAlignment(), int(Qt::AlignCenter));
        QCOMPARE(grid()->item(0, 2)->text(), u"첫 상담"_s);
        QVERIFY(!grid()->isSortingEnabled());
    }

    void addStartsWithTodayAndAnEmptyText()
    {
        open();
        QStringList seen;
        dialog->setDialogRunner(answerWith(QDate(2024, 6, 3), u"둘째 상담"_s, true, &seen));
        click("btnInsert");
        // A new note opens with today's date and empty text, whatever the runner writes
        // afterwards.
        QCOMPARE(seen, (QStringList{QDate::currentDate().toString(Qt::ISODate), QString()}));
        QCOMPARE(grid()->rowCount(), 2);
        const Dataset notes = stored();
        QCOMPARE(notes.recordCount(), 2);
        // The new note is the second stored record, after the one from init.
        QCOMPARE(notes.value(1, u"R_DATE"_s).toDate(), QDate(2024, 6, 3));
        QCOMPARE(notes.value(1, u"BIGO"_s).toString(), u"둘째 상담"_s);
    }

    void editChangesTheFocusedNote()
    {
        open();
        // Another workstation changes the note after the list was read: the dialog starts
        // from the note as stored, not from the grid's texts.
        const int id = stored().value(0, u"ID"_s).toInt();
        // The update passes the row's current change number, so it is accepted and the dialog must
        // then open with the date and text it stored.
        CustomerHistoryStore(db()).update(id, QDate(2024, 5, 4), u"다른 자리 고침"_s,
                                          stored().value(0, u"CHANGE_NO"_s).toInt());
        QStringList seen;
        dialog->setDialogRunner(answerWith(QDate(2024, 5, 9), u"고친 내용"_s, true, &seen));
        click("btnEdit");
        QCOMPARE(seen, (QStringList{u"2024-05-04"_s, u"다른 자리 고침"_s}));
        const Dataset notes = stored();
        QCOMPARE(notes.recordCount(), 1);
        QCOMPARE(notes.value(0, u"R_DATE"_s).toDate(), QDate(2024, 5, 9));
        QCOMPARE(notes.value(0, u"BIGO"_s).toString(), u"고친 내용"_s);
        QCOMPARE(grid()->item(0, 2)->text(), u"고친 내용"_s);
    }

    // Another workstation changed the note while the dialog was open: the save is refused,
    // the dialog shows their text, and saving again works.
    void aStaleNoteEditIsRefusedAndTheDialogShowsTheOtherText()
    {
        open();
        const Dataset before = stored();
        const int id = before.value(0, u"ID"_s).toInt();
        QString shownAfterRefusal;
        // The other update happens while the note dialog is open, using the change number read
        // before, so the dialog's copy becomes stale.
        dialog->setDialogRunner([&](QDialog &d) {
            CustomerHistoryStore(db()).update(id, QDate(2024, 5, 1), u"다른 자리에서 고침"_s,
                                              before.value(0, u"CHANGE_NO"_s).toInt());
            child<QPlainTextEdit>(&d, "edtBigo")->setPlainText(u"늦게 고친 내용"_s);
            if (pressSave(d))
                return true;
            shownAfterRefusal = child<QPlainTextEdit>(&d, "edtBigo")->toPlainText();
            child<QPlainTextEdit>(&d, "edtBigo")->appendPlainText(u"덧붙임"_s);
            // The second save starts from the reloaded text; appendPlainText adds the new line
            // below it, which is why the stored text joins both with a newline.
            return pressSave(d);
        });
        click("btnEdit");
        QCOMPARE(shownAfterRefusal, u"다른 자리에서 고침"_s);
        // The refused save shows exactly one error, with the user text for a stale row.
        QCOMPARE(prompt->errors.size(), 1);
        QCOMPARE(prompt->errors.first().text, FirebirdErrors::userText(DbError::Kind::StaleRow));
        QCOMPARE(stored().value(0, u"BIGO"_s).toString(), u"다른 자리에서 고침\n덧붙임"_s);
    }

    void deletingANoteThatIsGoneIsAnError()
    {
        open();
        // The note is removed behind the dialog, so pressing delete must report a missing row.
        CustomerHistoryStore(db()).remove(stored().value(0, u"ID"_s).toInt());
        click("btnDelete");
        QCOMPARE(prompt->errors.size(), 1);
        QCOMPARE(prompt->errors.first().text, FirebirdErrors::userText(DbError::Kind::MissingRow));
    }

    void cancelLeavesTheNoteUnchanged()
    {
        open();
        dialog->setDialogRunner(answerWith(QDate(2020, 1, 1), u"버려질 내용"_s, false));
        // Cancelling both an edit and an insert leaves the single note, its text and its date
        // untouched.
        click("btnEdit");
        click("btnInsert");
        const Dataset notes = stored();
        QCOMPARE(notes.recordCount(), 1);
        QCOMPARE(notes.value(0, u"BIGO"_s).toString(), u"첫 상담"_s);
        QCOMPARE(notes.value(0, u"R_DATE"_s).toDate(), QDate(2024, 5, 1));
    }

    void deleteAsksFirst()
    {
        open();
        // The first answer declines the confirmation, so nothing is deleted; the second accepts.
        prompt->answers = {false};
        click("btnDelete");
        QCOMPARE(prompt->lastText(),
                 u"선택한 자료를 삭제합니다. \r\n삭제한 자료는 되살릴 수 없습니다.\r\n삭제전에 반드시 확인하세요."_s);
        QCOMPARE(stored().recordCount(), 1);

        prompt->answers = {true};
        click("btnDelete");
        QCOMPARE(stored().recordCount(), 0);
        QCOMPARE(grid()->rowCount(), 0);
        // Deleting the member's note leaves the other member's note in place.
        QCOMPARE(CustomerHistoryStore(db()).select(u"20240101120000001"_s).recordCount(), 1);
    }

    void aLongNoteGrowsItsRow()
    {
        const QString lines = u"첫째 줄\n둘째 줄\n셋째 줄\n넷째 줄"_s;
        CustomerHistoryStore(db()).insert(kMember, QDate(2024, 5, 3), lines);
        open();
        QCOMPARE(grid()->rowCount(), 2);
        QCOMPARE(grid()->item(1, 2)->text(), lines);
        // A four-line note makes its row at least one and a half times as tall as a single-line
        // row.
        QVERIFY(grid()->rowHeight(1) >= 3 * grid()->rowHeight(0) / 2);
        const int before = grid()->rowHeight(0);
        // A single line too wide for the column wraps onto more lines.
        dialog->setDialogRunner(answerWith(QDate(2024, 5, 1), u"가나다라 마바사 "_s.repeated(30), true));
        click("btnEdit");
        QVERIFY(grid()->rowHeight(0) > before);
    }

    void emptyAndOverlongNotes()
    {
        open();
        dialog->setDialogRunner(answerWith(QDate(2024, 7, 1), QString(), true));
        click("btnInsert");
        dialog->setDialogRunner(answerWith(QDate(2024, 7, 2), QString(9000, u'나'), true));
        click("btnInsert");
        const Dataset notes = stored();
        QCOMPARE(notes.recordCount(), 3);
        QCOMPARE(notes.value(1, u"BIGO"_s).toString(), QString());
        // The empty note is stored empty and the 9000-character note is cut to kMaxNoteLength;
        // indexes 1 and 2 are the new notes in insert order.
        QCOMPARE(notes.value(2, u"BIGO"_s).toString().size(), CustomerHistoryStore::kMaxNoteLength);
    }

    void workingWindowsNeedAMember()
    {
        // An empty member id shows only a prompt asking for a member.
        showCustomerHistory(nullptr, db(), QString());
        QCOMPARE(prompt->lastText(), u"회원을 선택하세요."_s);
    }
};

QTEST_MAIN(TestCustomerHistory)
#include "tst_customerhistory.moc"
