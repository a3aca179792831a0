/*
 * Shows a layer stack, composed by a compositor, either at 1:1 with its own scroll bars or fitted
 * to the widget. placement() is the one mapping between view and canvas, and painting, grip tests
 * and gestures all use it. A left press picks a layer and starts a move, a corner resize or, in
 * rotation mode, a rotation of the current layer. Layer 0 is the background and is never changed.
 * Each gesture works from a copy of the layer taken at the press, switches the compositor's
 * gesture mode on until release, and then emits layerMoved.
 */
#include "imaging/editor/LayerView.h"

#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QStyle>
#include <QWheelEvent>
#include <QTransform>

#include <cmath>

namespace kinetrix::imaging::editor {

namespace {

// The point p turned by `degrees` about c.
QPointF turnedAbout(QPointF p, QPointF c, double degrees)
{
    QTransform t;
    // QTransform applies these steps to a point from last to first: shift c to the origin, turn,
    // and shift back.
    t.translate(c.x(), c.y()).rotate(degrees).translate(-c.x(), -c.y());
    return t.map(p);
}

double angleOf(QPointF v)
{
    // Gives degrees in (-180, 180]. Because Qt's y axis points down, a positive angle turns
    // clockwise on screen.
    return std::atan2(v.y(), v.x()) * 180.0 / M_PI;
}

} // namespace

LayerView::LayerView(QWidget *parent)
    : QWidget(parent), m_hBar(new QScrollBar(Qt::Horizontal, this)), m_vBar(new QScrollBar(Qt::Vertical, this))
{
    // With tracking off, mouseMoveEvent comes only while a button is held.
    setMouseTracking(false);
    // paintEvent draws the composed image from the top-left corner, so Qt skips clearing the
    // background first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setMinimumSize(100, 100);
    m_hBar->setObjectName(QStringLiteral("layerViewHScroll"));
    m_vBar->setObjectName(QStringLiteral("layerViewVScroll"));
    for (QScrollBar *bar : {m_hBar, m_vBar}) {
        bar->hide();
        // Scrolling only repaints, because placement() reads the bar values afresh each time.
        connect(bar, &QScrollBar::valueChanged, this, qOverload<>(&QWidget::update));
    }
}

void LayerView::stackChanged()
{
    updateScrollBars();
    update();
}

void LayerView::setAutoFit(bool on)
{
    m_autoFit = on;
    updateScrollBars();
    update();
}

QSize LayerView::viewportSize() const
{
    return QSize(width() - (m_vBar->isVisible() ? m_vBar->width() : 0),
                 height() - (m_hBar->isVisible() ? m_hBar->height() : 0));
}

void LayerView::updateScrollBars()
{
    const QSize canvas = m_stack.canvasSize();
    const int extent = style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this);
    bool needH = false, needV = false;
    // Example: the widget is 500×400 with a 16 px bar extent and the canvas is 490×420. The first
    // check gives needH false. Then needV is true, since 420 > 400. The recheck gives needH true,
    // since 490 > 484, so both bars show.
    if (!m_autoFit && !canvas.isEmpty()) {
        // A bar takes room from the other direction, which may then need its own bar too.
        needH = canvas.width() > width();
        needV = canvas.height() > height() - (needH ? extent : 0);
        needH = canvas.width() > width() - (needV ? extent : 0);
    }
    const QSize port(width() - (needV ? extent : 0), height() - (needH ? extent : 0));
    m_hBar->setGeometry(0, height() - extent, port.width(), extent);
    m_vBar->setGeometry(width() - extent, 0, extent, port.height());
    // The value is the canvas pixel at the port's left or top edge. A hidden bar gets range 0,
    // which clamps its value to 0, so the offset in placement() is 0 too.
    m_hBar->setRange(0, needH ? canvas.width() - port.width() : 0);
    m_vBar->setRange(0, needV ? canvas.height() - port.height() : 0);
    m_hBar->setPageStep(port.width());
    m_vBar->setPageStep(port.height());
    m_hBar->setSingleStep(20);
    m_vBar->setSingleStep(20);
    m_hBar->setVisible(needH);
    m_vBar->setVisible(needV);
}

void LayerView::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    updateScrollBars();
}

void LayerView::wheelEvent(QWheelEvent *event)
{
    // Shift turns the wheel sideways, as in other views.
    QScrollBar *bar = event->modifiers() & Qt::ShiftModifier ? m_hBar : m_vBar;
    if (!bar->isVisible())
        return QWidget::wheelEvent(event);
    const int delta = event->angleDelta().y() != 0 ? event->angleDelta().y() : event->angleDelta().x();
    // One notch is 120 units and scrolls three single steps. For example, a delta of 240 scrolls 2
    // × 3 × 20 = 120 px back.
    bar->setValue(bar->value() - delta / 120 * bar->singleStep() * 3);
    event->accept();
}

void LayerView::setOutline(bool on)
{
    m_outline = on;
    update();
}

ViewPlacement LayerView::placement() const
{
    // Unfitted, the canvas is drawn at 1:1 and shifted by the scroll values.
    ViewPlacement view{viewportSize(), 1.0, QPointF(-m_hBar->value(), -m_vBar->value())};
    const QSize canvas = m_stack.canvasSize();
    if (!m_autoFit || canvas.isEmpty())
        return view;
    view.offset = QPointF(0, 0);
    // Fit and stretch: the whole canvas, as large as the view allows, centred.
    const QSize port = view.viewSize;
    // Can scale up as well as down. Example: an 800×600 canvas in a 400×400 port gives scale 0.5
    // and offset (0, 50).
    view.scale = std::min(double(port.width()) / canvas.width(), double(port.height()) / canvas.height());
    view.offset = QPointF((port.width() - canvas.width() * view.scale) / 2,
                          (port.height() - canvas.height() * view.scale) / 2);
    return view;
}

QPointF LayerView::viewToCanvas(QPointF p) const
{
    const ViewPlacement view = placement();
    return (p - view.offset) / view.scale;
}

QPointF LayerView::canvasToView(QPointF p) const
{
    const ViewPlacement view = placement();
    return p * view.scale + view.offset;
}

QImage LayerView::composed()
{
    return m_compositor.compose(m_stack, placement());
}

void LayerView::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    // The image covers the area under the bars too, which paint on top as child widgets.
    painter.drawImage(0, 0, composed());
    paintOutlines(painter);
}

void LayerView::paintOutlines(QPainter &painter) const
{
    if (m_stack.isEmpty())
        return;
    const ViewPlacement view = placement();
    QTransform toView;
    toView.translate(view.offset.x(), view.offset.y()).scale(view.scale, view.scale);
    if (m_outline) {
        painter.setPen(QPen(Qt::white, 1, Qt::DashLine));
        painter.setBrush(Qt::NoBrush);
        for (const Layer &layer : m_stack.layers()) {
            if (layer.visible)
                painter.drawPolygon(toView.map(layer.outline()));
        }
    }
    // The background layer gets no grips.
    if (m_stack.current() == 0)
        return;
    painter.setPen(QPen(Qt::black, 1));
    painter.setBrush(QColor(Qt::green)); // lime
    for (const QPointF &corner : toView.map(m_stack.currentLayer()->outline())) {
        painter.drawRect(QRectF(corner - QPointF(kGripSize / 2.0, kGripSize / 2.0), QSizeF(kGripSize, kGripSize)));
    }
}

int LayerView::gripAt(QPointF viewPoint) const
{
    if (m_stack.isEmpty() || m_stack.current() == 0)
        return -1;
    const QPolygonF corners = m_stack.currentLayer()->outline();
    // A corner is hit within kGripSize on each axis, twice the drawn half-size. The first corner
    // matched wins.
    for (int i = 0; i < 4; ++i) {
        const QPointF d = canvasToView(corners.at(i)) - viewPoint;
        if (std::abs(d.x()) <= kGripSize && std::abs(d.y()) <= kGripSize)
            return i;
    }
    return -1;
}

void LayerView::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton || m_stack.isEmpty())
        return;
    m_pressCanvas = viewToCanvas(event->position());
    // In rotation mode grips are ignored, so any press on a layer rotates it.
    m_grip = m_rotationMode ? -1 : gripAt(event->position());
    if (m_grip < 0) {
        const int hit = m_stack.layerAt(m_pressCanvas);
        // A press outside every layer starts no gesture.
        if (hit < 0)
            return;
        if (hit != m_stack.current()) {
            m_stack.setCurrent(hit);
            emit currentLayerPicked(hit);
            update();
        }
    }
    // The background can still be picked above, but it cannot be dragged.
    if (m_stack.current() == 0)
        return; // the background stays
    // Every move is computed from this snapshot and the press point, not step by step, so errors
    // do not add up over a drag.
    m_pressLayer = *m_stack.currentLayer();
    m_compositor.setGesture(true);
    m_gesture = m_rotationMode ? Gesture::Rotate : m_grip >= 0 ? Gesture::Resize : Gesture::Move;
}

void LayerView::mouseMoveEvent(QMouseEvent *event)
{
    if (m_gesture == Gesture::None)
        return;
    const QPointF at = viewToCanvas(event->position());
    if (m_gesture == Gesture::Move)
        m_stack.currentLayer()->rect = m_pressLayer.rect.translated(at - m_pressCanvas);
    else if (m_gesture == Gesture::Resize)
        resizeTo(at);
    else
        rotateTo(at);
    update();
}

void LayerView::mouseReleaseEvent(QMouseEvent *event)
{
    if (m_gesture == Gesture::None)
        return;
    // Applies the release point as the final position before the gesture ends.
    mouseMoveEvent(event);
    m_gesture = Gesture::None;
    m_compositor.setGesture(false);
    update(); // at full quality again
    emit layerMoved();
}

void LayerView::resizeTo(QPointF canvasPoint)
{
    // In the layer's own unturned frame the opposite corner stays put and the size grows
    // by one factor for both sides, so the picture keeps its aspect.
    const Layer &start = m_pressLayer;
    const QPointF centre = start.rect.center();
    const QPolygonF corners = QPolygonF(start.rect);
    // This is the corner opposite the grip among the rectangle's four corners, taken in QPolygonF
    // order.
    const QPointF fixed = corners.at((m_grip + 2) % 4);
    // Turns the pointer back into the layer's unturned frame.
    const QPointF local = turnedAbout(canvasPoint, centre, -start.rotation);
    // The larger axis ratio wins, with 0.02 as a floor. Example: for a 100×50 rect with the fixed
    // corner at (0,0) and the pointer at (150,40), the ratios are 1.5 and 0.8, so the new size is
    // 150×75.
    const double factor = std::max({std::abs(local.x() - fixed.x()) / start.rect.width(),
                                    std::abs(local.y() - fixed.y()) / start.rect.height(), 0.02});
    const QSizeF size = start.rect.size() * factor;
    // Gives the sign, on each axis, from the fixed corner towards the dragged one.
    const QPointF away(corners.at(m_grip).x() > fixed.x() ? 1 : -1, corners.at(m_grip).y() > fixed.y() ? 1 : -1);
    // The new centre lies half the new size from the fixed corner, turned with the layer.
    const QPointF halfDiagonal = turnedAbout(QPointF(away.x() * size.width() / 2, away.y() * size.height() / 2),
                                             QPointF(0, 0), start.rotation);
    QRectF rect(QPointF(0, 0), size);
    // The rect is stored unturned and rotated about its centre. The fixed corner is turned to its
    // canvas position and moved by the turned half-diagonal, which keeps that corner in place on
    // screen.
    rect.moveCenter(turnedAbout(fixed, centre, start.rotation) + halfDiagonal);
    m_stack.currentLayer()->rect = rect;
}

void LayerView::rotateTo(QPointF canvasPoint)
{
    const QPointF centre = m_pressLayer.rect.center();
    // Adds the change in the pointer's angle about the centre since the press. Example: a start of
    // 10°, with the pointer moving from 0° to 90°, gives 100°.
    double angle = m_pressLayer.rotation + angleOf(canvasPoint - centre) - angleOf(m_pressCanvas - centre);
    // Keeps the angle within (-360, 360); its sign follows the sum.
    angle = std::fmod(angle, 360.0);
    m_stack.currentLayer()->rotation = angle;
}

} // namespace kinetrix::imaging::editor
