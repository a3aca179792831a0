#pragma once

#include "imaging/Drawing.h"
#include "imaging/Measurements.h"
#include "imaging/RegionSelection.h"
#include "imaging/Renderer.h"

#include <QPointF>
#include <QRectF>

#include <functional>

class QPainter;

namespace kinetrix::imaging {

// What the active tool works on, supplied by the view that hosts it.
struct ToolContext {
    Drawing *drawing = nullptr;
    const QImage *image = nullptr;
    RegionSelection *region = nullptr;
    MeasureSettings measure;
    double tolerance = 4; // grab distance in image pixels (the view adapts it to the zoom)
    int sameColourTolerance = 16;

    // Notifications the host reacts to (label refresh, falling back to the select tool...).
    std::function<void(ObjectHandle)> objectCreated;
    std::function<void(ObjectHandle)> objectMovedOrResized;
    std::function<void()> selectionChanged;
    std::function<void()> regionChanged;
};

struct ToolMouseEvent {
    QPointF position; // image coordinates
    Qt::MouseButton button = Qt::LeftButton;
    Qt::KeyboardModifiers modifiers = Qt::NoModifier;

    QPoint pixel() const { return position.toPoint(); }
};

// One mouse tool of the image view. Events arrive in image coordinates; paintPreview draws
// the tool's work in progress with the painter already in image coordinates.
class DrawTool
{
public:
    virtual ~DrawTool() = default;
    virtual QString id() const = 0;

    virtual void activate(ToolContext &context) { m_context = &context; }
    virtual void deactivate()
    {
        cancel();
        m_context = nullptr;
    }
    bool isActive() const { return m_context != nullptr; }

    virtual void mousePress(const ToolMouseEvent &) {}
    virtual void mouseMove(const ToolMouseEvent &) {}
    virtual void mouseRelease(const ToolMouseEvent &) {}
    virtual void mouseDoubleClick(const ToolMouseEvent &) {}

    virtual void paintPreview(QPainter &, const RenderOptions &) const {}
    // Image area the preview covers, so the view can repaint only that.
    virtual QRectF previewBounds(const RenderOptions &) const { return {}; }
    // True while a gesture is in progress.
    virtual bool isBusy() const { return false; }
    // Drops a gesture in progress without changing anything.
    virtual void cancel() {}

protected:
    ToolContext &context() const { return *m_context; }
    // Adds an object, selects only it and tells the host.
    ObjectHandle commitObject(const DrawObject &object);

private:
    ToolContext *m_context = nullptr;
};

} // namespace kinetrix::imaging
