#pragma once

#include "imaging/DrawObject.h"
#include "imaging/Picture.h"

#include <QList>
#include <QPointF>
#include <QSize>
#include <QString>

namespace kinetrix::imaging {

class Drawing;
using ObjectHandle = int;

// Names with a meaning to the measuring aids.
inline const QString kLineAngleName = QStringLiteral("LineAngle");
inline const QString kLineTextName = QStringLiteral("LineText");
inline const QString kHorizontalGuidePrefix = QStringLiteral("hLine");
inline const QString kVerticalGuidePrefix = QStringLiteral("vLine");
inline const QString kMemoFontFace = QStringLiteral("굴림체");

inline constexpr int kMaxGuideLines = 8;
inline const QString kGuideLineLimitMessage = QStringLiteral("가로/세로 다중라인은 최대 8라인까지입니다.");

// Conversion factor used for line tilts (deliberately not 180/pi).
inline constexpr double kLineAngleDegreesPerRadian = 57.29577951;

// Direction of start->end in degrees, clockwise from +x with y growing downwards, [0, 360).
double LineDirectionDegrees(int left, int top, int right, int bottom);
// Tilt against the nearest axis, one decimal and a degree sign ("  10.0°", " -10.0°").
QString FormatLineAngle(double theta);

// Keeps a "LineAngle" label equal to its line's tilt; turns on text auto-size for texts
// and memos (memos also get the font "굴림체").
void RefreshAngleLabel(DrawObject &object);
void RefreshAngleLabel(Drawing &drawing, ObjectHandle handle);

// Guide lines ("hL…"/"vL…") always span the picture after a move or resize.
void SnapGuideLine(DrawObject &object, QSize imageSize);
void SnapGuideLine(Drawing &drawing, ObjectHandle handle, QSize imageSize);

// n evenly spaced guide lines named hLine1.. or vLine1.., copies of the template with pen
// width 1 (grown on tall pictures like every default, PictureScale.h) and the given pen
// colour. A count of zero or less gives none.
QList<DrawObject> MakeGuideLines(Qt::Orientation orientation, int count, QSize imageSize,
                                 const DrawObject &objectTemplate, const QColor &penColor);

// Reading the guide-line count box.
struct GuideLineCount {
    bool valid = false;   // false: not a whole number (the caller shows a conversion error)
    int count = 0;        // after the limit is applied
    bool limited = false; // above the limit: show kGuideLineLimitMessage, set the box to "8"
};
GuideLineCount parseGuideLineCount(const QString &text);

// Length scale box: a number, else nullopt (conversion error, nothing changes).
std::optional<double> parseLengthScale(const QString &text);

struct MeasureSettings {
    Resolution resolution;
    double scale = 10.0; // length scale ("1:" scale box)
};

// A resolution no picture has (0 included) counts as the assumed kStoredDpi.
double RulerLengthCm(QPoint start, QPoint end, const MeasureSettings &settings);
// Two decimals, a space, "cm"; a picture measured at an assumed resolution says so.
QString FormatRulerLength(double centimetres, bool resolutionAssumed = false);
inline const QString kAssumedResolutionNote = QStringLiteral(" (300dpi 가정)");

// Three-point angle: P0 end of the first arm, P1 vertex, P2 end of the second arm.
// Returns the shown angle: the inner angle for clockwise clicks, 360 minus it otherwise.
double ThreePointAngleDegrees(QPointF p0, QPointF p1, QPointF p2);
QString FormatThreePointAngle(double degrees); // "90.00°"
// Arc at the vertex: radius a quarter of the shorter arm.
double AngleArcRadius(QPointF p0, QPointF p1, QPointF p2);

// The text a measuring object shows (ruler length, angle), empty for other objects.
QString MeasurementLabel(const DrawObject &object, const MeasureSettings &settings);

} // namespace kinetrix::imaging
