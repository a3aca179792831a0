/*
 * Checks the drawing editor's measurement helpers: the direction of a drawn line and its folded
 * angle label, guide lines spread evenly over a picture and snapped back to its edges, and pen and
 * font defaults that scale with picture height but yield to the user's own choices. It also covers
 * parsing of the guide-line count and length-scale boxes, ruler lengths in centimetres from the
 * picture's resolution, and three-point angles with their arc. Most tests are data-driven: each
 * _data slot adds rows that Qt Test feeds one at a time through QFETCH to the slot of the same
 * name. Tests that go through a Drawing add a DrawObject first, call the helper with its handle,
 * and read the result back through drawing.object.
 */
#include "imaging/Drawing.h"
#include "imaging/Measurements.h"
#include "imaging/PictureScale.h"

#include <QTest>

#include <cmath>
#include <limits>

using namespace kinetrix::imaging;

class TestMeasurements : public QObject
{
    Q_OBJECT

private slots:
    void lineDirection_data();
    void lineDirection();
    void lineDirectionNeverHitsAxes();
    void formatLineAngle_data();
    void formatLineAngle();
    void drawnLineLabels_data();
    void drawnLineLabels();
    void refreshAngleLabel_data();
    void refreshAngleLabel();
    void guideLines_data();
    void guideLines();
    void guideLinesCopyTemplate();
    void guideLinesGrowWithThePicture_data();
    void guideLinesGrowWithThePicture();
    void defaultsForPictureHeight_data();
    void defaultsForPictureHeight();
    void defaultsTheUserChoseStay();
    void snapGuideLine_data();
    void snapGuideLine();
    void guideLineCount_data();
    void guideLineCount();
    void lengthScale_data();
    void lengthScale();
    void rulerLength_data();
    void rulerLength();
    void threePointAngle_data();
    void threePointAngle();
    void arcRadius();
    void measurementLabels();
};

void TestMeasurements::lineDirection_data()
{
    QTest::addColumn<QList<int>>("rect");
    QTest::addColumn<double>("expected");
    const double k = kLineAngleDegreesPerRadian;
    // A single point has no direction and must give exactly 0.
    QTest::newRow("single point") << QList<int>{5, 5, 5, 5} << 0.0;
    QTest::newRow("right") << QList<int>{0, 0, 100, 0} << 360 - std::atan(0.0000001 / 100) * k;
    QTest::newRow("left") << QList<int>{100, 0, 0, 0} << 180 + std::atan(0.0000001 / 100) * k;
    QTest::newRow("down") << QList<int>{0, 0, 0, 100} << 180 - std::atan(100 / 0.0000001) * k;
    QTest::newRow("up") << QList<int>{0, 100, 0, 0} << 180 + std::atan(100 / 0.0000001) * k;
    QTest::newRow("down-right 45") << QList<int>{0, 0, 100, 100} << std::atan(1.0) * k;
    QTest::newRow("up-right 45") << QList<int>{0, 0, 100, -100} << 360 - std::atan(1.0) * k;
    QTest::newRow("down-left 45") << QList<int>{0, 0, -100, 100} << 180 - std::atan(1.0) * k;
    QTest::newRow("up-left 45") << QList<int>{0, 0, -100, -100} << 180 + std::atan(1.0) * k;
    // 176327 / 1000000 is tan 10° to six places, so this line lies 10 degrees below the
    // horizontal.
    QTest::newRow("10 below right") << QList<int>{0, 0, 1000000, 176327} << std::atan(0.176327) * k;
}

void TestMeasurements::lineDirection()
{
    QFETCH(QList<int>, rect);
    QFETCH(double, expected);
    // The rect list holds x1, y1, x2, y2 in that order.
    QCOMPARE(LineDirectionDegrees(rect[0], rect[1], rect[2], rect[3]), expected);
}

void TestMeasurements::lineDirectionNeverHitsAxes()
{
    // The constant 57.29577951 puts a 45-degree line just below 45.
    const double diagonal = LineDirectionDegrees(0, 0, 100, 100);
    QVERIFY(diagonal < 45 && diagonal > 44.9999);
    const double right = LineDirectionDegrees(0, 0, 100, 0);
    QVERIFY(right < 360 && right > 359.9999);
    const double down = LineDirectionDegrees(0, 0, 0, 100);
    // Straight down lands just past 90, not just under it, which is why a downward vertical line
    // is labelled "-  0.0°" in drawnLineLabels.
    QVERIFY(down > 90 && down < 90.0001);
}

// The rows pin a folded label: theta is shown as its distance from the nearest axis, so 80 and 100
// both give 10.0, and 160 and 200 both give 20.0. The side of the axis shows in the prefix: 10,
// 80, 160 and 250 get two spaces; 100, 200 and 300 get a '-' and then two spaces; 350 gets a space
// and a '-'. Exact multiples of 45 are printed unfolded.
void TestMeasurements::formatLineAngle_data()
{
    QTest::addColumn<double>("theta");
    QTest::addColumn<QString>("text");
    QTest::newRow("350: N of 10") << 350.0 << QStringLiteral(" -10.0°");
    QTest::newRow("300: P of -30") << 300.0 << QStringLiteral("-  30.0°");
    QTest::newRow("10: P of 10") << 10.0 << QStringLiteral("  10.0°");
    QTest::newRow("250: P of 20") << 250.0 << QStringLiteral("  20.0°");
    QTest::newRow("200: P of -20") << 200.0 << QStringLiteral("-  20.0°");
    QTest::newRow("160: P of 20") << 160.0 << QStringLiteral("  20.0°");
    QTest::newRow("100: P of -10") << 100.0 << QStringLiteral("-  10.0°");
    QTest::newRow("80: P of 10") << 80.0 << QStringLiteral("  10.0°");
    QTest::newRow("0") << 0.0 << QStringLiteral("  0.0°");
    QTest::newRow("45 bound") << 45.0 << QStringLiteral("  45.0°");
    QTest::newRow("90 bound") << 90.0 << QStringLiteral("  90.0°");
    QTest::newRow("135 bound") << 135.0 << QStringLiteral("  135.0°");
    QTest::newRow("180 bound") << 180.0 << QStringLiteral("  180.0°");
    QTest::newRow("225 bound") << 225.0 << QStringLiteral("  225.0°");
    QTest::newRow("270 bound") << 270.0 << QStringLiteral("  270.0°");
    QTest::newRow("315 bound") << 315.0 << QStringLiteral("  315.0°");
    // 359.99999 is 0.00001 short of 360, so it takes the same " -" prefix as 350 and rounds to
    // 0.0.
    QTest::newRow("just under 360") << 359.99999 << QStringLiteral(" -0.0°");
    // A millionth past 45 still shows 45.0, but a millionth past 315 folds to -45.0, so only the
    // bound itself is left unfolded.
    QTest::newRow("just over 45") << 45.000001 << QStringLiteral("  45.0°");
    QTest::newRow("just over 315") << 315.000001 << QStringLiteral(" -45.0°");
    // One decimal place, rounded: 12.36 shows as 12.4.
    QTest::newRow("rounding") << 12.36 << QStringLiteral("  12.4°");
}

void TestMeasurements::formatLineAngle()
{
    QFETCH(double, theta);
    QFETCH(QString, text);
    QCOMPARE(FormatLineAngle(theta), text);
}

void TestMeasurements::drawnLineLabels_data()
{
    QTest::addColumn<QList<int>>("rect");
    QTest::addColumn<QString>("label");
    // A horizontal line to the right comes out just under 360, and so it takes the 350-side prefix
    // " -".
    QTest::newRow("horizontal to the right") << QList<int>{10, 50, 400, 50} << QStringLiteral(" -0.0°");
    QTest::newRow("10 below horizontal") << QList<int>{0, 0, 1000000, 176327} << QStringLiteral("  10.0°");
    QTest::newRow("10 above horizontal") << QList<int>{0, 0, 1000000, -176327} << QStringLiteral(" -10.0°");
    // A downward line is just over 90, so it takes the '-' plus two spaces prefix.
    QTest::newRow("vertical downwards") << QList<int>{0, 0, 0, 300} << QStringLiteral("-  0.0°");
}

void TestMeasurements::drawnLineLabels()
{
    QFETCH(QList<int>, rect);
    QFETCH(QString, label);
    DrawObject o;
    o.kind = ObjectKind::LineLabel;
    o.name = kLineAngleName;
    // Starts false so that the check below shows RefreshAngleLabel turned auto-size on.
    o.textAutoSize = false;
    o.setStartEnd(QPoint(rect[0], rect[1]), QPoint(rect[2], rect[3]));
    RefreshAngleLabel(o);
    QCOMPARE(o.text, label);
    QVERIFY(o.textAutoSize);
}

// Only a LineLabel named kLineAngleName has its text recomputed, to "  10.0°" for the 10-degree
// line; every other row keeps the "x" the test puts in. Auto-size ends up true for that label, for
// a Text and for a Memo, and stays false for the callout label and the plain line. Only the Memo
// row expects the other font face.
void TestMeasurements::refreshAngleLabel_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("autoSize");
    QTest::addColumn<QString>("face");
    QTest::newRow("line label LineAngle") << int(ObjectKind::LineLabel) << kLineAngleName << QStringLiteral("  10.0°") << true << QStringLiteral("굴림");
    QTest::newRow("line label callout") << int(ObjectKind::LineLabel) << kLineTextName << QStringLiteral("x") << false << QStringLiteral("굴림");
    QTest::newRow("text") << int(ObjectKind::Text) << kLineAngleName << QStringLiteral("x") << true << QStringLiteral("굴림");
    QTest::newRow("memo") << int(ObjectKind::Memo) << QString() << QStringLiteral("x") << true << QStringLiteral("굴림체");
    QTest::newRow("plain line") << int(ObjectKind::Line) << kLineAngleName << QStringLiteral("x") << false << QStringLiteral("굴림");
}

void TestMeasurements::refreshAngleLabel()
{
    QFETCH(int, kind);
    QFETCH(QString, name);
    QFETCH(QString, text);
    QFETCH(bool, autoSize);
    QFETCH(QString, face);
    Drawing drawing;
    DrawObject o;
    o.kind = ObjectKind(kind);
    o.name = name;
    o.text = QStringLiteral("x");
    o.textAutoSize = false;
    o.setStartEnd(QPoint(0, 0), QPoint(1000000, 176327));
    const ObjectHandle h = drawing.add(o);
    // The Drawing overload finds the object by its handle, so the results are read back through
    // drawing.object(h) and not from the local o.
    RefreshAngleLabel(drawing, h);
    QCOMPARE(drawing.object(h)->text, text);
    QCOMPARE(drawing.object(h)->textAutoSize, autoSize);
    QCOMPARE(drawing.object(h)->font.face, face);
}

// Lines sit at even fractions of the picture. Three horizontal lines on a picture 1000 high fall
// at 250, 500 and 750, that is height × i / (count + 1), and each runs from x = 0 to width − 1 =
// 799.
void TestMeasurements::guideLines_data()
{
    QTest::addColumn<int>("orientation");
    QTest::addColumn<int>("count");
    QTest::addColumn<QSize>("image");
    QTest::addColumn<QList<QRect>>("lines"); // start as topLeft, end as bottomRight
    auto line = [](int x1, int y1, int x2, int y2) { return QRect(QPoint(x1, y1), QPoint(x2, y2)); };
    QTest::newRow("3 horizontal on 1000 high") << int(Qt::Horizontal) << 3 << QSize(800, 1000)
        << QList<QRect>{line(0, 250, 799, 250), line(0, 500, 799, 500), line(0, 750, 799, 750)};
    // 100 / 3 is not whole, so the positions truncate to 33 and 66, and each line ends at y = 49,
    // one short of the height.
    QTest::newRow("2 vertical, integer spacing") << int(Qt::Vertical) << 2 << QSize(100, 50)
        << QList<QRect>{line(33, 0, 33, 49), line(66, 0, 66, 49)};
    // Zero and negative counts give an empty list, not an error.
    QTest::newRow("zero draws nothing") << int(Qt::Horizontal) << 0 << QSize(800, 1000) << QList<QRect>{};
    QTest::newRow("negative draws nothing") << int(Qt::Vertical) << -3 << QSize(800, 1000) << QList<QRect>{};
    // With no pixels the end coordinate is 0 rather than width − 1 = −1, and both lines are still
    // made.
    QTest::newRow("empty picture") << int(Qt::Horizontal) << 2 << QSize(0, 0)
        << QList<QRect>{line(0, 0, 0, 0), line(0, 0, 0, 0)};
}

void TestMeasurements::guideLines()
{
    QFETCH(int, orientation);
    QFETCH(int, count);
    QFETCH(QSize, image);
    QFETCH(QList<QRect>, lines);
    const auto made = MakeGuideLines(Qt::Orientation(orientation), count, image, DrawObject::defaultTemplate(), Qt::green);
    QCOMPARE(made.size(), lines.size());
    const QString prefix = orientation == Qt::Horizontal ? QStringLiteral("hLine") : QStringLiteral("vLine");
    for (int i = 0; i < made.size(); ++i) {
        // Names are "hLine" or "vLine" plus a 1-based index; SnapGuideLine later goes by the first
        // two letters of such names.
        QCOMPARE(made[i].name, prefix + QString::number(i + 1));
        QCOMPARE(made[i].startPoint(), lines[i].topLeft());
        QCOMPARE(made[i].endPoint(), lines[i].bottomRight());
        QCOMPARE(made[i].kind, ObjectKind::Line);
    }
}

// Pen style and transparency are copied from the template. Its width 9 is replaced by the
// picture-scaled width, 1 at 900 high, and its colour by the argument. kMaxGuideLines yields eight
// lines, the last named vLine8.
void TestMeasurements::guideLinesCopyTemplate()
{
    DrawObject t = DrawObject::defaultTemplate();
    t.penStyle = PenStyle::Dot;
    t.penWidth = 9;
    t.transparency = 100;
    const auto made = MakeGuideLines(Qt::Vertical, kMaxGuideLines, QSize(900, 900), t, Qt::yellow);
    QCOMPARE(made.size(), 8);
    QCOMPARE(made.last().name, QStringLiteral("vLine8"));
    for (const DrawObject &o : made) {
        QCOMPARE(o.penWidth, 1);
        QCOMPARE(o.penColor, QColor(Qt::yellow));
        QCOMPARE(o.penStyle, PenStyle::Dot);
        QCOMPARE(o.transparency, 100);
    }
}

// Guide-line width follows height / 1000: 1000 high gives 1, 3000 gives 3 and 6000 gives 6.
void TestMeasurements::guideLinesGrowWithThePicture_data()
{
    QTest::addColumn<int>("height");
    QTest::addColumn<int>("penWidth");
    QTest::newRow("reference height") << 1000 << 1;
    QTest::newRow("12 MP landscape") << 3000 << 3;
    QTest::newRow("12 MP portrait") << 4000 << 4;
    QTest::newRow("48 MP") << 6000 << 6;
}

void TestMeasurements::guideLinesGrowWithThePicture()
{
    QFETCH(int, height);
    QFETCH(int, penWidth);
    // A 4:3 picture of the given height, so 3000 high is 4000 × 3000, a 12 MP picture.
    const auto made = MakeGuideLines(Qt::Horizontal, 2, QSize(height * 4 / 3, height), DrawObject::defaultTemplate(), Qt::red);
    QCOMPARE(made.size(), 2);
    QCOMPARE(made[0].penWidth, penWidth);
    QCOMPARE(made[1].penWidth, penWidth);
}

// The factor is height / 1000 but never below 1. Pen width is 2 × factor, rounded and capped; font
// height is −32 × factor. At 1500 high the factor is 1.5, the width 3 and the font −48.
void TestMeasurements::defaultsForPictureHeight_data()
{
    QTest::addColumn<int>("height");
    QTest::addColumn<double>("factor");
    QTest::addColumn<int>("penWidth");
    QTest::addColumn<int>("fontHeight");
    // Up to the reference height the editor's own defaults: line width 2, 32-pixel text.
    QTest::newRow("empty picture") << 0 << 1.0 << 2 << -32;
    QTest::newRow("VGA") << 480 << 1.0 << 2 << -32;
    QTest::newRow("reference") << 1000 << 1.0 << 2 << -32;
    QTest::newRow("1500 high") << 1500 << 1.5 << 3 << -48;
    QTest::newRow("12 MP landscape") << 3000 << 3.0 << 6 << -96;
    QTest::newRow("12 MP portrait") << 4000 << 4.0 << 8 << -128;
    // The line-width box stops at 10; the text keeps growing.
    QTest::newRow("48 MP") << 6000 << 6.0 << 10 << -192;
}

void TestMeasurements::defaultsForPictureHeight()
{
    QFETCH(int, height);
    QFETCH(double, factor);
    QFETCH(int, penWidth);
    QFETCH(int, fontHeight);
    QCOMPARE(pictureSizeFactor(height), factor);
    const ObjectDefaults defaults = objectDefaultsForPicture(height);
    QCOMPARE(defaults.penWidth, penWidth);
    QCOMPARE(defaults.fontHeight, fontHeight);
    QCOMPARE(penWidthForPicture(kDefaultPenWidth, height), penWidth);
    QCOMPARE(fontHeightForPicture(kDefaultFontHeight, height), fontHeight);
    QCOMPARE(fontHeightForPicture(0, height), 0); // a text fitted to its box stays fitted
    // A width of 1 scales to the rounded factor, so 1500 high gives lround(1.5) = 2; the
    // kMaxPenWidth cap applies as it does for the default width.
    QCOMPARE(penWidthForPicture(1, height), std::min(int(std::lround(factor)), kMaxPenWidth));
}

// follow moves only the values still at the defaults it handed out. {2, −32} becomes {6, −96} at
// 3000 and goes back at 480. Once the user picks width 4, a move to 2000 changes only the font, to
// −64. After the user's font −20, nothing moves, even at 6000.
void TestMeasurements::defaultsTheUserChoseStay()
{
    PictureDefaults defaults;
    ObjectDefaults inUse{2, -32};
    inUse = defaults.follow(inUse, 3000);
    QCOMPARE(inUse, (ObjectDefaults{6, -96}));
    inUse = defaults.follow(inUse, 480);
    QCOMPARE(inUse, (ObjectDefaults{2, -32}));
    inUse = defaults.follow(inUse, 3000);
    inUse.penWidth = 4; // the user picks a width
    inUse = defaults.follow(inUse, 2000);
    QCOMPARE(inUse, (ObjectDefaults{4, -64}));
    // 4 is also 2000's own default: still the user's, so it stays on a small picture
    inUse = defaults.follow(inUse, 480);
    QCOMPARE(inUse, (ObjectDefaults{4, -32}));
    inUse.fontHeight = -20; // and a font
    inUse = defaults.follow(inUse, 6000);
    QCOMPARE(inUse, (ObjectDefaults{4, -20}));
}

// A name beginning "hL" makes the line full width, x from 0 to 1200 (the width itself), and keeps
// its y values. A name beginning "vL" makes it full height, y from 0 to 1000, and keeps its x
// values. The moved line is slanted, y 260 to 270, to show that the other coordinates stay as they
// were.
void TestMeasurements::snapGuideLine_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QRect>("moved");  // start topLeft, end bottomRight
    QTest::addColumn<QRect>("snapped");
    const QRect moved(QPoint(30, 260), QPoint(500, 270));
    QTest::newRow("hLine spans the width") << QStringLiteral("hLine2") << moved << QRect(QPoint(0, 260), QPoint(1200, 270));
    QTest::newRow("vLine spans the height") << QStringLiteral("vLine1") << moved << QRect(QPoint(30, 0), QPoint(500, 1000));
    QTest::newRow("first two letters decide") << QStringLiteral("hLx") << moved << QRect(QPoint(0, 260), QPoint(1200, 270));
    // Any other name, or one too short to hold two letters, leaves the line where it was moved.
    QTest::newRow("other names stay") << QStringLiteral("LineAngle") << moved << moved;
    QTest::newRow("one letter is not enough") << QStringLiteral("h") << moved << moved;
}

void TestMeasurements::snapGuideLine()
{
    QFETCH(QString, name);
    QFETCH(QRect, moved);
    QFETCH(QRect, snapped);
    Drawing drawing;
    DrawObject o;
    o.name = name;
    o.setStartEnd(moved.topLeft(), moved.bottomRight());
    const ObjectHandle h = drawing.add(o);
    SnapGuideLine(drawing, h, QSize(1200, 1000));
    QCOMPARE(drawing.object(h)->startPoint(), snapped.topLeft());
    QCOMPARE(drawing.object(h)->endPoint(), snapped.bottomRight());
}

// Whole numbers are valid. Above 8 the count is clamped to 8 and flagged limited, which is when
// kGuideLineLimitMessage applies. 0 and negatives pass through unchanged and unflagged, and
// MakeGuideLines then makes nothing. Text that is not a whole number, a fraction included, is
// invalid with count 0.
void TestMeasurements::guideLineCount_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("valid");
    QTest::addColumn<int>("count");
    QTest::addColumn<bool>("limited");
    QTest::newRow("3") << QStringLiteral("3") << true << 3 << false;
    QTest::newRow("8") << QStringLiteral("8") << true << 8 << false;
    QTest::newRow("9 is limited") << QStringLiteral("9") << true << 8 << true;
    QTest::newRow("100 is limited") << QStringLiteral("100") << true << 8 << true;
    QTest::newRow("0") << QStringLiteral("0") << true << 0 << false;
    QTest::newRow("negative") << QStringLiteral("-2") << true << -2 << false;
    QTest::newRow("empty") << QString() << false << 0 << false;
    QTest::newRow("letters") << QStringLiteral("abc") << false << 0 << false;
    QTest::newRow("fraction") << QStringLiteral("2.5") << false << 0 << false;
}

void TestMeasurements::guideLineCount()
{
    QFETCH(QString, text);
    QFETCH(bool, valid);
    QFETCH(int, count);
    QFETCH(bool, limited);
    const GuideLineCount c = parseGuideLineCount(text);
    QCOMPARE(c.valid, valid);
    QCOMPARE(c.count, count);
    QCOMPARE(c.limited, limited);
    QCOMPARE(kGuideLineLimitMessage, QStringLiteral("가로/세로 다중라인은 최대 8라인까지입니다."));
}

// parseLengthScale returns no value, not 0, for empty or non-numeric text, so a box being cleared
// and retyped never yields a zero scale. Decimals are accepted, unlike for the guide-line count.
void TestMeasurements::lengthScale_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("valid");
    QTest::addColumn<double>("scale");
    QTest::newRow("10") << QStringLiteral("10") << true << 10.0;
    QTest::newRow("2.5") << QStringLiteral("2.5") << true << 2.5;
    QTest::newRow("empty while retyping") << QString() << false << 0.0;
    QTest::newRow("letters") << QStringLiteral("x1") << false << 0.0;
}

void TestMeasurements::lengthScale()
{
    QFETCH(QString, text);
    QFETCH(bool, valid);
    QFETCH(double, scale);
    const auto parsed = parseLengthScale(text);
    QCOMPARE(parsed.has_value(), valid);
    if (valid)
        QCOMPARE(*parsed, scale);
}

// The length in cm is the distance in inches × 2.54 × scale, with the x run divided by dpiX and
// the y run by dpiY. For example, 300 px at 300 dpi is 1 inch, which is 2.54 cm, or 25.40 cm at
// scale 10. In the 3-4-5 row, runs of 3 and 4 inches give 5 inches, which is 12.70 cm.
void TestMeasurements::rulerLength_data()
{
    QTest::addColumn<QPoint>("start");
    QTest::addColumn<QPoint>("end");
    QTest::addColumn<double>("dpiX");
    QTest::addColumn<double>("dpiY");
    QTest::addColumn<double>("scale");
    QTest::addColumn<bool>("assumed");
    QTest::addColumn<QString>("label");
    QTest::newRow("300 px at 300 dpi, scale 10") << QPoint(0, 0) << QPoint(300, 0) << 300.0 << 300.0 << 10.0 << false << QStringLiteral("25.40 cm");
    QTest::newRow("300 px at 300 dpi, scale 1") << QPoint(0, 0) << QPoint(300, 0) << 300.0 << 300.0 << 1.0 << false << QStringLiteral("2.54 cm");
    QTest::newRow("backwards") << QPoint(300, 0) << QPoint(0, 0) << 300.0 << 300.0 << 1.0 << false << QStringLiteral("2.54 cm");
    // 300 px down at a dpiY of 150 is 2 inches, 5.08 cm; dpiX plays no part.
    QTest::newRow("vertical uses dpiY") << QPoint(0, 0) << QPoint(0, 300) << 300.0 << 150.0 << 1.0 << false << QStringLiteral("5.08 cm");
    QTest::newRow("3-4-5") << QPoint(0, 0) << QPoint(300, 400) << 100.0 << 100.0 << 1.0 << false << QStringLiteral("12.70 cm");
    QTest::newRow("72 dpi") << QPoint(10, 10) << QPoint(82, 10) << 72.0 << 72.0 << 10.0 << false << QStringLiteral("25.40 cm");
    QTest::newRow("zero length") << QPoint(5, 5) << QPoint(5, 5) << 300.0 << 300.0 << 10.0 << false << QStringLiteral("0.00 cm");
    // The assumed flag only adds the suffix; the number stays the same.
    QTest::newRow("assumed resolution says so") << QPoint(0, 0) << QPoint(300, 0) << 300.0 << 300.0 << 10.0 << true << QStringLiteral("25.40 cm (300dpi 가정)");
    // No picture has these: the ruler measures at the assumed resolution instead of
    // dividing by zero.
    const double nan = std::numeric_limits<double>::quiet_NaN(), inf = std::numeric_limits<double>::infinity();
    // An unusable resolution is replaced by 300 dpi, and the label carries the assumed suffix even
    // though the flag is false; in the next row a zero dpiY alone is enough for a vertical ruler.
    QTest::newRow("zero resolution") << QPoint(0, 0) << QPoint(300, 0) << 0.0 << 0.0 << 10.0 << false << QStringLiteral("25.40 cm (300dpi 가정)");
    QTest::newRow("zero dpiY only") << QPoint(0, 0) << QPoint(0, 300) << 300.0 << 0.0 << 10.0 << false << QStringLiteral("25.40 cm (300dpi 가정)");
    QTest::newRow("negative") << QPoint(0, 0) << QPoint(300, 0) << -300.0 << -300.0 << 1.0 << false << QStringLiteral("2.54 cm (300dpi 가정)");
    // A NaN in dpiX alone is enough for a horizontal ruler to fall back to 300 dpi.
    QTest::newRow("not a number") << QPoint(0, 0) << QPoint(300, 0) << nan << 300.0 << 1.0 << false << QStringLiteral("2.54 cm (300dpi 가정)");
    QTest::newRow("infinite") << QPoint(0, 0) << QPoint(300, 0) << inf << inf << 1.0 << false << QStringLiteral("2.54 cm (300dpi 가정)");
}

void TestMeasurements::rulerLength()
{
    QFETCH(QPoint, start);
    QFETCH(QPoint, end);
    QFETCH(double, dpiX);
    QFETCH(double, dpiY);
    QFETCH(double, scale);
    QFETCH(bool, assumed);
    QFETCH(QString, label);
    MeasureSettings s;
    s.resolution = Resolution{dpiX, dpiY, assumed};
    s.scale = scale;
    DrawObject ruler;
    ruler.kind = ObjectKind::Ruler;
    ruler.setStartEnd(start, end);
    QCOMPARE(MeasurementLabel(ruler, s), label);
    // RulerLengthCm must stay finite for every row, the bad resolutions included.
    QVERIFY(std::isfinite(RulerLengthCm(start, end, s)));
}

// p1 is the vertex. Results range from 0 to 360 with two decimals and tell the turning direction
// apart: the same right angle is 90 turning one way and 270 the other, and a 45-degree corner is
// 45 or 315.
void TestMeasurements::threePointAngle_data()
{
    QTest::addColumn<QPointF>("p0");
    QTest::addColumn<QPointF>("p1");
    QTest::addColumn<QPointF>("p2");
    QTest::addColumn<QString>("text");
    QTest::newRow("right then down: clockwise") << QPointF(0, 0) << QPointF(100, 0) << QPointF(100, 100) << QStringLiteral("90.00°");
    QTest::newRow("right then up: counter-clockwise") << QPointF(0, 100) << QPointF(100, 100) << QPointF(100, 0) << QStringLiteral("270.00°");
    QTest::newRow("45 clockwise") << QPointF(100, 100) << QPointF(0, 0) << QPointF(100, 0) << QStringLiteral("45.00°");
    QTest::newRow("45 counter-clockwise") << QPointF(100, 0) << QPointF(0, 0) << QPointF(100, 100) << QStringLiteral("315.00°");
    // For collinear points, going straight on gives 180, and doubling back gives 0 or 360
    // depending on where the points lie, as the next rows pin.
    QTest::newRow("straight, same side") << QPointF(0, 0) << QPointF(100, 0) << QPointF(200, 0) << QStringLiteral("180.00°");
    QTest::newRow("folded back, opposite sides") << QPointF(100, 0) << QPointF(200, 0) << QPointF(0, 0) << QStringLiteral("360.00°");
    QTest::newRow("folded, same side") << QPointF(0, 0) << QPointF(100, 0) << QPointF(50, 0) << QStringLiteral("0.00°");
    QTest::newRow("vertical, opposite along y") << QPointF(0, 100) << QPointF(0, 200) << QPointF(0, 0) << QStringLiteral("360.00°");
    // The row name says a zero-length arm counts as length 1, and the result is 89.71. When all
    // three points are equal the result is 0.
    QTest::newRow("zero arm counts as 1") << QPointF(0, 0) << QPointF(0, 0) << QPointF(100, 0) << QStringLiteral("89.71°");
    QTest::newRow("all in one point") << QPointF(7, 7) << QPointF(7, 7) << QPointF(7, 7) << QStringLiteral("0.00°");
}

void TestMeasurements::threePointAngle()
{
    QFETCH(QPointF, p0);
    QFETCH(QPointF, p1);
    QFETCH(QPointF, p2);
    QFETCH(QString, text);
    QCOMPARE(FormatThreePointAngle(ThreePointAngleDegrees(p0, p1, p2)), text);
}

// Both cases fit a quarter of the shorter arm from the vertex p1: arms of 100 and 40 give 10, and
// arms of 20 and 300 give 5.
void TestMeasurements::arcRadius()
{
    QCOMPARE(AngleArcRadius(QPointF(0, 0), QPointF(100, 0), QPointF(100, 40)), 10.0);
    QCOMPARE(AngleArcRadius(QPointF(0, 0), QPointF(0, 20), QPointF(300, 20)), 5.0);
}

// MeasurementLabel goes by kind: a ruler gets centimetres, an angle gets the three-point degrees
// of its points, and a box gets an empty string.
void TestMeasurements::measurementLabels()
{
    MeasureSettings s; // 300 dpi, scale 10
    DrawObject ruler;
    ruler.kind = ObjectKind::Ruler;
    ruler.setStartEnd(QPoint(100, 100), QPoint(400, 100));
    QCOMPARE(MeasurementLabel(ruler, s), QStringLiteral("25.40 cm"));
    s.scale = 1;
    QCOMPARE(MeasurementLabel(ruler, s), QStringLiteral("2.54 cm"));
    DrawObject angle;
    angle.kind = ObjectKind::Angle;
    angle.setPoints({QPoint(0, 0), QPoint(100, 0), QPoint(100, 100)});
    QCOMPARE(MeasurementLabel(angle, s), QStringLiteral("90.00°"));
    DrawObject box;
    box.kind = ObjectKind::Box;
    QVERIFY(MeasurementLabel(box, s).isEmpty());
}

QTEST_MAIN(TestMeasurements)
#include "tst_measurements.moc"
