// The capture window on a real company database with synthetic cameras: what captures
// store (whole frame, the imported centre band, quality and resolution, never the guides
// or the ghost), picture numbering and counts, the active camera, the face photo, the
// shootings with their question, the messages, the popup menu, the keys and the menu entry.
#include "CaptureCameras.h"
#include "CaptureFixture.h"
#include "CaptureTexts.h"
#include "CaptureView.h"
#include "CaptureWindows.h"
#include "CommonTexts.h"
#include "DataGrid.h"
#include "GridView.h"
#include "ShootingStore.h"
#include "GlobalVar.h"
#include "MemberRecord.h"
#include "MemberStore.h"
#include "RowId.h"
#include "SyntheticCameraSource.h"
#include "TestSupport.h"
#include "TfmCapture.h"
#include "TfmDateSelector.h"
#include "TfrmCameraControl.h"
#include "ThumbnailDecoder.h"
#include "TfmMain.h"
#include "ThumbnailStrip.h"
#include "UdmDBCommon.h"
#include "WidgetLookup.h"
#include "WindowRegistry.h"
#include "imaging/Picture.h"

#include <QAction>
#include <QCalendarWidget>
#include <QCheckBox>
#include <QComboBox>
#include <QAbstractItemView>
#include <QFrame>
#include <QLabel>
#include <QMenu>
#include <QPainter>
#include <QScrollBar>
#include <QSignalSpy>
#include <QtTest>
#include <memory>

using namespace Qt::StringLiterals;
namespace img = kinetrix::imaging;

// Each test gets a freshly set-up fixture through init and cleanup.
class TestCapture : public QObject, public CaptureFixture {
    Q_OBJECT

private slots:
    void init() { setUp(); }
    void cleanup() { tearDown(); }

    void activationShowsTheMemberAndTheirShootings()
    {
        QCOMPARE(window->CURRENT_MEMBER_UID, member);
        QCOMPARE(child<QPushButton>(window.get(), "pnlName")->text(), u"김촬영"_s);
        QCOMPARE(child<QPushButton>(window.get(), "pnlNo")->text(), u"010-1234-5678"_s);
        // Clicking the name button asks for a member through the selectMember hook exactly once.
        QTest::mouseClick(child<QPushButton>(window.get(), "pnlName"), Qt::LeftButton);
        QCOMPARE(memberChoices, 1);
    }

    void captureWithoutSelectionStoresTheWholeFrameAtQuality80And300Dpi()
    {
        const QString shooting = addShooting(QDate(2026, 5, 1));
        preview(3);
        const QImage frame = quarters({320, 240}, 220);
        deliver(3, frame);
        click("btnCapture");
        const QByteArray stored = lastPicture(shooting);
        // The stored bytes are compared byte for byte with encodeJpeg at 300 dpi and quality 80,
        // and the thumbnail is the one derived from those stored bytes.
        QCOMPARE(stored, img::encodeJpeg(frame, 300, 80));
        QCOMPARE(lastThumbnail(shooting), ThumbnailDecoder::storedThumbnail(stored));
        const auto resolution = img::jpegHeaderResolution(stored);
        QVERIFY(resolution);
        QCOMPARE(resolution->dpiX, 300.0);
        QCOMPARE(img::decodeJpeg(stored)->image.size(), QSize(320, 240));
        // After a capture the selection region is cleared, the process panel is hidden and no
        // override cursor is left set.
        QVERIFY(window->largeView()->region().isEmpty());
        QVERIFY(!child<QFrame>(window.get(), "pnlProcess")->isVisible());
        QVERIFY(!QApplication::overrideCursor());
    }

    void importThenCaptureStoresTheCentreBand()
    {
        const QString shooting = addShooting(QDate(2026, 5, 2));
        // Blue outside x = 400..599; inside red with green rising 0 … 199 across the band.
        QImage photo(1000, 300, QImage::Format_RGB32);
        for (int x = 0; x < 1000; ++x)
            for (int y = 0; y < 300; ++y)
                photo.setPixel(x, y, x >= 400 && x < 600 ? qRgb(230, x - 400, 0) : qRgb(0, 0, 230));
        const QString path = folder->appFolder() + u"wide.png"_s;
        QVERIFY(photo.save(path));
        // The scripted prompt answers the import's file dialog with this path.
        prompt->fileName = path;
        preview(3);
        click("btnImport");
        // The imported picture gets the band x = 400..599, at full height, as its selection
        // region.
        QCOMPARE(window->largeView()->region(), QRect(400, 0, 200, 300));
        // The previewing camera no longer paints over the photograph.
        deliver(3, quarters({64, 48}, 90));
        // Still the whole 1000 × 300 photograph, not the 64 × 48 camera frame.
        QCOMPARE(window->largeView()->image().size(), QSize(1000, 300));
        click("btnCapture");
        QCOMPARE(lastThumbnail(shooting), ThumbnailDecoder::storedThumbnail(lastPicture(shooting)));
        const QImage stored = img::decodeJpeg(lastPicture(shooting))->image;
        QCOMPARE(stored.size(), QSize(200, 300));
        // Both edges and the middle of the band are checked, within the JPEG tolerance of near().
        for (int x : {0, 1, 100, 198, 199})
            QVERIFY2(near(stored.pixel(x, 150), qRgb(230, x, 0)), qPrintable(QString::number(x)));
    }

    void capturesAreNumberedAndCountedAndADeletedIndexIsTakenAgain()
    {
        const QString shooting = addShooting(QDate(2026, 5, 3));
        preview(3);
        for (int i = 0; i < 3; ++i) {
            deliver(3, quarters({160, 120}, 100 + 50 * i));
            click("btnCapture");
        }
        // Three captures get indexes 0, 1 and 2, and the shooting's PIC_CNT follows them.
        QCOMPARE(indexes(shooting), (QList<int>{0, 1, 2}));
        QCOMPARE(shootingValue(shooting, u"PIC_CNT"_s).toInt(), 3);
        auto *strip = child<ThumbnailStrip>(window.get(), "ImageEnMView");
        QCOMPARE(strip->thumbnailCount(), 3);

        const QRect second = strip->visualItemRect(strip->item(1));
        QTest::mouseClick(strip->viewport(), Qt::LeftButton, {}, second.center());
        // The click on the second cell selects the picture with IMAGE_IDX 1, which is row 1 of
        // pictures().
        QCOMPARE(strip->selectedName(), pictures(shooting).value(1, u"ID"_s).toString());
        QVERIFY(!camera(3).isConnected()); // a thumbnail click stops the cameras
        QCOMPARE(child<QLabel>(window.get(), "lblImageSize")->text(), u"160(W) X 120(H)"_s);
        // Deleting picture 1 leaves indexes 0 and 2 and lowers both the count and the strip by
        // one.
        click("btnThumbDelete");
        QCOMPARE(indexes(shooting), (QList<int>{0, 2}));
        QCOMPARE(shootingValue(shooting, u"PIC_CNT"_s).toInt(), 2);
        QCOMPARE(strip->thumbnailCount(), 2);

        // The free index is used again instead of repeating the count (2) that is in use.
        preview(3);
        deliver(3, quarters({160, 120}, 90));
        click("btnCapture");
        // The new picture fills the freed index 1, so the indexes are back to 0..2 with a count of
        // 3.
        QCOMPARE(indexes(shooting), (QList<int>{0, 1, 2}));
        QCOMPARE(shootingValue(shooting, u"PIC_CNT"_s).toInt(), 3);
    }

    void onlyTheActiveCameraReachesTheLargeView()
    {
        // liveFrame counts what reaches the large view.
        QSignalSpy live(&window->cameras(), &CaptureCameras::liveFrame);
        preview(1);
        preview(3);
        // The camera started last, 3, becomes the active one.
        QCOMPARE(window->cameras().activeCameraNo(), 3);
        const QImage one = quarters({64, 48}, 200);
        const QImage three = quarters({64, 48}, 120);
        deliver(1, one);
        // Camera 1 is previewing but not active, so its frames never reach the large view.
        QVERIFY(window->largeView()->isEmpty());
        deliver(3, three);
        QCOMPARE(window->largeView()->image(), three);
        deliver(1, quarters({64, 48}, 60));
        QCOMPARE(window->largeView()->image(), three);
        const int shownBefore = int(live.count());

        // Double-clicking camera 1's preview switches at once to its newest frame, turned 90°.
        QTest::mouseDClick(child<QWidget>(window.get(), "RecorderCAM1"), Qt::LeftButton);
        QCOMPARE(window->cameras().activeCameraNo(), 1);
        // The switch itself shows exactly one frame, and camera 3's frames stop counting after it.
        QCOMPARE(live.count(), shownBefore + 1);
        QCOMPARE(window->largeView()->image(), quarters({64, 48}, 60).transformed(QTransform().rotate(90)));
        deliver(3, quarters({64, 48}, 10));
        QCOMPARE(live.count(), shownBefore + 1);
    }

    // A camera whose device goes away stops cleanly and says so in its panel; when it fed
    // the large view, the next camera still previewing takes over, or the view is cleared.
    void aLostCameraStopsAndTheNextPreviewTakesOver_data()
    {
        QTest::addColumn<QList<int>>("previewing");
        QTest::addColumn<int>("lost");
        QTest::addColumn<int>("activeAfter");
        // activeAfter 0 means no camera is left active and the large view is empty.
        QTest::newRow("the only camera") << QList<int>{3} << 3 << 0;
        QTest::newRow("the active one, another previews") << QList<int>{1, 3} << 3 << 1;
        QTest::newRow("one not shown") << QList<int>{1, 3} << 1 << 3;
    }
    void aLostCameraStopsAndTheNextPreviewTakesOver()
    {
        QFETCH(QList<int>, previewing);
        QFETCH(int, lost);
        QFETCH(int, activeAfter);
        for (int no : previewing) {
            preview(no);
            // Each camera sends a different shade, 40 × its number, so the view shows which camera
            // fed it.
            deliver(no, quarters({64, 48}, 40 * no));
        }
        camera(lost).unplug();
        QCOMPARE(window->cameras().activeCameraNo(), activeAfter);
        QVERIFY(!camera(lost).isConnected());
        auto *state = child<QLabel>(window.get(), qPrintable(u"lblCameraState%1"_s.arg(lost)));
        QVERIFY(state->isVisible());
        QCOMPARE(state->text(), CaptureTexts::cameraLost);
        // The lost camera's device list is left empty.
        QCOMPARE(child<QComboBox>(window.get(), qPrintable(u"cboVideoDevices%1"_s.arg(lost)))->count(), 0);
        if (activeAfter == 0) {
            QVERIFY(window->largeView()->isEmpty());
        } else {
            const QImage frame = quarters({64, 48}, 40 * activeAfter);
            // The expected picture is the frame turned by the new active camera's initial
            // rotation, in quarter turns.
            QCOMPARE(window->largeView()->image(),
                     frame.transformed(QTransform().rotate(90 * CaptureCameras::initialRotation(activeAfter))));
        }
        for (int no : previewing)
            if (no != lost)
                QVERIFY(!child<QLabel>(window.get(), qPrintable(u"lblCameraState%1"_s.arg(no)))->isVisible());
    }

    // The device back in the list and picked there: previewing again and the large view's
    // source, its formats listed and the lost state gone.
    void aDevicePickedAgainAfterItCameBack()
    {
        preview(2);
        camera(2).unplug();
        auto *devices = child<QComboBox>(window.get(), "cboVideoDevices2");
        auto *formats = child<QComboBox>(window.get(), "cboVideoFormats2");
        camera(2).plugIn();
        // After plugIn the device shows up in the list again, as its only entry.
        QCOMPARE(devices->count(), 1);
        // The formats box is emptied here, so its count after the pick proves the formats were
        // listed again.
        formats->clear();
        devices->showPopup();
        QAbstractItemView *list = devices->view();
        QTRY_VERIFY(list->isVisible());
        // The popup shows asynchronously, so the test waits for it before clicking the first
        // entry, as a user would.
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(list->model()->index(0, 0)).center());
        QVERIFY(camera(2).isConnected() && camera(2).isRunning());
        QCOMPARE(window->cameras().activeCameraNo(), 2);
        QCOMPARE(formats->count(), camera(2).formats().size());
        QVERIFY(!child<QLabel>(window.get(), "lblCameraState2")->isVisible());
        // Paused, so the only frame that arrives is the one the test sends next.
        camera(2).pause();
        deliver(2, quarters({64, 48}, 77));
        QCOMPARE(window->largeView()->image(), quarters({64, 48}, 77).transformed(QTransform().rotate(90)));
    }

    void framesWaitingForTheWindowAreDroppedNotQueued()
    {
        QSignalSpy live(&window->cameras(), &CaptureCameras::liveFrame);
        preview(3);
        live.clear();
        for (int shade = 10; shade <= 50; shade += 10)
            camera(3).deliver(quarters({64, 48}, shade));
        QCOMPARE(live.count(), 0);
        QTRY_COMPARE(live.count(), 1); // one pass of the event loop shows the newest only
        // Only the last of the five frames, shade 50, is shown.
        QCOMPARE(window->largeView()->image(), quarters({64, 48}, 50));
    }

    void guideLinesAndGhostNeverReachStoredPictures()
    {
        const QString earlier = addShooting(QDate(2026, 1, 10));
        preview(3);
        const QImage before = quarters({200, 160}, 240);
        deliver(3, before);
        click("btnCapture");
        const QString later = addShooting(QDate(2026, 6, 10));
        // Adding the later shooting makes it the current one.
        QCOMPARE(gsCheckID, later);

        child<QCheckBox>(window.get(), "chkGuideLines")->click();
        child<QCheckBox>(window.get(), "chkGhost")->click();
        QVERIFY(window->largeView()->guideLines());
        QCOMPARE(window->largeView()->ghost().size(), QSize(200, 160)); // picture 0 of the earlier shooting
        // The ghost is drawn at opacity 40.
        QCOMPARE(window->largeView()->ghostOpacity(), 40);
        preview(3);
        const QImage now = quarters({200, 160}, 90);
        deliver(3, now);
        // On screen the red guide crosses the centre …
        const QImage screen = window->largeView()->grab().toImage();
        // Maps the centre (100, 80) of the 200 × 160 frame to widget coordinates, where the guide
        // line crosses.
        const QPoint centre = window->largeView()->toWidget(QPointF(100, 80)).toPoint();
        QCOMPARE(QColor(screen.pixel(centre)), QColor(Qt::red));
        click("btnCapture");
        // … and the stored picture is the frame alone.
        QCOMPARE(lastPicture(later), img::encodeJpeg(now));
        // The earlier shooting's single picture is unchanged.
        QCOMPARE(lastPicture(earlier), img::encodeJpeg(before));
        // The next picture of the later shooting is number 1, and the earlier shooting has none.
        QVERIFY(window->largeView()->ghost().isNull());
    }

    void aShootingDeletedElsewhereTakesNoPicture()
    {
        const QString shooting = addShooting(QDate(2026, 5, 4));
        db().execProc(u"PICTURE_DATA_DEL"_s, {shooting}); // another workstation
        preview(3);
        deliver(3, quarters({80, 60}, 150));
        click("btnCapture");
        // The capture reports exactly one error, stores no picture and hides the process panel
        // again.
        QCOMPARE(prompt->errors.size(), 1);
        QCOMPARE(pictures(shooting).recordCount(), 0);
        QVERIFY(!child<QFrame>(window.get(), "pnlProcess")->isVisible());
    }

    void levelReadoutOnlyWhenTheCameraReportsIt()
    {
        preview(3);
        deliver(3, quarters({200, 160}, 90));
        // No level reading exists until the camera reports one.
        QVERIFY(!window->largeView()->level());
        camera(3).setLevelDegrees(2.5);
        deliver(3, quarters({200, 160}, 90));
        QCOMPARE(window->largeView()->level(), std::optional<double>(2.5));
        QCOMPARE(CaptureView::levelText(2.5), u"기울기 2.5°"_s);
        // Guide lines are turned on before the grab, and the next grab differs once the camera
        // stops reporting a level.
        child<QCheckBox>(window.get(), "chkGuideLines")->click();
        const QImage withReadout = window->largeView()->grab().toImage();
        camera(3).setLevelDegrees(std::nullopt);
        deliver(3, quarters({200, 160}, 90));
        QVERIFY(window->largeView()->grab().toImage() != withReadout); // the readout is gone
    }

    void facePhotoWritesTheMembersPhoto()
    {
        preview(3);
        const QImage frame = quarters({120, 160}, 170);
        deliver(3, frame);
        // A 60 × 80 selection at (10, 20); the face photo stores that crop of the frame.
        window->largeView()->setRegion(QRect(10, 20, 60, 80));
        click("btnFaceCapture");
        QCOMPARE(MemberStore(db()).photo(member), img::encodeJpeg(frame.copy(10, 20, 60, 80)));
        QVERIFY(window->largeView()->region().isEmpty());
    }

    void shootingsAreAddedRedatedAndDeletedAfterTheQuestion()
    {
        const QString uid = addShooting(QDate(2026, 2, 3));
        // A new shooting belongs to the current member, carries the chosen date and has a picture
        // count of 0.
        QCOMPARE(shootingValue(uid, u"CUST_UID"_s).toString(), member);
        QCOMPARE(shootingValue(uid, u"PICTURE_DATE"_s).toDate(), QDate(2026, 2, 3));
        QCOMPARE(shootingValue(uid, u"PIC_CNT"_s).toInt(), 0);
        dateAnswer = false;
        addShooting(QDate(2026, 2, 4));
        // With the date selector refused, no second shooting is added.
        QCOMPARE(dm->PICTURE_DATA_SEL.recordCount(), 1);

        dateAnswer = true;
        nextDate = QDate(2026, 2, 9);
        click("btnCheckEdit");
        QCOMPARE(shootingValue(uid, u"PICTURE_DATE"_s).toDate(), QDate(2026, 2, 9));
        // Re-dating keeps the same shooting selected.
        QCOMPARE(dm->PICTURE_DATA_SEL.value(u"UID"_s).toString(), uid);

        preview(3);
        deliver(3, quarters({80, 60}, 150));
        click("btnCapture");
        // Refused, the question leaves the shooting in place; accepted, it deletes the shooting,
        // its pictures and the strip's thumbnails.
        prompt->answers = {false};
        click("btnCheckDelete");
        QCOMPARE(prompt->lastText(), CommonTexts::deleteQuestion);
        QVERIFY(shootingValue(uid, u"UID"_s).isValid());
        prompt->answers = {true};
        click("btnCheckDelete");
        QVERIFY(!shootingValue(uid, u"UID"_s).isValid());
        QCOMPARE(pictures(uid).recordCount(), 0);
        QCOMPARE(child<ThumbnailStrip>(window.get(), "ImageEnMView")->thumbnailCount(), 0);
    }

    // Re-dating a shooting far down a long list leaves the list where the user scrolled it:
    // the same top row, the re-dated shooting focused with its new date.
    void redatingKeepsTheTopRowAndTheFocusedShooting_data()
    {
        // -1 is replaced in the test by the offset of the last fully visible row.
        QTest::addColumn<int>("below"); // rows from the top row to the re-dated one
        QTest::newRow("the top row") << 0;
        QTest::newRow("further down") << 2;
        QTest::newRow("the last whole row") << -1;
    }
    void redatingKeepsTheTopRowAndTheFocusedShooting()
    {
        QFETCH(int, below);
        ShootingStore store(db());
        // Stored directly, so the window only sees them once addShooting makes it read the list
        // again.
        for (int i = 0; i < 99; ++i) // more than the grid shows
            store.addShooting(member, QDate(2025, 1, 1).addDays(i));
        addShooting(QDate(2025, 6, 1)); // the list is read again
        auto *grid = child<DataGrid>(window.get(), "gridCheck");
        GridView *rows = grid->view();
        // The row under a point just inside the top of the viewport.
        auto topRow = [rows] { return rows->indexAt(QPoint(5, 2)).row(); };
        QTRY_VERIFY(rows->verticalScrollBar()->maximum() > 0); // the view lays its rows out later
        // Scrolled halfway down, so the top row is not 0.
        rows->verticalScrollBar()->setValue(rows->verticalScrollBar()->maximum() / 2); // as the wheel leaves it
        const int top = topRow();
        QVERIFY(top > 0);
        if (below < 0)
            below = rows->indexAt(QPoint(5, rows->viewport()->height() - 1)).row() - 1 - top;
        // Column 1 is the date column, as checked at the end of the test.
        const QRect cell = rows->visualRect(rows->model()->index(top + below, 1));
        QTest::mouseClick(rows->viewport(), Qt::LeftButton, {}, cell.center());
        const QString focused = dm->PICTURE_DATA_SEL.value(u"UID"_s).toString();
        QCOMPARE(gsCheckID, focused);

        nextDate = QDate(2026, 5, 5);
        click("btnCheckEdit");
        QCOMPARE(shootingValue(focused, u"PICTURE_DATE"_s).toDate(), QDate(2026, 5, 5));
        // After the re-date, the same row stays at the top and the focus stays on the re-dated
        // shooting, which now shows its new date.
        QCOMPARE(topRow(), top);
        QCOMPARE(rows->currentIndex().row(), top + below);
        QCOMPARE(dm->PICTURE_DATA_SEL.value(u"UID"_s).toString(), focused);
        QCOMPARE(rows->model()->index(top + below, 1).data().toDate(), QDate(2026, 5, 5));
    }

    void messagesWithoutMemberOrShooting_data()
    {
        QTest::addColumn<bool>("withMember");
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("message");
        QTest::newRow("add shooting") << false << u"btnCheckAdd"_s << CommonTexts::selectMember;
        QTest::newRow("records") << false << u"btnRecords"_s << CommonTexts::selectMember;
        QTest::newRow("face photo") << false << u"btnFaceCapture"_s << CaptureTexts::noMember;
        QTest::newRow("capture, no member") << false << u"btnCapture"_s << CaptureTexts::noShooting;
        QTest::newRow("capture, no shooting") << true << u"btnCapture"_s << CaptureTexts::noShooting;
    }
    void messagesWithoutMemberOrShooting()
    {
        QFETCH(bool, withMember);
        QFETCH(QString, button);
        QFETCH(QString, message);
        // The window is closed before the globals and the selected shootings are cleared, then
        // reopened so it starts with no member.
        if (!withMember) {
            window.reset();
            makeCurrent({}, {});
            dm->PICTURE_DATA_SEL.clear();
            openWindow();
        }
        preview(3);
        deliver(3, quarters({40, 30}, 100));
        click(qPrintable(button));
        QCOMPARE(prompt->lastText(), message);
        // No picture is stored in any of these cases.
        QCOMPARE(db().select(u"select count(*) as N from CUSTOMER_IMAGE3"_s).value(0, u"N"_s).toInt(), 0);
    }

    // Before a preview no device is open: the user is told to start it, not shown a dialog of
    // disabled rows; once it runs the settings dialog opens.
    void cameraSettingsBeforeAPreviewSaysToStartIt()
    {
        // A separate window whose runDialog counts the camera control dialogs it is asked to run;
        // assigning it destroys the fixture's window.
        int dialogs = 0;
        CaptureDialogs counting;
        counting.selectMember = [](QWidget *) { return false; };
        counting.runDialog = [&dialogs](QDialog &dialog) {
            dialogs += dynamic_cast<TfrmCameraControl *>(&dialog) != nullptr;
            return false;
        };
        window = std::make_unique<TfmCapture>(*dm, [] { return std::make_unique<SyntheticCameraSource>(); }, counting);
        window->setAttribute(Qt::WA_DeleteOnClose, false);
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        click("btnCameraSettings2");
        // Before any preview only the message is shown and no dialog runs; once the camera
        // previews, the dialog runs without a message.
        QCOMPARE(prompt->lastText(), CaptureTexts::startPreviewFirst);
        QCOMPARE(dialogs, 0);
        preview(2);
        prompt->shown.clear();
        click("btnCameraSettings2");
        QCOMPARE(dialogs, 1);
        QVERIFY(prompt->shown.isEmpty());
    }

    void popupMenuShowsEveryEntryInItsState()
    {
        QStringList texts;
        QStringList enabled;
        for (QAction *a : window->popupMenu()->actions()) {
            texts << a->text();
            // A separator appears in the texts as an empty string but is left out of the enabled
            // list.
            if (a->isEnabled() && !a->isSeparator())
                enabled << a->text();
        }
        QCOMPARE(texts, (QStringList{u"카메라설정"_s, u"화면새로고침"_s, u"카메라 ON"_s, u"카메라 OFF"_s,
                                     u"사진가져오기"_s, u"사진캡쳐"_s, u"분석요청"_s, u"화면지우기"_s,
                                     u"화면자동맞춤"_s, u"화면정지"_s, u"수직/수평선"_s, QString(), u"설정값저장"_s}));
        QCOMPARE(enabled, (QStringList{u"사진가져오기"_s, u"사진캡쳐"_s, u"화면지우기"_s, u"화면자동맞춤"_s,
                                       u"화면정지"_s, u"수직/수평선"_s}));
        QAction *autoFit = window->popupMenu()->findChild<QAction *>(u"actAutoFit"_s);
        QVERIFY(autoFit->isChecked());
        // Auto-fit starts checked; triggering it unticks chkAutoFit and switches the view from
        // fitting to stretching.
        autoFit->trigger();
        QVERIFY(!child<QCheckBox>(window.get(), "chkAutoFit")->isChecked());
        QVERIFY(!window->largeView()->fits());
        QVERIFY(window->largeView()->stretches());
    }

    void popupCaptureAlsoWritesTheTemporaryFile()
    {
        const QString shooting = addShooting(QDate(2026, 7, 1));
        preview(3);
        const QImage frame = quarters({90, 70}, 210);
        deliver(3, frame);
        // The popup's capture also writes temp_image.jpg in the application folder, with the same
        // bytes that were stored.
        window->popupMenu()->findChild<QAction *>(u"actCapture"_s)->trigger();
        QFile temp(gsAppFolder + u"temp_image.jpg"_s);
        QVERIFY(temp.open(QIODevice::ReadOnly));
        QCOMPARE(temp.readAll(), lastPicture(shooting));
    }

    void keysResizeTheStripAndSaveTheSelectedPicture()
    {
        const QString shooting = addShooting(QDate(2026, 7, 2));
        preview(3);
        for (int shade : {100, 200}) {
            deliver(3, quarters({90, 70}, shade));
            click("btnCapture");
        }
        auto *strip = child<ThumbnailStrip>(window.get(), "ImageEnMView");
        // Selecting the second picture gives the strip the focus, so the keys that follow reach
        // it.
        QTest::mouseClick(strip->viewport(), Qt::LeftButton, {}, strip->visualItemRect(strip->item(1)).center());
        QWidget *focus = QApplication::focusWidget();
        QVERIFY(focus);
        QTest::keyClick(focus, Qt::Key_F9);
        QCOMPARE(child<QWidget>(window.get(), "pnlThumbnails")->height(), TfmCapture::kSmallStrip);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_F10);
        QCOMPARE(child<QWidget>(window.get(), "pnlThumbnails")->height(), TfmCapture::kLargeStrip);
        prompt->fileName = folder->appFolder() + u"saved.jpg"_s;
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_S, Qt::ControlModifier);
        QFile saved(prompt->fileName);
        QVERIFY(saved.open(QIODevice::ReadOnly));
        // Ctrl+S saves the selected picture's stored bytes unchanged to the file the prompt names.
        QCOMPARE(saved.readAll(), pictures(shooting).value(1, u"IMAGE_DATA"_s).toByteArray());
    }

    // F9/F10 size the cells from the panel; a resized window fits them to the strip's own
    // client height, whatever its scroll bar took, a third as wide as high.
    void thumbnailCellsFollowTheResizedWindow_data()
    {
        QTest::addColumn<int>("stripKey");
        QTest::addColumn<QSize>("windowSize");
        QTest::newRow("large strip, smallest window") << int(Qt::Key_F10) << QSize(1320, 900);
        QTest::newRow("small strip, larger window") << int(Qt::Key_F9) << QSize(1600, 1000);
    }
    void thumbnailCellsFollowTheResizedWindow()
    {
        QFETCH(int, stripKey);
        QFETCH(QSize, windowSize);
        addShooting(QDate(2026, 7, 3));
        preview(3);
        for (int shade : {60, 120, 180, 240}) {
            deliver(3, quarters({90, 70}, shade));
            click("btnCapture");
        }
        auto *strip = child<ThumbnailStrip>(window.get(), "ImageEnMView");
        // The strip has to hold the focus for F9 or F10 to reach it.
        strip->setFocus();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key(stripKey));
        window->resize(windowSize);
        QCOMPARE(window->size(), windowSize);
        const int height = strip->viewport()->height() - 20;
        // The cells are as high as the client height less 20 and a third as wide; a client height
        // of 200 gives cells of 60 × 180.
        QCOMPARE(strip->iconSize(), QSize(height / 3, height));
    }

    // Real thumbnails at every size: a window laid out at its first show (as a maximised tab
    // is) and after an import has cells as high as the strip's client height less 20.
    void stripCellsFollowTheLaidOutStrip()
    {
        window.reset();
        openWindow(); // resized before its first show
        addShooting(QDate(2026, 7, 4));
        preview(3);
        deliver(3, quarters({90, 70}, 120));
        click("btnCapture");
        auto *strip = child<ThumbnailStrip>(window.get(), "ImageEnMView");
        const auto cellsFit = [&] {
            const int height = strip->viewport()->height() - 20;
            // The height > 100 check keeps a strip that is not yet laid out from passing by
            // accident.
            return height > 100 && strip->iconSize() == QSize(height / 3, height);
        };
        QTRY_VERIFY2(cellsFit(), qPrintable(u"%1x%2 in %3"_s.arg(strip->iconSize().width()).arg(strip->iconSize().height())
                                                .arg(strip->viewport()->height())));
        window->showMaximized();
        QTRY_VERIFY(cellsFit());
        QImage photo(640, 480, QImage::Format_RGB32);
        photo.fill(Qt::darkGreen);
        prompt->fileName = folder->appFolder() + u"imported.png"_s;
        QVERIFY(photo.save(prompt->fileName));
        click("btnImport");
        click("btnCapture");
        QCOMPARE(strip->thumbnailCount(), 2);
        QTRY_VERIFY(cellsFit());
        // The imported picture's cell is at least as wide as an icon.
        QVERIFY(strip->visualItemRect(strip->item(1)).width() >= strip->iconSize().width());
    }

    void theMainWindowsMenuOpensIt()
    {
        window.reset();
        // The global module pointer is set only for this test and cleared at its end, so it never
        // points at the module tearDown destroys.
        dmDBCommon = dm.get();
        WindowRegistry registry;
        registerCaptureWindows(registry);
        TfmMain main(registry);
        main.show();
        main.findChild<QAction *>(u"actCapture"_s)->trigger();
        // The capture window opens as a child of the main window, under its own title.
        auto *opened = main.findChild<TfmCapture *>();
        QVERIFY(opened);
        QCOMPARE(opened->windowTitle(), u"사진캡쳐"_s);
        main.close();
        dmDBCommon = nullptr;
    }
};

QTEST_MAIN(TestCapture)
#include "tst_capture.moc"
