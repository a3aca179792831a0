// The analysis window on a real company database: loading a member, drawings saved to the
// server and the cache, the legend, the comment, thumbnail keys and the picture picker.
#include "AnalysisFixture.h"
#include "AppSettings.h"
#include "PdfProbe.h"
#include "ReportLayout.h"
#include "ReportRenderer.h"
#include "CommonTexts.h"
#include "DataGrid.h"
#include "PostureMemberColumn.h"
#include "AnalysisWindows.h"
#include "TfmAnalyse.h"
#include "TfmMain.h"
#include "WindowRegistry.h"
#include "TfmMemberPicture.h"
#include "ThumbnailStrip.h"
#include "imaging/editor/TfrmImageEditor2.h"
#include "../members/WidgetLookup.h"

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QStackedWidget>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>

using namespace Qt::StringLiterals;
using kinetrix::imaging::DrawObject;
using kinetrix::imaging::ObjectKind;

namespace {
// Member UID used by every test. It is set as the current member in `init` and passed to the
// fixture when the shootings are added.
const QString kMember = u"20240101120000000"_s;
// First shooting, with two pictures. Picture IDs are built from its first 14 characters plus 100,
// 101 and so on.
const QString kShooting = u"20240501100000000"_s;
// A second shooting of the same member with one picture. It makes the grid show two rows.
const QString kSecondShooting = u"20240601100000000"_s;
} // namespace

class TestAnalyse : public QObject {
    Q_OBJECT

    std::unique_ptr<AnalysisFixture> fx;
    // Rebuilt by `open` in each test. `cleanup` resets it before the fixture, so the window is
    // gone before its database module.
    std::unique_ptr<TfmAnalyse> window;
    // Installed afresh in each `init`; scripted answers and file names are queued on it, and it
    // records the texts shown.
    ScriptedPrompt *prompt = nullptr;
    // `runDialog` takes these from the front in order. Once the list is empty, further dialogs are
    // treated as refused.
    QList<std::function<bool(QDialog &)>> dialogSteps; // one per dialog the window opens
    QStringList pictures;
    QTemporaryDir pdfDir;
    // Empty until the window shows a report, so the print test can check that a report was shown
    // at all.
    QString lastPdf; // the last report the window showed, written as PDF

    // Found by object name under the window, so each call looks the strip up again.
    ThumbnailStrip *strip() { return child<ThumbnailStrip>(window.get(), "ImageEnMView"); }
    // Counts the objects in the editor view's current drawing. The cache tests use it to see which
    // drawing was loaded.
    int objectsShown() { return window->editor()->ImageEnVect1->drawing().count(); }

    void open()
    {
        TfmAnalyse::Hooks hooks;
        hooks.runDialog = [this](QDialog &d) {
            if (dialogSteps.isEmpty())
                return false;
            return dialogSteps.takeFirst()(d);
        };
        // Instead of showing a report, the hook writes it as PDF into the temporary folder, named
        // after the report, so its text can be probed.
        hooks.showReport = [this](QWidget *, const kinetrix::reports::ReportLayout &report) {
            lastPdf = pdfDir.filePath(report.name() + u".pdf"_s);
            QVERIFY(kinetrix::reports::exportPdf(report, lastPdf));
        };
        window = std::make_unique<TfmAnalyse>(*fx->dm, hooks);
        window->resize(1200, 800);
        window->show();
        window->activateWindow();
        // Waiting until the window is active makes the key clicks of `pressKey` reach its
        // shortcuts.
        QVERIFY(QTest::qWaitForWindowActive(window.get()));
    }
    // Clicks a thumbnail as the user does.
    void clickThumbnail(int row)
    {
        QListWidgetItem *item = strip()->item(row);
        // Clicks the centre of the item's rect on the viewport, so selection runs through the
        // strip's own mouse handling.
        QTest::mouseClick(strip()->viewport(), Qt::LeftButton, {}, strip()->visualItemRect(item).center());
    }
    void pressKey(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        // The key goes to the window handle, so it is handled like a typed shortcut.
        QTest::keyClick(window->windowHandle(), Qt::Key(key), modifiers);
    }

private slots:
    void init()
    {
        // The prompt is installed before the fixture and window exist, so every message from
        // creation on is captured.
        prompt = ScriptedPrompt::install();
        fx = std::make_unique<AnalysisFixture>();
        // Two pictures, 800 and 900 high, whose IDs are kept for checks. The second shooting's
        // single picture (700 high) is never referred to by ID.
        pictures = fx->addShooting(kMember, kShooting, {800, 900});
        fx->addShooting(kMember, kSecondShooting, {700});
        AnalysisFixture::chooseMember(kMember);
        // Steps left over from a test that opened fewer dialogs than it queued must not leak into
        // the next one.
        dialogSteps.clear();
    }
    void cleanup()
    {
        // The window goes first, then the database fixture. The prompt is uninstalled and the
        // global member is cleared so no test inherits them.
        window.reset();
        fx.reset();
        Prompt::install(nullptr);
        gsMemberUID.clear();
    }

    // The editor's "출력" says whose picture it is: the member and telephone, the picture's
    // date under it and the centre at the foot.
    void printSaysWhoseItIs()
    {
        // The report settings are saved into the fixture's app folder before the window opens, so
        // the editor's print finds them.
        AppSettings::ReportInfo info;
        info.compName = u"바른자세 센터"_s;
        info.tel1 = u"02-123-4567"_s;
        info.address1 = u"서울시 마포구 월드컵로 10"_s;
        gsAppFolder = fx->folder->appFolder();
        QVERIFY(info.save(gsAppFolder));
        // The second picture gets a time as well as a date, so the PDF must show the full date and
        // time.
        fx->db().exec(u"update CUSTOMER_IMAGE3 set PICTURE_DATE = ? where ID = ?"_s,
                      {QDateTime(QDate(2024, 5, 1), QTime(10, 30)), pictures.at(1)});
        open();
        clickThumbnail(1);
        // The editor prints the picture selected by the thumbnail click, and the `showReport` hook
        // turns it into `lastPdf`.
        QTest::mouseClick(child<QPushButton>(window->editor(), "btnPrint"), Qt::LeftButton);
        QVERIFY(!lastPdf.isEmpty());
        const QString text = PdfProbe::text(lastPdf);
        for (const QString &expected : {u"김지연"_s, u"010-2345-6789"_s, u"2024-05-01 10:30:00"_s, u"바른자세 센터"_s,
                                        u"서울시 마포구 월드컵로 10"_s})
            QVERIFY2(text.contains(expected), qPrintable(expected + u" missing in:\n"_s + text));
    }

    void loadsTheMemberOnShow()
    {
        open();
        QCOMPARE(window->memberColumn()->memberUid(), kMember);
        // One grid row per shooting of the member.
        QCOMPARE(child<DataGrid>(window.get(), "gridCheck")->model()->rowCount(), 2);
        QCOMPARE(strip()->thumbnailCount(), 2);
        // On show, the first picture is selected and loaded; its height, 800, tells it apart from
        // the other two.
        QCOMPARE(window->selectedImageId(), pictures.at(0));
        QVERIFY(!window->editor()->ImageEnVect1->isImageEmpty());
        QCOMPARE(window->editor()->ImageEnVect1->image().height(), 800);
    }

    // "자세분석(개별)" in the main window opens the window on the current member.
    void openedFromTheMenu()
    {
        // The main window reaches the database through this global. It is reset at the end so
        // later tests do not see a stale pointer.
        dmDBCommon = fx->dm.get();
        WindowRegistry registry;
        registerAnalysisWindows(registry);
        TfmMain main(registry);
        main.show();
        QVERIFY(QTest::qWaitForWindowExposed(&main));
        main.findChild<QAction *>(u"actAnalyse"_s)->trigger();
        // The window opened from the menu becomes the current page of the main window's child
        // area.
        auto *opened = qobject_cast<TfmAnalyse *>(main.childArea()->currentWidget());
        QVERIFY(opened);
        QCOMPARE(opened->windowTitle(), u"자세분석"_s);
        QCOMPARE(opened->memberColumn()->memberUid(), kMember);
        main.close();
        dmDBCommon = nullptr;
    }

    void memberWithoutShootingsShowsEmptyStrip()
    {
        // A UID with no shootings in the fixture.
        AnalysisFixture::chooseMember(u"20240101120000099"_s, u"박서연"_s);
        open();
        QCOMPARE(strip()->thumbnailCount(), 0);
        QVERIFY(window->editor()->ImageEnVect1->isImageEmpty());
        QVERIFY(window->selectedImageId().isEmpty());
        // From a member with pictures to one without: nothing of the first stays.
        AnalysisFixture::chooseMember(kMember);
        // Loads a member with pictures and then one without, on the same window, to check that the
        // strip and editor are cleared.
        window->LoadMember();
        QCOMPARE(strip()->thumbnailCount(), 2);
        AnalysisFixture::chooseMember(u"20240101120000099"_s, u"박서연"_s);
        window->LoadMember();
        QCOMPARE(strip()->thumbnailCount(), 0);
        QVERIFY(window->editor()->ImageEnVect1->isImageEmpty());
    }

    // The drawing is stored on the server and in the cache; coming back to the picture shows
    // it from the cache (the server's copy is cleared behind the window's back to tell).
    void savedDrawingShownAgainFromCache()
    {
        open();
        auto *view = window->editor()->ImageEnVect1;
        DrawObject line;
        line.kind = ObjectKind::Line;
        line.setStartEnd({10, 10}, {200, 300});
        view->drawing().add(line);
        // The drawing is changed in code, so `layerChanged` is called before the save button is
        // clicked.
        view->layerChanged();
        QTest::mouseClick(window->editor()->btnSaveDraw, Qt::LeftButton);

        // Checks that the server got a non-empty drawing, then blanks it. Any drawing seen later
        // can only come from the cache.
        const Dataset stored = fx->db().selectProc(u"NCUSTOMER_DRAW_SEL"_s, {pictures.at(0)});
        QVERIFY(!stored.value(0, u"DRAW_DATA"_s).toByteArray().isEmpty());
        fx->db().execProc(u"NCUSTOMER_DRAW_UPD"_s, {pictures.at(0), QByteArray()});

        clickThumbnail(1);
        QCOMPARE(window->selectedImageId(), pictures.at(1));
        // The second picture never had a drawing.
        QCOMPARE(objectsShown(), 0);
        clickThumbnail(0);
        QCOMPARE(window->selectedImageId(), pictures.at(0));
        // One object back, with the saved end point. The server's copy is empty, so it was read
        // from the cache.
        QCOMPARE(objectsShown(), 1);
        QCOMPARE(view->drawing().objectAt(0).endPoint(), QPoint(200, 300));
    }

    void legendProposesNextNumber_data()
    {
        QTest::addColumn<int>("existing");
        QTest::newRow("none") << 0;
        QTest::newRow("two") << 2;
    }
    void legendProposesNextNumber()
    {
        QFETCH(int, existing);
        open();
        QStringList proposed;
        // Each add dialog records the number it proposes, picks the second description and saves.
        const auto addEntry = [&](QDialog &d) {
            proposed << child<QLineEdit>(&d, "edtNo")->text();
            child<QComboBox>(&d, "edtDesc")->setCurrentIndex(1);
            return pressSave(d);
        };
        // Adds `existing` + 1 entries. With 2 existing, three dialogs open and the last proposes
        // "3".
        for (int i = 0; i <= existing; ++i) {
            dialogSteps << addEntry;
            QTest::mouseClick(child<QPushButton>(window.get(), "btnLegendAdd"), Qt::LeftButton);
        }
        QCOMPARE(proposed.last(), QString::number(existing + 1));
        QCOMPARE(window->legend().recordCount(), existing + 1);
        QCOMPARE(window->legend().value(existing, u"ID_NO"_s).toInt(), existing + 1);
        // The legend stores the description's ID, not its text, so it is compared with the ID
        // column of the description list.
        QCOMPARE(window->legend().value(existing, u"DESCRIPT_NAME"_s).toInt(),
                 fx->dm->IMAGE_DESCRIPT_LIST.value(1, u"ID"_s).toInt());
    }

    void legendEntryEdited()
    {
        open();
        // The first dialog creates one entry with the first description, which the edit dialog
        // must then show.
        dialogSteps << [](QDialog &d) {
            child<QComboBox>(&d, "edtDesc")->setCurrentIndex(0);
            return pressSave(d);
        };
        QTest::mouseClick(child<QPushButton>(window.get(), "btnLegendAdd"), Qt::LeftButton);
        QString shownDescription;
        // The edit dialog records the description it shows, then changes the number to 7 and picks
        // the third description.
        dialogSteps << [&](QDialog &d) {
            shownDescription = child<QComboBox>(&d, "edtDesc")->currentText();
            child<QLineEdit>(&d, "edtNo")->setText(u"7"_s);
            child<QComboBox>(&d, "edtDesc")->setCurrentIndex(2);
            return pressSave(d);
        };
        QTest::mouseClick(child<QPushButton>(window.get(), "btnLegendEdit"), Qt::LeftButton);
        QCOMPARE(shownDescription, fx->dm->IMAGE_DESCRIPT_LIST.value(0, u"DESCRIPTS"_s).toString());
        // Editing must change the existing entry, not add a second one.
        QCOMPARE(window->legend().recordCount(), 1);
        QCOMPARE(window->legend().value(0, u"ID_NO"_s).toInt(), 7);
        QCOMPARE(window->legend().value(0, u"DESCRIPT_NAME"_s).toInt(),
                 fx->dm->IMAGE_DESCRIPT_LIST.value(2, u"ID"_s).toInt());
    }

    void secondCommentUpdatesTheFirst()
    {
        open();
        QStringList shown;
        // The same comment dialog is saved twice. The captured `shown` texts prove that the second
        // dialog opens on the first text.
        for (const QString &text : {u"골반 전방경사 관찰"_s, u"골반 전방경사, 좌측 어깨 높음"_s}) {
            dialogSteps << [&shown, text](QDialog &d) {
                shown << child<QPlainTextEdit>(&d, "Memo1")->toPlainText();
                child<QPlainTextEdit>(&d, "Memo1")->setPlainText(text);
                return pressSave(d);
            };
            QTest::mouseClick(child<QPushButton>(window.get(), "btnComment"), Qt::LeftButton);
        }
        // The first dialog starts empty; the second shows the first save.
        QCOMPARE(shown, (QStringList{QString(), u"골반 전방경사 관찰"_s}));
        const Dataset rows = fx->db().select(u"select IMAGE_COMMET from CUSTOMER_IMAGE_COMMENT where IMAGE_ID = ?"_s,
                                             {pictures.at(0)});
        // Only one row exists per picture, so the second save updated it.
        QCOMPARE(rows.recordCount(), 1);
        QCOMPARE(rows.value(0, u"IMAGE_COMMET"_s).toString(), u"골반 전방경사, 좌측 어깨 높음"_s);
    }

    void thumbnailPanelKeys()
    {
        open();
        // A cell is 10 pixels shorter than the strip's viewport, and its width is a third of its
        // height (integer division). A 60-pixel viewport gives cells 50 high and 16 wide.
        const auto cellsFitTheStrip = [this] {
            return strip()->cellSize().height() == strip()->viewport()->height() - 10
                && strip()->cellSize().width() == strip()->cellSize().height() / 3;
        };
        // F9 and F10 set the panel height to 60 and 190. The `QTRY_` checks wait for the layout,
        // which happens in later events.
        pressKey(Qt::Key_F9);
        QTRY_COMPARE(window->thumbnailPanelHeight(), 60); // laid out when the events are handled
        QVERIFY(cellsFitTheStrip());
        pressKey(Qt::Key_F10);
        QTRY_COMPARE(window->thumbnailPanelHeight(), 190);
        QVERIFY(cellsFitTheStrip());
    }

    // A deleted picture leaves the server, the shooting's count and the cache: choosing the
    // shooting again does not bring it back.
    void deletedPictureDoesNotComeBack()
    {
        open();
        clickThumbnail(1);
        // The confirmation answer must be queued before Ctrl+Delete, because the question is asked
        // during the key press.
        prompt->answers << true;
        pressKey(Qt::Key_Delete, Qt::ControlModifier);
        QCOMPARE(prompt->lastText(), CommonTexts::deleteQuestion);
        QCOMPARE(strip()->thumbnailCount(), 1);
        QCOMPARE(strip()->nameAt(0), pictures.at(0));
        // The selected second picture is gone from the server, and the shooting's picture count
        // drops from 2 to 1.
        QVERIFY(fx->db().selectProc(u"CUSTOMER_IMAGE3_SEL_UID"_s, {pictures.at(1)}).isEmpty());
        const Dataset shootings = fx->db().selectProc(u"PICTURE_DATA_SEL"_s, {kMember});
        QCOMPARE(shootings.value(0, u"PIC_CNT"_s).toInt(), 1);

        auto *grid = child<DataGrid>(window.get(), "gridCheck");
        // Moving to the other shooting and back reloads the strip, which must not bring the
        // deleted picture back from the cache.
        grid->setCurrentRecNo(1);
        grid->setCurrentRecNo(0);
        QCOMPARE(strip()->thumbnailCount(), 1);
        QCOMPARE(strip()->nameAt(0), pictures.at(0));
    }

    void deleteRefusedKeepsThePicture()
    {
        open();
        // A refused confirmation leaves both the strip and the server row untouched.
        prompt->answers << false;
        pressKey(Qt::Key_Delete, Qt::ControlModifier);
        QCOMPARE(strip()->thumbnailCount(), 2);
        QCOMPARE(fx->db().selectProc(u"CUSTOMER_IMAGE3_SEL_UID"_s, {pictures.at(1)}).recordCount(), 1);
    }

    void thumbnailSavedUnchanged()
    {
        open();
        QTemporaryDir dir;
        // The scripted prompt returns this path when the window asks where to save.
        prompt->fileName = dir.filePath(u"front.jpg"_s);
        pressKey(Qt::Key_S, Qt::ControlModifier);
        QFile saved(prompt->fileName);
        QVERIFY(saved.open(QIODevice::ReadOnly));
        // The saved file must equal the bytes the window's own picture store holds for the
        // selected picture.
        QCOMPARE(saved.readAll(), window->memberColumn()->pictures().image(pictures.at(0))); // the window's own view
    }

    // "창열기" hands every picture of the strip to the picker; the one chosen is shown.
    void pickerChoosesThePicture()
    {
        open();
        int handed = 0;
        // The picker step records how many pictures it got, then clicks and double-clicks the
        // second one. It returns whether that accepted the dialog.
        dialogSteps << [&handed](QDialog &d) {
            auto &picker = static_cast<TfmMemberPicture &>(d);
            handed = picker.pictureCount();
            d.show();
            auto *view = child<ThumbnailStrip>(&d, "ImageEnMView");
            const QPoint at = view->visualItemRect(view->item(1)).center();
            QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, at);
            QTest::mouseDClick(view->viewport(), Qt::LeftButton, {}, at);
            return d.result() == QDialog::Accepted;
        };
        QTest::mouseClick(child<QPushButton>(window.get(), "btnOpenWindow"), Qt::LeftButton);
        QCOMPARE(handed, 2);
        QCOMPARE(window->selectedImageId(), pictures.at(1));
        // 900 is the second picture's height, so the editor shows the picture chosen in the
        // picker.
        QCOMPARE(window->editor()->ImageEnVect1->image().height(), 900);
    }

    // A click on the member's name asks for a member and loads the one chosen; the
    // progress box and the hourglass are gone afterwards.
    void memberPanelChoosesAnotherMember()
    {
        open();
        // The window from `open` has no `selectMember` hook. It is replaced by one whose hook
        // switches to the member with no shootings.
        window->close();
        TfmAnalyse::Hooks hooks;
        int asked = 0;
        hooks.selectMember = [&asked](QWidget *) {
            ++asked;
            AnalysisFixture::chooseMember(u"20240101120000099"_s, u"박서연"_s);
            return true;
        };
        window = std::make_unique<TfmAnalyse>(*fx->dm, hooks);
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        QCOMPARE(strip()->thumbnailCount(), 2);
        QTest::mouseClick(child<QLabel>(window.get(), "lblName"), Qt::LeftButton);
        QCOMPARE(asked, 1);
        QCOMPARE(window->memberColumn()->memberUid(), u"20240101120000099"_s);
        QCOMPARE(child<QLabel>(window.get(), "lblName")->text(), u"박서연"_s);
        QCOMPARE(strip()->thumbnailCount(), 0);
        // After loading, the progress label is hidden again and no override cursor remains.
        QVERIFY(!child<QLabel>(window.get(), "pnlProgress")->isVisible());
        QVERIFY(!QApplication::overrideCursor());
    }

    void detailsNeedAMember()
    {
        open();
        // The member is cleared after the window has loaded, so both buttons must ask for a
        // member.
        gsMemberUID.clear();
        QTest::mouseClick(child<QPushButton>(window.get(), "btnPersonal"), Qt::LeftButton);
        QCOMPARE(prompt->lastText(), CommonTexts::selectMember);
        // Clears the recorded prompts so the second check sees only what `btnRecord` showed.
        prompt->shown.clear();
        QTest::mouseClick(child<QPushButton>(window.get(), "btnRecord"), Qt::LeftButton);
        QCOMPARE(prompt->lastText(), CommonTexts::selectMember);
    }
};

QTEST_MAIN(TestAnalyse)
#include "tst_analyse.moc"
