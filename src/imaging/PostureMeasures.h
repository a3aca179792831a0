#pragma once

#include "imaging/LandmarkProtocol.h"
#include "imaging/Picture.h"

#include <QHash>
#include <QList>
#include <QPointF>
#include <QString>

#include <optional>

namespace kinetrix::imaging {

// The points marked on one photograph, by landmark key, in picture pixels.
struct LandmarkSet {
    PostureView view = PostureView::Front;
    QHash<QString, QPointF> points;

    bool operator==(const LandmarkSet &) const = default;
};

// Millimetres per picture pixel and where the figure came from.
struct PixelScale {
    double mmPerPixel = 25.4 / kStoredDpi;
    bool calibrated = false; // false: from the picture's resolution
};
PixelScale scaleFromResolution(const Resolution &resolution);
// Two points a known distance apart (a marker pair, or grid lines `cells` squares apart on
// the wall grid); nullopt when the points coincide or the distance is not positive.
std::optional<PixelScale> scaleFromKnownDistance(QPointF a, QPointF b, double millimetres);

enum class MeasureUnit { Degrees, Millimetres };

// A measure computed from a view's landmarks. Signs: tilts and height differences are
// positive when the subject's left side is higher; lateral translations positive towards
// the subject's left; forward translations positive anteriorly; knee alignment and
// calcaneal angle positive for valgus (knee or Achilles medial of the line through the
// other two points); knee hyperextension positive when the knee lies behind the line from
// trochanter to malleolus.
struct MeasureDef {
    QString key;
    QString name;
    MeasureUnit unit;
};

struct MeasureValue {
    QString key;
    double value = 0;
};

// The measures of a view, in display order.
const QList<MeasureDef> &postureMeasures(PostureView view);
// The definition with that key in any view, nullptr when unknown.
const MeasureDef *findMeasure(const QString &key);
// The measures whose landmarks are all placed, in display order.
QList<MeasureValue> computeMeasures(const LandmarkSet &set, const PixelScale &scale);

// Geometry the measures are built from (y grows downwards).
// Angle of the line right->left against the horizontal, positive when `left` is higher.
double tiltDegrees(QPointF rightPoint, QPointF leftPoint);
// Angle between the directions first->middle and middle->last (0: straight).
double bendDegrees(QPointF first, QPointF middle, QPointF last);
// Horizontal offset of `middle` from the line first-last at middle's height.
double offsetFromLine(QPointF first, QPointF last, QPointF middle);

QString formatMeasure(double value, MeasureUnit unit); // "3.25°", "-12.4 mm"

} // namespace kinetrix::imaging
