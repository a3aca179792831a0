/*
 * Holds the painting steps the report layouts share: black text, pictures fitted in their own
 * shape, and a frame line around a picture. pictureSlot works out, in any unit, where a picture
 * and its caption go before anything is drawn.
 */
#include "ReportDrawing.h"

#include <QPainter>

#include <algorithm>

namespace kinetrix::reports {

void drawText(QPainter &painter, const QRectF &rect, const QFont &font, int flags, const QString &text)
{
    painter.setFont(font);
    painter.setPen(Qt::black);
    painter.drawText(rect, flags, text);
}

void drawFitted(QPainter &painter, const QRectF &box, const QImage &picture)
{
    QSizeF size = picture.size();
    size.scale(box.size(), Qt::KeepAspectRatio);
    const QRectF target(box.x() + (box.width() - size.width()) / 2, box.y() + (box.height() - size.height()) / 2,
                        size.width(), size.height());
    painter.drawImage(target, picture);
}

void drawFramedPicture(QPainter &painter, const QRectF &frame, const QImage &picture, const QColor &colour,
                       double penWidth)
{
    if (!picture.isNull())
        painter.drawImage(frame, picture);
    painter.setPen(QPen(colour, penWidth));
    painter.setBrush(Qt::NoBrush);
    // Growing the rectangle by half the pen width keeps the whole line outside the picture.
    const double half = penWidth / 2;
    painter.drawRect(frame.adjusted(-half, -half, half, half));
}

PictureSlot pictureSlot(const QRectF &area, QSizeF picture, double captionHeight)
{
    const QRectF room(area.topLeft(), QSizeF(area.width(), std::max(0.0, area.height() - captionHeight)));
    // An empty picture takes the whole room above the caption as its frame.
    if (picture.isEmpty())
        return {room, QRectF(room.bottomLeft(), QSizeF(area.width(), captionHeight))};
    picture.scale(room.size(), Qt::KeepAspectRatio);
    // The picture and caption are centred as a block: a 300 by 400 picture in a 40 by 100 area
    // with a 7 caption becomes 40 by 53.3, starting (100 - 53.3 - 7) / 2 ≈ 19.8 down.
    const double top = area.y() + (area.height() - picture.height() - captionHeight) / 2;
    const QRectF frame(area.x() + (area.width() - picture.width()) / 2, top, picture.width(), picture.height());
    return {frame, QRectF(area.x(), frame.bottom(), area.width(), captionHeight)};
}

} // namespace kinetrix::reports
