// Camera sources: the synthetic test camera and the input list that offers it beside the
// machine's cameras.
#include "CameraInputs.h"
#include "SyntheticCameraSource.h"

#include <QSignalSpy>
#include <QtTest>

using namespace Qt::StringLiterals;

namespace {
// A stand-in for the machine's cameras: named inputs, frames on demand.
class FakeCameras final : public CameraSource {
public:
    // Every field is public, so tests can read exactly what CameraInputs passed down to this
    // source and how it left the connection and run state.
    explicit FakeCameras(QStringList names) : m_names(std::move(names)) {}
    QStringList inputs() const override { return m_names; }
    // Both numbers are stored unchecked, so select(1, 1) from the list leaves selected and
    // selectedInstance at 1 for the test to compare.
    void select(int index, int instance) override
    {
        selected = index;
        selectedInstance = instance;
    }
    int selectedIndex() const override { return selected; }
    bool isConnected() const override { return connected; }
    // Connecting cannot fail here: the assignment yields true, so the call always reports success.
    bool connectInput() override { return connected = true; }
    void run() override { running = true; }
    void pause() override { running = false; }
    bool isRunning() const override { return running; }
    // Dropping the connection also clears running, so a disconnected source never reads as
    // running.
    void disconnectInput() override { connected = running = false; }
    QImage currentFrame() const override { return frame; }
    // The image is stored before newFrame is emitted, so a listener that reads currentFrame in
    // response gets this image.
    void deliver(const QImage &image)
    {
        frame = image;
        emit newFrame();
    }

    QStringList m_names;
    QImage frame;
    // -1 shows that no select call has reached this source yet.
    int selected = -1;
    int selectedInstance = -1;
    bool connected = false;
    bool running = false;
};

// The two raw pointers point into sources owned by inputs and stay valid only while inputs lives.
struct Inputs {
    FakeCameras *real;
    SyntheticCameraSource *synthetic;
    std::unique_ptr<CameraInputs> inputs;
};

// The pointers are taken with get() before the unique_ptrs are moved into CameraInputs, because
// after the move real and synthetic are empty.
Inputs makeInputs(const QStringList &realNames, bool alwaysSynthetic)
{
    auto real = std::make_unique<FakeCameras>(realNames);
    auto synthetic = std::make_unique<SyntheticCameraSource>();
    Inputs result{real.get(), synthetic.get(), nullptr};
    result.inputs = std::make_unique<CameraInputs>(std::move(real), std::move(synthetic), alwaysSynthetic);
    return result;
}
} // namespace

class TestCamera : public QObject {
    Q_OBJECT
private slots:
    // Two advances after connecting give two signals, and the frame then shown equals makeFrame
    // with number 1. Disconnecting clears the frame to null again.
    void syntheticFramesMoveAndFollowTheStream()
    {
        SyntheticCameraSource camera;
        QSignalSpy frames(&camera, &CameraSource::newFrame);
        camera.advance();
        QCOMPARE(frames.count(), 0); // not connected: nothing
        QVERIFY(camera.currentFrame().isNull());

        QVERIFY(camera.connectInput());
        camera.advance();
        camera.advance();
        QCOMPARE(frames.count(), 2);
        QCOMPARE(camera.currentFrame().size(), QSize(640, 480));
        QCOMPARE(camera.currentFrame(), SyntheticCameraSource::makeFrame({640, 480}, 1));
        QVERIFY(SyntheticCameraSource::makeFrame({640, 480}, 1) != SyntheticCameraSource::makeFrame({640, 480}, 2));

        camera.disconnectInput();
        QVERIFY(!camera.isConnected());
        QVERIFY(camera.currentFrame().isNull());
    }

    // run does nothing before connectInput. QTRY_VERIFY keeps the event loop turning until the
    // timer has produced at least two frames.
    void syntheticRunsOnItsTimerAndPauses()
    {
        SyntheticCameraSource camera;
        QSignalSpy frames(&camera, &CameraSource::newFrame);
        camera.run();
        QVERIFY(!camera.isRunning()); // not connected yet
        camera.connectInput();
        camera.run();
        QVERIFY(camera.isRunning());
        QTRY_VERIFY(frames.count() >= 2);
        camera.pause();
        QVERIFY(!camera.isRunning());
    }

    // Format 1 is the second entry, 320 x 240. Setting the one property to 500 reads back as 100.
    // The frame made after that differs from makeFrame with 1 and 0.
    void syntheticFormatsAndBrightness()
    {
        SyntheticCameraSource camera;
        QCOMPARE(camera.formats(), (QStringList{u"640 x 480"_s, u"320 x 240"_s, u"1280 x 720"_s, u"1920 x 1080"_s}));
        camera.selectFormat(1);
        camera.connectInput();
        camera.advance();
        QCOMPARE(camera.currentFrame().size(), QSize(320, 240));

        const QList<CameraProperty> props = camera.properties();
        QCOMPARE(props.size(), 1);
        camera.setPropertyValue(props.first().name, 500);
        QCOMPARE(camera.properties().first().value, 100);
        camera.advance();
        QVERIFY(camera.currentFrame() != SyntheticCameraSource::makeFrame({320, 240}, 1, 0));
    }

    // The synthetic input is appended only when there is no real camera or when always is true.
    // With two cameras and no flag, only the real names appear.
    void syntheticOfferedOnlyWhenNeeded_data()
    {
        QTest::addColumn<QStringList>("real");
        QTest::addColumn<bool>("always");
        QTest::addColumn<QStringList>("expected");
        const QString synthetic = SyntheticCameraSource::inputName();
        QTest::newRow("no camera") << QStringList() << false << QStringList{synthetic};
        QTest::newRow("two cameras") << QStringList{u"A"_s, u"B"_s} << false << QStringList{u"A"_s, u"B"_s};
        QTest::newRow("asked for") << QStringList{u"A"_s} << true << QStringList{u"A"_s, synthetic};
    }
    void syntheticOfferedOnlyWhenNeeded()
    {
        QFETCH(QStringList, real);
        QFETCH(bool, always);
        QFETCH(QStringList, expected);
        Inputs in = makeInputs(real, always);
        QCOMPARE(in.inputs->inputs(), expected);
    }

    // This uses the machine's real cameras. Because the synthetic input is last when asked for,
    // selecting the last index connects even where no camera exists.
    void thisMachineOffersTheSyntheticCameraWhenAsked()
    {
        const auto inputs = CameraInputs::forThisMachine(true);
        QCOMPARE(inputs->inputs().last(), SyntheticCameraSource::inputName());
        inputs->select(int(inputs->inputs().size()) - 1);
        QVERIFY(inputs->connectInput());
        QVERIFY(inputs->isConnected());
        inputs->disconnectInput();
        QVERIFY(!inputs->isConnected());
    }

    // Frames from an input that is not chosen are not forwarded. The synthetic advance leaves the
    // count at 1. Index 2 is the synthetic input after the two real ones, and index 7 makes
    // connect fail.
    void onlyTheChosenInputDeliversFrames()
    {
        Inputs in = makeInputs({u"A"_s, u"A"_s}, true);
        QSignalSpy frames(in.inputs.get(), &CameraSource::newFrame);

        in.inputs->select(1, 1);
        QCOMPARE(in.real->selected, 1);
        QCOMPARE(in.real->selectedInstance, 1);
        QVERIFY(in.inputs->connectInput());
        in.inputs->run();
        QVERIFY(in.real->running);
        in.real->deliver(QImage(8, 8, QImage::Format_RGB32));
        in.synthetic->connectInput();
        in.synthetic->advance(); // not the chosen input
        QCOMPARE(frames.count(), 1);
        QCOMPARE(in.inputs->currentFrame().size(), QSize(8, 8));

        in.inputs->disconnectInput();
        QVERIFY(!in.real->connected);
        QVERIFY(!in.synthetic->isConnected());

        in.inputs->select(2);
        QVERIFY(in.inputs->connectInput());
        in.synthetic->advance();
        QCOMPARE(frames.count(), 2);
        QCOMPARE(in.inputs->currentFrame().size(), QSize(640, 480));
        QCOMPARE(in.inputs->properties().size(), 1);

        in.inputs->select(7); // no such input
        QVERIFY(!in.inputs->connectInput());
        QVERIFY(in.inputs->currentFrame().isNull());
    }
};

// The moc include is needed because TestCamera is declared with Q_OBJECT inside this .cpp.
// QTEST_MAIN runs each private slot as a test.
QTEST_MAIN(TestCamera)
#include "tst_camera.moc"
