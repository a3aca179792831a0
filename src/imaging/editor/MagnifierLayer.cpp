/*
 * Places and paints a square magnifier over a picture. centredOn builds a kSide square at the
 * image centre, and setRect and setRate clamp the size and the rate. sourceRect gives the picture
 * area that the square enlarges, and paint scales that area into a target. gripAt and drag turn a
 * mouse point and offset into a move or a bottom-right resize of a start rectangle.
 */
#include "imaging/editor/MagnifierLayer.h"

#include <QPainter>

#include <algorithm>

namespace kinetrix::imaging::editor {

MagnifierLayer MagnifierLayer::centredOn(QSize imageSize, int rate)
{
    MagnifierLayer layer;
    // Integer division: a 1000x600 image gives a top-left of (300, 100). An image smaller than
    // kSide gives a negative corner.
    layer.m_rect = QRect(imageSize.width() / 2 - kSide / 2, imageSize.height() / 2 - kSide / 2, kSide, kSide);
    layer.setRate(rate);
    return layer;
}

void MagnifierLayer::setRect(const QRect &rect)
{
    // Keeps the top-left and raises each side to at least kMinSide. There is no upper limit, so
    // the rectangle may reach past the picture.
    m_rect = QRect(rect.topLeft(), QSize(std::max(kMinSide, rect.width()), std::max(kMinSide, rect.height())));
}

void MagnifierLayer::setRate(int rate)
{
    // A rate of zero or less becomes 1, which keeps the division in sourceRect nonzero.
    m_rate = std::max(1, rate);
}

QRectF MagnifierLayer::sourceRect() const
{
    // For a 400x400 rectangle at (100,100) with rate 2, the size is 200x200 about the centre
    // (300,300), giving (200,200,200,200).
    const QSizeF size(m_rect.width() / double(m_rate), m_rect.height() / double(m_rate));
    const QPointF centre = QRectF(m_rect).center();
    return QRectF(centre - QPointF(size.width() / 2, size.height() / 2), size);
}

void MagnifierLayer::paint(QPainter &painter, const QImage &picture, const QRectF &target) const
{
    painter.save();
    painter.fillRect(target, Qt::black);
    // Only the part of the source inside the picture is drawn, where it falls in the target.
    const QRectF source = sourceRect();
    // Any part of the source outside the picture stays black from the fill above.
    const QRectF inside = source & QRectF(picture.rect());
    if (!inside.isEmpty()) {
        const double sx = target.width() / source.width();
        const double sy = target.height() / source.height();
        // Source (-50,0,200,200) into a 400-wide target gives sx = 2, so the drawn part starts 100
        // pixels into the target.
        const QRectF to(target.left() + (inside.left() - source.left()) * sx,
                        target.top() + (inside.top() - source.top()) * sy, inside.width() * sx, inside.height() * sy);
        painter.drawImage(to, picture, inside);
    }
    painter.setPen(QPen(Qt::white, 0));
    painter.drawRect(target.adjusted(0, 0, -1, -1));
    painter.restore();
}

MagnifierLayer::Grip MagnifierLayer::gripAt(QPointF p, double tolerance) const
{
    const QRectF r(m_rect);
    // The corner test comes before contains, so a point just outside the corner still resizes.
    if (QLineF(p, r.bottomRight()).length() <= 2 * tolerance)
        return Grip::Resize;
    return r.contains(p) ? Grip::Move : Grip::None;
}

void MagnifierLayer::drag(Grip grip, QPoint delta, const QRect &startRect)
{
    // Each call starts again from startRect, so a growing delta does not add up across moves.
    // Grip::None leaves the rectangle as it is.
    if (grip == Grip::Move)
        setRect(startRect.translated(delta));
    else if (grip == Grip::Resize)
        setRect(startRect.adjusted(0, 0, delta.x(), delta.y()));
}

} // namespace kinetrix::imaging::editor
