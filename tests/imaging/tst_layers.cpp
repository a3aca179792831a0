// The layer stack, its stored byte form and the compositor's caches.
#include "imaging/LayerCompositor.h"
#include "imaging/LayerFormat.h"
#include "imaging/LayerStack.h"

#include <QTest>
#include <QtEndian>

using namespace kinetrix::imaging;

namespace {

QImage picture(int w, int h, QColor colour)
{
    QImage image(w, h, QImage::Format_RGB32);
    image.fill(colour);
    return image;
}

// A background and one layer over it in another blend mode.
LayerStack twoLayers(QSize background, QColor under, QSize layer, QColor over, BlendMode mode)
{
    LayerStack stack;
    stack.addPicture(picture(background.width(), background.height(), under));
    stack.addPicture(picture(layer.width(), layer.height(), over));
    stack.layer(1).mode = mode;
    return stack;
}

// Three layers with every attribute away from its default.
LayerStack sampleStack()
{
    LayerStack stack;
    stack.addPicture(picture(120, 80, Qt::darkGreen));
    stack.addPicture(picture(60, 40, Qt::red));
    stack.addPicture(picture(30, 50, Qt::blue));
    Layer &one = stack.layer(1);
    one.rect = QRectF(10.5, -4, 90, 60);
    one.rotation = 33.25;
    one.transparency = 77;
    one.mode = BlendMode::SoftLight;
    Layer &two = stack.layer(2);
    two.rect = QRectF(70, 20, 15, 25);
    two.visible = false;
    two.mode = BlendMode::Green;
    stack.setCurrent(1);
    return stack;
}

QByteArray header(const char *magic = "KXLY", quint16 oldestReader = 1)
{
    QByteArray b(magic, 4);
    const quint16 v = qToLittleEndian(quint16(1)), r = qToLittleEndian(oldestReader);
    b.append(reinterpret_cast<const char *>(&v), 2);
    b.append(reinterpret_cast<const char *>(&r), 2);
    return b;
}

QByteArray record(quint16 tag, const QByteArray &payload)
{
    QByteArray b;
    const quint16 t = qToLittleEndian(tag);
    const quint32 n = qToLittleEndian(quint32(payload.size()));
    b.append(reinterpret_cast<const char *>(&t), 2);
    b.append(reinterpret_cast<const char *>(&n), 4);
    return b + payload;
}

} // namespace

class TestLayers : public QObject {
    Q_OBJECT

private slots:
    void firstPictureIsBackgroundSecondIsCurrentLayer()
    {
        LayerStack stack;
        stack.addPicture(picture(100, 50, Qt::white));
        QCOMPARE(stack.count(), 1);
        QCOMPARE(stack.canvasSize(), QSize(100, 50));
        stack.addPicture(picture(20, 10, Qt::black));
        QCOMPARE(stack.count(), 2);
        QCOMPARE(stack.current(), 1);
        QCOMPARE(stack.layer(1).rect, QRectF(0, 0, 20, 10));
        QCOMPARE(stack.canvasSize(), QSize(100, 50));
    }

    // Moving to index i − 1 / i + 1, and nothing at either end.
    void reorderStopsAtTheEnds()
    {
        LayerStack stack = sampleStack();
        stack.setCurrent(0);
        QVERIFY(!stack.moveCurrentDown());
        QVERIFY(stack.moveCurrentUp());
        QCOMPARE(stack.current(), 1);
        QCOMPARE(stack.layer(1).image.pixel(0, 0), QColor(Qt::darkGreen).rgb());
        stack.setCurrent(2);
        QVERIFY(!stack.moveCurrentUp());
        QCOMPARE(stack.layer(2).mode, BlendMode::Green);
        QVERIFY(stack.moveCurrentDown());
        QCOMPARE(stack.current(), 1);
        QCOMPARE(stack.layer(1).mode, BlendMode::Green);
    }

    void removingTheLastLayersEmptiesTheStack()
    {
        LayerStack stack = sampleStack();
        stack.setCurrent(2);
        stack.removeCurrent();
        QCOMPARE(stack.current(), 1);
        stack.removeCurrent();
        stack.removeCurrent();
        QVERIFY(stack.isEmpty());
        QVERIFY(!stack.currentLayer());
        stack.addPicture(picture(40, 30, Qt::gray));
        QCOMPARE(stack.canvasSize(), QSize(40, 30));
    }

    void hitTestFollowsTheTurn()
    {
        LayerStack stack;
        stack.addPicture(picture(200, 200, Qt::white));
        stack.addPicture(picture(100, 10, Qt::black));
        stack.layer(1).rect = QRectF(50, 95, 100, 10);
        QCOMPARE(stack.layerAt(QPointF(100, 60)), 0);
        stack.layer(1).rotation = 90; // now a tall strip through the centre
        QCOMPARE(stack.layerAt(QPointF(100, 60)), 1);
        stack.layer(1).visible = false;
        QCOMPARE(stack.layerAt(QPointF(100, 60)), 0);
    }

    void bytesRestoreEveryAttribute()
    {
        const LayerStack stack = sampleStack();
        LayerStack back;
        QString error;
        QVERIFY2(readLayers(writeLayers(stack), back, &error), qPrintable(error));
        QCOMPARE(back.count(), 3);
        QCOMPARE(back.current(), 1);
        for (int i = 0; i < 3; ++i) {
            QVERIFY(back.layer(i).samePlacement(stack.layer(i)));
            QCOMPARE(back.layer(i).image.size(), stack.layer(i).image.size());
        }
        QVERIFY(QColor(back.layer(1).image.pixel(5, 5)).red() > 250); // JPEG: near, not exact
    }

    void emptyBytesAreAnEmptyStack()
    {
        LayerStack stack = sampleStack();
        QVERIFY(readLayers(QByteArray(), stack));
        QVERIFY(stack.isEmpty());
        QVERIFY(readLayers(writeLayers(LayerStack()), stack));
        QVERIFY(stack.isEmpty());
    }

    // Damaged or hostile bytes change nothing; unknown records and fields are skipped.
    void badBytesLeaveTheStack_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<bool>("reads");
        const QByteArray good = writeLayers(sampleStack());
        QTest::newRow("truncated") << good.left(good.size() - 3) << false;
        QTest::newRow("other magic") << header("KXDW") + good.mid(8) << false;
        QTest::newRow("newer reader needed") << header("KXLY", 2) + good.mid(8) << false;
        QTest::newRow("mode out of range") << header() + record(1, record(6, QByteArray(1, char(33)))) << false;
        QTest::newRow("layer without picture") << header() + record(1, record(3, QByteArray(8, '\0'))) << false;
        QTest::newRow("damaged picture") << header() + record(1, record(1, QByteArray("\xff\xd8\xff", 3))) << false;
        QTest::newRow("not-a-number place")
            << header() + record(1, record(2, QByteArray(32, char(0xff)))) << false;
        QTest::newRow("current out of range") << good + record(2, QByteArray(4, char(9))) << false;
        QTest::newRow("unknown record") << good + record(77, QByteArray("later")) << true;
    }
    void badBytesLeaveTheStack()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(bool, reads);
        LayerStack stack;
        stack.addPicture(picture(10, 10, Qt::yellow));
        QString error;
        QCOMPARE(readLayers(bytes, stack, &error), reads);
        if (reads) {
            QCOMPARE(stack.count(), 3);
        } else {
            QVERIFY(!error.isEmpty());
            QCOMPARE(stack.count(), 1);
            QCOMPARE(stack.layer(0).image.size(), QSize(10, 10));
        }
    }

    void unknownFieldOfALayerIsSkipped()
    {
        LayerStack one;
        one.addPicture(picture(16, 8, Qt::cyan));
        QByteArray bytes = writeLayers(one);
        // The first record is the layer: append a field of a later version to its payload.
        const QByteArray extra = record(99, QByteArray("x"));
        const quint32 length = qFromLittleEndian<quint32>(bytes.constData() + 10);
        const quint32 grown = qToLittleEndian(quint32(length + extra.size()));
        bytes.replace(10, 4, QByteArray(reinterpret_cast<const char *>(&grown), 4));
        bytes.insert(14 + int(length), extra);
        LayerStack back;
        QVERIFY(readLayers(bytes, back));
        QCOMPARE(back.count(), 1);
    }

    // Each photograph added on top covers the ones below, composed after every addition as
    // the view paints.
    void eachNewTopLayerCoversTheStack()
    {
        LayerStack stack;
        LayerCompositor compositor;
        const ViewPlacement view{QSize(60, 80), 0.5, QPointF(0, 0)};
        for (QColor colour : {QColor(Qt::red), QColor(Qt::green), QColor(Qt::blue)}) {
            stack.addPicture(picture(120, 160, colour));
            QCOMPARE(compositor.compose(stack, view).pixel(30, 40), colour.rgb());
        }
    }

    // A layer moved by the compositor lands where the view says, and the kept layers below
    // give the same picture as composing afresh.
    void composedPictureFollowsTheLayer()
    {
        LayerStack stack = twoLayers({200, 100}, Qt::white, {20, 20}, Qt::black, BlendMode::Multiply);
        const ViewPlacement view{QSize(100, 50), 0.5, QPointF(0, 0)};
        LayerCompositor compositor;
        QImage first = compositor.compose(stack, view);
        QCOMPARE(first.pixel(5, 5), qRgb(0, 0, 0));
        QCOMPARE(first.pixel(50, 25), qRgb(255, 255, 255));
        stack.layer(1).rect.moveTo(90, 40);
        const QImage moved = compositor.compose(stack, view);
        QCOMPARE(moved.pixel(5, 5), qRgb(255, 255, 255));
        QCOMPARE(moved.pixel(50, 25), qRgb(0, 0, 0));
        QCOMPARE(moved, LayerCompositor().compose(stack, view));
        stack.layer(0).image = picture(200, 100, Qt::red); // a change below the current layer
        QCOMPARE(compositor.compose(stack, view).pixel(10, 10), qRgb(255, 0, 0));
    }

    // Hostile or odd placements never abort and never build an image beyond the view: the
    // layer is drawn where the view shows it and nowhere else.
    void extremeLayersAreDrawnClipped_data()
    {
        QTest::addColumn<QRectF>("rect");
        QTest::addColumn<double>("rotation");
        QTest::addColumn<QPoint>("redAt");   // view pixel the layer covers, or (-1, -1)
        QTest::addColumn<QPoint>("blankAt"); // view pixel left blank
        // 100×100 background fitted to 800×600: scale 6, canvas at x = 100 … 700.
        QTest::newRow("20000 square") << QRectF(0, 0, 20000, 20000) << 0.0 << QPoint(400, 300) << QPoint(50, 300);
        QTest::newRow("20000 square turned") << QRectF(-9950, -9950, 20000, 20000) << 45.0 << QPoint(400, 300)
                                             << QPoint(-1, -1);
        QTest::newRow("far away") << QRectF(900000, 900000, 50000, 50000) << 10.0 << QPoint(-1, -1) << QPoint(400, 300);
        QTest::newRow("far left, reaching in") << QRectF(-1000000, 40, 1000050, 10) << 0.0 << QPoint(300, 270)
                                               << QPoint(600, 270);
        // At most the one view pixel it lies in.
        QTest::newRow("a thousandth of a pixel") << QRectF(50, 50, 0.001, 0.001) << 0.0 << QPoint(-1, -1)
                                                 << QPoint(402, 302);
    }
    void extremeLayersAreDrawnClipped()
    {
        QFETCH(QRectF, rect);
        QFETCH(double, rotation);
        QFETCH(QPoint, redAt);
        QFETCH(QPoint, blankAt);
        LayerStack stack = twoLayers({100, 100}, Qt::white, {200, 200}, Qt::red, BlendMode::Normal);
        stack.layer(1).rect = rect;
        stack.layer(1).rotation = rotation;
        const ViewPlacement view{QSize(800, 600), 6.0, QPointF(100, 0)};
        LayerCompositor compositor;
        const QImage shown = compositor.compose(stack, view);
        QCOMPARE(shown.size(), QSize(800, 600));
        if (redAt.x() >= 0)
            QCOMPARE(shown.pixel(redAt), qRgb(255, 0, 0));
        if (blankAt.x() >= 0)
            QVERIFY(shown.pixel(blankAt) != qRgb(255, 0, 0));
        QVERIFY2(compositor.cachedBytes() <= 3 * qint64(800) * 600 * 4, qPrintable(QString::number(compositor.cachedBytes())));
    }

    // A 320×240 first photograph under a 12 MP layer: what the compositor keeps stays within
    // a few view-sized images, with either layer current.
    void memoryStaysWithinAFewViews()
    {
        LayerStack stack = twoLayers({320, 240}, Qt::white, {4000, 3000}, Qt::blue, BlendMode::Multiply);
        const ViewPlacement view{QSize(800, 600), 2.5, QPointF(0, 0)};
        const qint64 viewBytes = qint64(800) * 600 * 4;
        LayerCompositor compositor;
        QCOMPARE(compositor.compose(stack, view).pixel(400, 300), qRgb(0, 0, 255));
        QVERIFY2(compositor.cachedBytes() <= 4 * viewBytes, qPrintable(QString::number(compositor.cachedBytes())));
        stack.setCurrent(0);
        compositor.compose(stack, view);
        stack.layer(1).rect = QRectF(10, 10, 160, 120); // now shown smaller than the view
        QCOMPARE(compositor.compose(stack, view).pixel(200, 200), qRgb(0, 0, 255));
        QVERIFY2(compositor.cachedBytes() <= 4 * viewBytes, qPrintable(QString::number(compositor.cachedBytes())));
    }

    // A layer that reaches out of the view is drawn in the part that shows; moving it gives
    // the same picture as composing afresh, and so does a gesture once it has ended.
    void partlyVisibleAndGestureFrames()
    {
        LayerStack stack;
        stack.addPicture(picture(200, 100, Qt::white));
        QImage halves(400, 400, QImage::Format_RGB32);
        halves.fill(Qt::black);
        for (int y = 0; y < 400; ++y)
            for (int x = 200; x < 400; ++x)
                halves.setPixel(x, y, qRgb(0, 0, 255));
        stack.addPicture(halves);
        stack.layer(1).rect = QRectF(-60, -60, 120, 120); // only its lower right quarter shows
        const ViewPlacement view{QSize(100, 50), 0.5, QPointF(0, 0)};
        LayerCompositor compositor;
        QImage shown = compositor.compose(stack, view);
        QCOMPARE(shown.pixel(10, 10), qRgb(0, 0, 255));
        QCOMPARE(shown.pixel(40, 10), qRgb(255, 255, 255));
        stack.layer(1).rect.translate(-40, 0); // now only blue shows, less of it
        QCOMPARE(compositor.compose(stack, view), LayerCompositor().compose(stack, view));
        QCOMPARE(compositor.compose(stack, view).pixel(2, 2), qRgb(0, 0, 255));

        // A resize gesture keeps the shrunk copy it has; after it the result is full quality.
        compositor.setGesture(true);
        stack.layer(1).rect = QRectF(0, 0, 30, 30);
        compositor.compose(stack, view);
        stack.layer(1).rect = QRectF(0, 0, 190, 190);
        compositor.compose(stack, view);
        compositor.setGesture(false);
        QCOMPARE(compositor.compose(stack, view), LayerCompositor().compose(stack, view));
    }
};

QTEST_GUILESS_MAIN(TestLayers)
#include "tst_layers.moc"
