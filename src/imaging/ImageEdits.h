#pragma once

#include "imaging/DrawObject.h"
#include "imaging/RegionSelection.h"

#include <QColor>
#include <QImage>

#include <optional>

namespace kinetrix::imaging {

// Pure picture edits. Functions taking a region act on it when it is not empty, else on the
// whole picture.

inline constexpr int kBlurRadius = 3;

QImage croppedToRegion(const QImage &image, const RegionSelection &region);
// The selected area as a bitmap object placed where the area was; pixels outside a
// non-rectangular region are transparent.
DrawObject regionToBitmapObject(const QImage &image, const RegionSelection &region,
                                const DrawObject &objectTemplate);
QImage gaussianBlurred(const QImage &image, const RegionSelection &region, int radius = kBlurRadius);
QImage mirroredLeftRight(const QImage &image);
QImage mirroredTopBottom(const QImage &image);
// Counter-clockwise for positive degrees; the picture grows to hold the turned content and
// uncovered area takes the background colour. Nearest-neighbour sampling (fast).
QImage rotatedCounterClockwise(const QImage &image, double degrees, const QColor &background);
// The rotation box's text: a number of degrees; anything else counts as 0.
double parseRotationDegrees(const QString &text);

struct ImageEffects {
    int brightness = 0; // -255..255, added to each channel
    int contrast = 0;   // -100..100 percent
    int saturation = 0; // -100..100 percent
    int sharpen = 0;    // 0..100 unsharp-mask amount in percent
    bool greyscale = false;

    bool isNeutral() const
    {
        return brightness == 0 && contrast == 0 && saturation == 0 && sharpen == 0 && !greyscale;
    }
};
QImage withEffects(const QImage &image, const ImageEffects &effects, const RegionSelection &region);

} // namespace kinetrix::imaging
