#pragma once

#include "imaging/Drawing.h"
#include "imaging/Measurements.h"

#include <QColor>
#include <QImage>
#include <QRectF>

class QPainter;

namespace kinetrix::imaging {

struct RenderOptions {
    bool antialias = true;
    MeasureSettings measure;
    bool includeHidden = false; // hidden objects are skipped unless asked for
};

// The one renderer of drawings. Painting happens in image coordinates: the caller sets the
// painter's transform (zoom, scroll) for the screen, or paints onto the picture itself.

// Contrast of two colours as the accessibility guidelines define it, 1 (same) to 21.
double contrastRatio(const QColor &a, const QColor &b);
// Below this a text over a solid fill is hard to read (red on blue is 2.1).
inline constexpr double kMinTextContrast = 3.0;
// The text colour itself when it reads on the background, else black or white.
QColor readableTextColor(const QColor &text, const QColor &background);

// The box an object's content occupies (texts with auto-size follow their text).
QRectF objectFrame(const DrawObject &object);
// Everything the object paints, pen, arrow heads and labels included.
QRectF objectBounds(const DrawObject &object, const RenderOptions &options);
bool hitTest(const DrawObject &object, QPointF imagePoint, double tolerance,
             const RenderOptions &options);

void paintObject(QPainter &painter, const DrawObject &object, const RenderOptions &options);
// Paints bottom to top; objects entirely outside exposed (when given) are skipped.
void paintObjects(QPainter &painter, const QList<DrawObject> &objects, const RenderOptions &options,
                  const QRectF &exposed = {});
void paintDrawing(QPainter &painter, const Drawing &drawing, const RenderOptions &options,
                  const QRectF &exposed = {});

// The topmost visible object under the point, or kNoObject.
ObjectHandle objectAt(const Drawing &drawing, QPointF imagePoint, double tolerance,
                      const RenderOptions &options);

// Draws the objects permanently onto a copy of the picture (reports, prints, captures).
QImage bakeDrawing(const QImage &picture, const QList<DrawObject> &objects, const RenderOptions &options);

} // namespace kinetrix::imaging
