#pragma once

#include "imaging/DrawTool.h"

#include <optional>

namespace kinetrix::imaging {

// Draws one object of a kind by dragging from its start to its end point. The object starts
// as a copy of the layer's template; measuring kinds show their value while dragging.
class DragObjectTool : public DrawTool
{
public:
    DragObjectTool(QString id, ObjectKind kind);
    QString id() const override { return m_id; }

    void mousePress(const ToolMouseEvent &event) override;
    void mouseMove(const ToolMouseEvent &event) override;
    void mouseRelease(const ToolMouseEvent &event) override;
    void paintPreview(QPainter &painter, const RenderOptions &options) const override;
    QRectF previewBounds(const RenderOptions &options) const override;
    bool isBusy() const override { return m_preview.has_value(); }
    void cancel() override { m_preview.reset(); }

    // The object as it would be committed now (for tests and previews).
    std::optional<DrawObject> inProgress() const { return m_preview; }

protected:
    virtual void prepareTemplate(DrawObject &) {}

private:
    void stretchTo(QPoint end);

    QString m_id;
    ObjectKind m_kind;
    QPoint m_start;
    std::optional<DrawObject> m_preview;
};

// "직선각": line labels named "LineAngle" that show their tilt.
class LineAngleTool : public DragObjectTool
{
public:
    LineAngleTool();
    void activate(ToolContext &context) override;
};

// "설명선": a callout, a line label with an outward arrow at its start, filled with the line
// colour, carrying the callout text of the template.
class CalloutTool : public DragObjectTool
{
public:
    CalloutTool();
    void activate(ToolContext &context) override;
};
// The template text of callouts: the typed text with a space on each side.
QString calloutText(const QString &typed);

// "길이 자": a ruler in centimetres with its value at the centre of a dimension line.
class RulerTool : public DragObjectTool
{
public:
    RulerTool();
    void activate(ToolContext &context) override;
};

// "자유선": a free line that follows the mouse and ends when the button is released.
class PolylineTool : public DrawTool
{
public:
    QString id() const override;
    void mousePress(const ToolMouseEvent &event) override;
    void mouseMove(const ToolMouseEvent &event) override;
    void mouseRelease(const ToolMouseEvent &event) override;
    void paintPreview(QPainter &painter, const RenderOptions &options) const override;
    QRectF previewBounds(const RenderOptions &options) const override;
    bool isBusy() const override { return m_preview.has_value(); }
    void cancel() override { m_preview.reset(); }

private:
    std::optional<DrawObject> m_preview;
};

// "내외각도": three clicks, end of the first arm, vertex, end of the second arm. Between the
// clicks the preview follows the mouse and shows the angle.
class AngleTool : public DrawTool
{
public:
    QString id() const override;
    void mousePress(const ToolMouseEvent &event) override;
    void mouseMove(const ToolMouseEvent &event) override;
    void paintPreview(QPainter &painter, const RenderOptions &options) const override;
    QRectF previewBounds(const RenderOptions &options) const override;
    bool isBusy() const override { return !m_clicks.isEmpty(); }
    void cancel() override;

private:
    DrawObject previewObject() const;

    QList<QPoint> m_clicks;
    QPoint m_hover;
};

} // namespace kinetrix::imaging
