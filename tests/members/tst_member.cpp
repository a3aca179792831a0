// The member window on a real company database: the year defaults, the year range and the
// centre filter, the focused member's data, photo, enrolments and attendance (emptied when a
// filter hides the member), register, edit and delete with the IsMyAction rule (one refresh
// for an own change, a refresh for a change from a second connection, the flag cleared when
// the own change fails), each photo kept with its own member, the personal record, SMS
// recipients, export, saved columns and the window registry.
#include "DataGrid.h"
#include "Database.h"
#include "GlobalVar.h"
#include "MemberFields.h"
#include "MemberStore.h"
#include "MemberWindows.h"
#include "RowId.h"
#include "TestSupport.h"
#include "TfmMemberEdit.h"
#include "TfmMember.h"
#include "UdmDBCommon.h"
#include "WidgetLookup.h"
#include "WindowRegistry.h"
#include "XlsxReader.h"

#include <QApplication>
#include <QBuffer>
#include <QCheckBox>
#include <QComboBox>
#include <QHeaderView>
#include <QImage>
#include <QInputMethodEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTreeView>
#include <QtTest>
#include <memory>

using namespace Qt::StringLiterals;

namespace {
// Encodes a 60 by 80 image filled with one colour as JPEG bytes, ready to be stored in
// CUSTOMER.photo. The single colour lets shownPhotoColour and near recognise a photo by its centre
// pixel, even though JPEG encoding shifts the colour slightly.
QByteArray jpeg(const QColor &colour)
{
    QImage image(60, 80, QImage::Format_RGB32);
    image.fill(colour);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    // QImage::save returns false if no JPEG writer is available; the result is not checked, so in
    // that case the returned bytes stay empty.
    image.save(&buffer, "JPG");
    return bytes;
}
} // namespace

// Qt Test runs every private slot as a separate test with init before it and cleanup after it.
// Each test therefore gets a new folder, company database and window. The one TestMember object is
// reused across tests, so init must reset every field that a test may change.
class TestMember : public QObject {
    Q_OBJECT

    std::unique_ptr<TestFolder> folder;
    // Owns the data module that the window reads from. It is destroyed in cleanup only after the
    // window, because the window is constructed with a reference to it.
    std::unique_ptr<TdmDBCommon> dm;
    // Records every text it is asked to show (shown, lastText) and supplies the scripted answers
    // and the save file name. It is installed in init and removed by Prompt::install(nullptr) in
    // cleanup.
    ScriptedPrompt *prompt = nullptr;
    // Tests replace single callbacks here and then call openWindow, which builds a new TfmMember
    // from hooks. A callback set after a window is built is not used by that window.
    MemberWindowHooks hooks;
    std::unique_ptr<TfmMember> window;
    // Read once when the object is built. Example: with a current year of Y, init registers kim
    // and lee in Y, park in Y-1 and old in Y-3, so the year-range tests select them by how many
    // years back they are.
    const int year = QDate::currentDate().year();
    // Uids of the four members inserted by init. They are reassigned in every init, because this
    // object outlives each test.
    QString kim, lee, park, old;

    // Inserts one member through the CUSTOMER_INS procedure. Only the name, registration date,
    // telephone and centre number vary; the other arguments are fixed test values. Passing db
    // writes through another connection, so the window sees the change as coming from outside and
    // not as its own.
    QString addMember(const QString &name, const QDate &reg, int centre, const QString &tel = u"010-1111-2222"_s,
                      Database *db = nullptr)
    {
        // The key is created here, so the caller knows the new row's UID without reading it back.
        const QString uid = newRowId();
        (db ? *db : dm->connection())
            .execProc(u"CUSTOMER_INS"_s,
                      {uid, name, u"여"_s, u"30"_s, tel, u"a@b.kr"_s, QString(), reg, u"교사"_s, u"등산"_s, QString(),
                       QString(), QString(), QString(), QString(), QString(), QString(), QString(), folder->compId(),
                       QString(), QString(), QString(), centre});
        return uid;
    }
    // Replacing window destroys any earlier window first. With WA_DeleteOnClose turned off,
    // closing the window does not delete it, and the unique_ptr stays its only owner.
    void openWindow()
    {
        window = std::make_unique<TfmMember>(*dm, hooks);
        window->setAttribute(Qt::WA_DeleteOnClose, false);
        window->resize(1200, 700);
        window->show();
        // When QVERIFY fails inside this helper, it returns only from the helper; the failure is
        // still recorded for the test that called it.
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    }
    // Walks shownRecNos in the grid's display order, so the result reflects the grid's filter and
    // sort. The expected lists in the tests depend on that order.
    QStringList shownNames()
    {
        QStringList names;
        for (int r : window->memberGrid()->model()->shownRecNos())
            names << dm->CUSTOMER_SEL.value(r, u"CNAME"_s).toString();
        return names;
    }
    // locate moves the dataset cursor to the row with the given UID. recNo is then read from that
    // cursor and handed to the grid, which makes that row current.
    void focus(const QString &uid)
    {
        QVERIFY(dm->CUSTOMER_SEL.locate(u"UID"_s, uid));
        window->memberGrid()->setCurrentRecNo(dm->CUSTOMER_SEL.recNo());
    }
    // Reads CNAME for the grid's current record, not the dataset cursor, because the two can
    // differ after a refresh.
    QString focusedName() { return dm->CUSTOMER_SEL.value(window->memberGrid()->currentRecNo(), u"CNAME"_s).toString(); }
    void click(const QString &name) { QTest::mouseClick(window->findChild<QPushButton *>(name), Qt::LeftButton); }
    QLabel *photoArea() { return window->findChild<QLabel *>(u"imgPhoto"_s); }
    // The colour in the middle of the photo area; invalid when it is blank.
    QColor shownPhotoColour()
    {
        // Samples the centre pixel of the pixmap the label shows; an empty label gives an invalid
        // QColor.
        const QPixmap shown = photoArea()->pixmap();
        return shown.isNull() ? QColor() : shown.toImage().pixelColor(shown.width() / 2, shown.height() / 2);
    }
    // Returns false when a is invalid, so a blank photo area never matches any colour. Each
    // channel must differ by less than 40. Example: a shown red of (250,3,2) passes against
    // (255,0,0), but (200,0,0) fails because 55 is not below 40.
    static bool near(const QColor &a, const QColor &b)
    {
        return a.isValid() && std::abs(a.red() - b.red()) < 40 && std::abs(a.green() - b.green()) < 40 &&
               std::abs(a.blue() - b.blue()) < 40;
    }
    void activate()
    {
        // Keyboard events in chooseCentre go to the focus widget, which only works once the window
        // is active.
        window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(window.get()));
    }
    // Chooses a centre in the filter box with the keyboard; the box's list closes with it.
    void chooseCentre(const QString &name)
    {
        activate();
        auto *centre = window->findChild<QComboBox *>(u"cbbCenter"_s);
        centre->setFocus();
        // Home selects the first item. Down is then pressed at most count times, stopping at the
        // wanted name. Example: with items 전체, 본점 and 분점, choosing 분점 takes Home and two Downs. A
        // missing name runs through the loop and fails the QCOMPARE.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Home);
        for (int i = 0; i < centre->count() && centre->currentText() != name; ++i)
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
        QCOMPARE(centre->currentText(), name);
    }
    void addEnrolment(const QString &uid)
    {
        // Enrols the member in lesson L1 for three months (LEC_MONTH 3), dated in January of the
        // current year. The lesson grid of the focused member shows this row, and column 3 shows
        // the 3.
        dm->connection().exec(u"insert into LESSON_CUSTOMER (ID, REG_DATE, MEMBER_UID, START_DATE, LEC_MONTH, "
                              "LEC_CODE) values (?, ?, ?, ?, ?, ?)"_s,
                              {newRowId(), QDate(year, 1, 10), uid, QDate(year, 1, 11), 3, u"L1"_s});
    }
    // Lets the server's events reach the window; an own change's echo clears IsMyAction.
    void waitForEcho() { QTRY_VERIFY_WITH_TIMEOUT(!window->IsMyAction, 10000); }

private slots:
    void init()
    {
        // Globals are set before the data module is created. The centres are inserted before
        // refreshCenters, so the centre box lists 본점 and 분점 and the members can refer to centres 1
        // and 2.
        folder = std::make_unique<TestFolder>();
        gsAppFolder = folder->appFolder();
        gsCompID = folder->compId();
        dm = std::make_unique<TdmDBCommon>(folder->config(), folder->compId());
        dm->DataModuleCreate();
        // Installed before any window opens, so every message box the window shows goes to the
        // script.
        prompt = ScriptedPrompt::install();
        dm->connection().exec(u"insert into REGISTED_CENTER (C_NAME) values (?)"_s, {u"본점"_s});
        dm->connection().exec(u"insert into REGISTED_CENTER (C_NAME) values (?)"_s, {u"분점"_s});
        dm->refreshCenters();
        kim = addMember(u"김하나"_s, QDate(year, 1, 10), 1);
        // lee is the only member with an empty telephone; the SMS test relies on that.
        lee = addMember(u"이두리"_s, QDate(year, 2, 3), 2, QString());
        park = addMember(u"박세나"_s, QDate(year - 1, 1, 1), 1);
        old = addMember(u"오래전"_s, QDate(year - 3, 6, 1), 1);
        // Clears callbacks left by the previous test; otherwise a lambda that captured that test's
        // local variables could still be called.
        hooks = MemberWindowHooks{};
        openWindow();
    }
    void cleanup()
    {
        // Teardown order: the window first, then the prompt and the data module it used, and the
        // folder holding the database last.
        window.reset();
        Prompt::install(nullptr);
        dm.reset();
        folder.reset();
    }

    void startYearByTheAprilRule_data()
    {
        QTest::addColumn<QDate>("today");
        QTest::addColumn<int>("start");
        // The start year follows April: before April 1 it is the previous year, from April 1 it is
        // the current year. Example: 2026-03-31 gives 2025 and 2026-04-01 gives 2026.
        QTest::newRow("January") << QDate(2026, 1, 5) << 2025;
        QTest::newRow("March") << QDate(2026, 3, 31) << 2025;
        QTest::newRow("April") << QDate(2026, 4, 1) << 2026;
        QTest::newRow("December") << QDate(2026, 12, 31) << 2026;
    }
    void startYearByTheAprilRule()
    {
        QFETCH(QDate, today);
        QFETCH(int, start);
        QCOMPARE(TfmMember::defaultStartYear(today), start);
    }

    void opensWithTheDefaultYears()
    {
        QCOMPARE(window->windowTitle(), u"회원관리"_s);
        QCOMPARE(window->findChild<QSpinBox *>(u"edtEndYear"_s)->value(), year);
        QCOMPARE(window->findChild<QSpinBox *>(u"edtStartYear"_s)->value(), TfmMember::defaultStartYear(QDate::currentDate()));
        QVERIFY(window->findChild<QPushButton *>(u"btnSMS"_s)->isEnabled());
        QCOMPARE(window->findChild<QComboBox *>(u"cbbCenter"_s)->itemText(0), u"전체"_s);
        GridModel &model = *window->memberGrid()->model();
        // Hidden columns stay in the model, so columnOf still finds them while the view does not
        // show them.
        QVERIFY(window->memberGrid()->view()->isColumnHidden(model.columnOf(u"UID"_s)));
        QVERIFY(window->memberGrid()->view()->isColumnHidden(model.columnOf(u"PURPOSE"_s)));
        QVERIFY(window->memberGrid()->view()->isColumnHidden(model.columnOf(u"PURPOSE_ETC"_s)));
        QCOMPARE(model.headerData(model.columnOf(u"PURPOSE_DESC"_s), Qt::Horizontal).toString(), u"수련목적"_s);
    }

    void searchesTheYearRange_data()
    {
        // Both columns count years back from the current year. Example: fromBack 1 and toBack 0
        // search from Y-1 to Y, which brings in park, registered on January 1 of Y-1.
        QTest::addColumn<int>("fromBack");
        QTest::addColumn<int>("toBack");
        QTest::addColumn<QStringList>("names");
        QTest::newRow("this year") << 0 << 0 << QStringList{u"김하나"_s, u"이두리"_s};
        QTest::newRow("since last January") << 1 << 0 << QStringList{u"박세나"_s, u"김하나"_s, u"이두리"_s};
        QTest::newRow("three years back only") << 3 << 3 << QStringList{u"오래전"_s};
    }
    void searchesTheYearRange()
    {
        QFETCH(int, fromBack);
        QFETCH(int, toBack);
        QFETCH(QStringList, names);
        // The spin boxes only set the range; the list is reloaded when btnSearch is clicked.
        window->findChild<QSpinBox *>(u"edtStartYear"_s)->setValue(year - fromBack);
        window->findChild<QSpinBox *>(u"edtEndYear"_s)->setValue(year - toBack);
        click(u"btnSearch"_s);
        QCOMPARE(shownNames(), names);
    }

    void centreFilterAndAllAgain()
    {
        window->findChild<QSpinBox *>(u"edtStartYear"_s)->setValue(year - 1);
        click(u"btnSearch"_s);
        auto *centre = window->findChild<QComboBox *>(u"cbbCenter"_s);
        // setCurrentIndex does not emit activated, because Qt emits that signal only for user
        // interaction. The test therefore emits it itself to run the window's filter handler.
        centre->setCurrentIndex(2); // 분점
        emit centre->activated(2);
        // The filter compares IS_ACTIVE with the centre number, while the grid shows that column
        // as the centre name, as the check on 본점 shows.
        QCOMPARE(dm->CUSTOMER_SEL.filter(), u"IS_ACTIVE = 2"_s);
        QCOMPARE(shownNames(), QStringList{u"이두리"_s});
        centre->setCurrentIndex(0); // 전체
        emit centre->activated(0);
        // The range Y-1 to Y leaves out old, so 전체 gives back three members and not four.
        QCOMPARE(shownNames().size(), 3);
        GridModel &model = *window->memberGrid()->model();
        QCOMPARE(model.index(0, model.columnOf(u"IS_ACTIVE"_s)).data().toString(), u"본점"_s);
    }

    void focusedMemberShowsDataPhotoLessonsAndAttendance()
    {
        // The photo, lesson, enrolment and attendance rows are written straight to the database
        // before the window is rebuilt.
        dm->connection().exec(u"update customer set photo = ? where uid = ?"_s, {jpeg(Qt::red), kim});
        dm->connection().exec(u"insert into LESSON (ID, L_NAME) values (?, ?)"_s, {u"L1"_s, u"필라테스"_s});
        addEnrolment(kim);
        // Adds attendance on January 12 and 13 with IN_TIME 09:31 and 09:32; row 0 of the grid
        // shows 09:32, the later one.
        for (int day = 1; day <= 2; ++day)
            dm->connection().exec(u"insert into LESSON_ATTENDANCE (ID, ATT_DATE, LEC_CODE, MEMBER_ID, IN_TIME) "
                                  "values (?, ?, ?, ?, ?)"_s,
                                  {newRowId(), QDate(year, 1, 11 + day), u"L1"_s, kim, u"09:3%1"_s.arg(day)});
        window.reset();
        openWindow(); // the lesson names are read on opening
        // Focusing lee first checks that a member without a photo or lessons leaves the panel
        // empty; focusing kim next checks that the panel is filled on a change of focus.
        focus(lee);
        QCOMPARE(window->CurrentCustID, lee);
        QVERIFY(window->findChild<QLabel *>(u"imgPhoto"_s)->pixmap().isNull());
        QCOMPARE(window->lessonGrid()->model()->rowCount(), 0);
        focus(kim);
        QCOMPARE(window->CurrentCustID, kim);
        QCOMPARE(window->findChild<QLineEdit *>(u"edtName"_s)->text(), u"김하나"_s);
        QCOMPARE(window->findChild<QLineEdit *>(u"edtHobby"_s)->text(), u"등산"_s);
        QCOMPARE(window->findChild<QLineEdit *>(u"edtRegDate"_s)->text(), QDate(year, 1, 10).toString(u"yyyy-MM-dd"_s));
        QVERIFY(!window->findChild<QLabel *>(u"imgPhoto"_s)->pixmap().isNull());
        QCOMPARE(window->lessonGrid()->model()->rowCount(), 1);
        QCOMPARE(window->lessonGrid()->model()->index(0, 1).data().toString(), u"필라테스"_s);
        QCOMPARE(window->lessonGrid()->model()->index(0, 3).data().toString(), u"3"_s);
        QCOMPARE(window->attendanceGrid()->model()->rowCount(), 2);
        // The summary for column 0 counts the attendance rows, two here.
        QCOMPARE(window->attendanceGrid()->model()->summaryText(0), u"2 (일)"_s);
        QCOMPARE(window->attendanceGrid()->model()->index(0, 2).data().toString(), u"09:32"_s);
    }

    void ownInsertRefreshesOnce()
    {
        QString added;
        // The hook calls beforeWrite before it inserts, the same order a real dialog uses. It
        // returns the new UID, so the window can focus the added row.
        hooks.registerMember = [&](QWidget *, const MemberWindowHooks::BeforeWrite &beforeWrite) {
            beforeWrite();
            added = addMember(u"새회원"_s, QDate::currentDate(), 1);
            dm->connection().exec(u"update customer set photo = ? where uid = ?"_s, {jpeg(Qt::blue), added});
            return std::optional<MemberWindowHooks::Saved>(MemberWindowHooks::Saved{added});
        };
        openWindow();
        // The spy is made after openWindow, because openWindow replaced the window it would
        // otherwise watch.
        QSignalSpy refreshed(window.get(), &TfmMember::listRefreshed);
        click(u"btnAdd"_s);
        QCOMPARE(refreshed.count(), 1);
        QCOMPARE(focusedName(), u"새회원"_s);
        QVERIFY(near(shownPhotoColour(), Qt::blue));
        // The flag is still set right after the click and stays set until the echo of this insert
        // arrives and clears it.
        QVERIFY(window->IsMyAction);
        waitForEcho();
        QCOMPARE(refreshed.count(), 1); // the echo of the own insert is ignored
    }

    void theRealMemberDialogRegistersAndEdits()
    {
        QString typedName = u"통합회원"_s;
        // Uses the real member dialogs. The callback only replaces the typed name and presses
        // save. typedName is captured by reference, so the later edit saves the changed name.
        hooks = memberWindowDialogs(*dm, [&](QDialog &dialog) {
            auto &edit = static_cast<TfmMemberEdit &>(dialog);
            MemberRecord record = edit.fields().record(MemberPurpose::OtherRule::Registering);
            record.cname = typedName;
            edit.fields().setRecord(record);
            return pressSave(dialog);
        });
        openWindow();
        QSignalSpy refreshed(window.get(), &TfmMember::listRefreshed);
        click(u"btnAdd"_s);
        QCOMPARE(refreshed.count(), 1);
        QCOMPARE(focusedName(), u"통합회원"_s);
        // Kept so that the edit can be shown to update this same row and not insert a new one.
        const QString uid = dm->CUSTOMER_SEL.value(window->memberGrid()->currentRecNo(), u"UID"_s).toString();
        waitForEcho();
        QCOMPARE(refreshed.count(), 1);

        typedName = u"통합회원수정"_s;
        click(u"btnEdit"_s);
        QCOMPARE(refreshed.count(), 2);
        QCOMPARE(focusedName(), u"통합회원수정"_s);
        QCOMPARE(dm->CUSTOMER_SEL.value(window->memberGrid()->currentRecNo(), u"UID"_s).toString(), uid);
        waitForEcho();
        QCOMPARE(refreshed.count(), 2);
    }

    void changeFromASecondConnectionRefreshes()
    {
        QSignalSpy refreshed(window.get(), &TfmMember::listRefreshed);
        // A separate connection to the same company database file. Its change did not set
        // IsMyAction, so the window must refresh for it.
        Database other(folder->config(), folder->config().companyDatabasePath(folder->compId()));
        other.open();
        addMember(u"다른자리"_s, QDate::currentDate(), 2, QString(), &other);
        // QTRY_VERIFY_WITH_TIMEOUT keeps processing events for up to 10 seconds, while the change
        // notification reaches the window.
        QTRY_VERIFY_WITH_TIMEOUT(refreshed.count() >= 1, 10000);
        QVERIFY(shownNames().contains(u"다른자리"_s));
    }

    // Registering B (centre 1) while the list shows centre 2 leaves A focused: A's row shows
    // A's photo, and editing A stores A's own photo back, never B's.
    void registeringAnotherMemberLeavesTheFocusedOnesPhoto()
    {
        const QByteArray photoA = jpeg(Qt::green);
        dm->connection().exec(u"update customer set photo = ? where uid = ?"_s, {photoA, lee});
        bool registering = true;
        hooks = memberWindowDialogs(*dm, [&](QDialog &dialog) {
            auto &edit = static_cast<TfmMemberEdit &>(dialog);
            if (registering) {
                MemberRecord record = edit.fields().record(MemberPurpose::OtherRule::Registering);
                record.cname = u"사진회원"_s;
                edit.fields().setRecord(record);
                QImage taken(60, 80, QImage::Format_RGB32);
                taken.fill(Qt::blue);
                edit.photo().setImage(taken); // as "사진" leaves it
            }
            return pressSave(dialog);
        });
        openWindow();
        // Only centre 2 is shown. A member registered for centre 1 stays out of the list, so lee
        // stays focused.
        chooseCentre(u"분점"_s);
        QCOMPARE(shownNames(), QStringList{u"이두리"_s});
        QVERIFY(near(shownPhotoColour(), Qt::green));

        click(u"btnAdd"_s);
        waitForEcho();
        QCOMPARE(shownNames(), QStringList{u"이두리"_s});
        QCOMPARE(focusedName(), u"이두리"_s);
        QVERIFY(near(shownPhotoColour(), Qt::green));

        registering = false;
        // The dialog saves lee unchanged; the stored photo must then equal photoA byte for byte.
        click(u"btnEdit"_s); // "저장" without a change
        waitForEcho();
        QCOMPARE(MemberStore(dm->connection()).photo(lee), photoA);
        QVERIFY(near(shownPhotoColour(), Qt::green));
        // Finds the registered member by name and requires exactly one such row.
        const Dataset added =
            dm->connection().select(u"select UID from CUSTOMER where CNAME = ?"_s, {u"사진회원"_s});
        QCOMPARE(added.recordCount(), 1);
        const QString addedUid = added.value(0, u"UID"_s).toString();
        // Pixel (30, 40) is the centre of the 60 by 80 photo taken in the dialog.
        const QImage addedPhoto = QImage::fromData(MemberStore(dm->connection()).photo(addedUid));
        QVERIFY(near(addedPhoto.pixelColor(30, 40), Qt::blue));
    }

    // When a filter takes the focused member out of the list, the side panel empties and the
    // commands that need a member say so.
    void focusedMemberFollowsTheFilter_data()
    {
        // typed into the filter row's 회원명; empty: a centre without members is chosen instead
        QTest::addColumn<QString>("typedName");
        // Empty when the filter removes the focused member; otherwise the name the side panel must
        // still show.
        QTest::addColumn<QString>("stillFocused");
        QTest::newRow("centre without members") << QString() << QString();
        QTest::newRow("name filter hides the member") << u"이두"_s << QString();
        QTest::newRow("name filter keeps the member") << u"김"_s << u"김하나"_s;
    }
    void focusedMemberFollowsTheFilter()
    {
        QFETCH(QString, typedName);
        QFETCH(QString, stillFocused);
        // 빈센터 has no members, so choosing it empties the list.
        dm->connection().exec(u"insert into REGISTED_CENTER (C_NAME) values (?)"_s, {u"빈센터"_s});
        dm->refreshCenters();
        dm->connection().exec(u"update customer set photo = ? where uid = ?"_s, {jpeg(Qt::red), kim});
        addEnrolment(kim);
        QString edited;
        // Records which UID the edit command passes and returns nothing, so nothing is written.
        hooks.editMember = [&](QWidget *, const QString &uid, const MemberWindowHooks::BeforeWrite &) {
            edited = uid;
            return std::optional<MemberWindowHooks::Saved>();
        };
        openWindow();
        focus(kim);
        QCOMPARE(window->lessonGrid()->model()->rowCount(), 1);

        if (typedName.isEmpty()) {
            chooseCentre(u"빈센터"_s);
        } else {
            activate();
            // The filter row is only visible once chkFilter is checked.
            QTest::mouseClick(window->findChild<QCheckBox *>(u"chkFilter"_s), Qt::LeftButton);
            auto *nameFilter = window->memberGrid()->findChild<QLineEdit *>(u"filter_CNAME"_s);
            QTest::mouseClick(nameFilter, Qt::LeftButton);
            QInputMethodEvent typed; // Hangul arrives committed by the input method
            typed.setCommitString(typedName);
            QApplication::sendEvent(QApplication::focusWidget(), &typed);
        }
        // kept tells whether kim survives the filter; every check below expects either kim's data
        // or an empty panel.
        const bool kept = !stillFocused.isEmpty();
        QCOMPARE(window->findChild<QLineEdit *>(u"edtName"_s)->text(), stillFocused);
        QCOMPARE(near(shownPhotoColour(), Qt::red), kept);
        QCOMPARE(window->CurrentCustID, kept ? kim : QString());
        QCOMPARE(window->lessonGrid()->model()->rowCount(), kept ? 1 : 0);

        // Emptied so that lastText can only come from this click.
        prompt->shown.clear();
        click(u"btnEdit"_s);
        QCOMPARE(edited, kept ? kim : QString());
        QCOMPARE(prompt->lastText(), kept ? QString() : u"회원을 선택하세요."_s);
    }

    void failedOwnChangeClearsTheFlag()
    {
        // The hook calls beforeWrite and then reports failure by returning an empty optional.
        hooks.registerMember = [&](QWidget *, const MemberWindowHooks::BeforeWrite &beforeWrite) {
            beforeWrite();
            return std::optional<MemberWindowHooks::Saved>(); // the write failed and was reported
        };
        openWindow();
        click(u"btnAdd"_s);
        // The flag is already cleared, so the next outside change is not mistaken for the echo of
        // the failed write.
        QVERIFY(!window->IsMyAction);
        QSignalSpy refreshed(window.get(), &TfmMember::listRefreshed);
        Database other(folder->config(), folder->config().companyDatabasePath(folder->compId()));
        other.open();
        addMember(u"다음변경"_s, QDate::currentDate(), 1, QString(), &other);
        QTRY_VERIFY_WITH_TIMEOUT(refreshed.count() >= 1, 10000); // not swallowed
    }

    void cancelledRegistrationStaysQuiet()
    {
        // The hook never calls beforeWrite, as when the dialog is cancelled; neither the flag nor
        // a refresh may follow.
        hooks.registerMember = [](QWidget *, const MemberWindowHooks::BeforeWrite &) {
            return std::optional<MemberWindowHooks::Saved>();
        };
        openWindow();
        QSignalSpy refreshed(window.get(), &TfmMember::listRefreshed);
        click(u"btnAdd"_s);
        QVERIFY(!window->IsMyAction);
        QCOMPARE(refreshed.count(), 0);
    }

    void editKeepsTheRow()
    {
        QString seenUid;
        hooks.editMember = [&](QWidget *, const QString &uid,
                               const MemberWindowHooks::BeforeWrite &beforeWrite) {
            seenUid = uid;
            beforeWrite();
            dm->connection().exec(u"update CUSTOMER set CNAME = ? where UID = ?"_s, {u"이두리변경"_s, uid});
            return std::optional<MemberWindowHooks::Saved>(MemberWindowHooks::Saved{uid});
        };
        openWindow();
        focus(lee);
        QSignalSpy refreshed(window.get(), &TfmMember::listRefreshed);
        QWidget *viewport = window->memberGrid()->view()->viewport();
        // Centre of column 3 in the focused row. The single click first places the pointer in that
        // cell, then the double-click starts the edit.
        const QPoint cell = window->memberGrid()->view()->visualRect(
            window->memberGrid()->model()->indexOfRecNo(window->memberGrid()->currentRecNo(), 3)).center();
        QTest::mouseClick(viewport, Qt::LeftButton, {}, cell);
        QTest::mouseDClick(viewport, Qt::LeftButton, {}, cell); // double-click edits
        QCOMPARE(seenUid, lee);
        // The new name is shown on the same focused row after the window's one refresh.
        QCOMPARE(focusedName(), u"이두리변경"_s);
        waitForEcho();
        QCOMPARE(refreshed.count(), 1);
    }

    void deleteAsksAndRemovesTheFocusedMemberOnly()
    {
        // The range Y-1 to Y shows kim, lee and park.
        window->findChild<QSpinBox *>(u"edtStartYear"_s)->setValue(year - 1);
        click(u"btnSearch"_s);
        focus(kim);
        window->memberGrid()->view()->selectAll(); // several selected: only the focused one goes
        // The first answer declines the deletion, so the list still has three rows and the flag
        // stays cleared.
        prompt->answers << false;
        click(u"btnDelete"_s);
        // The question names the member it deletes.
        QCOMPARE(prompt->lastText(),
                 u"김하나(010-1111-2222)\r\n선택한 자료를 삭제합니다.\r\n삭제한 자료는 되살릴 수 없습니다.\r\n삭제 할까요?"_s);
        QCOMPARE(shownNames().size(), 3);
        QVERIFY(!window->IsMyAction);
        // The record number before the deletion; after it, the same number holds the row that
        // moved up.
        const int position = window->memberGrid()->currentRecNo();
        click(u"btnDelete"_s);
        QCOMPARE(shownNames(), (QStringList{u"박세나"_s, u"이두리"_s}));
        QCOMPARE(window->memberGrid()->currentRecNo(), position); // the row that took its place
        waitForEcho();
        // Three of the four members from init remain in the table, old included, because it was
        // outside the range all along.
        QCOMPARE(dm->connection().select(u"select count(*) as N from CUSTOMER"_s).value(0, u"N"_s).toInt(), 3);
    }

    void personalRecordNeedsAMember()
    {
        QString opened;
        // Records the UID the window passes to the personal record hook.
        hooks.personalRecord = [&](QWidget *, const QString &uid) { opened = uid; };
        openWindow();
        focus(lee);
        click(u"btnHistory"_s);
        QCOMPARE(opened, lee);
        // No member was registered in the year 1000, so the search empties the list and no member
        // is focused.
        window->findChild<QSpinBox *>(u"edtStartYear"_s)->setValue(1000);
        window->findChild<QSpinBox *>(u"edtEndYear"_s)->setValue(1000);
        click(u"btnSearch"_s);
        opened.clear();
        click(u"btnHistory"_s);
        QVERIFY(opened.isEmpty());
        QCOMPARE(prompt->lastText(), u"회원을 선택하세요."_s);
    }

    void smsRecipientsSkipMembersWithoutTelephone()
    {
        // Filled with a dummy recipient, so the empty list checked next proves the hook replaced
        // it.
        QList<MemberWindowHooks::SmsRecipient> sent{{u"x"_s, u"y"_s, {}, {}, true}};
        bool opened = false;
        hooks.sendSms = [&](QWidget *, const QList<MemberWindowHooks::SmsRecipient> &recipients) {
            opened = true;
            sent = recipients;
        };
        openWindow();
        // With only lee chosen, the hook is still called, with an empty list.
        focus(lee); // the only member without a telephone
        window->btnSMSClick();
        QVERIFY(opened);
        QVERIFY(sent.isEmpty());
        // Selecting all rows sends every selected member that has a telephone; kim is the single
        // one expected here.
        window->memberGrid()->view()->selectAll();
        window->btnSMSClick();
        QCOMPARE(sent.size(), 1);
        QCOMPARE(sent.first().cname, u"김하나"_s);
        QCOMPARE(sent.first().job, u"교사"_s);
        QVERIFY(!sent.first().optedOut);
        // The opt-out is read again on the next click, so the same recipient now arrives marked as
        // opted out.
        MemberStore(dm->connection()).setSmsOptOut(kim, true); // refuses messages from now on
        window->btnSMSClick();
        QCOMPARE(sent.size(), 1);
        QVERIFY(sent.first().optedOut);

        window->findChild<QSpinBox *>(u"edtStartYear"_s)->setValue(1000);
        window->findChild<QSpinBox *>(u"edtEndYear"_s)->setValue(1000);
        click(u"btnSearch"_s);
        opened = false;
        // With an empty list the hook is not called; the window shows a message instead.
        window->btnSMSClick();
        QVERIFY(!opened);
        QCOMPARE(prompt->lastText(), u"전송대상 리스트가 없습니다. 명단을 먼저 선택하세요."_s);
    }

    void filterAndGroupToggles()
    {
        // Each checkbox shows or hides its part of the grid; a second click on chkFilter hides the
        // filter row again.
        QTest::mouseClick(window->findChild<QCheckBox *>(u"chkFilter"_s), Qt::LeftButton);
        QVERIFY(window->memberGrid()->filterRowVisible());
        QTest::mouseClick(window->findChild<QCheckBox *>(u"chkGroup"_s), Qt::LeftButton);
        QVERIFY(window->memberGrid()->groupBoxVisible());
        QTest::mouseClick(window->findChild<QCheckBox *>(u"chkFilter"_s), Qt::LeftButton);
        QVERIFY(!window->memberGrid()->filterRowVisible());
    }

    void exportsTheGrid()
    {
        QTemporaryDir dir;
        // The scripted prompt supplies this path as the chosen save file.
        prompt->fileName = dir.filePath(u"회원.xlsx"_s);
        click(u"btnExcel"_s);
        QCOMPARE(prompt->lastText(), u"파일:%1이(가) 저장되었습니다."_s.arg(prompt->fileName));
        XlsxReader book(prompt->fileName);
        QVERIFY(book.isValid());
        // Row 1 holds the headers and row 2 the first member; column B shows the centre by name,
        // not by number.
        QCOMPARE(book.cell(u"A1"_s), u"등록일자"_s);
        QCOMPARE(book.cell(u"C2"_s), u"김하나"_s);
        QCOMPARE(book.cell(u"B2"_s), u"본점"_s);
    }

    void savedColumnsComeBackOnTheNextOpening()
    {
        const GridModel &model = *window->memberGrid()->model();
        const int tel = model.columnOf(u"CTEL"_s);
        const int email = model.columnOf(u"CEMAIL"_s);
        // Changes one width and hides one column, then saves both to Member.ini in gsAppFolder.
        window->memberGrid()->view()->header()->resizeSection(tel, 222);
        window->memberGrid()->view()->header()->setSectionHidden(email, true);
        click(u"btnSaveColumns"_s);
        QCOMPARE(prompt->lastText(), u"컬럼설정파일 %1Member.ini 이 저장되었습니다."_s.arg(gsAppFolder));
        QVERIFY(QFile::exists(gsAppFolder + u"Member.ini"_s));
        // The new window reads the saved file, so it opens with the saved width and the hidden
        // column.
        openWindow();
        QCOMPARE(window->memberGrid()->view()->header()->sectionSize(tel), 222);
        QVERIFY(window->memberGrid()->view()->isColumnHidden(email));
    }

    void registersItsWindows()
    {
        // The created window reads the global dmDBCommon. It is set only for this test and cleared
        // at the end, so it never points to a data module that cleanup has destroyed.
        dmDBCommon = dm.get();
        WindowRegistry registry;
        registerMemberWindows(registry);
        QVERIFY(registry.contains(u"TfmMember"_s));
        QVERIFY(registry.contains(u"TfmTelLog"_s));
        // created is destroyed at the end of this test before dm is reset in cleanup, so the
        // window never outlives the data module.
        std::unique_ptr<QWidget> created(registry.create(u"TfmMember"_s, nullptr));
        QCOMPARE(created->objectName(), u"TfmMember"_s);
        dmDBCommon = nullptr;
    }
};

// QTEST_MAIN creates the QApplication that the widgets need and runs every private slot of
// TestMember as a test.
QTEST_MAIN(TestMember)
#include "tst_member.moc"
