/*
 * Mouse tools that build a RegionSelection and pass it to the editor through the ToolContext, plus
 * the outline painting they share. DragRegionTool follows a press, drag and release to a rectangle
 * or ellipse, and PolygonRegionTool collects the pointer path as a freehand outline.
 * SameColourRegionTool flood-fills on press. Each tool stores its result through setRegion, which
 * also calls regionChanged when one is set.
 */
#include "imaging/RegionTools.h"

#include <QPainter>
#include <QPainterPath>

namespace kinetrix::imaging {

namespace {

void setRegion(ToolContext &ctx, const RegionSelection &region)
{
    // Without a region to write into, nothing is stored or signalled.
    if (!ctx.region)
        return;
    *ctx.region = region;
    if (ctx.regionChanged)
        ctx.regionChanged();
}

QPainterPath outlinePath(const RegionSelection &region)
{
    QPainterPath path;
    switch (region.shape()) {
    case RegionSelection::Shape::Rectangle: path.addRect(region.bounds()); break;
    case RegionSelection::Shape::Ellipse: path.addEllipse(region.bounds()); break;
    case RegionSelection::Shape::Polygon: path.addPolygon(QPolygonF(region.polygonPoints())); path.closeSubpath(); break;
    // A same-colour area is outlined by its bounding rectangle, not by the edge of its mask.
    case RegionSelection::Shape::SameColour: path.addRect(region.bounds()); break;
    case RegionSelection::Shape::None: break;
    }
    return path;
}

} // namespace

void paintRegionOutline(QPainter &painter, const RegionSelection &region)
{
    if (region.isEmpty() && region.shape() != RegionSelection::Shape::Polygon)
        return;
    const QPainterPath path = outlinePath(region);
    painter.save();
    painter.setBrush(Qt::NoBrush);
    // A white solid line under black dashes keeps the outline visible on both light and dark
    // pictures; width 0 is a cosmetic one-pixel pen at any zoom.
    painter.setPen(QPen(Qt::white, 0));
    painter.drawPath(path);
    painter.setPen(QPen(Qt::black, 0, Qt::DashLine));
    painter.drawPath(path);
    painter.restore();
}

DragRegionTool::DragRegionTool(RegionSelection::Shape shape) : m_shape(shape) {}

QString DragRegionTool::id() const
{
    return m_shape == RegionSelection::Shape::Ellipse ? QStringLiteral("regionEllipse")
                                                      : QStringLiteral("regionRect");
}

RegionSelection DragRegionTool::current() const
{
    const QRect r = rectFromCorners(m_start, m_end);
    return m_shape == RegionSelection::Shape::Ellipse ? RegionSelection::ellipse(r) : RegionSelection::rectangle(r);
}

void DragRegionTool::mousePress(const ToolMouseEvent &event)
{
    if (event.button != Qt::LeftButton)
        return;
    m_dragging = true;
    m_start = m_end = event.pixel();
}

void DragRegionTool::mouseMove(const ToolMouseEvent &event)
{
    if (m_dragging)
        m_end = event.pixel();
}

void DragRegionTool::mouseRelease(const ToolMouseEvent &event)
{
    if (!m_dragging)
        return;
    m_end = event.pixel();
    m_dragging = false;
    // A click without a drag removes the selection.
    setRegion(context(), m_start == m_end ? RegionSelection() : current());
}

void DragRegionTool::paintPreview(QPainter &painter, const RenderOptions &) const
{
    if (m_dragging)
        paintRegionOutline(painter, current());
}

QRectF DragRegionTool::previewBounds(const RenderOptions &) const
{
    // Widened by 2 on each side so the repainted area takes in the stroked edge.
    return m_dragging ? QRectF(current().bounds()).adjusted(-2, -2, 2, 2) : QRectF();
}

QString PolygonRegionTool::id() const
{
    return QStringLiteral("regionPolygon");
}

void PolygonRegionTool::mousePress(const ToolMouseEvent &event)
{
    if (event.button == Qt::LeftButton)
        m_outline = QPolygon({event.pixel()});
}

void PolygonRegionTool::mouseMove(const ToolMouseEvent &event)
{
    // Repeated positions are skipped, so consecutive points always differ.
    if (!m_outline.isEmpty() && m_outline.last() != event.pixel())
        m_outline.append(event.pixel());
}

void PolygonRegionTool::mouseRelease(const ToolMouseEvent &event)
{
    if (m_outline.isEmpty())
        return;
    // Adds the release position as the outline's last point.
    mouseMove(event);
    const QPolygon outline = m_outline;
    // Cleared before setRegion so the preview stops drawing the finished outline.
    m_outline.clear();
    // Fewer than three points enclose nothing, so the selection is cleared instead.
    setRegion(context(), outline.size() >= 3 ? RegionSelection::polygon(outline) : RegionSelection());
}

void PolygonRegionTool::paintPreview(QPainter &painter, const RenderOptions &) const
{
    if (!m_outline.isEmpty())
        paintRegionOutline(painter, RegionSelection::polygon(m_outline));
}

QRectF PolygonRegionTool::previewBounds(const RenderOptions &) const
{
    return m_outline.isEmpty() ? QRectF() : QRectF(m_outline.boundingRect()).adjusted(-2, -2, 2, 2);
}

QString SameColourRegionTool::id() const
{
    return QStringLiteral("regionMagic");
}

void SameColourRegionTool::mousePress(const ToolMouseEvent &event)
{
    ToolContext &ctx = context();
    // Needs the left button and a picture; otherwise the selection is left unchanged.
    if (event.button != Qt::LeftButton || !ctx.image)
        return;
    setRegion(ctx, RegionSelection::sameColour(*ctx.image, event.pixel(), ctx.sameColourTolerance));
}

} // namespace kinetrix::imaging
