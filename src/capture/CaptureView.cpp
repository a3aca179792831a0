/*
 * Draws screen-only aids over the photo view's picture. The ghost is positioned in shown-picture
 * pixels by ghostArea, then scaled into widget coordinates in paintOverlay; guide lines and the
 * level readout follow on top. Every setter stores its value and calls update(), so the overlay
 * repaints on the next paint event.
 */
#include "CaptureView.h"

#include <QPainter>
#include <algorithm>

CaptureView::CaptureView(QWidget *parent) : PhotoView(parent)
{
    // Lets the user drag out the capture area; ClickFocus means the view takes keyboard focus only
    // when clicked.
    setRegionSelectionEnabled(true);
    setFocusPolicy(Qt::ClickFocus);
}

void CaptureView::setGuideLines(bool on)
{
    m_guides = on;
    update();
}

void CaptureView::setLevel(std::optional<double> degrees)
{
    m_level = degrees;
    update();
}

// One decimal place: 2.36 gives 2.4.
QString CaptureView::levelText(double degrees) { return QStringLiteral("기울기 %1°").arg(degrees, 0, 'f', 1); }

void CaptureView::setGhost(const QImage &ghost, const QRect &area, const QSize &frame)
{
    m_ghost = ghost;
    m_ghostArea = area;
    m_ghostFrame = frame;
    update();
}

QRectF CaptureView::ghostArea() const
{
    const QSize shown = pictureSize();
    if (m_ghost.isNull() || shown.isEmpty())
        return {};
    // Without a known place, the ghost covers the whole shown picture.
    if (m_ghostArea.isEmpty() || m_ghostFrame.isEmpty())
        return QRectF(QPointF(), shown);
    // The same place in a frame of another size (another camera format) scales with it.
    const double sx = double(shown.width()) / m_ghostFrame.width();
    const double sy = double(shown.height()) / m_ghostFrame.height();
    // Area (100, 50, 200, 300) in a 640×480 frame, shown at 1280×960: sx = sy = 2, giving (200,
    // 100, 400, 600).
    return QRectF(m_ghostArea.x() * sx, m_ghostArea.y() * sy, m_ghostArea.width() * sx, m_ghostArea.height() * sy);
}

void CaptureView::setGhostOpacity(int percent)
{
    // 150 becomes 100 and −5 becomes 0.
    m_ghostOpacity = std::clamp(percent, 0, 100);
    update();
}

void CaptureView::paintOverlay(QPainter &painter, const QRectF &picture)
{
    if (!m_ghost.isNull()) {
        painter.save();
        // save/restore keep the opacity to the ghost; the guides are drawn afterwards at full
        // opacity and on top.
        painter.setOpacity(m_ghostOpacity / 100.0);
        const QRectF area = ghostArea();
        // Factors from picture pixels to widget units for the picture rectangle as currently
        // displayed.
        const double sx = picture.width() / pictureSize().width();
        const double sy = picture.height() / pictureSize().height();
        painter.drawImage(QRectF(picture.left() + area.x() * sx, picture.top() + area.y() * sy, area.width() * sx,
                                 area.height() * sy),
                          m_ghost);
        painter.restore();
    }
    if (m_guides)
        paintGuides(painter, picture);
}

void CaptureView::paintGuides(QPainter &painter, const QRectF &picture) const
{
    const QSize size = pictureSize();
    // A horizontal line at H div 2 and a vertical one at W div 2, in picture pixels.
    const double sx = picture.width() / size.width();
    const double sy = picture.height() / size.height();
    // Integer halves: a height of 481 puts the line on row 240, just like 480.
    const double y = picture.top() + (size.height() / 2) * sy;
    const double x = picture.left() + (size.width() / 2) * sx;
    painter.save();
    // Antialiasing is off so the two-pixel lines stay crisp rather than blurred across pixels.
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setPen(QPen(Qt::red, 2));
    painter.drawLine(QPointF(picture.left(), y), QPointF(picture.left() + (size.width() - 1) * sx, y));
    painter.drawLine(QPointF(x, picture.top()), QPointF(x, picture.top() + (size.height() - 1) * sy));
    if (m_level) {
        painter.setPen(Qt::red);
        painter.drawText(picture.adjusted(8, 8, -8, -8), Qt::AlignTop | Qt::AlignLeft, levelText(*m_level));
    }
    painter.restore();
}
