/*
 * Checks the picture-editing functions and EditableImage's undo and redo with Qt Test, using two
 * generated pictures whose pixels are known. One is four solid quadrants and the other is
 * one-pixel black and white columns. Each slot applies one operation and compares sizes and chosen
 * pixels with values worked out from those pictures. The _data slots add rows that QtTest feeds,
 * one at a time, to the slot of the same name through QFETCH. The last slots drive EditableImage
 * through edits, undo and redo, and check that its history holds one step back and that loading a
 * picture clears it.
 */
#include "imaging/EditableImage.h"
#include "imaging/ImageEdits.h"

#include <QPainter>
#include <QTest>

using namespace kinetrix::imaging;

namespace {

// Four coloured quadrants and a sharp black/white edge in the middle row.
QImage quadrants(int w = 80, int h = 60)
{
    // RGB32 keeps every pixel opaque. Each right or lower fill uses w - w / 2 or h - h / 2, so odd
    // sizes leave no unpainted column or row.
    QImage image(w, h, QImage::Format_RGB32);
    QPainter p(&image);
    // At the default 80×60 each quadrant is 40×30: red covers x 0–39, y 0–29, and green starts at
    // x = 40.
    p.fillRect(0, 0, w / 2, h / 2, Qt::red);
    p.fillRect(w / 2, 0, w - w / 2, h / 2, Qt::green);
    p.fillRect(0, h / 2, w / 2, h - h / 2, Qt::blue);
    p.fillRect(w / 2, h / 2, w - w / 2, h - h / 2, Qt::white);
    return image;
}

// Even columns are white and odd ones black, so every pixel differs from both neighbours and any
// blur must turn it grey.
QImage stripes(int w = 60, int h = 60)
{
    QImage image(w, h, QImage::Format_RGB32);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x)
            image.setPixel(x, y, x % 2 ? qRgb(0, 0, 0) : qRgb(255, 255, 255));
    }
    return image;
}

// Compares the colour channels only, because pictures cut from a region carry an alpha channel
// that a plain qRgb comparison would also check.
bool sameColour(QRgb a, QRgb b)
{
    return qRed(a) == qRed(b) && qGreen(a) == qGreen(b) && qBlue(a) == qBlue(b);
}

} // namespace

class TestImageEdits : public QObject
{
    Q_OBJECT

private slots:
    void cropToRegion();
    void regionCopyBecomesBitmapObject();
    void regionCopyOfEllipseIsTransparentOutside();
    void blurWholePicture();
    void blurOnlyInsideRegion();
    void mirrors();
    void quarterTurns_data();
    void quarterTurns();
    void freeRotationFillsBackground();
    void rotationText_data();
    void rotationText();
    void effects_data();
    void effects();
    void effectsInRegion();
    void regionMasks_data();
    void regionMasks();
    void sameColourArea();
    void undoHoldsOneStep();
    void undoRedo();
    void editsOnEmptyPictureDoNothing();
};

void TestImageEdits::cropToRegion()
{
    const QImage image = quadrants();
    // The rectangle straddles the centre (40, 30), so the crop holds parts of all four quadrants.
    // Its pixel (0, 0) comes from (35, 25) and (19, 19 − 10 = 9) from (54, 34).
    const QImage cropped = croppedToRegion(image, RegionSelection::rectangle(QRect(35, 25, 20, 10)));
    QCOMPARE(cropped.size(), QSize(20, 10));
    QCOMPARE(cropped.pixel(0, 0), image.pixel(35, 25));
    QCOMPARE(cropped.pixel(19, 9), image.pixel(54, 34));
    // A region reaching past the picture is clipped to it.
    QCOMPARE(croppedToRegion(image, RegionSelection::rectangle(QRect(70, 50, 100, 100))).size(), QSize(10, 10));
}

void TestImageEdits::regionCopyBecomesBitmapObject()
{
    const QImage image = quadrants();
    DrawObject t;
    t.transparency = 200;
    // The region spans x 30–49 and y 20–39, so the object's end point is the inclusive corner (49,
    // 39). Its top-left pixel is red, its bottom-right pixel is white, and the transparency is
    // taken from the template object.
    const DrawObject o = regionToBitmapObject(image, RegionSelection::rectangle(QRect(30, 20, 20, 20)), t);
    QCOMPARE(o.kind, ObjectKind::Bitmap);
    QCOMPARE(o.startPoint(), QPoint(30, 20));
    QCOMPARE(o.endPoint(), QPoint(49, 39));
    QCOMPARE(o.bitmap.size(), QSize(20, 20));
    QVERIFY(sameColour(o.bitmap.pixel(0, 0), qRgb(255, 0, 0)));
    QVERIFY(sameColour(o.bitmap.pixel(19, 19), qRgb(255, 255, 255)));
    QCOMPARE(o.transparency, 200);
}

void TestImageEdits::regionCopyOfEllipseIsTransparentOutside()
{
    // The corner (0, 0) of the 40×30 box lies outside the ellipse and must be fully transparent,
    // while the centre (20, 15) must be opaque.
    const DrawObject o = regionToBitmapObject(quadrants(), RegionSelection::ellipse(QRect(0, 0, 40, 30)), DrawObject{});
    QCOMPARE(qAlpha(o.bitmap.pixel(0, 0)), 0);
    QCOMPARE(qAlpha(o.bitmap.pixel(20, 15)), 255);
}

void TestImageEdits::blurWholePicture()
{
    // A default RegionSelection is passed for the whole picture. A centre value between 60 and 200
    // shows that black and white columns were mixed.
    const QImage blurred = gaussianBlurred(stripes(), RegionSelection());
    QCOMPARE(blurred.size(), QSize(60, 60));
    const int grey = qRed(blurred.pixel(30, 30));
    QVERIFY2(grey > 60 && grey < 200, qPrintable(QString::number(grey)));
}

void TestImageEdits::blurOnlyInsideRegion()
{
    const QImage image = stripes();
    // The region covers x 20–39. Column 19 lies just outside it and must stay untouched even
    // though a blur kernel centred inside would reach it.
    const QImage blurred = gaussianBlurred(image, RegionSelection::rectangle(QRect(20, 20, 20, 20)));
    QCOMPARE(blurred.pixel(5, 5), image.pixel(5, 5));
    QCOMPARE(blurred.pixel(19, 30), image.pixel(19, 30));
    QVERIFY(blurred.pixel(30, 30) != image.pixel(30, 30));
}

void TestImageEdits::mirrors()
{
    const QImage image = quadrants();
    // Mirroring left to right brings the green top-right quadrant to (0, 0), and mirroring top to
    // bottom brings the blue bottom-left one.
    QVERIFY(sameColour(mirroredLeftRight(image).pixel(0, 0), qRgb(0, 255, 0)));
    QVERIFY(sameColour(mirroredTopBottom(image).pixel(0, 0), qRgb(0, 0, 255)));
}

void TestImageEdits::quarterTurns_data()
{
    QTest::addColumn<double>("degrees");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<QRgb>("topLeft");
    // Counter-clockwise: the top-right quadrant (green) comes to the top-left.
    QTest::newRow("90") << 90.0 << QSize(60, 80) << qRgb(0, 255, 0);
    // A half turn brings the white bottom-right quadrant to the top left.
    QTest::newRow("180") << 180.0 << QSize(80, 60) << qRgb(255, 255, 255);
    // 270° counter-clockwise equals 90° clockwise, which brings the blue bottom-left quadrant up,
    // the same as the -90 row.
    QTest::newRow("270") << 270.0 << QSize(60, 80) << qRgb(0, 0, 255);
    QTest::newRow("-90") << -90.0 << QSize(60, 80) << qRgb(0, 0, 255);
    QTest::newRow("-180") << -180.0 << QSize(80, 60) << qRgb(255, 255, 255);
    QTest::newRow("-270") << -270.0 << QSize(60, 80) << qRgb(0, 255, 0);
    // A full turn leaves the picture as it was, so red stays at the top left at 80×60.
    QTest::newRow("360") << 360.0 << QSize(80, 60) << qRgb(255, 0, 0);
}

void TestImageEdits::quarterTurns()
{
    QFETCH(double, degrees);
    QFETCH(QSize, size);
    QFETCH(QRgb, topLeft);
    // Quarter turns leave no uncovered corner, so the black background must not show at (0, 0).
    const QImage turned = rotatedCounterClockwise(quadrants(), degrees, Qt::black);
    QCOMPARE(turned.size(), size);
    QVERIFY(sameColour(turned.pixel(0, 0), topLeft));
}

void TestImageEdits::freeRotationFillsBackground()
{
    QImage image(100, 100, QImage::Format_RGB32);
    image.fill(Qt::red);
    const QImage turned = rotatedCounterClockwise(image, 45, Qt::green);
    // A 100×100 square turned by 45° needs a box about 100 × √2 ≈ 141.4 wide, so 140–143 allows
    // for rounding. The corner (0, 0) lies outside the turned square and must show the green
    // background.
    QVERIFY(turned.width() >= 140 && turned.width() <= 143);
    QVERIFY(sameColour(turned.pixel(0, 0), qRgb(0, 255, 0)));
    QVERIFY(sameColour(turned.pixel(turned.width() / 2, turned.height() / 2), qRgb(255, 0, 0)));
}

void TestImageEdits::rotationText_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<double>("degrees");
    QTest::newRow("90") << QStringLiteral("90") << 90.0;
    QTest::newRow("-270") << QStringLiteral("-270") << -270.0;
    // Empty text and text that is not a number both give 0, that is no turn.
    QTest::newRow("empty item") << QString() << 0.0;
    QTest::newRow("not a number") << QStringLiteral("abc") << 0.0;
}

void TestImageEdits::rotationText()
{
    QFETCH(QString, text);
    QFETCH(double, degrees);
    QCOMPARE(parseRotationDegrees(text), degrees);
}

void TestImageEdits::effects_data()
{
    QTest::addColumn<int>("brightness");
    QTest::addColumn<int>("contrast");
    QTest::addColumn<int>("saturation");
    QTest::addColumn<bool>("greyscale");
    QTest::addColumn<QRgb>("input");
    QTest::addColumn<QRgb>("output");
    QTest::newRow("brighter") << 50 << 0 << 0 << false << qRgb(100, 100, 100) << qRgb(150, 150, 150);
    QTest::newRow("darker") << -50 << 0 << 0 << false << qRgb(100, 100, 100) << qRgb(50, 50, 50);
    // Contrast 100 doubles each channel's distance from 128: 100 is 28 below and becomes 72, 150
    // is 22 above and becomes 172, and 128 stays.
    QTest::newRow("more contrast") << 0 << 100 << 0 << false << qRgb(100, 150, 128) << qRgb(72, 172, 128);
    // Removing all saturation keeps the largest channel, 200, in all three channels.
    QTest::newRow("no saturation") << 0 << 0 << -100 << false << qRgb(200, 100, 100) << qRgb(200, 200, 200);
    // 255 × 0.299 ≈ 76, the usual luma weight for red, with green and blue contributing nothing.
    QTest::newRow("greyscale") << 0 << 0 << 0 << true << qRgb(255, 0, 0) << qRgb(76, 76, 76);
}

void TestImageEdits::effects()
{
    QFETCH(int, brightness);
    QFETCH(int, contrast);
    QFETCH(int, saturation);
    QFETCH(bool, greyscale);
    QFETCH(QRgb, input);
    QFETCH(QRgb, output);
    QImage image(8, 8, QImage::Format_RGB32);
    image.fill(input);
    ImageEffects fx;
    fx.brightness = brightness;
    fx.contrast = contrast;
    fx.saturation = saturation;
    fx.greyscale = greyscale;
    const QRgb got = withEffects(image, fx, RegionSelection()).pixel(4, 4);
    // A difference of one per channel is allowed for rounding.
    QVERIFY2(std::abs(qRed(got) - qRed(output)) <= 1 && std::abs(qGreen(got) - qGreen(output)) <= 1
                 && std::abs(qBlue(got) - qBlue(output)) <= 1,
             qPrintable(QString::number(got, 16)));
}

void TestImageEdits::effectsInRegion()
{
    QImage image(40, 40, QImage::Format_RGB32);
    image.fill(qRgb(100, 100, 100));
    ImageEffects sharpen;
    sharpen.sharpen = 50;
    QCOMPARE(withEffects(image, sharpen, RegionSelection()).pixel(20, 20), image.pixel(20, 20)); // flat stays flat
    ImageEffects brighter;
    brighter.brightness = 100;
    // Brightness 100 lifts 100 to 200 only inside the 10×10 region, so (5, 5) changes and (20, 20)
    // keeps 100.
    const QImage out = withEffects(image, brighter, RegionSelection::rectangle(QRect(0, 0, 10, 10)));
    QCOMPARE(qRed(out.pixel(5, 5)), 200);
    QCOMPARE(qRed(out.pixel(20, 20)), 100);
}

void TestImageEdits::regionMasks_data()
{
    QTest::addColumn<int>("shape");
    QTest::addColumn<QPoint>("inside");
    QTest::addColumn<QPoint>("outside");
    // The shape is stored as an int and cast back to the enum in the test slot.
    QTest::newRow("rectangle") << int(RegionSelection::Shape::Rectangle) << QPoint(10, 10) << QPoint(45, 10);
    QTest::newRow("ellipse") << int(RegionSelection::Shape::Ellipse) << QPoint(20, 20) << QPoint(1, 1);
    // The triangle (0,0)–(0,39)–(39,39) is the lower-left half of the square: (5, 30) lies below
    // the diagonal and (35, 5) above it.
    QTest::newRow("polygon") << int(RegionSelection::Shape::Polygon) << QPoint(5, 30) << QPoint(35, 5);
}

void TestImageEdits::regionMasks()
{
    QFETCH(int, shape);
    QFETCH(QPoint, inside);
    QFETCH(QPoint, outside);
    RegionSelection region;
    switch (RegionSelection::Shape(shape)) {
    case RegionSelection::Shape::Rectangle: region = RegionSelection::rectangle(QRect(0, 0, 40, 40)); break;
    case RegionSelection::Shape::Ellipse: region = RegionSelection::ellipse(QRect(0, 0, 40, 40)); break;
    default: region = RegionSelection::polygon(QPolygon({QPoint(0, 0), QPoint(0, 39), QPoint(39, 39)})); break;
    }
    // The 50×50 mask is larger than every shape, so each outside point falls inside the mask
    // image. It must be white (255) inside the shape and black (0) outside.
    const QImage mask = region.mask(QSize(50, 50));
    QCOMPARE(qGray(mask.pixel(inside)), 255);
    QCOMPARE(qGray(mask.pixel(outside)), 0);
    QVERIFY(!region.isEmpty());
}

void TestImageEdits::sameColourArea()
{
    const QImage image = quadrants();
    // Flooding from inside the red quadrant must stop at its edges, giving bounds of 40×30 at the
    // origin. Column 40 is the first green column, and a start point beyond the picture gives an
    // empty region.
    const RegionSelection region = RegionSelection::sameColour(image, QPoint(5, 5));
    QCOMPARE(region.shape(), RegionSelection::Shape::SameColour);
    QCOMPARE(region.bounds(), QRect(0, 0, 40, 30));
    const QImage mask = region.mask(image.size());
    QCOMPARE(qGray(mask.pixel(39, 29)), 255);
    QCOMPARE(qGray(mask.pixel(40, 29)), 0);
    QVERIFY(RegionSelection::sameColour(image, QPoint(500, 5)).isEmpty());
}

void TestImageEdits::undoHoldsOneStep()
{
    // Blur twice, undo twice: the picture stays blurred once.
    EditableImage e;
    e.setImage(stripes());
    e.blur(RegionSelection());
    const QImage once = e.image();
    e.blur(RegionSelection());
    QVERIFY(e.image() != once);
    QVERIFY(e.undo());
    QCOMPARE(e.image(), once);
    // With one step of history, the second undo returns false and leaves the once-blurred picture.
    QVERIFY(!e.undo());
    QCOMPARE(e.image(), once);
}

void TestImageEdits::undoRedo()
{
    EditableImage e;
    const QImage original = quadrants();
    e.setImage(original);
    QVERIFY(!e.canUndo());
    QVERIFY(!e.canRedo());
    e.mirrorLeftRight();
    const QImage mirrored = e.image();
    QVERIFY(e.undo());
    QCOMPARE(e.image(), original);
    QVERIFY(e.canRedo());
    QVERIFY(e.redo());
    QCOMPARE(e.image(), mirrored);
    QVERIFY(!e.redo());
    QVERIFY(e.undo());
    e.mirrorTopBottom(); // a new edit empties the redo list
    QVERIFY(!e.canRedo());
    QVERIFY(!e.rotate(0)); // 0 changes nothing
    QVERIFY(e.rotate(90));
    QCOMPARE(e.image().size(), QSize(60, 80));
    // Cropping with an empty selection changes nothing and returns false.
    QVERIFY(!e.crop(RegionSelection()));
    QVERIFY(e.crop(RegionSelection::rectangle(QRect(0, 0, 10, 10))));
    QCOMPARE(e.image().size(), QSize(10, 10));
    // Loading a new picture clears the undo history.
    e.setImage(original);
    QVERIFY(!e.canUndo());
}

void TestImageEdits::editsOnEmptyPictureDoNothing()
{
    EditableImage e;
    // On an empty EditableImage every edit is a no-op and records no undo step.
    e.blur(RegionSelection());
    e.mirrorLeftRight();
    QVERIFY(!e.rotate(90));
    QVERIFY(!e.canUndo());
    QVERIFY(e.isEmpty());
}

// QTEST_MAIN supplies main(). The .moc include is needed because the Q_OBJECT class is declared in
// this .cpp file.
QTEST_MAIN(TestImageEdits)
#include "tst_imageedits.moc"
