/*
 * Implements the geometry edits of a DrawObject: equality, moving, resizing, rescaling into a
 * rectangle, setting points and quarter turns. Three kinds of layout are handled: point kinds
 * (Polyline, Angle) whose rectangle is their points' bounding box, line-like kinds (Line, Ruler,
 * LineLabel) whose left/top and right/bottom are start and end points, and all others as a plain
 * rectangle. Resizing a point kind goes through setBounds, which rescales each point with
 * mapCoordinate; setPoints recomputes the rectangle with boundsOf.
 */
#include "imaging/DrawObject.h"

#include <QTransform>
#include <cmath>

namespace kinetrix::imaging {

namespace {

// Maps v from the span [from0, from1] into [to0, to1]; a zero-width span maps to its start.
int mapCoordinate(int v, int from0, int from1, int to0, int to1)
{
    if (from1 == from0)
        return to0;
    // Linear map, rounded: v = 15 in 10..20 gives t = 0.5 and maps 100..200 to 150.
    const double t = double(v - from0) / double(from1 - from0);
    return int(std::lround(to0 + t * (to1 - to0)));
}

QRect boundsOf(const QList<QPoint> &pts)
{
    if (pts.isEmpty())
        return {};
    // Starts from the first point so the min/max scan needs no sentinel values.
    int l = pts.first().x(), r = l, t = pts.first().y(), b = t;
    for (const QPoint &p : pts) {
        l = std::min(l, p.x());
        r = std::max(r, p.x());
        t = std::min(t, p.y());
        b = std::max(b, p.y());
    }
    return QRect(QPoint(l, t), QPoint(r, b));
}

} // namespace

bool DrawObject::operator==(const DrawObject &o) const
{
    // Every field takes part, including points and bitmap pixels.
    return kind == o.kind && name == o.name && left == o.left && top == o.top && right == o.right
        && bottom == o.bottom && penColor == o.penColor && penStyle == o.penStyle
        && penWidth == o.penWidth && fillColor == o.fillColor && fillStyle == o.fillStyle
        && beginShape == o.beginShape && endShape == o.endShape
        && transparency == o.transparency && font == o.font && text == o.text
        && textAlign == o.textAlign && textAutoSize == o.textAutoSize && flags == o.flags
        && rulerUnit == o.rulerUnit && rulerType == o.rulerType && points == o.points
        && bitmap == o.bitmap;
}

DrawObject DrawObject::defaultTemplate()
{
    return DrawObject{};
}

bool DrawObject::isLineLike() const
{
    return kind == ObjectKind::Line || kind == ObjectKind::Ruler || kind == ObjectKind::LineLabel;
}

bool DrawObject::usesPoints() const
{
    return kind == ObjectKind::Polyline || kind == ObjectKind::Angle;
}

void DrawObject::setVisible(bool on)
{
    flags = on ? quint8(flags | Visible) : quint8(flags & ~Visible);
}

QRect rectFromCorners(QPoint a, QPoint b)
{
    return QRect(QPoint(std::min(a.x(), b.x()), std::min(a.y(), b.y())),
                 QPoint(std::max(a.x(), b.x()), std::max(a.y(), b.y())));
}

QRect DrawObject::rect() const
{
    return rectFromCorners(startPoint(), endPoint());
}

void DrawObject::setLeft(int x)
{
    // Moves the whole object, points included, so the size is kept.
    moveBy(x - left, 0);
}

void DrawObject::setTop(int y)
{
    moveBy(0, y - top);
}

void DrawObject::setWidth(int w)
{
    // Point kinds rescale their points into the new box; others only move the right edge, e.g.
    // left 10, width 5 gives right 14.
    if (usesPoints()) {
        setBounds(QRect(QPoint(left, top), QPoint(left + w - 1, bottom)));
        return;
    }
    right = left + w - 1;
}

void DrawObject::setHeight(int h)
{
    if (usesPoints()) {
        setBounds(QRect(QPoint(left, top), QPoint(right, top + h - 1)));
        return;
    }
    bottom = top + h - 1;
}

void DrawObject::setStartEnd(QPoint start, QPoint end)
{
    left = start.x();
    top = start.y();
    right = end.x();
    bottom = end.y();
}

void DrawObject::setBounds(const QRect &r)
{
    // The old rectangle must be read before anything changes, since mapPoint maps from it.
    const QRect old = rect();
    const auto mapPoint = [&](QPoint p) {
        return QPoint(mapCoordinate(p.x(), old.left(), old.right(), r.left(), r.right()),
                      mapCoordinate(p.y(), old.top(), old.bottom(), r.top(), r.bottom()));
    };
    if (usesPoints()) {
        for (QPoint &p : points)
            p = mapPoint(p);
    }
    // Line-like kinds map both end points instead of taking r's corners, so a line drawn
    // right-to-left keeps its direction.
    if (isLineLike()) {
        setStartEnd(mapPoint(startPoint()), mapPoint(endPoint()));
        return;
    }
    // Point kinds also land here, so their rectangle becomes exactly r.
    setStartEnd(r.topLeft(), r.bottomRight());
}

void DrawObject::moveBy(int dx, int dy)
{
    left += dx;
    right += dx;
    top += dy;
    bottom += dy;
    for (QPoint &p : points)
        p += QPoint(dx, dy);
}

// Only the corner moves; points are left as they are.
void DrawObject::moveStartBy(int dx, int dy)
{
    left += dx;
    top += dy;
}

void DrawObject::moveEndBy(int dx, int dy)
{
    right += dx;
    bottom += dy;
}

void DrawObject::setPoints(const QList<QPoint> &pts)
{
    points = pts;
    // An empty list gives a null QRect, so the rectangle becomes left 0, top 0, right -1, bottom
    // -1.
    const QRect b = boundsOf(pts);
    setStartEnd(b.topLeft(), b.bottomRight());
}

void DrawObject::setFont(const ObjectFont &f)
{
    font = f;
    // The font's colour overwrites the pen colour.
    penColor = f.color;
}

void DrawObject::rotateQuarterCounterClockwise()
{
    // Screen y grows downwards: a counter-clockwise quarter turn maps (dx, dy) to (dy, -dx).
    const double cx = (left + right) / 2.0;
    const double cy = (top + bottom) / 2.0;
    const auto turn = [&](QPoint p) {
        const double dx = p.x() - cx, dy = p.y() - cy;
        // Centre (10, 10) and point (14, 10): dx 4, dy 0 gives (10, 6), directly above the centre.
        return QPoint(int(std::lround(cx + dy)), int(std::lround(cy - dx)));
    };
    // Point kinds turn each point and take the new rectangle from their bounds.
    if (usesPoints()) {
        QList<QPoint> turned;
        turned.reserve(points.size());
        for (const QPoint &p : std::as_const(points))
            turned.append(turn(p));
        setPoints(turned);
        return;
    }
    if (isLineLike()) {
        setStartEnd(turn(startPoint()), turn(endPoint()));
        return;
    }
    // A box from (0, 0) to (9, 3) has centre (4.5, 1.5); its corners turn to (3, 6) and (6, -3),
    // giving x 3..6 and y -3..6, so width 10 and height 4 swap as expected.
    const QRect turned = rectFromCorners(turn(startPoint()), turn(endPoint()));
    setStartEnd(turned.topLeft(), turned.bottomRight());
    // The image is turned by -90 degrees so its pixels follow the swapped box.
    if (kind == ObjectKind::Bitmap && !bitmap.isNull())
        bitmap = bitmap.transformed(QTransform().rotate(-90));
}

} // namespace kinetrix::imaging
