/*
 * Computes the grips of a drawn object and reshapes the object when one is dragged. handles()
 * picks the grip set by kind: two end points for line-like objects, one grip per stored point for
 * angles, and otherwise eight grips on the box that objectFrame gives. handleAt() hit-tests
 * against that same list, and dragHandle() applies a move by the grip's role, so grip positions
 * and drag results both come from one box.
 */
#include "imaging/Handles.h"

#include "imaging/Renderer.h"

#include <cmath>

namespace kinetrix::imaging {

namespace {

QList<Handle> rectangleHandles(const QRect &r)
{
    // right() and bottom() are the last pixel inside a QRect, so grips sit on edge pixels; e.g.
    // QRect(10, 10, 21, 11) gives x 10..30, y 10..20 and midpoints (20, 15).
    const double l = r.left(), t = r.top(), rt = r.right(), b = r.bottom();
    const double cx = (l + rt) / 2, cy = (t + b) / 2;
    const QList<std::pair<HandleRole, QPointF>> grips{
        {HandleRole::TopLeft, {l, t}},      {HandleRole::Top, {cx, t}},
        {HandleRole::TopRight, {rt, t}},    {HandleRole::Right, {rt, cy}},
        {HandleRole::BottomRight, {rt, b}}, {HandleRole::Bottom, {cx, b}},
        {HandleRole::BottomLeft, {l, b}},   {HandleRole::Left, {l, cy}},
    };
    QList<Handle> result;
    for (const auto &[role, pos] : grips)
        result.append({role, int(result.size()), pos});
    return result;
}

QRect draggedRect(QRect r, HandleRole role, QPoint p)
{
    switch (role) {
    case HandleRole::TopLeft: r.setTopLeft(p); break;
    case HandleRole::Top: r.setTop(p.y()); break;
    case HandleRole::TopRight: r.setTopRight(p); break;
    case HandleRole::Right: r.setRight(p.x()); break;
    case HandleRole::BottomRight: r.setBottomRight(p); break;
    case HandleRole::Bottom: r.setBottom(p.y()); break;
    case HandleRole::BottomLeft: r.setBottomLeft(p); break;
    case HandleRole::Left: r.setLeft(p.x()); break;
    default: break;
    }
    // The edited rectangle is rebuilt from its top-left and bottom-right corners through
    // rectFromCorners before it is returned.
    return rectFromCorners(r.topLeft(), r.bottomRight());
}

// The box the object shows: an auto-sized text's box follows its text, not the rectangle
// it was dragged out with, so its grips sit where the text is.
QRect shownBox(const DrawObject &o)
{
    return objectFrame(o).toAlignedRect();
}

} // namespace

QList<Handle> handles(const DrawObject &o)
{
    // Index 0 is the start and 1 the end, which are their positions in this list.
    if (o.isLineLike())
        return {{HandleRole::Start, 0, QPointF(o.startPoint())}, {HandleRole::End, 1, QPointF(o.endPoint())}};
    if (o.kind == ObjectKind::Angle) {
        QList<Handle> result;
        // Each Point grip carries its point's index, which dragHandle uses to write that point
        // back.
        for (int i = 0; i < o.points.size(); ++i)
            result.append({HandleRole::Point, i, QPointF(o.points[i])});
        return result;
    }
    return rectangleHandles(shownBox(o));
}

int handleAt(const DrawObject &o, QPointF pt, double tolerance)
{
    const QList<Handle> all = handles(o);
    // A square test of half-width tolerance; the first grip in list order wins when grips overlap,
    // as corners do on a tiny box.
    for (const Handle &h : all) {
        if (std::abs(h.position.x() - pt.x()) <= tolerance && std::abs(h.position.y() - pt.y()) <= tolerance)
            return h.index;
    }
    return -1;
}

void dragHandle(DrawObject &o, const Handle &h, QPoint p)
{
    switch (h.role) {
    case HandleRole::Start:
        // The start goes straight into left and top and the end into right and bottom, without
        // reordering, so a line keeps its direction.
        o.left = p.x();
        o.top = p.y();
        return;
    case HandleRole::End:
        o.right = p.x();
        o.bottom = p.y();
        return;
    case HandleRole::Point:
        // An index outside the current points leaves the object unchanged.
        if (h.index >= 0 && h.index < o.points.size()) {
            QList<QPoint> pts = o.points;
            pts[h.index] = p;
            o.setPoints(pts);
        }
        return;
    default:
        // Box grips start from the shown box rather than the stored bounds, so an auto-sized text
        // is resized from where its grips are drawn.
        o.setBounds(draggedRect(shownBox(o), h.role, p));
    }
}

} // namespace kinetrix::imaging
