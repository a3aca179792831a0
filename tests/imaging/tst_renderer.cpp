/*
 * Checks the drawing renderer on small white RGB32 pictures: bakeDrawing paints objects onto a new
 * image, paintObjects paints through a caller's QPainter limited to an exposed rectangle, and
 * hitTest, objectAt and objectFrame answer geometry questions. The helpers make a blank picture
 * and a red line object and count or restrict exact pixel colours, so tests that need pure colours
 * turn antialiasing off to keep edges unblended. Objects get their geometry through setStartEnd,
 * or setPoints for point-based kinds.
 */
#include "SampleObjects.h"

#include "imaging/Renderer.h"

#include <QPainter>
#include <QTest>

using namespace kinetrix::imaging;
using namespace kinetrix::imaging::test;

namespace {

// Opaque white, so any painted pixel differs exactly from qRgb(255, 255, 255).
QImage whitePicture(int w = 200, int h = 120)
{
    QImage image(w, h, QImage::Format_RGB32);
    image.fill(Qt::white);
    return image;
}

// The pen width defaults to 4 px, so the line's centre row is fully covered even with
// antialiasing.
DrawObject redLine(QPoint a, QPoint b, int width = 4)
{
    DrawObject o;
    o.kind = ObjectKind::Line;
    o.penColor = Qt::red;
    o.penWidth = width;
    o.setStartEnd(a, b);
    return o;
}

// Counts only exact matches; blended edge shades are not counted.
int countColour(const QImage &image, QRgb colour)
{
    int n = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x)
            n += image.pixel(x, y) == colour;
    }
    return n;
}

// Fails as soon as any pixel has a colour outside the list, such as a blended edge pixel.
bool onlyPureColours(const QImage &image, const QList<QRgb> &allowed)
{
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (!allowed.contains(image.pixel(x, y)))
                return false;
        }
    }
    return true;
}

} // namespace

class TestRenderer : public QObject
{
    Q_OBJECT

private slots:
    void bakeDrawsAndLeavesPictureAlone();
    void antialiasingIsAChoice();
    void transparencyAndVisibility_data();
    void transparencyAndVisibility();
    void fillStyles();
    void everyKindPaintsInsideItsBounds_data();
    void everyKindPaintsInsideItsBounds();
    void exposedAreaSkipsOthers();
    void hitTests_data();
    void hitTests();
    void topmostObjectWins();
    void autoSizedTextFollowsText();
    void textReadsOverItsFill_data();
    void textReadsOverItsFill();
};

// The line runs along y 60, so (100,60) must be pure red and (100,20), 40 px away, still white;
// the source picture must stay free of red, so baking paints a separate image.
void TestRenderer::bakeDrawsAndLeavesPictureAlone()
{
    const QImage picture = whitePicture();
    RenderOptions opt;
    const QImage baked = bakeDrawing(picture, {redLine(QPoint(10, 60), QPoint(190, 60))}, opt);
    QCOMPARE(baked.pixel(100, 60), qRgb(255, 0, 0));
    QCOMPARE(baked.pixel(100, 20), qRgb(255, 255, 255));
    QCOMPARE(countColour(picture, qRgb(255, 0, 0)), 0);
}

// A 3 px diagonal has stepped edges: without antialiasing only white and red appear, with it some
// blended pixels must.
void TestRenderer::antialiasingIsAChoice()
{
    const QList<DrawObject> diagonal{redLine(QPoint(5, 5), QPoint(190, 110), 3)};
    RenderOptions opt;
    opt.antialias = false;
    const QImage hard = bakeDrawing(whitePicture(), diagonal, opt);
    QVERIFY(onlyPureColours(hard, {qRgb(255, 255, 255), qRgb(255, 0, 0)}));
    opt.antialias = true;
    const QImage smooth = bakeDrawing(whitePicture(), diagonal, opt);
    QVERIFY(!onlyPureColours(smooth, {qRgb(255, 255, 255), qRgb(255, 0, 0)}));
}

// Transparency runs from 0 (nothing drawn) to 255 (opaque); a hidden object is drawn only when
// includeHidden asks for it.
void TestRenderer::transparencyAndVisibility_data()
{
    QTest::addColumn<int>("transparency");
    QTest::addColumn<bool>("visible");
    QTest::addColumn<bool>("includeHidden");
    QTest::addColumn<QRgb>("centre");
    QTest::newRow("opaque") << 255 << true << false << qRgb(255, 0, 0);
    QTest::newRow("invisible at 0") << 0 << true << false << qRgb(255, 255, 255);
    // Red at 128/255 over white keeps red 255 and gives green about 255 × (1 - 128/255) = 127.
    QTest::newRow("half") << 128 << true << false << qRgb(255, 127, 127);
    QTest::newRow("hidden") << 255 << false << false << qRgb(255, 255, 255);
    QTest::newRow("hidden but asked for") << 255 << false << true << qRgb(255, 0, 0);
}

void TestRenderer::transparencyAndVisibility()
{
    QFETCH(int, transparency);
    QFETCH(bool, visible);
    QFETCH(bool, includeHidden);
    QFETCH(QRgb, centre);
    DrawObject box;
    box.kind = ObjectKind::Box;
    box.penStyle = PenStyle::None;
    box.fillColor = Qt::red;
    box.setStartEnd(QPoint(50, 30), QPoint(150, 90));
    box.transparency = transparency;
    box.setVisible(visible);
    RenderOptions opt;
    opt.antialias = false;
    opt.includeHidden = includeHidden;
    // The centre (100,60) lies inside the box from (50,30) to (150,90), away from its edges.
    const QRgb got = bakeDrawing(whitePicture(), {box}, opt).pixel(100, 60);
    // Green may differ by 1 to allow for rounding of the blend; red must match exactly.
    QVERIFY2(std::abs(qGreen(got) - qGreen(centre)) <= 1 && qRed(got) == qRed(centre),
             qPrintable(QString::number(got, 16)));
}

// With no pen only the fill paints blue: nothing for no fill, the interior for solid, and under
// half of that for the horizontal hatch.
void TestRenderer::fillStyles()
{
    DrawObject box;
    box.kind = ObjectKind::Box;
    box.penStyle = PenStyle::None;
    box.fillColor = Qt::blue;
    box.setStartEnd(QPoint(20, 20), QPoint(120, 100));
    RenderOptions opt;
    opt.antialias = false;
    box.fillStyle = FillStyle::None;
    QCOMPARE(countColour(bakeDrawing(whitePicture(), {box}, opt), qRgb(0, 0, 255)), 0);
    box.fillStyle = FillStyle::Solid;
    const int solid = countColour(bakeDrawing(whitePicture(), {box}, opt), qRgb(0, 0, 255));
    box.fillStyle = FillStyle::Horizontal;
    const int hatched = countColour(bakeDrawing(whitePicture(), {box}, opt), qRgb(0, 0, 255));
    QVERIFY(hatched > 0 && hatched < solid / 2);
}

void TestRenderer::everyKindPaintsInsideItsBounds_data()
{
    QTest::addColumn<int>("kind");
    for (ObjectKind k : allKinds())
        QTest::newRow(QByteArray::number(int(k)).constData()) << int(k);
}

// Every non-white pixel of any kind must lie inside the aligned rectangle objectBounds reports,
// and at least one must be painted.
void TestRenderer::everyKindPaintsInsideItsBounds()
{
    QFETCH(int, kind);
    DrawObject o = sampleObject(ObjectKind(kind));
    o.transparency = 255;
    // All style flags, a black pen and a solid black fill make every part the kind can draw show
    // as non-white.
    o.flags = kAllStyleFlags;
    o.penColor = Qt::black;
    o.fillStyle = FillStyle::Solid;
    o.fillColor = Qt::black;
    o.font.height = -14;
    // Point-based kinds get three points spanning x 60..160 and y 60..140, the same area as the
    // start/end box of the others.
    if (o.usesPoints())
        o.setPoints({QPoint(60, 60), QPoint(160, 60), QPoint(160, 140)});
    else
        o.setStartEnd(QPoint(60, 60), QPoint(160, 140));
    // A bitmap object needs a picture to paint; a 4×4 black one is enough to show.
    if (o.kind == ObjectKind::Bitmap) {
        o.bitmap = QImage(4, 4, QImage::Format_RGB32);
        o.bitmap.fill(Qt::black);
    }
    RenderOptions opt;
    opt.antialias = false;
    QImage canvas(300, 300, QImage::Format_RGB32);
    canvas.fill(Qt::white);
    const QImage baked = bakeDrawing(canvas, {o}, opt);
    const QRect bounds = objectBounds(o, opt).toAlignedRect();
    int inside = 0;
    for (int y = 0; y < baked.height(); ++y) {
        for (int x = 0; x < baked.width(); ++x) {
            if (baked.pixel(x, y) == qRgb(255, 255, 255))
                continue;
            QVERIFY2(bounds.contains(x, y), qPrintable(QStringLiteral("%1,%2 outside").arg(x).arg(y)));
            ++inside;
        }
    }
    QVERIFY(inside > 0);
}

// The exposed rect covers y 80 to 120, so only the line at y 100 is painted and the one at y 10 is
// skipped although the painter could reach it.
void TestRenderer::exposedAreaSkipsOthers()
{
    const QList<DrawObject> objects{redLine(QPoint(10, 10), QPoint(50, 10)), redLine(QPoint(10, 100), QPoint(50, 100))};
    QImage canvas = whitePicture();
    QPainter p(&canvas);
    RenderOptions opt;
    paintObjects(p, objects, opt, QRectF(0, 80, 200, 40));
    p.end();
    QCOMPARE(canvas.pixel(30, 10), qRgb(255, 255, 255));
    QCOMPARE(canvas.pixel(30, 100), qRgb(255, 0, 0));
}

// Hit tests run with a 3 px tolerance: a point 1 px off a line counts, one 20 px off does not.
void TestRenderer::hitTests_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QPointF>("point");
    QTest::addColumn<bool>("hit");
    QTest::newRow("line on") << int(ObjectKind::Line) << QPointF(50, 51) << true;
    QTest::newRow("line off") << int(ObjectKind::Line) << QPointF(50, 70) << false;
    QTest::newRow("box inside") << int(ObjectKind::Box) << QPointF(60, 60) << true;
    QTest::newRow("box outside") << int(ObjectKind::Box) << QPointF(200, 200) << false;
    // (2,2) is inside the 0..100 box but outside the ellipse inscribed in it, so hits follow the
    // shape, not the frame.
    QTest::newRow("ellipse corner") << int(ObjectKind::Ellipse) << QPointF(2, 2) << false;
    QTest::newRow("ellipse centre") << int(ObjectKind::Ellipse) << QPointF(50, 50) << true;
    QTest::newRow("polyline vertex") << int(ObjectKind::Polyline) << QPointF(100, 0) << true;
    // (60,80) is 40 px from the nearest segment, (100,0)-(100,100).
    QTest::newRow("polyline away") << int(ObjectKind::Polyline) << QPointF(60, 80) << false;
}

void TestRenderer::hitTests()
{
    QFETCH(int, kind);
    QFETCH(QPointF, point);
    QFETCH(bool, hit);
    DrawObject o;
    o.kind = ObjectKind(kind);
    if (o.kind == ObjectKind::Line)
        o.setStartEnd(QPoint(0, 50), QPoint(100, 50));
    else if (o.kind == ObjectKind::Polyline)
        o.setPoints({QPoint(0, 0), QPoint(100, 0), QPoint(100, 100)});
    else
        o.setStartEnd(QPoint(0, 0), QPoint(100, 100));
    QCOMPARE(hitTest(o, point, 3, RenderOptions{}), hit);
}

// Two identical boxes: the later-added one lies on top and wins; hiding it exposes the earlier
// one, and clearing that one's Selectable flag leaves no object at the point.
void TestRenderer::topmostObjectWins()
{
    Drawing d;
    DrawObject box;
    box.kind = ObjectKind::Box;
    box.setStartEnd(QPoint(0, 0), QPoint(100, 100));
    const ObjectHandle below = d.add(box);
    const ObjectHandle above = d.add(box);
    RenderOptions opt;
    QCOMPARE(objectAt(d, QPointF(50, 50), 2, opt), above);
    d.object(above)->setVisible(false);
    QCOMPARE(objectAt(d, QPointF(50, 50), 2, opt), below);
    d.object(below)->flags &= quint8(~Selectable);
    QCOMPARE(objectAt(d, QPointF(50, 50), 2, opt), kNoObject);
}

void TestRenderer::autoSizedTextFollowsText()
{
    DrawObject t;
    t.kind = ObjectKind::Text;
    // A 2×2 frame, far too small for the text, so only auto-sizing can make it wider than 50.
    t.setStartEnd(QPoint(10, 10), QPoint(11, 11));
    t.text = QStringLiteral("긴 문장 텍스트");
    t.textAutoSize = true;
    // The auto-sized frame keeps the start point as its top-left and grows with the text; doubling
    // the text must widen it.
    const QRectF grown = objectFrame(t);
    QCOMPARE(grown.topLeft(), QPointF(10, 10));
    QVERIFY(grown.width() > 50);
    t.text += t.text;
    QVERIFY(objectFrame(t).width() > grown.width());
    t.textAutoSize = false;
    // Without auto-size the frame is the start/end box with both corners inclusive: 10..11 gives
    // width and height 2.
    QCOMPARE(objectFrame(t), QRectF(10, 10, 2, 2));
}

// readableTextColor keeps the text colour when it reads on the fill and otherwise swaps in white
// or black, as each row expects.
void TestRenderer::textReadsOverItsFill_data()
{
    QTest::addColumn<QColor>("text");
    QTest::addColumn<QColor>("fill");
    QTest::addColumn<QColor>("shown");
    QTest::newRow("default red on blue") << QColor(Qt::red) << QColor(Qt::blue) << QColor(Qt::white);
    QTest::newRow("black on blue") << QColor(Qt::black) << QColor(Qt::blue) << QColor(Qt::white);
    // Callouts fill their box with the line colour; the text must not vanish into it.
    QTest::newRow("callout red on red") << QColor(Qt::red) << QColor(Qt::red) << QColor(Qt::black);
    QTest::newRow("yellow on blue kept") << QColor(Qt::yellow) << QColor(Qt::blue) << QColor(Qt::yellow);
    QTest::newRow("red on white kept") << QColor(Qt::red) << QColor(Qt::white) << QColor(Qt::red);
    QTest::newRow("white on yellow") << QColor(Qt::white) << QColor(Qt::yellow) << QColor(Qt::black);
}

void TestRenderer::textReadsOverItsFill()
{
    QFETCH(QColor, text);
    QFETCH(QColor, fill);
    QFETCH(QColor, shown);
    QCOMPARE(readableTextColor(text, fill), shown);
    // Whatever colour is chosen must reach at least kMinTextContrast against the fill.
    QVERIFY(contrastRatio(readableTextColor(text, fill), fill) >= kMinTextContrast);

    // A line-angle label drawn in these colours shows its text in the readable colour.
    DrawObject label;
    // The line label draws its text in a box filled with fillColor; the -30 font height makes the
    // glyphs big enough to reach the sampled area.
    label.kind = ObjectKind::LineLabel;
    label.penColor = text;
    label.fillColor = fill;
    label.text = QStringLiteral("88.8");
    label.font.height = -30;
    label.setStartEnd(QPoint(5, 5), QPoint(20, 20));
    RenderOptions opt;
    opt.antialias = false;
    const QImage baked = bakeDrawing(whitePicture(200, 100), {label}, opt);
    // The cropped area must hold at least one pixel of the chosen colour.
    const QImage box = baked.copy(QRect(26, 28, 30, 18)); // inside the text box, away from its border
    QVERIFY(countColour(box, shown.rgb()) > 0);
    // When the colour was replaced and the original differs from the fill, no pixel in the box may
    // still show the original text colour.
    if (shown != text && text != fill)
        QCOMPARE(countColour(box, text.rgb()), 0);
}

// Creates a GUI application object, which the font-based text measuring and drawing in these tests
// rely on.
QTEST_MAIN(TestRenderer)
#include "tst_renderer.moc"
