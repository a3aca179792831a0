/*
 * Tools that create drawing objects from mouse input. DragObjectTool copies the drawing's object
 * template on press, stretches the preview with each move, and commits it on release;
 * LineAngleTool, CalloutTool and RulerTool reuse it and only adjust the template when activated.
 * PolylineTool appends a point per move, and AngleTool commits after three clicks, previewing
 * missing points at the pointer. The previews are painted and bounded with the same renderer calls
 * as committed objects.
 */
#include "imaging/ShapeTools.h"

#include <QPainter>

namespace kinetrix::imaging {

namespace {

bool isBoxKind(ObjectKind kind)
{
    // These kinds are normalised to a top-left and bottom-right box, so a drag in any direction
    // gives a positive size.
    return kind == ObjectKind::Box || kind == ObjectKind::Ellipse || kind == ObjectKind::Text
        || kind == ObjectKind::Memo || kind == ObjectKind::Bitmap;
}

void paintIfAny(QPainter &painter, const std::optional<DrawObject> &object, const RenderOptions &options)
{
    if (object)
        paintObject(painter, *object, options);
}

QRectF boundsIfAny(const std::optional<DrawObject> &object, const RenderOptions &options)
{
    return object ? objectBounds(*object, options) : QRectF();
}

} // namespace

DragObjectTool::DragObjectTool(QString id, ObjectKind kind) : m_id(std::move(id)), m_kind(kind) {}

void DragObjectTool::stretchTo(QPoint end)
{
    if (isBoxKind(m_kind)) {
        const QRect r = rectFromCorners(m_start, end);
        m_preview->setStartEnd(r.topLeft(), r.bottomRight());
    } else {
        // Line kinds keep the drag direction, since arrow heads and line label placement depend on
        // which end is which.
        m_preview->setStartEnd(m_start, end);
    }
    RefreshAngleLabel(*m_preview); // live tilt of "LineAngle" labels
}

void DragObjectTool::mousePress(const ToolMouseEvent &event)
{
    if (event.button != Qt::LeftButton)
        return;
    DrawObject object = context().drawing->objectTemplate();
    object.kind = m_kind;
    // Points and bitmap of the template are dropped so they do not carry into the new object.
    object.points.clear();
    object.bitmap = QImage();
    m_start = event.pixel();
    m_preview = object;
    // Starts as a zero-size object at the press point.
    stretchTo(m_start);
}

void DragObjectTool::mouseMove(const ToolMouseEvent &event)
{
    if (m_preview)
        stretchTo(event.pixel());
}

void DragObjectTool::mouseRelease(const ToolMouseEvent &event)
{
    if (!m_preview || event.button != Qt::LeftButton)
        return;
    stretchTo(event.pixel());
    const DrawObject object = *m_preview;
    // The preview is cleared before committing, so no preview is left if commitObject repaints.
    m_preview.reset();
    // A click without a drag draws nothing, except a text, which sizes itself.
    if (event.pixel() == m_start && m_kind != ObjectKind::Text)
        return;
    commitObject(object);
}

void DragObjectTool::paintPreview(QPainter &painter, const RenderOptions &options) const
{
    paintIfAny(painter, m_preview, options);
}

QRectF DragObjectTool::previewBounds(const RenderOptions &options) const
{
    return boundsIfAny(m_preview, options);
}

LineAngleTool::LineAngleTool() : DragObjectTool(QStringLiteral("lineAngle"), ObjectKind::LineLabel) {}

void LineAngleTool::activate(ToolContext &ctx)
{
    DragObjectTool::activate(ctx);
    // Sets the name on the drawing's template, which each object this tool creates copies at
    // press.
    ctx.drawing->objectTemplate().name = kLineAngleName;
}

CalloutTool::CalloutTool() : DragObjectTool(QStringLiteral("callout"), ObjectKind::LineLabel) {}

void CalloutTool::activate(ToolContext &ctx)
{
    DragObjectTool::activate(ctx);
    DrawObject &t = ctx.drawing->objectTemplate();
    t.name = kLineTextName;
    t.beginShape = LineShape::OutwardArrow;
    // A fill in the pen colour makes textColorOver switch the callout text to black or white.
    t.fillColor = t.penColor;
}

QString calloutText(const QString &typed)
{
    // Pads the typed text with one space on each side.
    return QStringLiteral(" ") + typed + QStringLiteral(" ");
}

RulerTool::RulerTool() : DragObjectTool(QStringLiteral("ruler"), ObjectKind::Ruler) {}

void RulerTool::activate(ToolContext &ctx)
{
    DragObjectTool::activate(ctx);
    DrawObject &t = ctx.drawing->objectTemplate();
    t.rulerType = RulerType::DimensionCenter;
    t.rulerUnit = RulerUnit::Centimetre;
}

// Records a free-hand path, one point for each distinct pixel the pointer reaches.
QString PolylineTool::id() const
{
    return QStringLiteral("polyline");
}

void PolylineTool::mousePress(const ToolMouseEvent &event)
{
    if (event.button != Qt::LeftButton)
        return;
    DrawObject object = context().drawing->objectTemplate();
    object.kind = ObjectKind::Polyline;
    object.bitmap = QImage();
    object.setPoints({event.pixel()});
    m_preview = object;
}

void PolylineTool::mouseMove(const ToolMouseEvent &event)
{
    // Skips repeated pixels so the path holds no consecutive duplicates.
    if (!m_preview || m_preview->points.last() == event.pixel())
        return;
    QList<QPoint> pts = m_preview->points;
    pts.append(event.pixel());
    m_preview->setPoints(pts);
}

void PolylineTool::mouseRelease(const ToolMouseEvent &event)
{
    if (!m_preview || event.button != Qt::LeftButton)
        return;
    mouseMove(event);
    const DrawObject object = *m_preview;
    m_preview.reset();
    // A click without movement leaves one point and draws nothing.
    if (object.points.size() >= 2)
        commitObject(object);
}

void PolylineTool::paintPreview(QPainter &painter, const RenderOptions &options) const
{
    paintIfAny(painter, m_preview, options);
}

QRectF PolylineTool::previewBounds(const RenderOptions &options) const
{
    return boundsIfAny(m_preview, options);
}

QString AngleTool::id() const
{
    return QStringLiteral("angle");
}

void AngleTool::cancel()
{
    m_clicks.clear();
}

void AngleTool::mousePress(const ToolMouseEvent &event)
{
    if (event.button != Qt::LeftButton)
        return;
    m_clicks.append(event.pixel());
    m_hover = event.pixel();
    // The first two clicks fix the first arm point and the vertex; the third completes the angle.
    if (m_clicks.size() < 3)
        return;
    DrawObject object = previewObject();
    // Clicks are cleared before committing, so the next press starts a new angle.
    m_clicks.clear();
    commitObject(object);
}

void AngleTool::mouseMove(const ToolMouseEvent &event)
{
    m_hover = event.pixel();
}

DrawObject AngleTool::previewObject() const
{
    DrawObject object = context().drawing->objectTemplate();
    object.kind = ObjectKind::Angle;
    object.bitmap = QImage();
    QList<QPoint> pts = m_clicks;
    // Missing points follow the pointer: after one click the points are click, hover, hover; after
    // two, click, click, hover.
    while (!pts.isEmpty() && pts.size() < 3)
        pts.append(m_hover);
    object.setPoints(pts);
    return object;
}

void AngleTool::paintPreview(QPainter &painter, const RenderOptions &options) const
{
    if (isBusy())
        paintObject(painter, previewObject(), options);
}

QRectF AngleTool::previewBounds(const RenderOptions &options) const
{
    return isBusy() ? objectBounds(previewObject(), options) : QRectF();
}

} // namespace kinetrix::imaging
