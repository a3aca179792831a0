#pragma once

#include "imaging/PostureMeasures.h"

#include <QTransform>

class QPainter;

namespace kinetrix::imaging {

// Draws a landmark set over its picture: the plumb line through the middle of the feet (or
// the ankle in a side view), the level line through the first landmark, and the numbered
// points. `toTarget` maps picture pixels to the painter; sizes are in the painter's units.
// The screen and the report draw with it.
void paintLandmarks(QPainter &painter, const LandmarkSet &set, const QTransform &toTarget, const QRectF &pictureArea,
                    double pointRadius);

} // namespace kinetrix::imaging
