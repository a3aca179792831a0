// Member selection on a real company database: searching, the automatic choice, the
// default button, literal wildcards and quotes, and the short registration.
#include "DataGrid.h"
#include "Database.h"
#include "GlobalVar.h"
#include "MemberStore.h"
#include "NullableDateEdit.h"
#include "RowId.h"
#include "TestSupport.h"
#include "WidgetLookup.h"
#include "TfmMemberSelect.h"
#include "UdmDBCommon.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

using namespace Qt::StringLiterals;

// Each test builds a fresh database and opens a new TfmMemberSelect on it. The current-member
// globals start as 이전, so a test can tell whether the dialog overwrote them.
class TestMemberSelect : public QObject {
    Q_OBJECT

    std::unique_ptr<TestFolder> folder;
    std::unique_ptr<TdmDBCommon> dm;
    std::unique_ptr<TfmMemberSelect> dialog;
    // This maps each name to its UID; a repeated name keeps the last UID.
    QMap<QString, QString> uidOf; // name -> UID

    Database &db() { return dm->connection(); }
    // Every member gets the same job, the registration date 2024-01-02 and centre ID 1, so only
    // the name and telephone differ.
    void addMember(const QString &name, const QString &tel = {})
    {
        MemberRecord r;
        r.uid = newRowId();
        r.cname = name;
        r.ctel = tel;
        r.jobkind = u"강사"_s;
        r.regDate = QDate(2024, 1, 2);
        r.companyId = gsCompID;
        r.isActive = 1;
        MemberStore(db()).insert(r);
        uidOf.insert(name, r.uid);
    }
    // gsSearchStr is set before show so the first listing uses it. The wait lets later clicks
    // reach a visible window.
    void open(const QString &searchStr = {})
    {
        dialog = std::make_unique<TfmMemberSelect>(db(), dm->t_center);
        dialog->gsSearchStr = searchStr;
        dialog->show();
        QVERIFY(QTest::qWaitForWindowExposed(dialog.get()));
    }
    DataGrid *grid() { return child<DataGrid>(dialog.get(), "gridMember"); }
    // The text shown in a cell, row by row as listed.
    QString shown(int row, int column) { return grid()->model()->index(row, column).data().toString(); }
    QStringList listedNames()
    {
        QStringList names;
        for (int r = 0; r < grid()->model()->rowCount(); ++r)
            names << shown(r, 2);
        return names;
    }
    void search(const QString &text)
    {
        auto *box = child<QLineEdit>(dialog.get(), "edtSearch");
        box->clear();
        box->insert(text); // keyClicks sends Latin-1 only
        QTest::mouseClick(child<QPushButton>(dialog.get(), "btnSearch"), Qt::LeftButton);
    }
    bool selectIsDefault() { return child<QPushButton>(dialog.get(), "btnSelect")->isDefault(); }

private slots:
    void init()
    {
        ScriptedPrompt::install();
        folder = std::make_unique<TestFolder>();
        gsCompID = folder->compId();
        gsMemberUID = gsMemberName = gsMemberTel = u"이전"_s;
        dm = std::make_unique<TdmDBCommon>(folder->config(), folder->compId());
        dm->DataModuleCreate();
        db().exec(u"insert into REGISTED_CENTER (C_NAME) values (?)"_s, {u"본점"_s});
        dm->refreshCenters();
        uidOf.clear();
    }
    void cleanup()
    {
        dialog.reset();
        dm.reset();
        folder.reset();
        Prompt::install(nullptr);
    }

    void showingMatchesTheCallersText()
    {
        for (const QString &n : {u"김철수"_s, u"김영희"_s, u"박민수"_s})
            addMember(n);
        open(u"김"_s);
        // Only names containing 김 are listed, ordered by name, so 김영희 comes before 김철수.
        QCOMPARE(listedNames(), (QStringList{u"김영희"_s, u"김철수"_s}));
        QCOMPARE(shown(0, 1), u"본점"_s);
        QCOMPARE(shown(0, 6), u"2024-01-02"_s);
        QVERIFY(grid()->view()->isColumnHidden(0));
    }

    void oneMatchIsChosenAtOnce()
    {
        addMember(u"김철수"_s, u"010-1111-2222"_s);
        addMember(u"박민수"_s);
        open();
        search(u"철수"_s);
        // A search with exactly one match accepts at once and sets the UID, name and telephone
        // globals from that row.
        QCOMPARE(dialog->result(), int(QDialog::Accepted));
        QVERIFY(!dialog->isVisible());
        QCOMPARE(gsMemberUID, uidOf.value(u"김철수"_s));
        QCOMPARE(gsMemberName, u"김철수"_s);
        QCOMPARE(gsMemberTel, u"010-1111-2222"_s);
    }

    void emptySearchWithOneMemberDoesNotChooseIt()
    {
        addMember(u"유일한"_s);
        open();
        // An empty search lists everyone, and it does not choose even a lone member. The globals
        // keep 이전.
        search(QString());
        QVERIFY(dialog->isVisible());
        QCOMPARE(dialog->result(), int(QDialog::Rejected));
        QCOMPARE(gsMemberUID, u"이전"_s);
        QVERIFY(selectIsDefault());
        // The grid takes focus on the only row and Select becomes the default button, so Enter
        // chooses that row.
        QCOMPARE(dialog->focusedUid(), uidOf.value(u"유일한"_s));
        // Enter now selects the focused member.
        QWidget *focused = dialog->focusWidget();
        QCOMPARE(focused, grid()->view());
        QTest::keyClick(focused, Qt::Key_Return);
        QCOMPARE(dialog->result(), int(QDialog::Accepted));
        QCOMPARE(gsMemberName, u"유일한"_s);
    }

    void surroundingBlanksFindTheSameMembers()
    {
        for (const QString &n : {u"김철수"_s, u"김영희"_s, u"박민수"_s})
            addMember(n);
        open();
        search(u"   김  "_s);
        // With blanks trimmed there are two matches, so the dialog stays open and waits for a
        // choice.
        QVERIFY(dialog->isVisible());
        QCOMPARE(listedNames(), (QStringList{u"김영희"_s, u"김철수"_s}));
        QVERIFY(selectIsDefault());
    }

    void quotesAndWildcardsMatchLiterally_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("expected");
        QTest::newRow("percent") << u"50%"_s << u"50%할인"_s;
        QTest::newRow("underscore") << u"a_b"_s << u"a_b"_s;
        QTest::newRow("quote") << u"O'Ne"_s << u"O'Neil"_s;
        QTest::newRow("backslash") << u"c\\d"_s << u"c\\d"_s;
    }
    void quotesAndWildcardsMatchLiterally()
    {
        QFETCH(QString, typed);
        QFETCH(QString, expected);
        // The names come in pairs, so that a wildcard, quote or backslash read as special would
        // also match the second name. For example, 50% would then match 5000할인 too. Two hits give
        // no automatic choice and the check fails.
        for (const QString &n : {u"50%할인"_s, u"5000할인"_s, u"a_b"_s, u"axb"_s, u"O'Neil"_s, u"O''Neil"_s,
                                 u"c\\d"_s, u"cd"_s})
            addMember(n);
        open();
        search(typed);
        QCOMPARE(dialog->result(), int(QDialog::Accepted));
        QCOMPARE(gsMemberName, expected);
    }

    void selectingFromAnEmptyListClearsTheMember()
    {
        open(u"없는이름"_s);
        QCOMPARE(grid()->model()->rowCount(), 0);
        QTest::mouseClick(child<QPushButton>(dialog.get(), "btnSelect"), Qt::LeftButton);
        // Select on an empty list still accepts, and it clears all three globals.
        QCOMPARE(dialog->result(), int(QDialog::Accepted));
        QCOMPARE(gsMemberUID, QString());
        QCOMPARE(gsMemberName, QString());
        QCOMPARE(gsMemberTel, QString());
    }

    void doubleClickSelectsTheRow()
    {
        addMember(u"김철수"_s);
        addMember(u"김영희"_s);
        open();
        const QRect cell = grid()->view()->visualRect(grid()->model()->index(1, 2));
        // The view takes a double click only on the cell its preceding press hit.
        QTest::mouseClick(grid()->view()->viewport(), Qt::LeftButton, {}, cell.center());
        QTest::mouseDClick(grid()->view()->viewport(), Qt::LeftButton, {}, cell.center());
        QCOMPARE(dialog->result(), int(QDialog::Accepted));
        // The list is ordered by name, so row 1 is 김철수.
        QCOMPARE(gsMemberName, u"김철수"_s);
    }

    void shortRegistrationAddsABasicMemberAndFocusesIt()
    {
        addMember(u"김철수"_s);
        open(u"김"_s);
        dialog->setDialogRunner([](QDialog &form) {
            [&] {
                // The short form opens with no date, the first centre and 여자.
                QCOMPARE(child<NullableDateEdit>(&form, "edtRegDate")->dateOrNull(), QDate());
                QCOMPARE(child<QComboBox>(&form, "cbbCenter")->currentText(), u"본점"_s);
                QCOMPARE(child<QComboBox>(&form, "cbbSex")->currentText(), u"여자"_s);
            }();
            child<QLineEdit>(&form, "edtName")->insert(u"김신입"_s);
            // Index 1 of the sex box is stored as 남.
            child<QComboBox>(&form, "cbbSex")->setCurrentIndex(1);
            child<QLineEdit>(&form, "edtTel")->insert(u"010-9999-0000"_s);
            child<QLineEdit>(&form, "edtEmail")->insert(u"new@example.com"_s);
            child<QLineEdit>(&form, "edtJob")->insert(u"학생"_s);
            child<QLineEdit>(&form, "edtRemarks")->insert(u"체험"_s);
            return pressSave(form);
        });
        QTest::mouseClick(child<QPushButton>(dialog.get(), "btnNew"), Qt::LeftButton);
        // After the short registration the dialog lists again with its search, and the new member
        // is focused but not chosen.
        QVERIFY(dialog->isVisible()); // the user selects next
        QCOMPARE(listedNames(), (QStringList{u"김신입"_s, u"김철수"_s}));
        const QString uid = dialog->focusedUid();
        QCOMPARE(grid()->view()->currentIndex().siblingAtColumn(2).data().toString(), u"김신입"_s);

        const auto r = MemberStore(db()).load(uid);
        QVERIFY(r);
        QCOMPARE(r->sex, u"남"_s);
        QCOMPARE(r->ctel, u"010-9999-0000"_s);
        QCOMPARE(r->cemail, u"new@example.com"_s);
        QCOMPARE(r->jobkind, u"학생"_s);
        QCOMPARE(r->cbigo, u"체험"_s);
        QCOMPARE(r->companyId, gsCompID);
        // The stored centre is the ID of the first row of the centre table.
        QCOMPARE(r->isActive.toInt(), dm->t_center.value(0, u"ID"_s).toInt());
        // Nothing beyond the short form until the member list edits it.
        QVERIFY(!r->regDate.isValid());
        QCOMPARE(r->cage, QString());
        QCOMPARE(r->purpose, QString());
        QCOMPARE(r->hobby, QString());
        // Fields left out of the short form are stored as SQL NULL, not as empty text.
        QVERIFY(db().select(u"select CAGE, PURPOSE from CUSTOMER where UID = ?"_s, {uid}).value(0, u"CAGE"_s).isNull());
    }

    void cancelledShortRegistrationAddsNothing()
    {
        open();
        dialog->setDialogRunner([](QDialog &) { return false; });
        QTest::mouseClick(child<QPushButton>(dialog.get(), "btnNew"), Qt::LeftButton);
        // A cancelled short form adds no row, so the list stays empty.
        QCOMPARE(grid()->model()->rowCount(), 0);
    }
};

QTEST_MAIN(TestMemberSelect)
#include "tst_memberselect.moc"
