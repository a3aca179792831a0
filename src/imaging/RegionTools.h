#pragma once

#include "imaging/DrawTool.h"

namespace kinetrix::imaging {

// Outline of a region selection (white and black dashes, one screen pixel wide).
void paintRegionOutline(QPainter &painter, const RegionSelection &region);

// "사각선택" and "원형선택": drag a rectangle or the ellipse inside it.
class DragRegionTool : public DrawTool
{
public:
    explicit DragRegionTool(RegionSelection::Shape shape);
    QString id() const override;
    void mousePress(const ToolMouseEvent &event) override;
    void mouseMove(const ToolMouseEvent &event) override;
    void mouseRelease(const ToolMouseEvent &event) override;
    void paintPreview(QPainter &painter, const RenderOptions &options) const override;
    QRectF previewBounds(const RenderOptions &options) const override;
    bool isBusy() const override { return m_dragging; }
    void cancel() override { m_dragging = false; }

private:
    RegionSelection current() const;

    RegionSelection::Shape m_shape;
    bool m_dragging = false;
    QPoint m_start;
    QPoint m_end;
};

// "자유선택": a free-hand outline, closed when the button is released.
class PolygonRegionTool : public DrawTool
{
public:
    QString id() const override;
    void mousePress(const ToolMouseEvent &event) override;
    void mouseMove(const ToolMouseEvent &event) override;
    void mouseRelease(const ToolMouseEvent &event) override;
    void paintPreview(QPainter &painter, const RenderOptions &options) const override;
    QRectF previewBounds(const RenderOptions &options) const override;
    bool isBusy() const override { return !m_outline.isEmpty(); }
    void cancel() override { m_outline.clear(); }

private:
    QPolygon m_outline;
};

// "매직선택": a click selects the surrounding area of similar colour.
class SameColourRegionTool : public DrawTool
{
public:
    QString id() const override;
    void mousePress(const ToolMouseEvent &event) override;
};

} // namespace kinetrix::imaging
