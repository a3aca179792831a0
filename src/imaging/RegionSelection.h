#pragma once

#include <QImage>
#include <QPolygon>
#include <QRect>

namespace kinetrix::imaging {

// The marquee on the picture that crop, region copy, blur and effects act on.
class RegionSelection
{
public:
    enum class Shape { None, Rectangle, Ellipse, Polygon, SameColour };

    RegionSelection() = default;
    static RegionSelection rectangle(const QRect &rect);
    static RegionSelection ellipse(const QRect &rect);
    static RegionSelection polygon(const QPolygon &polygon);
    // The area around seed whose colour differs from the seed's by at most tolerance per
    // channel (4-connected), as a mask of the picture's size.
    static RegionSelection sameColour(const QImage &image, QPoint seed, int tolerance = 16);

    Shape shape() const { return m_shape; }
    bool isEmpty() const;
    QRect bounds() const;
    const QPolygon &polygonPoints() const { return m_polygon; }
    // 255 inside, 0 outside, Format_Grayscale8 of the given size.
    QImage mask(QSize imageSize) const;

private:
    Shape m_shape = Shape::None;
    QRect m_rect;
    QPolygon m_polygon;
    QImage m_mask; // SameColour only
};

} // namespace kinetrix::imaging
