// The ghost of the last visit over the capture window's live picture: it lies where its
// picture was cut from the camera frame, for a selected region and for an imported file.
#include "CaptureFixture.h"

class TestCaptureGhost : public QObject, public CaptureFixture {
    Q_OBJECT

private slots:
    void init() { setUp(); }
    void cleanup() { tearDown(); }

    // The ghost of the last visit lies where its picture was cut from the frame: over the
    // selected region, or over the imported file's centre band, not stretched over all.
    void ghostLiesWhereThePictureWasCut_data()
    {
        QTest::addColumn<bool>("imported");
        QTest::newRow("region") << false;
        QTest::newRow("import") << true;
    }
    void ghostLiesWhereThePictureWasCut()
    {
        QFETCH(bool, imported);
        addShooting(QDate(2026, 1, 10));
        const QSize frame = imported ? QSize(400, 300) : QSize(200, 160);
        QRect cut(60, 20, 40, 100);
        if (imported) {
            const QString path = folder->appFolder() + u"earlier.png"_s;
            QVERIFY(quarters(frame, 240).save(path));
            prompt->fileName = path;
            click("btnImport");
            cut = QRect(100, 0, 200, 300);
        } else {
            preview(3);
            deliver(3, quarters(frame, 240));
            window->largeView()->setRegion(cut);
        }
        click("btnCapture");
        addShooting(QDate(2026, 6, 10));
        child<QCheckBox>(window.get(), "chkGhost")->click();
        preview(3);
        const QImage live = quarters(frame, 90);
        deliver(3, live);
        QCOMPARE(window->largeView()->ghostArea(), QRectF(cut));
        // On screen the live frame beside the ghost shows unmixed; inside, the ghost shows.
        const QImage screen = window->largeView()->grab().toImage();
        const auto shown = [&](QPoint at) { return screen.pixel(window->largeView()->toWidget(QPointF(at)).toPoint()); };
        const QPoint inside = cut.center();
        const QPoint beside(cut.right() + (frame.width() - cut.right()) / 2, cut.center().y());
        QVERIFY(near(shown(beside), live.pixel(beside)));
        QVERIFY(!near(shown(inside), live.pixel(inside)));
    }
};

QTEST_MAIN(TestCaptureGhost)
#include "tst_captureghost.moc"
