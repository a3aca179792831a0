// The capture window's pieces without widgets or database: which earlier picture is the
// ghost, the index a new picture takes, the centre band of an import, the selected area,
// and the three cameras' starting rotations and preview switching.
#include "CaptureCameras.h"
#include "CaptureSelection.h"
#include "Dataset.h"
#include "GhostPicture.h"
#include "ShootingStore.h"
#include "SyntheticCameraSource.h"

#include <QSignalSpy>
#include <QtTest>

using namespace Qt::StringLiterals;

// Checks the capture window's logic without widgets or a database: which earlier picture becomes
// the ghost, the lowest free picture index, the centre band of an import, and the three cameras'
// startup and preview switching. Each `_data` slot adds rows that its test slot reads with QFETCH.
// The pure functions get fresh Datasets from `shootings()` and `pictures()`, while the camera test
// drives CaptureCameras through synthetic sources.
class TestCaptureCameras : public QObject {
    Q_OBJECT

    static Dataset shootings()
    {
        // S1 and S2 on the same day: the UID orders them.
        return Dataset({u"UID"_s, u"PICTURE_DATE"_s}, {{u"S3"_s, QDate(2026, 3, 1)},
                                                       {u"S1"_s, QDate(2026, 1, 1)},
                                                       {u"S2"_s, QDate(2026, 1, 1)},
                                                       {u"S4"_s, QDate(2026, 4, 1)}});
    }
    // Each picture belongs to a shooting through CHECK_ID and takes one IMAGE_IDX within it. By
    // date and then UID, the shootings run S1, S2, S3, S4.
    static Dataset pictures()
    {
        return Dataset({u"ID"_s, u"CHECK_ID"_s, u"IMAGE_IDX"_s}, {{u"p1-0"_s, u"S1"_s, 0},
                                                                  {u"p1-1"_s, u"S1"_s, 1},
                                                                  {u"p2-0"_s, u"S2"_s, 0},
                                                                  {u"p3-2"_s, u"S3"_s, 2},
                                                                  {u"p4-0"_s, u"S4"_s, 0}});
    }

private slots:
    void ghostIsTheSameIndexFromTheNewestEarlierShooting_data()
    {
        QTest::addColumn<QString>("current");
        QTest::addColumn<int>("index");
        QTest::addColumn<QString>("ghost");
        QTest::newRow("newest earlier has it") << u"S3"_s << 0 << u"p2-0"_s;
        // S2 has no index 1, so the search goes back to S1 and finds p1-1.
        QTest::newRow("skips shootings without the index") << u"S3"_s << 1 << u"p1-1"_s;
        // Only S3 has index 2, and S3 is later than S2, so no ghost is found.
        QTest::newRow("a later shooting never counts") << u"S2"_s << 2 << QString();
        QTest::newRow("same day, earlier UID") << u"S2"_s << 0 << u"p1-0"_s;
        QTest::newRow("the first shooting has none") << u"S1"_s << 0 << QString();
        // S4 is the newest shooting, and the only earlier index 2 is p3-2 in S3.
        QTest::newRow("from the newest") << u"S4"_s << 2 << u"p3-2"_s;
        QTest::newRow("unknown shooting") << u"S9"_s << 0 << QString();
    }
    void ghostIsTheSameIndexFromTheNewestEarlierShooting()
    {
        QFETCH(QString, current);
        QFETCH(int, index);
        QFETCH(QString, ghost);
        QCOMPARE(ghostPictureId(shootings(), pictures(), current, index), ghost);
    }

    void newPictureTakesTheLowestFreeIndex_data()
    {
        QTest::addColumn<QList<int>>("used");
        QTest::addColumn<int>("index");
        QTest::newRow("none") << QList<int>{} << 0;
        QTest::newRow("in order") << QList<int>{0, 1, 2} << 3;
        QTest::newRow("a gap") << QList<int>{0, 2} << 1;
        // The order of the input does not matter: 0 is unused, so it is the answer.
        QTest::newRow("first deleted") << QList<int>{2, 1} << 0;
        // Repeated values count once, so {0, 0, 1} fills 0 and 1 and leaves 2 free.
        QTest::newRow("duplicates from old data") << QList<int>{0, 0, 1} << 2;
    }
    void newPictureTakesTheLowestFreeIndex()
    {
        QFETCH(QList<int>, used);
        QFETCH(int, index);
        QCOMPARE(ShootingStore::firstFreeIndex(used), index);
    }

    void centreBandAndSelectedArea_data()
    {
        QTest::addColumn<QSize>("size");
        QTest::addColumn<QRect>("band");
        // The band is 200 wide and centred: (1000 - 200) / 2 gives a left edge of 400.
        QTest::newRow("1000 wide") << QSize(1000, 300) << QRect(400, 0, 200, 300);
        // (641 - 200) / 2 is 220.5, and the expected left edge is 220.
        QTest::newRow("odd width") << QSize(641, 480) << QRect(220, 0, 200, 480);
        // When the picture is narrower than 200, the band covers the whole picture.
        QTest::newRow("narrower than the band") << QSize(120, 50) << QRect(0, 0, 120, 50);
    }
    void centreBandAndSelectedArea()
    {
        QFETCH(QSize, size);
        QFETCH(QRect, band);
        QCOMPARE(centreBand(size), band);
        QImage picture(size, QImage::Format_RGB32);
        picture.fill(Qt::green);
        QCOMPARE(selectedArea(picture, band).size(), band.size());
        // An empty selection gives the whole picture, and a null image gives a null result.
        QCOMPARE(selectedArea(picture, QRect()).size(), size);
        QVERIFY(selectedArea(QImage(), band).isNull());
    }

    void camerasStartTurnedAndSwitchOnPreview()
    {
        std::array<std::unique_ptr<CameraSource>, 3> sources{std::make_unique<SyntheticCameraSource>(),
                                                             std::make_unique<SyntheticCameraSource>(),
                                                             std::make_unique<SyntheticCameraSource>()};
        CaptureCameras cameras(std::move(sources));
        QCOMPARE(cameras.activeCameraNo(), 0);
        // Cameras are numbered 1 to 3, and no camera is active before a preview starts. Cameras 1
        // and 2 start with rotation 1, camera 3 with 0.
        QCOMPARE((QList<int>{cameras.rotation(1), cameras.rotation(2), cameras.rotation(3)}), (QList<int>{1, 1, 0}));
        QSignalSpy live(&cameras, &CaptureCameras::liveFrame);
        cameras.startPreview(2);
        QVERIFY(cameras.camera(2).isRunning());
        QCOMPARE(cameras.activeCameraNo(), 2);
        auto &two = dynamic_cast<SyntheticCameraSource &>(cameras.camera(2));
        // Pausing keeps the delivered frame pending until `deliverPendingFrame` emits it. Exactly
        // one liveFrame signal is expected.
        two.pause();
        QImage frame(8, 4, QImage::Format_RGB32);
        frame.fill(Qt::blue);
        two.deliver(frame);
        cameras.deliverPendingFrame();
        QCOMPARE(live.count(), 1);
        // The signal's second argument equals 1, the value `rotation(2)` returned.
        QCOMPARE(live.at(0).at(1).toInt(), 1);
        cameras.stopPreview(2);
        // Stopping the preview leaves camera 2 not only stopped but disconnected.
        QVERIFY(!cameras.camera(2).isConnected());
    }
};

QTEST_GUILESS_MAIN(TestCaptureCameras)
#include "tst_capturecameras.moc"
