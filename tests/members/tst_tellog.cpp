// The call log on a real company database: the filters as the list builds them and keeps
// them across searches, when a search runs, the coloured state column, INSERT and EDIT in
// the dialog with the 30-character names, delete, mark done and the spreadsheet export.
#include "DataGrid.h"
#include "DbError.h"
#include "FirebirdErrors.h"
#include "GlobalVar.h"
#include "TelLogCodes.h"
#include "TestSupport.h"
#include "TfmTelLog.h"
#include "TfmTelLogEdit.h"
#include "UdmDBCommon.h"
#include "XlsxReader.h"

#include <QApplication>
#include <QCalendarWidget>
#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTime>
#include <QTreeView>
#include <QtTest>
#include <memory>

using namespace Qt::StringLiterals;

class TestTelLog : public QObject {
    Q_OBJECT

    std::unique_ptr<TestFolder> folder;
    // Built on the test folder's configuration and company id, so every test writes to its own
    // database.
    std::unique_ptr<TdmDBCommon> dm;
    ScriptedPrompt *prompt = nullptr;
    std::unique_ptr<TfmTelLog> window;
    // Read once per test object; the month range checks and every inserted entry use this date.
    const QDate today = QDate::currentDate();

    void addEntry(const QDate &date, int kind, int state, int centre, const QString &caller)
    {
        // Positional arguments of DAY_LOG_INS: date, time, kind, two fixed texts, caller, a text,
        // state, an empty field and the centre id last.
        dm->connection().execProc(u"DAY_LOG_INS"_s, {date, u"10:00"_s, kind, u"접수"_s, u"담당"_s, caller,
                                                     u"문의"_s, state, QString(), centre});
    }
    QStringList shownCallers()
    {
        QStringList callers;
        // shownRecNos gives the records left after the filter, in grid order, so the result is
        // what a user sees from top to bottom.
        for (int r : window->grid()->model()->shownRecNos())
            callers << dm->DAY_LOG_SEL.value(r, u"CALLER"_s).toString();
        return callers;
    }
    void choose(const QString &box, int value)
    {
        auto *combo = window->findChild<QComboBox *>(box);
        // findData returns -1 for a value the box lacks, which clears the selection instead of
        // choosing something.
        combo->setCurrentIndex(combo->findData(value));
        // setCurrentIndex does not emit activated, and the window applies its filter on activated,
        // so the signal is sent by hand.
        emit combo->activated(combo->currentIndex()); // the list closes with a choice
    }
    void click(const QString &button) { QTest::mouseClick(window->findChild<QPushButton *>(button), Qt::LeftButton); }
    // Reads the table directly, past the window's filter and date range; ordered by ID, so index 5
    // is the sixth and newest entry.
    Dataset stored() { return dm->connection().select(u"select * from DAY_LOG order by ID"_s); }
    int rowOf(const QString &caller)
    {
        // locate moves the dataset's current record, so calling this also changes which entry the
        // list points at.
        dm->DAY_LOG_SEL.locate(u"CALLER"_s, caller);
        return dm->DAY_LOG_SEL.recNo();
    }

private slots:
    void init()
    {
        folder = std::make_unique<TestFolder>();
        // The global folder is set before the data module is created.
        gsAppFolder = folder->appFolder();
        dm = std::make_unique<TdmDBCommon>(folder->config(), folder->compId());
        dm->DataModuleCreate();
        prompt = ScriptedPrompt::install();
        // The tests expect these two to receive CENTER_ID 1 and 2; entry 다 later shows centre 2 as
        // 분점.
        dm->connection().exec(u"insert into REGISTED_CENTER (C_NAME) values (?)"_s, {u"본점"_s});
        dm->connection().exec(u"insert into REGISTED_CENTER (C_NAME) values (?)"_s, {u"분점"_s});
        dm->refreshCenters();
        addEntry(today, 1, 1, 1, u"가"_s);
        addEntry(today, 2, 2, 1, u"나"_s);
        addEntry(today, 2, 3, 2, u"다"_s);
        addEntry(today, 1, 4, 0, u"라"_s);
        // The day before the first of this month, so this entry lies outside the default range.
        addEntry(QDate(today.year(), today.month(), 1).addDays(-1), 1, 1, 1, u"지난달"_s);
        window = std::make_unique<TfmTelLog>(*dm);
        // Without this, closing the window would delete it while the unique_ptr still owns it.
        window->setAttribute(Qt::WA_DeleteOnClose, false);
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    }
    void cleanup()
    {
        // The window holds a reference to the data module, so it is destroyed before dm.
        window.reset();
        Prompt::install(nullptr);
        dm.reset();
        folder.reset();
    }

    void boxFilters_data()
    {
        // Zero in any column means that box shows everything and adds nothing to the filter.
        QTest::addColumn<int>("centre");
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("state");
        QTest::addColumn<QString>("expression");
        QTest::addColumn<QStringList>("callers");
        QTest::newRow("none") << 0 << 0 << 0 << QString() << QStringList{u"가"_s, u"나"_s, u"다"_s, u"라"_s};
        QTest::newRow("centre") << 1 << 0 << 0 << u"CENTER_ID = 1"_s << QStringList{u"가"_s, u"나"_s};
        QTest::newRow("kind and state") << 0 << 2 << 3 << u"IN_KIND = 2 and IS_DONE = 3"_s << QStringList{u"다"_s};
        // Terms always come in the order centre, kind, state, although the test chooses kind,
        // state and then centre.
        QTest::newRow("all three") << 1 << 2 << 2 << u"CENTER_ID = 1 and IN_KIND = 2 and IS_DONE = 2"_s
                                   << QStringList{u"나"_s};
        QTest::newRow("state only") << 0 << 0 << 4 << u"IS_DONE = 4"_s << QStringList{u"라"_s};
    }
    void boxFilters()
    {
        QFETCH(int, centre);
        QFETCH(int, kind);
        QFETCH(int, state);
        QFETCH(QString, expression);
        QFETCH(QStringList, callers);
        // boxFilter is checked on its own first, then the same expression must reach DAY_LOG_SEL
        // through the three boxes.
        QCOMPARE(TelLog::boxFilter(centre, kind, state), expression);
        choose(u"cbbKind"_s, kind);
        choose(u"cbbState"_s, state);
        choose(u"cbbCenter"_s, centre);
        QCOMPARE(dm->DAY_LOG_SEL.filter(), expression);
        QCOMPARE(shownCallers(), callers);
    }

    void showsThisMonthUpToToday()
    {
        QCOMPARE(window->windowTitle(), u"통화기록부"_s);
        QCOMPARE(window->findChild<QDateEdit *>(u"dtpStart"_s)->date(), QDate(today.year(), today.month(), 1));
        QCOMPARE(window->findChild<QDateEdit *>(u"dtpEnd"_s)->date(), today);
        // 지난달 is missing because it falls before the first of the month.
        QCOMPARE(shownCallers(), (QStringList{u"가"_s, u"나"_s, u"다"_s, u"라"_s}));
        QCOMPARE(window->findChild<QComboBox *>(u"cbbCenter"_s)->itemText(0), u"전체"_s);
    }

    void stateColumnIsColoured()
    {
        GridModel &model = *window->grid()->model();
        const int column = model.columnOf(u"IS_DONE"_s);
        // Reads one role of the state cell for the entry with this caller.
        const auto colours = [&](const QString &caller, int role) {
            return model.indexOfRecNo(rowOf(caller), column).data(role).value<QColor>();
        };
        // State 4 is shown as the text 보류중, not as a number.
        QCOMPARE(model.indexOfRecNo(rowOf(u"라"_s), column).data().toString(), u"보류중"_s);
        QCOMPARE(colours(u"나"_s, Qt::BackgroundRole), QColor(Qt::darkGreen));
        QCOMPARE(colours(u"나"_s, Qt::ForegroundRole), QColor(Qt::white));
        QCOMPARE(colours(u"다"_s, Qt::BackgroundRole), QColor(Qt::red));
        QCOMPARE(colours(u"라"_s, Qt::BackgroundRole), QColor(Qt::yellow));
        QCOMPARE(colours(u"라"_s, Qt::ForegroundRole), QColor(Qt::black));
        // State 1 has no background of its own.
        QVERIFY(!model.indexOfRecNo(rowOf(u"가"_s), column).data(Qt::BackgroundRole).isValid());
        // Entry 가 (kind 1, state 1) gets a yellow background in the DAMDANG column.
        QCOMPARE(model.indexOfRecNo(rowOf(u"가"_s), model.columnOf(u"DAMDANG"_s)).data(Qt::BackgroundRole).value<QColor>(),
                 QColor(Qt::yellow));
        // Kind and centre ids are shown as names: kind 2 as 방문, centre 2 as 분점.
        QCOMPARE(model.indexOfRecNo(rowOf(u"나"_s), model.columnOf(u"IN_KIND"_s)).data().toString(), u"방문"_s);
        QCOMPARE(model.indexOfRecNo(rowOf(u"다"_s), model.columnOf(u"CENTER_ID"_s)).data().toString(), u"분점"_s);
    }

    // A search and every refresh after an own change keep all three boxes' choices.
    void searchKeepsTheChosenFilters()
    {
        choose(u"cbbKind"_s, 2);
        choose(u"cbbState"_s, 3);
        QCOMPARE(shownCallers(), QStringList{u"다"_s});
        // 마 matches kind 2 and state 3; 바 has kind 1 and must stay hidden after the search.
        addEntry(today, 2, 3, 1, u"마"_s);
        addEntry(today, 1, 3, 1, u"바"_s);
        click(u"btnSearch"_s);
        QCOMPARE(dm->DAY_LOG_SEL.filter(), u"IN_KIND = 2 and IS_DONE = 3"_s);
        // The search reads the new entries and keeps the filter, so 마 joins 다.
        QCOMPARE(shownCallers(), (QStringList{u"다"_s, u"마"_s}));
        choose(u"cbbCenter"_s, 1);
        // 마 is centre 1 and 다 is centre 2, so the centre box leaves only 마.
        QCOMPARE(shownCallers(), QStringList{u"마"_s});
        window->grid()->setCurrentRecNo(rowOf(u"마"_s));
        click(u"btnDone"_s); // writes and reads the list again
        QCOMPARE(dm->DAY_LOG_SEL.filter(), u"CENTER_ID = 1 and IN_KIND = 2 and IS_DONE = 3"_s);
        // 마 stays visible because Done leaves it in state 3, which the filter still selects.
        QCOMPARE(shownCallers(), QStringList{u"마"_s});
    }

    // The list is read again by "조회" and by closing a date picker's calendar, not when a
    // date box loses the focus.
    void datesSearchOnlyWhenTheCalendarCloses()
    {
        // The window must be active for the date box to take the keyboard focus.
        window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(window.get()));
        choose(u"cbbKind"_s, 1);
        // Added after the list was read, so they appear only when something reads the list again.
        addEntry(today, 1, 1, 2, u"새전화"_s);
        addEntry(today, 2, 1, 2, u"새방문"_s);
        auto *start = window->findChild<QDateEdit *>(u"dtpStart"_s);
        start->setFocus();
        QCOMPARE(QApplication::focusWidget(), start);
        // Tab walks the year, month and day, then the focus leaves the date box.
        for (int section = 0; section < 4 && QApplication::focusWidget() == start; ++section)
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QVERIFY(QApplication::focusWidget() != start);
        QVERIFY(!shownCallers().contains(u"새전화"_s));

        // Six pixels in from the right edge hits the drop-down button of the date box.
        const QPoint arrow(start->width() - 6, start->height() / 2); // the button that opens the calendar
        QTest::mouseClick(start, Qt::LeftButton, {}, arrow);
        QTRY_VERIFY(start->calendarWidget()->isVisible());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return); // takes the date shown
        QTRY_VERIFY(!start->calendarWidget()->isVisible());
        // Closing the calendar re-reads with kind 1: 새전화 appears, 새방문 (kind 2) and 지난달 (out of
        // range) do not.
        QCOMPARE(shownCallers(), (QStringList{u"가"_s, u"라"_s, u"새전화"_s}));
    }

    void insertWithDefaultsAndTheNameCut()
    {
        // A centre filter is set first, to show that the new-entry dialog does not take its centre
        // from the list.
        choose(u"cbbCenter"_s, 1);
        const QString longCaller = u"가나다라마바사아자차카타파하가나다라마바사아자차카타파하가나다라마바"_s;
        QVERIFY(longCaller.size() > 30);
        QString seenTime;
        int seenKind = 0, seenState = 0, seenCentre = -1;
        // Replaces the modal run: the hook shows the dialog, reads its defaults, fills it, saves
        // and reports whether it was accepted.
        window->runEditDialog = [&](TfmTelLogEdit &dialog) {
            dialog.show();
            seenTime = dialog.findChild<QLineEdit *>(u"edtInTime"_s)->text();
            seenKind = dialog.findChild<QComboBox *>(u"cbbKind"_s)->currentData().toInt();
            seenState = dialog.findChild<QComboBox *>(u"cbbState"_s)->currentData().toInt();
            seenCentre = dialog.findChild<QComboBox *>(u"cbbCenter"_s)->currentData().toInt();
            dialog.findChild<QLineEdit *>(u"edtCaller"_s)->setText(longCaller);
            dialog.findChild<QPlainTextEdit *>(u"mmoInDesc"_s)->setPlainText(u"등록 문의\n두 줄"_s);
            QTest::mouseClick(dialog.findChild<QPushButton *>(u"btnSave"_s), Qt::LeftButton);
            return dialog.result() == QDialog::Accepted;
        };
        click(u"btnAdd"_s);
        QCOMPARE(seenKind, 1);
        QCOMPARE(seenState, 1);
        // The dialog offers centre 0, not the list's centre 1.
        QCOMPARE(seenCentre, 0);
        QVERIFY(QTime::fromString(seenTime, u"hh:mm"_s).isValid());
        const Dataset rows = stored();
        // Five entries from init plus the new one.
        QCOMPARE(rows.recordCount(), 6);
        // Only the first 30 characters of the caller are stored.
        QCOMPARE(rows.value(5, u"CALLER"_s).toString(), longCaller.left(30));
        QCOMPARE(rows.value(5, u"CENTER_ID"_s).toInt(), 0);
        QCOMPARE(rows.value(5, u"IN_DATE"_s).toDate(), today);
        QCOMPARE(rows.value(5, u"IN_DESC"_s).toString(), u"등록 문의\n두 줄"_s);
        // Centre 0 stays hidden while the centre filter is in force.
        QVERIFY(!shownCallers().contains(longCaller.left(30)));
        choose(u"cbbCenter"_s, 0);
        QVERIFY(shownCallers().contains(longCaller.left(30)));
    }

    // The dialog must start from the entry it was opened on and save under that entry's ID, even
    // if the list moves meanwhile.
    void editStartsFromTheRowAndKeepsItsId()
    {
        GridModel &model = *window->grid()->model();
        const int recNo = rowOf(u"다"_s);
        const int id = dm->DAY_LOG_SEL.value(recNo, u"ID"_s).toInt();
        window->grid()->setCurrentRecNo(recNo);
        int seenCentre = -1, seenState = 0;
        QString seenCaller;
        window->runEditDialog = [&](TfmTelLogEdit &dialog) {
            dialog.show();
            seenCentre = dialog.findChild<QComboBox *>(u"cbbCenter"_s)->currentData().toInt();
            seenState = dialog.record().is_done;
            seenCaller = dialog.record().caller;
            auto *state = dialog.findChild<QComboBox *>(u"cbbState"_s);
            state->setCurrentIndex(state->findData(4));
            dialog.findChild<QLineEdit *>(u"edtCaller"_s)->setText(u"다시"_s);
            rowOf(u"가"_s); // the list moves to another entry while the dialog is open
            dialog.btnSaveClick();
            return dialog.result() == QDialog::Accepted;
        };
        QWidget *viewport = window->grid()->view()->viewport();
        // Any cell of the row serves; column 2 is used. The single click first makes the row
        // current.
        const QPoint cell = window->grid()->view()->visualRect(model.indexOfRecNo(recNo, 2)).center();
        QTest::mouseClick(viewport, Qt::LeftButton, {}, cell);
        QTest::mouseDClick(viewport, Qt::LeftButton, {}, cell);
        // Entry 다 was added with centre 2 and state 3.
        QCOMPARE(seenCentre, 2);
        QCOMPARE(seenState, 3);
        QCOMPARE(seenCaller, u"다"_s);
        const Dataset rows = dm->connection().select(u"select CALLER, IS_DONE, CENTER_ID from DAY_LOG where ID = ?"_s, {id});
        QCOMPARE(rows.value(0, u"CALLER"_s).toString(), u"다시"_s);
        QCOMPARE(rows.value(0, u"IS_DONE"_s).toInt(), 4);
        QCOMPARE(rows.value(0, u"CENTER_ID"_s).toInt(), 2);
        // Still five entries: the edit updated a row instead of adding one.
        QCOMPARE(stored().recordCount(), 5);
        // The list moving to 가 while the dialog was open must not redirect the save to 가.
        const Dataset untouched = dm->connection().select(u"select ID from DAY_LOG where CALLER = ?"_s, {u"가"_s});
        QCOMPARE(untouched.recordCount(), 1);
    }

    // Another workstation changed the entry while the dialog was open: the save is refused,
    // the dialog shows their change, and saving again on top of it works.
    void aStaleSaveIsRefusedAndTheDialogShowsTheOtherChange()
    {
        const int recNo = rowOf(u"나"_s);
        const int id = dm->DAY_LOG_SEL.value(recNo, u"ID"_s).toInt();
        window->grid()->setCurrentRecNo(recNo);
        QString shownAfterRefusal;
        window->runEditDialog = [&](TfmTelLogEdit &dialog) {
            dialog.show();
            // CHANGE_NO is read just before the other update, so that update succeeds and leaves
            // the dialog's copy out of date.
            const Dataset other = dm->connection().selectProc(u"DAY_LOG_SEL_BYID"_s, {id});
            dm->connection().execProc(u"DAY_LOG_UPD"_s,
                                      {id, today, u"11:00"_s, 2, u"접수"_s, u"담당"_s, u"다른 자리"_s, u"문의"_s, 2,
                                       QString(), 1, other.value(0, u"CHANGE_NO"_s)});
            // The first save carries the dialog's old change number and is expected to be refused.
            dialog.findChild<QLineEdit *>(u"edtDamdang"_s)->setText(u"늦은 담당"_s);
            QTest::mouseClick(dialog.findChild<QPushButton *>(u"btnSave"_s), Qt::LeftButton);
            if (dialog.result() == QDialog::Accepted)
                return true;
            // After the refusal the dialog shows the stored entry, so the other workstation's
            // caller appears.
            shownAfterRefusal = dialog.findChild<QLineEdit *>(u"edtCaller"_s)->text();
            // The refresh replaced the typed name, so it is typed again before the second save.
            dialog.findChild<QLineEdit *>(u"edtDamdang"_s)->setText(u"늦은 담당"_s);
            QTest::mouseClick(dialog.findChild<QPushButton *>(u"btnSave"_s), Qt::LeftButton);
            return dialog.result() == QDialog::Accepted;
        };
        click(u"btnEdit"_s);
        QCOMPARE(shownAfterRefusal, u"다른 자리"_s);
        // Only the refusal is reported; the second save succeeds without a message.
        QCOMPARE(prompt->errors.size(), 1);
        QCOMPARE(prompt->errors.first().text, FirebirdErrors::userText(DbError::Kind::StaleRow));
        const Dataset row = dm->connection().selectProc(u"DAY_LOG_SEL_BYID"_s, {id});
        QCOMPARE(row.value(0, u"CALLER"_s).toString(), u"다른 자리"_s);
        // The second save keeps the other caller and adds this dialog's DAMDANG.
        QCOMPARE(row.value(0, u"DAMDANG"_s).toString(), u"늦은 담당"_s);
    }

    void editingAnEntryDeletedMeanwhileSaysSoAndStoresNothing()
    {
        const int recNo = rowOf(u"나"_s);
        window->grid()->setCurrentRecNo(recNo);
        // The entry is removed before the dialog opens, so it has nothing left to load or save.
        dm->connection().execProc(u"DAY_LOG_DEL"_s, {dm->DAY_LOG_SEL.value(recNo, u"ID"_s)});
        bool accepted = true;
        window->runEditDialog = [&](TfmTelLogEdit &dialog) {
            // A real exec here, because the dialog is expected to close itself.
            accepted = dialog.exec() == QDialog::Accepted; // closes itself after saying why
            return accepted;
        };
        click(u"btnEdit"_s);
        QVERIFY(!accepted);
        QCOMPARE(prompt->lastText(), FirebirdErrors::userText(DbError::Kind::MissingRow));
        // Four entries: the deleted one is not written back.
        QCOMPARE(stored().recordCount(), 4);
    }

    void cancelledDialogStoresNothing()
    {
        window->runEditDialog = [](TfmTelLogEdit &dialog) {
            dialog.show();
            dialog.reject();
            return dialog.result() == QDialog::Accepted;
        };
        click(u"btnAdd"_s);
        // Init's five entries, nothing more.
        QCOMPARE(stored().recordCount(), 5);
    }

    void deleteAsksFirst()
    {
        window->grid()->setCurrentRecNo(rowOf(u"가"_s));
        // One scripted answer: the first confirmation is refused.
        prompt->answers << false;
        click(u"btnDelete"_s);
        QCOMPARE(stored().recordCount(), 5);
        // With the answer list used up, the test expects this second confirmation to delete.
        click(u"btnDelete"_s);
        QCOMPARE(stored().recordCount(), 4);
        QVERIFY(!shownCallers().contains(u"가"_s));
    }

    void markDoneAndExport()
    {
        window->grid()->setCurrentRecNo(rowOf(u"가"_s));
        click(u"btnDone"_s);
        const Dataset rows = dm->connection().select(u"select IS_DONE from DAY_LOG where CALLER = ?"_s, {u"가"_s});
        // Done sets the state to 3.
        QCOMPARE(rows.value(0, u"IS_DONE"_s).toInt(), 3);

        QTemporaryDir dir;
        // The name is given without an extension; the export adds .xlsx and names the full file in
        // its message.
        prompt->fileName = dir.filePath(u"통화기록"_s);
        click(u"btnExcel"_s);
        QCOMPARE(prompt->lastText(), u"파일:%1.xlsx이(가) 저장되었습니다."_s.arg(prompt->fileName));
        XlsxReader book(prompt->fileName + u".xlsx"_s);
        QVERIFY(book.isValid());
        QCOMPARE(book.cell(u"A1"_s), u"센터명"_s);
        // I2, the first data row, is expected to read 완료 for 가, which was just marked done.
        QCOMPARE(book.cell(u"I2"_s), u"완료"_s);
        // A header row plus the four entries shown.
        QCOMPARE(book.rowCount(), 5);
    }
};

// Creates the application the widgets need and runs every private slot as a test.
QTEST_MAIN(TestTelLog)
#include "tst_tellog.moc"
