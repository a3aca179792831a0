#include "ReportDrawing.h"

#include <QPainter>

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

} // namespace kinetrix::reports
