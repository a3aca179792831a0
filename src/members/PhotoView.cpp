/*
 * Displays a picture that may be turned in quarter turns and scaled to fit or stretch, and lets
 * the user drag out a selection or pan. All mapping between widget and picture coordinates goes
 * through origin() and scale(). paintEvent, the mouse handlers and toWidget/toImage share those
 * two, so the drawn outline and the stored region stay in step. The turned image is built lazily
 * in image() from m_source and m_turns, while painting rotates the painter instead. m_region is
 * kept in turned-picture coordinates and is dropped when a new frame no longer contains it.
 */
#include "PhotoView.h"

#include <QMouseEvent>
#include <QPainter>
#include <algorithm>

namespace {
// The rectangle between two corners, its far edges exclusive.
QRect spanned(QPoint a, QPoint b)
{
    // Example: corners (10,40) and (30,20) give x 10, y 20, width 20, height 20, so the far corner
    // (30,40) lies just outside.
    return QRect(std::min(a.x(), b.x()), std::min(a.y(), b.y()), std::abs(a.x() - b.x()), std::abs(a.y() - b.y()));
}
} // namespace

PhotoView::PhotoView(QWidget *parent) : QWidget(parent)
{
    setMinimumSize(80, 80);
    setAutoFillBackground(true);
    setBackgroundRole(QPalette::Dark);
}

void PhotoView::setImage(const QImage &image) { setFrame(image, 0); }

void PhotoView::setFrame(const QImage &frame, int quarterTurns)
{
    m_source = frame;
    // Any count is folded into 0..3, negatives included: -1 gives ((-1 % 4) + 4) % 4 = 3 clockwise
    // quarter turns.
    m_turns = ((quarterTurns % 4) + 4) % 4;
    // With no turn the frame itself serves as m_image. Otherwise m_image is left empty and marked
    // stale, and image() turns it only when asked.
    m_image = m_turns == 0 ? frame : QImage();
    m_imageStale = m_turns != 0;
    // A region from the previous frame is dropped when the new picture no longer contains it. For
    // example, a change between an odd and an even turn count on a non-square frame swaps its
    // width and height.
    if (!m_region.isEmpty() && !QRect(QPoint(), pictureSize()).contains(m_region))
        clearRegion();
    update();
}

const QImage &PhotoView::image() const
{
    if (m_imageStale) {
        // The const accessor fills the mutable cache. Positive QTransform angles turn clockwise in
        // Qt's y-down coordinates, matching paintEvent.
        m_image = m_source.transformed(QTransform().rotate(90.0 * m_turns));
        m_imageStale = false;
    }
    return m_image;
}

// Odd turn counts swap the sides: a 640×480 source at one turn is 480×640.
QSize PhotoView::pictureSize() const { return m_turns % 2 ? m_source.size().transposed() : m_source.size(); }

void PhotoView::clear()
{
    m_source = QImage();
    m_image = QImage();
    m_imageStale = false;
    m_turns = 0;
    m_pan = {};
    clearRegion();
    update();
}

void PhotoView::setFitting(bool fit, bool stretch)
{
    m_fit = fit;
    m_stretch = stretch;
    m_pan = {};
    update();
}

void PhotoView::setRegion(const QRect &rect)
{
    m_region = rect.normalized() & QRect(QPoint(), pictureSize());
    emit regionChanged();
    update();
}

void PhotoView::clearRegion()
{
    // The method returns without a signal when nothing is selected, so repeated clearing emits
    // regionChanged once.
    if (m_region.isNull())
        return;
    m_region = QRect();
    emit regionChanged();
    update();
}

double PhotoView::scale() const
{
    if (isEmpty())
        return 1.0;
    const QSize size = pictureSize();
    // Fit applies only when the picture is larger than the view, and stretch only when it is
    // smaller. Example: 1280×960 in a 640×640 view gives min(0.5, 0.667) = 0.5 when m_fit is on,
    // and 1.0 when it is off.
    const double fitScale = std::min(double(width()) / size.width(), double(height()) / size.height());
    if (fitScale < 1.0)
        return m_fit ? fitScale : 1.0;
    return m_stretch ? fitScale : 1.0;
}

QPointF PhotoView::origin() const
{
    const double s = scale();
    const QSize size = pictureSize();
    // Example: a 320×240 picture at scale 1 in a 640×480 view starts at (160,120) before the pan
    // is added. The pan is added after clamping, so panning can move the picture past any edge.
    const QPointF centred((width() - size.width() * s) / 2.0, (height() - size.height() * s) / 2.0);
    // A picture larger than the view starts at its top-left corner.
    return QPointF(std::max(0.0, centred.x()), std::max(0.0, centred.y())) + m_pan;
}

QPointF PhotoView::toWidget(const QPointF &imagePoint) const { return origin() + imagePoint * scale(); }

QPointF PhotoView::toImage(const QPointF &widgetPoint) const { return (widgetPoint - origin()) / scale(); }

QPoint PhotoView::clampedImagePoint(const QPointF &widgetPoint) const
{
    const QPointF p = toImage(widgetPoint);
    const QSize size = pictureSize();
    // The clamp includes width and height, so a drag past the far edge still reaches the full
    // picture width in spanned().
    return {std::clamp(int(p.x()), 0, size.width()), std::clamp(int(p.y()), 0, size.height())};
}

void PhotoView::paintOverlay(QPainter &, const QRectF &) {}

void PhotoView::paintEvent(QPaintEvent *)
{
    if (isEmpty())
        return;
    QPainter p(this);
    const QRectF target(origin(), QSizeF(pictureSize()) * scale());
    // An unturned source is drawn straight into target. Otherwise the painter is moved to target's
    // centre and rotated, and the source is drawn centred there at its untransposed scaled size,
    // so after rotation it covers target.
    if (m_turns == 0) {
        p.drawImage(target, m_source);
    } else {
        p.save();
        p.translate(target.center());
        p.rotate(90.0 * m_turns);
        const QSizeF drawn = QSizeF(m_source.size()) * scale();
        p.drawImage(QRectF(QPointF(-drawn.width() / 2, -drawn.height() / 2), drawn), m_source);
        p.restore();
    }
    paintOverlay(p, target);
    if (m_region.isEmpty())
        return;
    // The far corner is topLeft plus the size, because QRect::bottomRight() is one pixel short. A
    // white line under red dashes keeps the outline visible on dark and light pictures.
    const QRectF outline(toWidget(m_region.topLeft()), toWidget(m_region.topLeft() + QPoint(m_region.width(), m_region.height())));
    p.setPen(QPen(Qt::white, 1));
    p.drawRect(outline);
    p.setPen(QPen(Qt::red, 1, Qt::DashLine));
    p.drawRect(outline);
}

void PhotoView::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton || isEmpty())
        return;
    // Ctrl takes precedence over selection, so panning works even while selection is enabled. With
    // neither, no drag starts and later moves do nothing.
    m_lastMouse = event->position();
    if (event->modifiers() & Qt::ControlModifier) {
        m_drag = Drag::Pan;
        setCursor(Qt::ClosedHandCursor);
    } else if (m_selecting) {
        m_drag = Drag::Select;
        m_anchor = clampedImagePoint(event->position());
    }
}

void PhotoView::mouseMoveEvent(QMouseEvent *event)
{
    if (m_drag == Drag::Pan) {
        // The pan adds up widget-pixel deltas between successive moves.
        m_pan += event->position() - m_lastMouse;
        m_lastMouse = event->position();
        update();
    } else if (m_drag == Drag::Select) {
        // During the drag m_region changes without regionChanged; the signal comes once, from
        // setRegion or clearRegion on release.
        m_region = spanned(m_anchor, clampedImagePoint(event->position()));
        update();
    }
}

void PhotoView::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton)
        return;
    if (m_drag == Drag::Select) {
        const QRect rect = spanned(m_anchor, clampedImagePoint(event->position()));
        // A click without a drag removes the selection.
        if (rect.width() < 2 || rect.height() < 2)
            clearRegion();
        else
            setRegion(rect);
    }
    // The drag state is reset on every left release, after a pan as well, and the pan cursor is
    // removed.
    m_drag = Drag::None;
    unsetCursor();
}
