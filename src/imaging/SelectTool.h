#pragma once

#include "imaging/DrawTool.h"
#include "imaging/Handles.h"

#include <QHash>

namespace kinetrix::imaging {

// "선택": picks objects (Shift or Ctrl adds/removes), moves the selection, reshapes an object
// by its grips; a double click unselects all. Paints frames and grips of the selection.
class SelectTool : public DrawTool
{
public:
    QString id() const override;
    void mousePress(const ToolMouseEvent &event) override;
    void mouseMove(const ToolMouseEvent &event) override;
    void mouseRelease(const ToolMouseEvent &event) override;
    void mouseDoubleClick(const ToolMouseEvent &event) override;
    void paintPreview(QPainter &painter, const RenderOptions &options) const override;
    QRectF previewBounds(const RenderOptions &options) const override;
    bool isBusy() const override { return m_mode != Mode::Idle; }
    void cancel() override;

private:
    enum class Mode { Idle, Moving, Reshaping };

    bool startReshape(const ToolMouseEvent &event);
    void pick(const ToolMouseEvent &event);
    void notifySelection();

    Mode m_mode = Mode::Idle;
    QPoint m_pressAt;
    QHash<ObjectHandle, DrawObject> m_before; // objects as they were at the press
    ObjectHandle m_reshaped = kNoObject;
    Handle m_grip{HandleRole::Start, 0, {}};
};

// Frames and grips of the selected objects, grip half-size in image pixels. The view paints
// them under every tool, so a freshly drawn object shows as selected.
void paintSelection(QPainter &painter, const Drawing &drawing, const RenderOptions &options, double grip);
QRectF selectionBounds(const Drawing &drawing, const RenderOptions &options, double grip);

} // namespace kinetrix::imaging
