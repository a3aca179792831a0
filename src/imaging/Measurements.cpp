/*
 * Implements the geometry and formatting behind the measuring aids. Line tilts go through two
 * stages: LineDirectionDegrees produces a direction, and FormatLineAngle folds it against the
 * nearest axis for "LineAngle" labels kept current by RefreshAngleLabel. Guide lines are created
 * by MakeGuideLines and kept spanning the picture by SnapGuideLine through their name prefixes.
 * Rulers and three-point angles are turned into label text by MeasurementLabel, and the parse
 * functions read the editor's count and scale boxes.
 */
#include "imaging/Measurements.h"

#include "imaging/Drawing.h"
#include "imaging/PictureScale.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace kinetrix::imaging {

namespace {

// This small amount replaces a zero difference so that atan gets no division by zero.
constexpr double kTiny = 0.0000001;
const QString kDegreeSign = QStringLiteral("°");

// Pattern P: two spaces, at least one integer digit and one decimal, the degree sign; a
// negative value gets its minus sign in front of the whole text.
QString patternP(double v)
{
    // Example: -10 gives "-  10.0°" and 30 gives "  30.0°".
    const QString body = QStringLiteral("  ") + QString::number(std::abs(v), 'f', 1) + kDegreeSign;
    return v < 0 ? QStringLiteral("-") + body : body;
}

// Pattern N: one space, a minus sign, the number, the degree sign.
QString patternN(double v)
{
    return QStringLiteral(" -") + QString::number(v, 'f', 1) + kDegreeSign;
}

double distance(QPointF a, QPointF b)
{
    return std::hypot(a.x() - b.x(), a.y() - b.y());
}

bool isGuide(const DrawObject &o, QStringView prefix2)
{
    // Only the first two characters are compared, so "vLine3" matches "vL".
    return o.name.left(2) == prefix2;
}

} // namespace

double LineDirectionDegrees(int left, int top, int right, int bottom)
{
    // A zero-length line has direction 0.
    if (left == right && top == bottom)
        return 0;
    double l = left, t = top;
    double dy = std::abs(double(bottom) - double(top));
    // Nudging t (or l) by the same amount as the replaced difference moves a flat (or upright)
    // line off the boundary, so one of the quadrant tests below applies.
    if (dy == 0) {
        dy = kTiny;
        t += kTiny;
    }
    double dx = std::abs(double(right) - double(left));
    if (dx == 0) {
        dx = kTiny;
        l += kTiny;
    }
    // atan of two non-negative values gives a = 0–90°, and the branches below move it into its
    // quadrant.
    const double a = std::atan(dy / dx) * kLineAngleDegreesPerRadian;
    if (right < l && bottom > t)
        return 180 - a;
    if (right < l && bottom < t)
        return 180 + a;
    // Example: from (0, 0) to (10, -10), the end lies right of and above the start, a is 45 and
    // the result is 315.
    if (right > l && bottom < t)
        return 360 - a;
    return a;
}

QString FormatLineAngle(double theta)
{
    // Example: theta 350 gives " -10.0°" (pattern N). Theta 100 gives 90 - 100 = -10, shown as "-
    // 10.0°".
    if (theta > 315 && theta < 360)
        return patternN(360 - theta);
    if (theta > 270 && theta < 315)
        return patternP(270 - theta);
    if (theta > 225 && theta < 270)
        return patternP(270 - theta);
    if (theta > 180 && theta < 225)
        return patternP(180 - theta);
    if (theta > 135 && theta < 180)
        return patternP(180 - theta);
    if (theta > 90 && theta < 135)
        return patternP(90 - theta);
    if (theta > 45 && theta < 90)
        return patternP(90 - theta);
    return patternP(theta);
}

void RefreshAngleLabel(DrawObject &o)
{
    switch (o.kind) {
    case ObjectKind::Text:
        o.textAutoSize = true;
        break;
    case ObjectKind::Memo:
        o.textAutoSize = true;
        o.font.face = kMemoFontFace;
        break;
    case ObjectKind::LineLabel:
        // Only a label named exactly kLineAngleName has its text recomputed, from its own corner
        // coordinates.
        if (o.name == kLineAngleName) {
            o.textAutoSize = true;
            o.text = FormatLineAngle(LineDirectionDegrees(o.left, o.top, o.right, o.bottom));
        }
        break;
    default:
        break;
    }
}

void RefreshAngleLabel(Drawing &drawing, ObjectHandle handle)
{
    // When the handle names no object nothing happens.
    if (DrawObject *o = drawing.object(handle))
        RefreshAngleLabel(*o);
}

void SnapGuideLine(DrawObject &o, QSize imageSize)
{
    if (isGuide(o, u"vL")) {
        o.top = 0;
        o.bottom = imageSize.height();
    } else if (isGuide(o, u"hL")) {
        o.left = 0;
        o.right = imageSize.width();
    }
}

void SnapGuideLine(Drawing &drawing, ObjectHandle handle, QSize imageSize)
{
    if (DrawObject *o = drawing.object(handle))
        SnapGuideLine(*o, imageSize);
}

QList<DrawObject> MakeGuideLines(Qt::Orientation orientation, int count, QSize imageSize,
                                 const DrawObject &objectTemplate, const QColor &penColor)
{
    QList<DrawObject> lines;
    if (count <= 0)
        return lines;
    const bool horizontal = orientation == Qt::Horizontal;
    const int w = std::max(imageSize.width(), 0), h = std::max(imageSize.height(), 0);
    // Example: 3 horizontal lines on a picture 800 high give spacing 200 and lines at 200, 400 and
    // 600. A remainder from the division leaves the last gap larger.
    const int spacing = (horizontal ? h : w) / (count + 1);
    for (int i = 1; i <= count; ++i) {
        DrawObject line = objectTemplate;
        line.kind = ObjectKind::Line;
        line.name = (horizontal ? kHorizontalGuidePrefix : kVerticalGuidePrefix) + QString::number(i);
        const int at = spacing * i;
        // An empty picture gives lines at 0 without length.
        if (horizontal)
            line.setStartEnd(QPoint(0, at), QPoint(std::max(w - 1, 0), at));
        else
            line.setStartEnd(QPoint(at, 0), QPoint(at, std::max(h - 1, 0)));
        line.penWidth = penWidthForPicture(1, h); // 1 on pictures up to the reference height
        line.penColor = penColor;
        lines.append(line);
    }
    return lines;
}

GuideLineCount parseGuideLineCount(const QString &text)
{
    GuideLineCount result;
    bool ok = false;
    // A negative number is valid and kept, and MakeGuideLines then makes no lines. "12" gives
    // count 8 with limited set.
    const int n = text.trimmed().toInt(&ok);
    if (!ok)
        return result;
    result.valid = true;
    result.limited = n > kMaxGuideLines;
    result.count = result.limited ? kMaxGuideLines : n;
    return result;
}

std::optional<double> parseLengthScale(const QString &text)
{
    bool ok = false;
    const double v = text.trimmed().toDouble(&ok);
    if (!ok || !std::isfinite(v))
        return std::nullopt;
    return v;
}

double RulerLengthCm(QPoint start, QPoint end, const MeasureSettings &s)
{
    const Resolution r = usableResolution(s.resolution);
    // Example: a 300-pixel horizontal ruler at 300 dpi with scale 10 is 1 inch, so 2.54 × 10 =
    // 25.4 cm.
    const double lx = std::abs(double(end.x()) - start.x()) / r.dpiX * 2.54 * s.scale;
    const double ly = std::abs(double(end.y()) - start.y()) / r.dpiY * 2.54 * s.scale;
    return std::sqrt(lx * lx + ly * ly);
}

QString FormatRulerLength(double centimetres, bool resolutionAssumed)
{
    QString text = QString::number(centimetres, 'f', 2) + QStringLiteral(" cm");
    if (resolutionAssumed)
        text += kAssumedResolutionNote;
    return text;
}

double ThreePointAngleDegrees(QPointF p0, QPointF p1, QPointF p2)
{
    // A zero-length arm counts as 1 so that the cosine's divisor is never zero.
    const auto arm = [](double length) { return length == 0 ? 1.0 : length; };
    const double a = arm(distance(p0, p1)), b = arm(distance(p1, p2)), c = distance(p0, p2);
    // Rounding can push the cosine a hair outside [-1, 1]; arccos would then give NaN.
    const double cosine = std::clamp((a * a + b * b - c * c) / (2 * a * b), -1.0, 1.0);
    const double theta = std::acos(cosine) * 180.0 / std::numbers::pi;
    // The sign of the cross product picks the turning direction. Example: p0 (1, 0), p1 (0, 0), p2
    // (0, 1) give theta 90 and cross -1, so the result is 270.
    const double cross = (p1.x() - p0.x()) * (p2.y() - p0.y()) - (p1.y() - p0.y()) * (p2.x() - p0.x());
    if (cross > 0)
        return theta;
    if (cross < 0)
        return 360 - theta;
    // For collinear points: p0 (1, 0), p1 (0, 0), p2 (2, 0) give theta 0 and opposite x, so the
    // result is 360. p1 and p2 on the same side of p0 keep theta.
    const bool oppositeX = (p1.x() - p0.x()) * (p2.x() - p0.x()) < 0;
    const bool oppositeY = (p1.y() - p0.y()) * (p2.y() - p0.y()) < 0;
    return oppositeX || oppositeY ? 360 - theta : theta;
}

QString FormatThreePointAngle(double degrees)
{
    return QString::number(degrees, 'f', 2) + kDegreeSign;
}

double AngleArcRadius(QPointF p0, QPointF p1, QPointF p2)
{
    // Example: arms of 40 and 100 give an arc radius of 10.
    return std::min(distance(p0, p1), distance(p1, p2)) / 4.0;
}

QString MeasurementLabel(const DrawObject &o, const MeasureSettings &s)
{
    if (o.kind == ObjectKind::Ruler)
        return FormatRulerLength(RulerLengthCm(o.startPoint(), o.endPoint(), s),
                                 usableResolution(s.resolution).assumed);
    // An angle object with fewer than three points shows no text.
    if (o.kind == ObjectKind::Angle && o.points.size() >= 3)
        return FormatThreePointAngle(ThreePointAngleDegrees(o.points[0], o.points[1], o.points[2]));
    return {};
}

} // namespace kinetrix::imaging
