/*
 * Unit tests for DrawObject geometry and style rules, Drawing's handle, selection, hide, clipboard
 * and rotation operations, and the combo-index tables and property mapping between list positions
 * and style enums. Every slot builds its own objects, from defaults or from sampleObject, so no
 * slot depends on another. Handles returned by Drawing::add are compared as plain values.
 * Selection order is checked against the order of the select calls.
 */
#include "SampleObjects.h"

#include "imaging/Drawing.h"
#include "imaging/Handles.h"
#include "imaging/ObjectStyles.h"

#include <QTest>

using namespace kinetrix::imaging;
using namespace kinetrix::imaging::test;

class TestDrawing : public QObject
{
    Q_OBJECT

private slots:
    void newObjectTemplate();
    void rectangleRules_data();
    void rectangleRules();
    void pointKindsFollowTheirRectangle();
    void nudges();
    void fontSetsPenColour();
    void handlesAreStableAndUnique();
    void selectionKeepsOrder();
    void removeSelectedLastFirst();
    void hideTwiceShowsEverything();
    void copyPasteUnmoved();
    void pasteIgnoresUnreadableBytes();
    void rotateQuarterTurn_data();
    void rotateQuarterTurn();
    void rotateWithoutSelection();
    void comboTables_data();
    void comboTables();
    void comboIndexesOutOfRange();
    void applyPropertiesOrder();
    void readBackShowsFillStyle();
    void grips_data();
    void grips();
};

// First pins the defaults of a new object. Then it shows that edits made through objectTemplate()
// carry into addFromTemplate, name included, while the kind comes from the argument.
void TestDrawing::newObjectTemplate()
{
    const DrawObject t = DrawObject::defaultTemplate();
    QCOMPARE(t.penColor, QColor(Qt::red));
    QCOMPARE(t.penStyle, PenStyle::Solid);
    QCOMPARE(t.penWidth, 2);
    QCOMPARE(t.fillColor, QColor(Qt::blue));
    QCOMPARE(t.fillStyle, FillStyle::Solid);
    QCOMPARE(t.transparency, 255);
    QCOMPARE(t.font.face, QStringLiteral("굴림"));
    QCOMPARE(t.font.height, -32);
    QCOMPARE(t.flags, kAllStyleFlags);
    QVERIFY(t.textAutoSize);

    Drawing d;
    // objectTemplate() returns a mutable reference; writing through it changes the template the
    // later add uses.
    d.objectTemplate().penWidth = 5;
    d.objectTemplate().name = QStringLiteral("LineAngle");
    const ObjectHandle h = d.addFromTemplate(ObjectKind::Ellipse);
    QCOMPARE(d.object(h)->kind, ObjectKind::Ellipse);
    QCOMPARE(d.object(h)->penWidth, 5);
    QCOMPARE(d.object(h)->name, QStringLiteral("LineAngle"));
}

// The starting box runs from (10, 20) to (49, 79) with inclusive corners. Moving left or top keeps
// the size, so left 100 gives right 100+40−1 = 139 and top 0 gives bottom 0+60−1 = 59. Width 5
// gives right 10+5−1 = 14. Height 1 makes bottom equal top at 20.
void TestDrawing::rectangleRules_data()
{
    QTest::addColumn<QString>("change");
    QTest::addColumn<int>("value");
    QTest::addColumn<QRect>("expected"); // left, top, right, bottom as topLeft/bottomRight
    QTest::newRow("left moves") << QStringLiteral("left") << 100 << QRect(QPoint(100, 20), QPoint(139, 79));
    QTest::newRow("top moves") << QStringLiteral("top") << 0 << QRect(QPoint(10, 0), QPoint(49, 59));
    QTest::newRow("width") << QStringLiteral("width") << 5 << QRect(QPoint(10, 20), QPoint(14, 79));
    QTest::newRow("height") << QStringLiteral("height") << 1 << QRect(QPoint(10, 20), QPoint(49, 20));
}

void TestDrawing::rectangleRules()
{
    QFETCH(QString, change);
    QFETCH(int, value);
    QFETCH(QRect, expected);
    DrawObject o;
    o.kind = ObjectKind::Box;
    o.setStartEnd(QPoint(10, 20), QPoint(49, 79));
    // Sizes count both corners: 49−10+1 = 40 and 79−20+1 = 60.
    QCOMPARE(o.width(), 40);
    QCOMPARE(o.height(), 60);
    // Any change name other than left, top or width falls through to setHeight.
    if (change == u"left")
        o.setLeft(value);
    else if (change == u"top")
        o.setTop(value);
    else if (change == u"width")
        o.setWidth(value);
    else
        o.setHeight(value);
    QCOMPARE(o.startPoint(), expected.topLeft());
    QCOMPARE(o.endPoint(), expected.bottomRight());
}

// For point-based kinds the start and end points are the corners of the points' bounding box. Here
// the maximum x is 20 and the maximum y is 20, even though no single point sits at (20, 20).
void TestDrawing::pointKindsFollowTheirRectangle()
{
    DrawObject o;
    o.kind = ObjectKind::Polyline;
    o.setPoints({QPoint(0, 0), QPoint(10, 20), QPoint(20, 0)});
    QCOMPARE(o.startPoint(), QPoint(0, 0));
    QCOMPARE(o.endPoint(), QPoint(20, 20));
    // Moving the left edge shifts every point by the same +5.
    o.setLeft(5);
    QCOMPARE(o.points, (QList<QPoint>{{5, 0}, {15, 20}, {25, 0}}));
    // Changing the width stretches the points across the new span of 5..45, so the middle point's
    // x goes from 15 to 25.
    o.setWidth(41); // right = left + 40
    QCOMPARE(o.points, (QList<QPoint>{{5, 0}, {25, 20}, {45, 0}}));
}

// moveStartBy and moveEndBy shift one corner only; moveBy shifts both corners.
void TestDrawing::nudges()
{
    DrawObject o;
    o.setStartEnd(QPoint(10, 10), QPoint(20, 20));
    o.moveStartBy(-1, 0);
    o.moveEndBy(0, 1);
    QCOMPARE(o.startPoint(), QPoint(9, 10));
    QCOMPARE(o.endPoint(), QPoint(20, 21));
    o.moveBy(1, 1);
    QCOMPARE(o.startPoint(), QPoint(10, 11));
    QCOMPARE(o.endPoint(), QPoint(21, 22));
}

// setFont also copies the font colour into penColor.
void TestDrawing::fontSetsPenColour()
{
    DrawObject o;
    ObjectFont f;
    f.color = Qt::yellow;
    o.setFont(f);
    QCOMPARE(o.penColor, QColor(Qt::yellow));
}

// Handles are never reused. After a is removed, the next add still gets a new value. handles()
// lists the live objects in insertion order. A second remove of the same handle returns false, and
// object() on it returns nullptr.
void TestDrawing::handlesAreStableAndUnique()
{
    Drawing d;
    const ObjectHandle a = d.add(DrawObject{});
    const ObjectHandle b = d.add(DrawObject{});
    QVERIFY(a != b);
    QVERIFY(d.remove(a));
    const ObjectHandle c = d.add(DrawObject{});
    QVERIFY(c != a);
    QCOMPARE(d.handles(), (QList<ObjectHandle>{b, c}));
    QVERIFY(!d.remove(a));
    QVERIFY(d.object(a) == nullptr);
}

// select appends in call order and ignores a handle that is already selected. selectAll appends
// the unselected objects in drawing order after the current selection. unselect keeps the order of
// the rest, and selectOnly replaces the whole list. An unknown handle is ignored.
void TestDrawing::selectionKeepsOrder()
{
    Drawing d;
    const ObjectHandle a = d.add(DrawObject{}), b = d.add(DrawObject{}), c = d.add(DrawObject{});
    d.select(c);
    d.select(a);
    d.select(c); // already selected: order unchanged
    QCOMPARE(d.selection(), (QList<ObjectHandle>{c, a}));
    d.selectAll();
    QCOMPARE(d.selection(), (QList<ObjectHandle>{c, a, b}));
    d.unselect(a);
    QCOMPARE(d.selection(), (QList<ObjectHandle>{c, b}));
    d.selectOnly(a);
    QCOMPARE(d.selection(), (QList<ObjectHandle>{a}));
    d.unselectAll();
    QVERIFY(d.selection().isEmpty());
    d.select(12345);
    QVERIFY(d.selection().isEmpty());
}

// removeSelected deletes every selected object, whatever the order of selection, and leaves the
// selection empty.
void TestDrawing::removeSelectedLastFirst()
{
    Drawing d;
    const ObjectHandle a = d.add(DrawObject{}), b = d.add(DrawObject{}), c = d.add(DrawObject{});
    d.select(c);
    d.select(a);
    d.removeSelected();
    QCOMPARE(d.handles(), (QList<ObjectHandle>{b}));
    QVERIFY(d.selection().isEmpty());
}

// The first toggle hides every object and returns true. The second returns false and shows every
// object, including one that was already hidden before the first toggle, so earlier visibility is
// not restored.
void TestDrawing::hideTwiceShowsEverything()
{
    Drawing d;
    DrawObject hidden;
    hidden.setVisible(false);
    const ObjectHandle h = d.add(hidden);
    const ObjectHandle v = d.add(DrawObject{});
    QVERIFY(d.toggleAllHidden());
    QVERIFY(!d.object(v)->isVisible());
    QVERIFY(!d.toggleAllHidden());
    QVERIFY(d.object(h)->isVisible());
    QVERIFY(d.object(v)->isVisible());
}

// copySelected writes the objects in selection order, bitmap before ruler. paste appends them
// after the target's existing object, returns their new handles in that order, and makes exactly
// those handles the selection.
void TestDrawing::copyPasteUnmoved()
{
    Drawing source;
    source.add(sampleObject(ObjectKind::Box));
    const ObjectHandle ruler = source.add(sampleObject(ObjectKind::Ruler));
    const ObjectHandle bitmap = source.add(sampleObject(ObjectKind::Bitmap));
    source.select(bitmap);
    source.select(ruler);
    const QByteArray copied = source.copySelected();

    Drawing target;
    target.add(DrawObject{});
    const QList<ObjectHandle> pasted = target.paste(copied);
    QCOMPARE(pasted.size(), 2);
    QCOMPARE(target.count(), 3);
    QCOMPARE(target.selection(), pasted);
    QVERIFY(*target.object(pasted[0]) == *source.object(bitmap)); // selection order kept
    QVERIFY(*target.object(pasted[1]) == *source.object(ruler));
}

// Bytes that do not read as a drawing paste nothing and return no handles.
void TestDrawing::pasteIgnoresUnreadableBytes()
{
    Drawing d;
    d.add(DrawObject{});
    QVERIFY(d.paste(QByteArray("junk")).isEmpty());
    QCOMPARE(d.count(), 1);
}

void TestDrawing::rotateQuarterTurn_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QRect>("before"); // start, end
    QTest::addColumn<QRect>("after");
    // Centre (50, 20): a line pointing right ends up pointing up.
    QTest::newRow("line") << int(ObjectKind::Line) << QRect(QPoint(0, 20), QPoint(100, 20))
                          << QRect(QPoint(50, 70), QPoint(50, -30));
    // The box turns about its centre (50, 20). Its 100×40 extent becomes 40×100, giving x from 30
    // to 70 and y from −30 to 70.
    QTest::newRow("box") << int(ObjectKind::Box) << QRect(QPoint(0, 0), QPoint(100, 40))
                         << QRect(QPoint(30, -30), QPoint(70, 70));
}

// Adds two identical objects but selects only the first. The second, reached by position through
// objectAt(1), shows that it stays put.
void TestDrawing::rotateQuarterTurn()
{
    QFETCH(int, kind);
    QFETCH(QRect, before);
    QFETCH(QRect, after);
    Drawing d;
    DrawObject o;
    o.kind = ObjectKind(kind);
    o.setStartEnd(before.topLeft(), before.bottomRight());
    const ObjectHandle h = d.add(o);
    d.add(o);
    d.select(h);
    QVERIFY(d.rotateFirstSelected());
    QCOMPARE(d.object(h)->startPoint(), after.topLeft());
    QCOMPARE(d.object(h)->endPoint(), after.bottomRight());
    QCOMPARE(d.objectAt(1).startPoint(), before.topLeft()); // only the first selected turns
}

// With nothing selected, rotation reports false.
void TestDrawing::rotateWithoutSelection()
{
    Drawing d;
    d.add(DrawObject{});
    QVERIFY(!d.rotateFirstSelected());
}

// Each row gives what a combo index maps to in each list, with −1 where the index is past that
// list's end. That gives six pen entries, eight fill entries, and four each for line shape and
// alignment.
void TestDrawing::comboTables_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<int>("pen");
    QTest::addColumn<int>("fill");
    QTest::addColumn<int>("shape");
    QTest::addColumn<int>("align");
    QTest::newRow("0") << 0 << int(PenStyle::Solid) << int(FillStyle::Solid) << int(LineShape::None) << int(TextAlign::Left);
    QTest::newRow("1") << 1 << int(PenStyle::Dash) << int(FillStyle::None) << int(LineShape::InwardArrow) << int(TextAlign::Right);
    QTest::newRow("2") << 2 << int(PenStyle::Dot) << int(FillStyle::DiagonalRising) << int(LineShape::OutwardArrow) << int(TextAlign::Center);
    QTest::newRow("3") << 3 << int(PenStyle::DashDot) << int(FillStyle::DiagonalFalling) << int(LineShape::None) << int(TextAlign::Justify);
    QTest::newRow("4") << 4 << int(PenStyle::DashDotDot) << int(FillStyle::Cross) << -1 << -1;
    QTest::newRow("5") << 5 << int(PenStyle::None) << int(FillStyle::DiagonalCross) << -1 << -1;
    QTest::newRow("6") << 6 << -1 << int(FillStyle::Horizontal) << -1 << -1;
    QTest::newRow("7") << 7 << -1 << int(FillStyle::Vertical) << -1 << -1;
}

void TestDrawing::comboTables()
{
    QFETCH(int, index);
    QFETCH(int, pen);
    QFETCH(int, fill);
    QFETCH(int, shape);
    QFETCH(int, align);
    QCOMPARE(penStyleFromIndex(index).has_value(), pen >= 0);
    if (pen >= 0) {
        QCOMPARE(int(*penStyleFromIndex(index)), pen);
        QCOMPARE(indexOfPenStyle(PenStyle(pen)), index);
    }
    // Every index from 0 to 7 has a fill style, so the optional is dereferenced without a check.
    QCOMPARE(int(*fillStyleFromIndex(index)), fill);
    QCOMPARE(indexOfFillStyle(FillStyle(fill)), index);
    QCOMPARE(lineShapeFromIndex(index).has_value(), shape >= 0);
    if (shape >= 0) {
        QCOMPARE(int(*lineShapeFromIndex(index)), shape);
        // The line-shape list holds None at both index 0 and index 3; the reverse lookup of None
        // returns the first, 0.
        QCOMPARE(indexOfLineShape(LineShape(shape)), index == 3 ? 0 : index);
    }
    QCOMPARE(textAlignFromIndex(index).has_value(), align >= 0);
    if (align >= 0)
        QCOMPARE(indexOfTextAlign(TextAlign(align)), index);
}

// Checks −1 and one past the end of each list: fill 8, shape 4, align 4.
void TestDrawing::comboIndexesOutOfRange()
{
    QVERIFY(!penStyleFromIndex(-1));
    QVERIFY(!fillStyleFromIndex(8));
    QVERIFY(!lineShapeFromIndex(4));
    QVERIFY(!textAlignFromIndex(4));
}

// Indexes pass through the same tables as comboTables. Fill 6 becomes Horizontal, pen 2 becomes
// Dot, begin 2 becomes OutwardArrow, end 1 becomes InwardArrow and align 2 becomes Center. The
// text's own font colour survives even though the pen colour wins.
void TestDrawing::applyPropertiesOrder()
{
    DrawObject o = sampleObject(ObjectKind::Text);
    ObjectProperties p;
    p.font.color = Qt::yellow;
    p.penColor = Qt::green; // applied after the font: the text takes the line colour
    p.fillColor = Qt::cyan;
    p.fillStyleIndex = 6;
    p.penStyleIndex = 2;
    p.beginShapeIndex = 2;
    p.endShapeIndex = 1;
    p.penWidth = 4;
    p.transparency = 99;
    p.textAlignIndex = 2;
    applyProperties(o, p);
    QCOMPARE(o.penColor, QColor(Qt::green));
    QCOMPARE(o.font.color, QColor(Qt::yellow));
    QCOMPARE(o.fillColor, QColor(Qt::cyan));
    QCOMPARE(o.fillStyle, FillStyle::Horizontal);
    QCOMPARE(o.penStyle, PenStyle::Dot);
    QCOMPARE(o.beginShape, LineShape::OutwardArrow);
    QCOMPARE(o.endShape, LineShape::InwardArrow);
    QCOMPARE(o.penWidth, 4);
    QCOMPARE(o.transparency, 99);
    QCOMPARE(o.textAlign, TextAlign::Center);
    QCOMPARE(o.flags, kAllStyleFlags);
    QVERIFY(o.textAutoSize);
}

// readProperties turns the object's styles back into combo indexes. Applying the read-back set
// with only the colour changed leaves the fill style as it was.
void TestDrawing::readBackShowsFillStyle()
{
    // Selecting an object with fill item 2 shows item 2; a colour change keeps the style.
    DrawObject o;
    o.fillStyle = FillStyle::DiagonalRising;
    ObjectProperties shown = readProperties(o);
    QCOMPARE(shown.fillStyleIndex, 2);
    shown.fillColor = Qt::magenta;
    applyProperties(o, shown);
    QCOMPARE(o.fillStyle, FillStyle::DiagonalRising);
    QCOMPARE(o.fillColor, QColor(Qt::magenta));
}

// The number of drag grips each kind exposes.
void TestDrawing::grips_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("count");
    QTest::newRow("line") << int(ObjectKind::Line) << 2;
    QTest::newRow("ruler") << int(ObjectKind::Ruler) << 2;
    QTest::newRow("line label") << int(ObjectKind::LineLabel) << 2;
    QTest::newRow("angle") << int(ObjectKind::Angle) << 3;
    QTest::newRow("box") << int(ObjectKind::Box) << 8;
    QTest::newRow("polyline") << int(ObjectKind::Polyline) << 8;
}

// handleAt with tolerance 2, at a grip's own position, must return that grip's index. After
// dragging the last grip to (−300, −400), the check passes if some grip sits exactly there or some
// Left-role grip has x −300.
void TestDrawing::grips()
{
    QFETCH(int, kind);
    QFETCH(int, count);
    DrawObject o = sampleObject(ObjectKind(kind));
    const QList<Handle> all = handles(o);
    QCOMPARE(all.size(), count);
    // Dragging the last grip moves that grip to the point.
    const Handle last = all.last();
    QCOMPARE(handleAt(o, last.position, 2), last.index);
    dragHandle(o, last, QPoint(-300, -400));
    bool found = false;
    for (const Handle &h : handles(o))
        found |= h.position == QPointF(-300, -400) || (h.role == HandleRole::Left && h.position.x() == -300);
    QVERIFY(found);
}

QTEST_MAIN(TestDrawing)
#include "tst_drawing.moc"
