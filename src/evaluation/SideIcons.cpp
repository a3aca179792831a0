/*
 * Paints the 16 x 16 side icon: a blue left arrow head for 1, a blue right one for 2, and both
 * heads in purple for 3.
 */
#include "SideIcons.h"

#include <QPainter>
#include <QPixmap>
#include <QPolygonF>

namespace {
// An arrow head pointing left or right inside a 16 x 16 icon.
void arrow(QPainter &painter, bool left, double x)
{
    // The triangle is 6 pixels wide. Its tip is at y 8 and its back edge runs from y 2 to y 14, so
    // the tip points left when it lies at x.
    const double tip = left ? x : x + 6;
    const double back = left ? x + 6 : x;
    painter.drawPolygon(QPolygonF{QPointF(tip, 8), QPointF(back, 2), QPointF(back, 14)});
}
} // namespace

QIcon sideIcon(int side)
{
    // Any code outside 1..3, including 0, gets a null icon.
    if (side < 1 || side > 3)
        return {};
    QPixmap pixmap(16, 16);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(side == 3 ? QColor(128, 0, 128) : QColor(0, 90, 200));
    if (side == 1 || side == 3)
        arrow(painter, true, 1);
    if (side == 2 || side == 3)
        arrow(painter, false, 9);
    return QIcon(pixmap);
}
