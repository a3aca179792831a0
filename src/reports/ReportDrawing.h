#pragma once

#include <QFont>
#include <QImage>
#include <QRectF>
#include <QString>

class QPainter;

namespace kinetrix::reports {

// Small drawing steps the page layouts share (device units).
void drawText(QPainter &painter, const QRectF &rect, const QFont &font, int flags, const QString &text);
// The picture fitted into the box, centred.
void drawFitted(QPainter &painter, const QRectF &box, const QImage &picture);

// Where a picture and the caption line under it go inside `area` (any unit): the picture as
// large as fits in its own shape, the caption directly under it, the two centred together.
// The frame is drawn around the picture itself, so a photograph fills its frame in either
// orientation. Without a picture the frame is the area above the caption.
struct PictureSlot {
    QRectF frame;
    QRectF caption;
};
PictureSlot pictureSlot(const QRectF &area, QSizeF picture, double captionHeight);
// The picture filling `frame` (device units) with a frame line of `penWidth` just outside it.
void drawFramedPicture(QPainter &painter, const QRectF &frame, const QImage &picture, const QColor &colour,
                       double penWidth);

} // namespace kinetrix::reports
