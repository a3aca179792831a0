/*
 * Paints small icons for the editor: text symbols and a few hand-drawn command glyphs on
 * transparent 20 x 20 pixmaps, plus 48 x 14 samples for the pen, fill and line-shape combos. Each
 * sample builds a throwaway DrawObject and paints it through the shared renderer with default
 * options, so a combo item shows what the renderer draws for that style.
 */
#include "imaging/editor/EditorGlyphs.h"

#include "imaging/Renderer.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

namespace kinetrix::imaging::editor {

namespace {

// Size of every style sample; the sample coordinates below derive from it, e.g. a pen line at
// height 14 / 2 = 7 running from x 2 to 45.
constexpr QSize kSample(48, 14);

// Filled transparent so the icon sits on any button background.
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

QIcon toolGlyph(const QString &name)
{
    QPixmap pixmap = blank(QSize(20, 20));
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(30, 30, 120), 1.6));
    // Coordinates are in the 20 x 20 pixmap, drawn with an antialiased 1.6-pixel pen.
    if (name == QLatin1String("polyline")) {
        QPainterPath wave(QPointF(2, 12));
        wave.cubicTo(6, 2, 9, 2, 10, 10);
        wave.cubicTo(11, 18, 15, 18, 18, 8);
        p.drawPath(wave);
    } else if (name == QLatin1String("vlines")) {
        for (int x : {5, 10, 15})
            p.drawLine(x, 3, x, 17);
    } else if (name == QLatin1String("copy")) {
        p.drawRect(QRectF(3, 3, 9, 11));
        p.drawRect(QRectF(8, 7, 9, 11));
    } else if (name == QLatin1String("paste")) {
        p.drawRect(QRectF(4, 4, 12, 14));
        p.fillRect(QRectF(7, 2, 6, 4), QColor(30, 30, 120));
    } else if (name == QLatin1String("crop")) {
        p.drawPolyline(QPolygonF({QPointF(5, 1), QPointF(5, 15), QPointF(19, 15)}));
        p.drawPolyline(QPolygonF({QPointF(1, 5), QPointF(15, 5), QPointF(15, 19)}));
    } else {
        // Unknown names fall back to drawing the name itself as a symbol on a fresh pixmap; the
        // painter on the unused pixmap is ended first.
        p.end();
        return symbolGlyph(name);
    }
    return QIcon(pixmap);
}

QIcon penStyleSample(PenStyle style)
{
    DrawObject line;
    line.kind = ObjectKind::Line;
    line.penColor = Qt::black;
    line.penStyle = style;
    // A horizontal line through the vertical middle, ending three pixels short of the right edge.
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
    // The box fills the sample except for a one-pixel margin, from (1,1) to (46,12).
    box.setStartEnd(QPoint(1, 1), QPoint(kSample.width() - 2, kSample.height() - 2));
    return sample(box);
}

QIcon lineShapeSample(LineShape shape)
{
    DrawObject line;
    line.kind = ObjectKind::Line;
    line.penColor = Qt::black;
    line.beginShape = shape;
    // Starts at x 6 rather than 2, and sets only the begin shape, so the sample shows that shape
    // at its left end.
    line.setStartEnd(QPoint(6, kSample.height() / 2), QPoint(kSample.width() - 3, kSample.height() / 2));
    return sample(line);
}

} // namespace kinetrix::imaging::editor
