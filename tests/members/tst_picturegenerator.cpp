// The member photo dialog driven like a user, with the synthetic camera: live frames,
// rotation, region capture, file, freeze, pan and the "저장 종료" rule.
#include "CameraInputs.h"
#include "PhotoView.h"
#include "SyntheticCameraSource.h"
#include "TestSupport.h"
#include "TfmPictureGenerator.h"
#include "WidgetLookup.h"
#include "imaging/Picture.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSlider>
#include <QTemporaryDir>
#include <QtTest>

using namespace Qt::StringLiterals;

namespace {
// Size of each synthetic frame; the live test compares against makeFrame(kFrame, 1), so the camera
// is expected to produce 640 by 480 pictures.
const QSize kFrame(640, 480);
}

class TestPictureGenerator : public QObject {
    Q_OBJECT

    std::unique_ptr<TfmPictureGenerator> dialog;
    // Points into the CameraInputs the dialog owns, so it is valid only until cleanup resets the
    // dialog.
    SyntheticCameraSource *camera = nullptr;
    // Returned by ScriptedPrompt::install in init; cleanup uninstalls the prompt after the dialog
    // is gone.
    ScriptedPrompt *prompt = nullptr;

    // The leading :: reaches the free lookup by object name, which this member of the same name
    // would otherwise hide.
    template <typename T> T *child(const char *name) { return ::child<T>(dialog.get(), name); }
    void click(const char *name) { QTest::mouseClick(child<QPushButton>(name), Qt::LeftButton); }
    // The large view shows the live or opened picture; the preview shows what a capture took.
    PhotoView *large() { return child<PhotoView>("ImageEnVect2"); }
    PhotoView *preview() { return child<PhotoView>("ImageEnVect3"); }

    // Drags on the large view from one picture point to another.
    void drag(QPoint from, QPoint to, Qt::KeyboardModifiers modifiers = {})
    {
        // Picture points go through the view's own mapping, so a drag names image pixels whatever
        // the fit, stretch or pan.
        const QPoint a = large()->toWidget(from).toPoint();
        const QPoint b = large()->toWidget(to).toPoint();
        QTest::mousePress(large(), Qt::LeftButton, modifiers, a);
        // A move between press and release means the view sees a real drag, not a bare press at
        // the end point.
        QTest::mouseMove(large(), (a + b) / 2);
        QTest::mouseMove(large(), b);
        QTest::mouseRelease(large(), Qt::LeftButton, modifiers, b);
    }
    // Starts the live picture and lets one frame arrive.
    QImage liveFrame()
    {
        // Starting the preview connects the camera, but no frame is shown until advance delivers
        // one.
        click("btnPreview");
        camera->advance();
        return camera->currentFrame();
    }

private slots:
    // Each test gets a new dialog and camera, so nothing captured, rotated or panned carries over.
    void init()
    {
        prompt = ScriptedPrompt::install();
        auto synthetic = std::make_unique<SyntheticCameraSource>();
        // The raw pointer must be taken before the unique_ptr is moved into CameraInputs.
        camera = synthetic.get();
        dialog = std::make_unique<TfmPictureGenerator>(
            std::make_unique<CameraInputs>(nullptr, std::move(synthetic), false));
        // A fixed size gives the large view enough room for the 640 by 480 frame when Fit is off.
        dialog->resize(900, 600);
        dialog->show();
        // Mouse events sent before the window is exposed could miss the views.
        QVERIFY(QTest::qWaitForWindowExposed(dialog.get()));
    }
    void cleanup()
    {
        // The dialog and its camera go first, while the scripted prompt is still installed.
        dialog.reset();
        Prompt::install(nullptr);
    }

    void startsWithTheDevicesAndDefaults()
    {
        QCOMPARE(child<QComboBox>("cboVideoDevices")->currentText(), SyntheticCameraSource::inputName());
        QCOMPARE(child<QLineEdit>("edtDeviceIndex")->text(), u"0"_s);
        QVERIFY(!child<QCheckBox>("chkRotate")->isChecked());
        QCOMPARE(child<QComboBox>("cbAngle")->currentText(), u"90"_s);
        QVERIFY(child<QCheckBox>("chkFit")->isChecked());
        QVERIFY(!child<QCheckBox>("chkFreeze")->isChecked());
        QVERIFY(large()->isEmpty());
        QVERIFY(preview()->isEmpty());
    }

    void previewShowsLiveFramesAndStopBlanks()
    {
        const QImage frame = liveFrame();
        QVERIFY(camera->isConnected());
        QVERIFY(camera->isRunning());
        QCOMPARE(large()->image(), frame);
        camera->advance();
        // The second advance yields frame number 1, so the large view follows the stream rather
        // than keeping the first frame.
        QCOMPARE(large()->image(), SyntheticCameraSource::makeFrame(kFrame, 1));

        click("btnStop");
        QVERIFY(!camera->isConnected());
        QVERIFY(large()->isEmpty());
    }

    void rotationTurnsEveryLiveFrame_data()
    {
        QTest::addColumn<int>("angleIndex");
        QTest::addColumn<bool>("clockwise");
        // Index 0 of cbAngle is "90" and turns counter-clockwise; index 1 is "-90" and turns
        // clockwise.
        QTest::newRow("90: counter-clockwise") << 0 << false;
        QTest::newRow("-90: clockwise") << 1 << true;
    }
    void rotationTurnsEveryLiveFrame()
    {
        QFETCH(int, angleIndex);
        QFETCH(bool, clockwise);
        child<QCheckBox>("chkRotate")->setChecked(true);
        child<QComboBox>("cbAngle")->setCurrentIndex(angleIndex);
        // The first pass starts the stream, the second only advances it, so the check covers later
        // frames and not just the first.
        for (int i = 0; i < 2; ++i) {
            const QImage frame = i == 0 ? liveFrame() : (camera->advance(), camera->currentFrame());
            const QImage shown = large()->image();
            // A turned 640 by 480 frame must be shown 480 by 640.
            QCOMPARE(shown.size(), frame.size().transposed());
            // Frame pixel (x, y) lands at (H-1-y, x) turned clockwise, at (y, W-1-x) counter-clockwise.
            for (const QPoint p : {QPoint(5, 5), QPoint(600, 400), QPoint(320, 100)}) {
                // Example for clockwise: frame pixel (5, 5) lands at (480 - 1 - 5, 5) = (474, 5);
                // counter-clockwise it lands at (5, 640 - 1 - 5) = (5, 634).
                const QPoint q = clockwise ? QPoint(frame.height() - 1 - p.y(), p.x())
                                           : QPoint(p.y(), frame.width() - 1 - p.x());
                QCOMPARE(shown.pixel(q), frame.pixel(p));
            }
        }
    }

    void captureTakesTheDraggedRegion()
    {
        child<QCheckBox>("chkFit")->setChecked(false); // one picture pixel per screen pixel
        const QImage frame = liveFrame();
        click("btnCapture"); // first capture: no region, the whole picture
        QCOMPARE(preview()->image(), frame);

        drag({100, 80}, {300, 260});
        // The region runs from the press point up to, but not including, the release point: 300 -
        // 100 = 200 wide, 260 - 80 = 180 high.
        QCOMPARE(large()->region(), QRect(100, 80, 200, 180));
        click("btnCapture"); // second capture replaces the first
        QCOMPARE(preview()->image(), frame.copy(100, 80, 200, 180));
        // The dialog's result picture is the same crop the preview shows.
        QCOMPARE(dialog->picture(), frame.copy(100, 80, 200, 180));
        // A capture consumes the drawn region, so the next capture takes the whole picture again.
        QVERIFY(large()->region().isEmpty());
    }

    void captureOfAnEmptyViewDoesNothing()
    {
        click("btnCapture");
        QVERIFY(preview()->isEmpty());
        // With no picture shown, a capture must leave both the preview and the result empty.
        QVERIFY(dialog->picture().isNull());
    }

    void ctrlDragPansInsteadOfSelecting()
    {
        liveFrame();
        child<QCheckBox>("chkFit")->setChecked(false);
        drag({100, 100}, {50, 20}, Qt::ControlModifier);
        QVERIFY(large()->region().isEmpty());
        // Ctrl turns the drag into a pan: no region is drawn and the view's offset changes.
        QVERIFY(large()->panOffset() != QPointF());
    }

    void fitFollowsTheBox()
    {
        // Fit and stretch both start on and both follow the single chkFit box.
        QVERIFY(large()->fits() && large()->stretches());
        child<QCheckBox>("chkFit")->setChecked(false);
        QVERIFY(!large()->fits() && !large()->stretches());
    }

    void freezePausesTheStream()
    {
        liveFrame();
        child<QCheckBox>("chkFreeze")->setChecked(true);
        // Freeze stops the stream while leaving the camera connected, and unfreezing resumes it.
        QVERIFY(!camera->isRunning());
        child<QCheckBox>("chkFreeze")->setChecked(false);
        QVERIFY(camera->isRunning());
    }

    void rotatePhotoAndClear()
    {
        const QImage frame = liveFrame();
        // The camera is stopped first so that no live frame overwrites the opened file.
        click("btnStop");
        QTemporaryDir dir;
        const QString path = dir.filePath(u"photo.png"_s);
        QVERIFY(frame.save(path));
        // The scripted prompt answers the file dialog with this path.
        prompt->fileName = path;
        click("btnOpenFile");
        QCOMPARE(large()->image().size(), frame.size());
        QCOMPARE(large()->image().pixel(10, 10), frame.pixel(10, 10));

        click("btnRotate");
        QCOMPARE(large()->image().size(), frame.size().transposed());
        // btnRotate turns counter-clockwise: frame pixel (20, 10) moves to (10, 640 - 1 - 20) =
        // (10, 619).
        QCOMPARE(large()->image().pixel(10, frame.width() - 1 - 20), frame.pixel(20, 10));

        click("btnClear");
        QVERIFY(large()->isEmpty());
    }

    void openFileStopsTheCamera()
    {
        liveFrame();
        // An empty file name stands for a cancelled file dialog; the camera is stopped and the
        // view blanked all the same.
        prompt->fileName.clear(); // cancelled
        click("btnOpenFile");
        QVERIFY(!camera->isConnected());
        QVERIFY(large()->isEmpty());
    }

    void unreadableFileIsRefusedInKorean()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(u"사진.png"_s);
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        // Bytes that are not an image, so loading fails at decoding rather than at opening the
        // file.
        file.write("not a picture");
        file.close();
        prompt->fileName = path;
        click("btnOpenFile");
        // The warning must be exactly the library's Unreadable text for this path, which here
        // contains Korean characters.
        QCOMPARE(prompt->lastText(), kinetrix::imaging::pictureErrorMessage(kinetrix::imaging::PictureError::Unreadable, path));
        QVERIFY(large()->isEmpty());
    }

    void saveCloseNeedsACapture()
    {
        click("btnSaveClose");
        QCOMPARE(prompt->lastText(), u"저장할 사진을 캡쳐하세요."_s);
        QVERIFY(dialog->isVisible());
        // The refusal leaves the dialog open with its result still Rejected.
        QCOMPARE(dialog->result(), int(QDialog::Rejected));

        liveFrame();
        click("btnCapture");
        click("btnSaveClose");
        // After a capture, Save and close accepts and hides the dialog.
        QCOMPARE(dialog->result(), int(QDialog::Accepted));
        QVERIFY(!dialog->isVisible());
    }

    void settingsReconnectAndShowTheInputsPages()
    {
        liveFrame();
        QStringList sliders;
        // The runner receives the settings pages in place of a modal run and returns true as if
        // they were confirmed.
        dialog->setSettingsRunner([&](QDialog &pages) {
            for (const QSlider *s : pages.findChildren<QSlider *>())
                sliders << s->objectName();
            return true;
        });
        click("btnSettings");
        // The synthetic inputs offer exactly one slider, named brightness.
        QCOMPARE(sliders, QStringList{u"brightness"_s});
        // The camera is connected again once the settings pages return.
        QVERIFY(camera->isConnected());
    }

    void refreshRefillsTheDevices()
    {
        liveFrame();
        click("btnRefresh");
        QVERIFY(!camera->isConnected());
        QVERIFY(large()->isEmpty());
        // Refresh refills the device list with the one synthetic input and selects it, after
        // stopping the camera and blanking the view.
        QCOMPARE(child<QComboBox>("cboVideoDevices")->count(), 1);
        QCOMPARE(child<QComboBox>("cboVideoDevices")->currentIndex(), 0);
    }
};

// Creates the application the widgets need and runs every private slot as a test.
QTEST_MAIN(TestPictureGenerator)
#include "tst_picturegenerator.moc"
