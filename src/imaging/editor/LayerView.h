#pragma once

#include "imaging/LayerCompositor.h"
#include "imaging/LayerStack.h"

#include <QWidget>

class QScrollBar;

namespace kinetrix::imaging::editor {

// The image view with layers: composes the stack at view resolution, draws a box around
// each layer and grips (5 pixels, black and lime) on the current one, and lets the mouse
// pick, move, resize (aspect kept) or, in rotation mode, turn layers. The background
// (layer 0) gives the canvas its size and stays where it is. Without auto fit the canvas is
// shown at its own size and scrolls.
class LayerView : public QWidget {
    Q_OBJECT
public:
    static constexpr int kGripSize = 5;

    explicit LayerView(QWidget *parent = nullptr);

    LayerStack &stack() { return m_stack; }
    const LayerStack &stack() const { return m_stack; }
    // Call after changing the stack directly.
    void stackChanged();

    bool autoFit() const { return m_autoFit; }
    void setAutoFit(bool on);
    bool outline() const { return m_outline; }
    void setOutline(bool on);
    bool rotationMode() const { return m_rotationMode; }
    void setRotationMode(bool on) { m_rotationMode = on; }

    ViewPlacement placement() const;
    QPointF viewToCanvas(QPointF viewPoint) const;
    QPointF canvasToView(QPointF canvasPoint) const;
    // The composed picture as shown now (tests and benchmarks look at it).
    QImage composed();

signals:
    // The user made another layer current with the mouse.
    void currentLayerPicked(int index);
    // A mouse gesture moved, resized or turned the current layer.
    void layerMoved();

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    enum class Gesture { None, Move, Resize, Rotate };
    void updateScrollBars();
    QSize viewportSize() const;
    int gripAt(QPointF viewPoint) const; // corner index of the current layer, or -1
    void paintOutlines(QPainter &painter) const;
    void resizeTo(QPointF canvasPoint);
    void rotateTo(QPointF canvasPoint);

    LayerStack m_stack;
    LayerCompositor m_compositor;
    QScrollBar *m_hBar;
    QScrollBar *m_vBar;
    bool m_autoFit = true;
    bool m_outline = true;
    bool m_rotationMode = false;

    Gesture m_gesture = Gesture::None;
    QPointF m_pressCanvas;
    Layer m_pressLayer; // the current layer as the gesture began
    int m_grip = -1;
};

} // namespace kinetrix::imaging::editor
