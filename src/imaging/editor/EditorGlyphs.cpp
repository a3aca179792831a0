#include "imaging/editor/EditorGlyphs.h"

#include "imaging/Renderer.h"

#include <QPainter>
#include <QPixmap>

namespace kinetrix::imaging::editor {

namespace {

constexpr QSize kSample(48, 14);

QPixmap blank(QSize size)
{
    QPixmap pixmap(size);
    pixmap.fill(Qt::transparent);
    return pixmap;
}

// Samples are drawn with the renderer, so a combo item looks like the object it makes.
QIcon sample(DrawObject object)
{
    QPixmap pixmap = blank(kSample);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    paintObject(painter, object, RenderOptions{});
    return QIcon(pixmap);
}

} // namespace

QIcon symbolGlyph(const QString &symbol)
{
    QPixmap pixmap = blank(QSize(20, 20));
    QPainter painter(&pixmap);
    QFont font = painter.font();
    font.setPixelSize(15);
    font.setBold(true);
    painter.setFont(font);
    painter.setPen(QColor(30, 30, 120));
    painter.drawText(pixmap.rect(), Qt::AlignCenter, symbol);
    return QIcon(pixmap);
}

QIcon penStyleSample(PenStyle style)
{
    DrawObject line;
    line.kind = ObjectKind::Line;
    line.penColor = Qt::black;
    line.penStyle = style;
    line.setStartEnd(QPoint(2, kSample.height() / 2), QPoint(kSample.width() - 3, kSample.height() / 2));
    return sample(line);
}

QIcon fillStyleSample(FillStyle style)
{
    DrawObject box;
    box.kind = ObjectKind::Box;
    box.penColor = Qt::black;
    box.penWidth = 1;
    box.fillColor = Qt::black;
    box.fillStyle = style;
    box.setStartEnd(QPoint(1, 1), QPoint(kSample.width() - 2, kSample.height() - 2));
    return sample(box);
}

QIcon lineShapeSample(LineShape shape)
{
    DrawObject line;
    line.kind = ObjectKind::Line;
    line.penColor = Qt::black;
    line.beginShape = shape;
    line.setStartEnd(QPoint(6, kSample.height() / 2), QPoint(kSample.width() - 3, kSample.height() / 2));
    return sample(line);
}

} // namespace kinetrix::imaging::editor
