#pragma once

#include "imaging/DrawObject.h"

#include <QList>
#include <QPointF>

namespace kinetrix::imaging {

// Grips of a selected object. Line-like kinds have their two end points, three-point angles
// their three points; every other kind the eight grips of the box it shows (an auto-sized
// text's box follows its text), clockwise from the top-left corner.
enum class HandleRole { Start, End, Point, TopLeft, Top, TopRight, Right, BottomRight, Bottom, BottomLeft, Left };

struct Handle {
    HandleRole role;
    int index; // position in handles(); for Point the point's index
    QPointF position;
};

QList<Handle> handles(const DrawObject &object);
// The handle within tolerance of the point, or -1.
int handleAt(const DrawObject &object, QPointF imagePoint, double tolerance);
// Moves the grip to the point (image pixels), reshaping the object.
void dragHandle(DrawObject &object, const Handle &handle, QPoint imagePoint);

} // namespace kinetrix::imaging
