/*
 * Exercises the drawing and region tools the way an image view drives them, through mouse events
 * only. Each test builds a Host whose ToolContext points at its Drawing, a white 400×300 image and
 * a RegionSelection, and whose callbacks record created and moved handles and count selection
 * changes. Tools come from ToolRegistry::standard() by id and are activated with that context
 * before any event reaches them. The tests then read back the drawing's objects, selection and
 * template, the preview painting and the region, and compare them with what the callbacks
 * recorded.
 */
#include "imaging/Handles.h"
#include "imaging/RegionTools.h"
#include "imaging/Renderer.h"
#include "imaging/SelectTool.h"
#include "imaging/ShapeTools.h"
#include "imaging/ToolRegistry.h"

#include <QPainter>
#include <QTest>

using namespace kinetrix::imaging;

namespace {

// A host as the image view would be: records what the tools report.
struct Host {
    Drawing drawing;
    QImage image;
    RegionSelection region;
    ToolContext context;
    // Handles in the order objectCreated reported them; tests read first() for the only object and
    // last() for the latest one.
    QList<ObjectHandle> created;
    QList<ObjectHandle> moved;
    // Counts selectionChanged calls; the select test only requires at least one, so a tool may
    // report a change more than once per gesture.
    int selectionChanges = 0;

    // The context holds raw pointers to these members and lambdas capturing this, so a Host must
    // outlive every tool activated with it, and a copy of it would still point at the original's
    // members.
    Host()
    {
        // An RGB32 image filled white: the preview test compares pixels against this background,
        // and the same-colour test paints a black square onto it.
        image = QImage(400, 300, QImage::Format_RGB32);
        image.fill(Qt::white);
        context.drawing = &drawing;
        context.image = &image;
        context.region = &region;
        context.objectCreated = [this](ObjectHandle h) { created.append(h); };
        context.objectMovedOrResized = [this](ObjectHandle h) { moved.append(h); };
        context.selectionChanged = [this] { ++selectionChanges; };
    }
};

// Every synthetic event uses the left button; only the shift-selection test passes a modifier.
ToolMouseEvent at(double x, double y, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    return ToolMouseEvent{QPointF(x, y), Qt::LeftButton, modifiers};
}

// Gives the tool one intermediate move before the final one; for example, a drag from (100,100) to
// (20,40) passes through (60,70).
void drag(DrawTool &tool, QPointF from, QPointF to)
{
    tool.mousePress(at(from.x(), from.y()));
    tool.mouseMove(at((from.x() + to.x()) / 2, (from.y() + to.y()) / 2));
    tool.mouseMove(at(to.x(), to.y()));
    tool.mouseRelease(at(to.x(), to.y()));
}

// An unknown id yields a null pointer that is not activated; callers dereference the result
// directly, so every id they pass must be registered.
std::unique_ptr<DrawTool> activated(Host &host, const QString &id)
{
    auto tool = ToolRegistry::standard().create(id);
    if (tool)
        tool->activate(host.context);
    return tool;
}

} // namespace

class TestTools : public QObject
{
    Q_OBJECT

private slots:
    void registryKnowsEveryTool();
    void dragToolsDrawTheirKind_data();
    void dragToolsDrawTheirKind();
    void clickWithoutDragDrawsNothing();
    void lineAngleNamesTemplateAndShowsTiltLive();
    void calloutPreparesTemplate();
    void rulerShowsLengthWhileDrawing();
    void threeClickAngle_data();
    void threeClickAngle();
    void freeLineEndsOnRelease();
    void previewPaintsOnlyWhileBusy();
    void selectMovesAndReports();
    void selectReshapesByGrip();
    void autoSizedTextGripsFollowItsText();
    void selectWithShiftAddsAndDoubleClickClears();
    void deactivateCancels();
    void regionTools_data();
    void regionTools();
    void sameColourTool();
};

void TestTools::registryKnowsEveryTool()
{
    const ToolRegistry registry = ToolRegistry::standard();
    const QStringList expected{QStringLiteral("select"), QStringLiteral("line"), QStringLiteral("lineAngle"),
                               QStringLiteral("angle"), QStringLiteral("ruler"), QStringLiteral("ellipse"),
                               QStringLiteral("box"), QStringLiteral("text"), QStringLiteral("polyline"),
                               QStringLiteral("callout"), QStringLiteral("regionRect"), QStringLiteral("regionEllipse"),
                               QStringLiteral("regionPolygon"), QStringLiteral("regionMagic")};
    // QStringList comparison is order-sensitive, so the order in which the standard registry lists
    // its tools is part of what is checked.
    QCOMPARE(registry.ids(), expected);
    for (const QString &id : expected)
        QCOMPARE(registry.create(id)->id(), id);
    // An unknown id gives no tool rather than a default one.
    QVERIFY(!registry.create(QStringLiteral("nope")));
}

void TestTools::dragToolsDrawTheirKind_data()
{
    QTest::addColumn<QString>("tool");
    QTest::addColumn<int>("kind");
    QTest::addColumn<QPoint>("start");
    QTest::addColumn<QPoint>("end");
    // The line and ruler rows keep the right-to-left, bottom-to-top direction as dragged; the
    // other rows list the normalised points the object must end up with.
    QTest::newRow("line keeps direction") << QStringLiteral("line") << int(ObjectKind::Line) << QPoint(100, 100) << QPoint(20, 40);
    QTest::newRow("box is normalised") << QStringLiteral("box") << int(ObjectKind::Box) << QPoint(20, 40) << QPoint(100, 100);
    QTest::newRow("ellipse") << QStringLiteral("ellipse") << int(ObjectKind::Ellipse) << QPoint(20, 40) << QPoint(100, 100);
    QTest::newRow("text") << QStringLiteral("text") << int(ObjectKind::Text) << QPoint(20, 40) << QPoint(100, 100);
    QTest::newRow("ruler") << QStringLiteral("ruler") << int(ObjectKind::Ruler) << QPoint(100, 100) << QPoint(20, 40);
}

void TestTools::dragToolsDrawTheirKind()
{
    QFETCH(QString, tool);
    QFETCH(int, kind);
    QFETCH(QPoint, start);
    QFETCH(QPoint, end);
    Host host;
    // The pen width goes on the template before activation; the created object must carry it as
    // its own value.
    host.drawing.objectTemplate().penWidth = 6;
    auto t = activated(host, tool);
    // Box, ellipse and text are dragged backwards, from (100,100) to (20,40), yet must store start
    // (20,40) and end (100,100) because they normalise their rectangle; line and ruler are dragged
    // as listed and keep their direction.
    const QPoint from = tool == u"box" || tool == u"ellipse" || tool == u"text" ? end : start;
    const QPoint to = tool == u"box" || tool == u"ellipse" || tool == u"text" ? start : end;
    drag(*t, from, to);
    QCOMPARE(host.created.size(), 1);
    const DrawObject &o = *host.drawing.object(host.created.first());
    QCOMPARE(int(o.kind), kind);
    QCOMPARE(o.penWidth, 6); // a copy of the template
    QCOMPARE(o.startPoint(), start);
    QCOMPARE(o.endPoint(), end);
    // The newly drawn object becomes the drawing's only selected object.
    QCOMPARE(host.drawing.selection(), host.created);
}

void TestTools::clickWithoutDragDrawsNothing()
{
    Host host;
    auto t = activated(host, QStringLiteral("line"));
    // Press and release at the same point with no move in between must create nothing.
    t->mousePress(at(10, 10));
    t->mouseRelease(at(10, 10));
    QVERIFY(host.created.isEmpty());
}

void TestTools::lineAngleNamesTemplateAndShowsTiltLive()
{
    Host host;
    auto t = activated(host, QStringLiteral("lineAngle"));
    // Activation alone renames the template, before any mouse event.
    QCOMPARE(host.drawing.objectTemplate().name, QStringLiteral("LineAngle"));
    t->mousePress(at(10, 50));
    t->mouseMove(at(300, 50));
    // The cast relies on the lineAngle tool being a DragObjectTool; inProgress exposes the object
    // being dragged before the button is released.
    const auto preview = static_cast<DragObjectTool &>(*t).inProgress();
    QVERIFY(preview.has_value());
    // A horizontal drag from (10,50) to (300,50) must show this exact text, including the leading
    // space and the minus sign on zero.
    QCOMPARE(preview->text, QStringLiteral(" -0.0°"));
    t->mouseRelease(at(300, 50));
    // The finished object is a LineLabel, not a plain Line.
    QCOMPARE(host.drawing.object(host.created.first())->kind, ObjectKind::LineLabel);
    // The name stays on the template: a box drawn next is named too.
    auto box = activated(host, QStringLiteral("box"));
    drag(*box, QPointF(0, 0), QPointF(30, 30));
    // The name set by lineAngle stays on the drawing's template, so a tool activated afterwards
    // names its object the same way.
    QCOMPARE(host.drawing.object(host.created.last())->name, QStringLiteral("LineAngle"));
}

void TestTools::calloutPreparesTemplate()
{
    Host host;
    host.drawing.objectTemplate().penColor = Qt::green;
    // Template text is prepared before activation; the callout tool keeps it and the created
    // object shows it padded with one space on each side.
    host.drawing.objectTemplate().text = calloutText(QStringLiteral("설명선 내용"));
    auto t = activated(host, QStringLiteral("callout"));
    const DrawObject &tmpl = host.drawing.objectTemplate();
    QCOMPARE(tmpl.name, QStringLiteral("LineText"));
    QCOMPARE(tmpl.beginShape, LineShape::OutwardArrow);
    // Activation copies the pen colour (green here) into the fill colour.
    QCOMPARE(tmpl.fillColor, QColor(Qt::green));
    drag(*t, QPointF(10, 10), QPointF(80, 60));
    QCOMPARE(host.drawing.object(host.created.first())->text, QStringLiteral(" 설명선 내용 "));
}

void TestTools::rulerShowsLengthWhileDrawing()
{
    Host host;
    // The template starts as a plain ruler; activating the ruler tool switches it to a centred
    // dimension in centimetres.
    host.drawing.objectTemplate().rulerType = RulerType::Plain;
    auto t = activated(host, QStringLiteral("ruler"));
    QCOMPARE(host.drawing.objectTemplate().rulerType, RulerType::DimensionCenter);
    QCOMPARE(host.drawing.objectTemplate().rulerUnit, RulerUnit::Centimetre);
    t->mousePress(at(0, 0));
    t->mouseMove(at(300, 0));
    const auto preview = static_cast<DragObjectTool &>(*t).inProgress();
    // A 300-pixel horizontal drag reads 25.40 cm with the context's default measure, i.e. 300
    // pixels count as 10 inches.
    QCOMPARE(MeasurementLabel(*preview, host.context.measure), QStringLiteral("25.40 cm"));
}

void TestTools::threeClickAngle_data()
{
    QTest::addColumn<QList<QPoint>>("clicks");
    QTest::addColumn<QString>("label");
    // Both rows form a right angle at the second click; clicked in the opposite turning sense the
    // label reads 270 instead of 90, so the label follows click order, not the smaller angle.
    QTest::newRow("clockwise") << QList<QPoint>{{0, 0}, {100, 0}, {100, 100}} << QStringLiteral("90.00°");
    QTest::newRow("counter-clockwise") << QList<QPoint>{{0, 100}, {100, 100}, {100, 0}} << QStringLiteral("270.00°");
}

void TestTools::threeClickAngle()
{
    QFETCH(QList<QPoint>, clicks);
    QFETCH(QString, label);
    Host host;
    auto t = activated(host, QStringLiteral("angle"));
    for (int i = 0; i < 3; ++i) {
        // Nothing may be created before the third click's release.
        QVERIFY(host.created.isEmpty());
        // Each click is preceded by a move to the same point, as a real pointer would arrive there
        // first.
        t->mouseMove(at(clicks[i].x(), clicks[i].y()));
        t->mousePress(at(clicks[i].x(), clicks[i].y()));
        t->mouseRelease(at(clicks[i].x(), clicks[i].y()));
    }
    QCOMPARE(host.created.size(), 1);
    const DrawObject &o = *host.drawing.object(host.created.first());
    QCOMPARE(o.kind, ObjectKind::Angle);
    // The angle keeps all three clicks as its points, in click order.
    QCOMPARE(o.points, clicks);
    QCOMPARE(MeasurementLabel(o, host.context.measure), label);
    // After the third click the tool is idle again and ready for a new angle.
    QVERIFY(!t->isBusy());
}

void TestTools::freeLineEndsOnRelease()
{
    Host host;
    auto t = activated(host, QStringLiteral("polyline"));
    t->mousePress(at(0, 0));
    t->mouseMove(at(10, 5));
    // The repeated move to (10,5) must not add a second point.
    t->mouseMove(at(10, 5));
    t->mouseMove(at(20, 0));
    // The tool stays busy from the press until the release.
    QVERIFY(t->isBusy());
    t->mouseRelease(at(30, 10));
    QVERIFY(!t->isBusy());
    // The release point (30,10) is appended as the last point although no move reached it.
    QCOMPARE(host.drawing.object(host.created.first())->points, (QList<QPoint>{{0, 0}, {10, 5}, {20, 0}, {30, 10}}));
}

void TestTools::previewPaintsOnlyWhileBusy()
{
    Host host;
    auto t = activated(host, QStringLiteral("box"));
    RenderOptions opt;
    // Antialiasing is off so the fill pixel checked below has the exact template colour.
    opt.antialias = false;
    QImage canvas = host.image;
    {
        QPainter p(&canvas);
        t->paintPreview(p, opt);
    }
    // An idle tool paints nothing and reports empty preview bounds.
    QCOMPARE(canvas, host.image);
    QVERIFY(t->previewBounds(opt).isEmpty());
    t->mousePress(at(10, 10));
    t->mouseMove(at(100, 100));
    // After pressing at (10,10) and moving to (100,100), the bounds must cover at least the 90×90
    // box; they may be larger.
    QVERIFY(t->previewBounds(opt).contains(QRectF(10, 10, 90, 90)));
    {
        QPainter p(&canvas);
        t->paintPreview(p, opt);
    }
    // The centre of the dragged box, (50,50), is filled pure blue from the template before the box
    // exists.
    QCOMPARE(canvas.pixel(50, 50), qRgb(0, 0, 255)); // template fill
}

void TestTools::selectMovesAndReports()
{
    Host host;
    DrawObject box;
    box.kind = ObjectKind::Box;
    box.setStartEnd(QPoint(10, 10), QPoint(50, 50));
    const ObjectHandle h = host.drawing.add(box);
    auto t = activated(host, QStringLiteral("select"));
    // Dragging from inside the unselected box, (30,30) to (130,80), selects it and moves it by
    // (100,50): (10,10)-(50,50) becomes (110,60)-(150,100).
    drag(*t, QPointF(30, 30), QPointF(130, 80));
    QCOMPARE(host.drawing.selection(), QList<ObjectHandle>{h});
    QCOMPARE(host.drawing.object(h)->startPoint(), QPoint(110, 60));
    QCOMPARE(host.drawing.object(h)->endPoint(), QPoint(150, 100));
    QCOMPARE(host.moved, QList<ObjectHandle>{h});
    QVERIFY(host.selectionChanges >= 1);

    // Without the Movable flag a drag starting inside the box must leave it in place and report no
    // move.
    host.drawing.object(h)->flags = Selectable | Visible; // not movable
    host.moved.clear();
    drag(*t, QPointF(120, 70), QPointF(0, 0));
    QCOMPARE(host.drawing.object(h)->startPoint(), QPoint(110, 60));
    QVERIFY(host.moved.isEmpty());
}

void TestTools::selectReshapesByGrip()
{
    Host host;
    DrawObject line;
    line.setStartEnd(QPoint(10, 10), QPoint(100, 10));
    const ObjectHandle h = host.drawing.add(line);
    // The line is selected beforehand so its grips are live when the select tool is activated.
    host.drawing.select(h);
    auto t = activated(host, QStringLiteral("select"));
    // The press at (100,11) is one pixel off the end grip at (100,10), within tolerance, so only
    // the end point follows to (100,60) and the start stays.
    drag(*t, QPointF(100, 11), QPointF(100, 60));
    QCOMPARE(host.drawing.object(h)->startPoint(), QPoint(10, 10));
    QCOMPARE(host.drawing.object(h)->endPoint(), QPoint(100, 60));
    QCOMPARE(host.moved, QList<ObjectHandle>{h});
}

void TestTools::autoSizedTextGripsFollowItsText()
{
    Host host;
    DrawObject text;
    text.kind = ObjectKind::Text;
    text.textAutoSize = true;
    // The stored rectangle is much larger than the auto-sized text will occupy.
    text.setStartEnd(QPoint(20, 20), QPoint(680, 480)); // the box the user dragged out
    const ObjectHandle h = host.drawing.add(text);
    host.drawing.select(h);
    DrawObject &o = *host.drawing.object(h);
    const double tolerance = host.context.tolerance;

    // The grips sit on the box the text occupies and follow it as the text shrinks.
    for (const QString &words : {QStringLiteral("긴 문장입니다 긴 문장"), QStringLiteral("가")}) {
        o.text = words;
        // objectFrame gives the box the text occupies, which differs from the stored start and end
        // for auto-sized text.
        const QRect shown = objectFrame(o).toAlignedRect();
        // The shown frame must fall well inside the dragged box; the message prints the actual
        // right and bottom when it does not.
        QVERIFY2(shown.right() < 600 && shown.bottom() < 400, qPrintable(QStringLiteral("%1 %2").arg(shown.right()).arg(shown.bottom())));
        const QList<Handle> grips = handles(o);
        // Grips come as eight handles, with top-left at index 0 and bottom-right at index 4.
        QCOMPARE(grips.size(), 8);
        QCOMPARE(grips[0].role, HandleRole::TopLeft);
        QCOMPARE(grips[0].position, QPointF(shown.topLeft()));
        QCOMPARE(grips[4].role, HandleRole::BottomRight);
        QCOMPARE(grips[4].position, QPointF(shown.bottomRight()));
        // The stored corner (680,480) must no longer hit any grip.
        QCOMPARE(handleAt(o, QPointF(680, 480), tolerance), -1); // nothing left at the dragged corner
    }

    // Its own bottom-right grip reshapes (the text keeps its size), it does not move it.
    const QRect shown = objectFrame(o).toAlignedRect();
    auto t = activated(host, QStringLiteral("select"));
    // Dragging the bottom-right grip by (50,40) counts as a reshape and is reported as moved, yet
    // the start point and the text's frame stay as they were.
    drag(*t, QPointF(shown.bottomRight()), QPointF(shown.bottomRight() + QPoint(50, 40)));
    QCOMPARE(o.startPoint(), QPoint(20, 20));
    QCOMPARE(objectFrame(o).toAlignedRect(), shown);
    QCOMPARE(host.moved, QList<ObjectHandle>{h});
}

void TestTools::selectWithShiftAddsAndDoubleClickClears()
{
    Host host;
    DrawObject box;
    box.kind = ObjectKind::Box;
    box.setStartEnd(QPoint(0, 0), QPoint(20, 20));
    const ObjectHandle a = host.drawing.add(box);
    // After adding the first box, the same local object is shifted right to x 100 and added again
    // as a second box.
    box.setLeft(100);
    const ObjectHandle b = host.drawing.add(box);
    auto t = activated(host, QStringLiteral("select"));
    t->mousePress(at(10, 10));
    t->mouseRelease(at(10, 10));
    // A plain click selects the first box; shift-clicking the second adds it.
    t->mousePress(at(110, 10, Qt::ShiftModifier));
    t->mouseRelease(at(110, 10, Qt::ShiftModifier));
    QCOMPARE(host.drawing.selection(), (QList<ObjectHandle>{a, b}));
    // Shift-clicking an already selected box removes it from the selection.
    t->mousePress(at(10, 10, Qt::ShiftModifier));
    t->mouseRelease(at(10, 10, Qt::ShiftModifier));
    QCOMPARE(host.drawing.selection(), QList<ObjectHandle>{b});
    // A double click on empty canvas clears the whole selection.
    t->mouseDoubleClick(at(300, 200));
    QVERIFY(host.drawing.selection().isEmpty());
    t->mousePress(at(10, 10));
    t->mouseRelease(at(10, 10));
    t->mousePress(at(300, 200));
    t->mouseRelease(at(300, 200));
    QVERIFY(host.drawing.selection().isEmpty()); // a click on nothing unselects
}

void TestTools::deactivateCancels()
{
    Host host;
    DrawObject box;
    box.kind = ObjectKind::Box;
    box.setStartEnd(QPoint(10, 10), QPoint(50, 50));
    const ObjectHandle h = host.drawing.add(box);
    auto select = activated(host, QStringLiteral("select"));
    select->mousePress(at(30, 30));
    // The drag is still in progress when the tool is deactivated; the box must stay at its
    // original position.
    select->mouseMove(at(200, 200));
    select->deactivate();
    QCOMPARE(host.drawing.object(h)->startPoint(), QPoint(10, 10));
    QVERIFY(!select->isActive());

    auto angle = activated(host, QStringLiteral("angle"));
    angle->mousePress(at(0, 0));
    // Two presses only, without releases, start an angle that is left unfinished.
    angle->mousePress(at(10, 0));
    angle->deactivate();
    angle->activate(host.context);
    // After deactivate and activate the earlier clicks are dropped, so one more press cannot
    // complete an angle.
    angle->mousePress(at(50, 50));
    QVERIFY(host.created.isEmpty());
}

void TestTools::regionTools_data()
{
    QTest::addColumn<QString>("tool");
    QTest::addColumn<int>("shape");
    QTest::newRow("rectangle") << QStringLiteral("regionRect") << int(RegionSelection::Shape::Rectangle);
    QTest::newRow("ellipse") << QStringLiteral("regionEllipse") << int(RegionSelection::Shape::Ellipse);
    QTest::newRow("free hand") << QStringLiteral("regionPolygon") << int(RegionSelection::Shape::Polygon);
}

void TestTools::regionTools()
{
    QFETCH(QString, tool);
    QFETCH(int, shape);
    Host host;
    int changes = 0;
    // The context's regionChanged callback is set before activation so the tool can report through
    // it.
    host.context.regionChanged = [&] { ++changes; };
    auto t = activated(host, tool);
    t->mousePress(at(20, 20));
    t->mouseMove(at(120, 20));
    t->mouseMove(at(120, 80));
    t->mouseRelease(at(120, 80));
    QCOMPARE(int(host.region.shape()), shape);
    // Press (20,20), moves to (120,20) and (120,80) give at least the box 20..120 by 20..80 for
    // each shape, so only a box inset by 5 pixels on every side is required.
    QVERIFY(host.region.bounds().contains(QRect(25, 25, 90, 50)));
    // One gesture reports exactly one region change and adds no drawing object.
    QCOMPARE(changes, 1);
    QVERIFY(host.drawing.isEmpty());
}

void TestTools::sameColourTool()
{
    Host host;
    // Paints a 100×100 black square into the top-left of the white image.
    QPainter(&host.image).fillRect(0, 0, 100, 100, Qt::black);
    auto t = activated(host, QStringLiteral("regionMagic"));
    // A press alone, without a release, sets the region to the connected area of the pressed
    // colour, exactly the black square.
    t->mousePress(at(50, 50));
    QCOMPARE(host.region.shape(), RegionSelection::Shape::SameColour);
    QCOMPARE(host.region.bounds(), QRect(0, 0, 100, 100));
}

QTEST_MAIN(TestTools)
#include "tst_tools.moc"
