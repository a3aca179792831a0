/*
 * Builds drawing objects whose attributes all differ from their defaults, plus a small bitmap and
 * the full list of object kinds, so round-trip tests can compare written and read objects field by
 * field. sampleObject sets the shared attributes for any kind and adds a point list or a bitmap
 * only for the kinds that carry one; allKinds supplies the kinds to feed it.
 */
#pragma once

// Objects with every attribute set away from its default, for round trips.

#include "imaging/DrawObject.h"

#include <QPainter>

namespace kinetrix::imaging::test {

inline QImage sampleBitmap()
{
    QImage image(7, 5, QImage::Format_ARGB32);
    image.fill(qRgba(10, 200, 30, 128));
    // One opaque red pixel among half-transparent green ones, so a lost alpha channel or a shifted
    // pixel shows up as a difference after a round trip.
    image.setPixel(3, 2, qRgba(255, 0, 0, 255));
    return image;
}

inline DrawObject sampleObject(ObjectKind kind)
{
    DrawObject o;
    o.kind = kind;
    o.name = QStringLiteral("hLine3 이름");
    o.setStartEnd(QPoint(-12, 34), QPoint(560, 78));
    o.penColor = QColor(1, 2, 3, 4);
    o.penStyle = PenStyle::DashDotDot;
    o.penWidth = 7;
    o.fillColor = QColor(250, 240, 230);
    o.fillStyle = FillStyle::DiagonalCross;
    o.beginShape = LineShape::InwardArrow;
    o.endShape = LineShape::OutwardArrow;
    o.transparency = 77;
    o.font = ObjectFont{QStringLiteral("굴림체"), -18, true, true, true, true, QColor(9, 8, 7)};
    o.text = QStringLiteral("  12.5°\n둘째 줄");
    o.textAlign = TextAlign::Justify;
    o.textAutoSize = false;
    o.flags = Selectable | Sizeable;
    o.rulerUnit = RulerUnit::Millimetre;
    o.rulerType = RulerType::DimensionEnd;
    // Only polylines and angles get a point list here; every other kind keeps just the start and
    // end points set above.
    if (kind == ObjectKind::Polyline || kind == ObjectKind::Angle)
        o.setPoints({QPoint(5, 6), QPoint(-70, 80), QPoint(900, 1000)});
    if (kind == ObjectKind::Bitmap)
        o.bitmap = sampleBitmap();
    return o;
}

inline QList<ObjectKind> allKinds()
{
    QList<ObjectKind> kinds;
    // Every value from 1 through kLastObjectKind becomes a kind, so 0 is left out of the list.
    for (quint8 k = 1; k <= kLastObjectKind; ++k)
        kinds.append(ObjectKind(k));
    return kinds;
}

} // namespace kinetrix::imaging::test
