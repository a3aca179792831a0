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

} // namespace kinetrix::reports
