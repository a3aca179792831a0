/*
 * Paints drawing objects with QPainter in image coordinates, and gives their bounds and hit areas.
 * paintObject sets opacity and render hints, then paintBody dispatches on the object kind;
 * paintObjects and paintDrawing add culling against an exposed rectangle. objectFrame,
 * objectBounds and hitTest share the same geometry helpers as the painting code (lineLabelBox,
 * measurementLabelRect, angleGeometry), so what is drawn, what is repainted and what is clickable
 * agree. The contrast helpers choose a text colour over solid fills, and bakeDrawing paints a list
 * of objects onto a copy of a picture.
 */
#include "imaging/Renderer.h"

#include <QFontMetricsF>
#include <QLineF>
#include <QPainter>
#include <QPainterPath>
#include <QPainterPathStroker>

#include <cmath>
#include <numbers>

namespace kinetrix::imaging {

namespace {

// Pixel height used when a font has height 0 and no box to fit.
constexpr double kDefaultTextPixels = 32;
// Gap kept on every side between a text box's edge and its text.
constexpr double kLabelPadding = 4;

Qt::PenStyle qtPenStyle(PenStyle s)
{
    switch (s) {
    case PenStyle::Solid: return Qt::SolidLine;
    case PenStyle::Dash: return Qt::DashLine;
    case PenStyle::Dot: return Qt::DotLine;
    case PenStyle::DashDot: return Qt::DashDotLine;
    case PenStyle::DashDotDot: return Qt::DashDotDotLine;
    case PenStyle::None: return Qt::NoPen;
    }
    // Reached only for a value outside the listed enumerators.
    return Qt::SolidLine;
}

Qt::BrushStyle qtBrushStyle(FillStyle s)
{
    switch (s) {
    case FillStyle::Solid: return Qt::SolidPattern;
    case FillStyle::None: return Qt::NoBrush;
    case FillStyle::DiagonalRising: return Qt::BDiagPattern;
    case FillStyle::DiagonalFalling: return Qt::FDiagPattern;
    case FillStyle::Cross: return Qt::CrossPattern;
    case FillStyle::DiagonalCross: return Qt::DiagCrossPattern;
    case FillStyle::Horizontal: return Qt::HorPattern;
    case FillStyle::Vertical: return Qt::VerPattern;
    }
    return Qt::NoBrush;
}

Qt::Alignment qtAlignment(TextAlign a)
{
    switch (a) {
    case TextAlign::Left: return Qt::AlignLeft;
    case TextAlign::Right: return Qt::AlignRight;
    case TextAlign::Center: return Qt::AlignHCenter;
    case TextAlign::Justify: return Qt::AlignJustify;
    }
    return Qt::AlignLeft;
}

QPen objectPen(const DrawObject &o)
{
    QPen pen(o.penColor, o.penWidth, qtPenStyle(o.penStyle));
    // Flat caps end the stroke exactly at the endpoints, where arrow heads and ruler ticks are
    // drawn.
    pen.setCapStyle(Qt::FlatCap);
    return pen;
}

QBrush objectBrush(const DrawObject &o)
{
    return QBrush(o.fillColor, qtBrushStyle(o.fillStyle));
}

QFont qtFont(const ObjectFont &f, double pixelSize)
{
    QFont font(f.face);
    // Rounded to whole pixels and kept at least 1, since QFont needs a positive pixel size.
    font.setPixelSize(std::max(1, int(std::lround(pixelSize))));
    font.setBold(f.bold);
    font.setItalic(f.italic);
    font.setUnderline(f.underline);
    font.setStrikeOut(f.strikeOut);
    return font;
}

double fontPixels(const ObjectFont &f)
{
    // Height 0 falls back to the default; a negative height is used by its magnitude.
    return f.height == 0 ? kDefaultTextPixels : std::abs(f.height);
}

QPointF toF(QPoint p)
{
    return QPointF(p);
}

bool isTextKind(const DrawObject &o)
{
    return o.kind == ObjectKind::Text || o.kind == ObjectKind::Memo;
}

int textFlags(const DrawObject &o)
{
    // Memos also wrap words, so their text flows within the box width.
    int flags = int(qtAlignment(o.textAlign));
    if (o.kind == ObjectKind::Memo)
        flags |= Qt::TextWordWrap;
    return flags;
}

QRectF boxOf(const DrawObject &o)
{
    const QRect r = o.rect();
    return QRectF(r.left(), r.top(), r.width(), r.height());
}

// Font size 0 means the text is scaled to fill its box.
double fittedPixels(const DrawObject &o, const QRectF &box)
{
    // Measures the text once at 100 px and scales linearly: if the text spans 400x50 at 100 px in
    // a 200x100 box, the scale is min(0.5, 2), giving 50 px.
    const QFont probe = qtFont(o.font, 100);
    const QRectF extent = QFontMetricsF(probe).boundingRect(QRectF(0, 0, 1e6, 1e6), textFlags(o), o.text);
    // Empty text or a font that measures nothing would divide by zero.
    if (extent.width() <= 0 || extent.height() <= 0)
        return kDefaultTextPixels;
    return 100 * std::min(box.width() / extent.width(), box.height() / extent.height());
}

QFont textFont(const DrawObject &o)
{
    if (o.font.height == 0)
        return qtFont(o.font, fittedPixels(o, boxOf(o)));
    return qtFont(o.font, fontPixels(o.font));
}

QRectF autoSizedTextBox(const DrawObject &o)
{
    const QRectF box = boxOf(o);
    const QFontMetricsF fm(qtFont(o.font, fontPixels(o.font)));
    // A memo wraps within its box width; a plain text gets an effectively unbounded width so it
    // stays on its own lines.
    const double width = o.kind == ObjectKind::Memo ? box.width() : 1e6;
    QRectF extent = fm.boundingRect(QRectF(0, 0, width, 1e6), textFlags(o), o.text);
    // Empty text still gets a box one average character wide and one line high, so it stays
    // visible and clickable.
    if (o.text.isEmpty())
        extent = QRectF(0, 0, fm.averageCharWidth(), fm.height());
    // A memo keeps its width and grows only in height; a plain text takes its measured width plus
    // padding.
    const double w = o.kind == ObjectKind::Memo ? box.width() : extent.width() + 2 * kLabelPadding;
    return QRectF(box.topLeft(), QSizeF(w, extent.height() + 2 * kLabelPadding));
}

// Size of a padded label holding text (several lines allowed) in the object's font.
QSizeF textExtent(const DrawObject &o, const QString &text)
{
    const QFontMetricsF fm(qtFont(o.font, fontPixels(o.font)));
    const QRectF r = fm.boundingRect(QRectF(0, 0, 1e6, 1e6), Qt::AlignLeft, text);
    // At least one line high, so an empty text still yields a usable label.
    return QSizeF(r.width() + 2 * kLabelPadding, std::max(r.height(), fm.height()) + 2 * kLabelPadding);
}

// The text box of a line label sits at the line's end, away from the line.
QRectF lineLabelBox(const DrawObject &o)
{
    // An empty label is measured as a single space so the box keeps a real size.
    const QSizeF size = textExtent(o, o.text.isEmpty() ? QStringLiteral(" ") : o.text);
    QPointF topLeft = toF(o.endPoint());
    // The box grows away from the line: left of the end point when the line runs leftward, above
    // it when the line runs upward.
    if (o.right < o.left)
        topLeft.rx() -= size.width();
    if (o.bottom < o.top)
        topLeft.ry() -= size.height();
    return QRectF(topLeft, size);
}

// Text drawn over its own box: callouts fill it with the text's colour, and the default red
// on blue is as hard to read, so a text too close to a solid fill takes black or white.
QColor textColorOver(const DrawObject &o)
{
    if (o.fillStyle == FillStyle::Solid)
        return readableTextColor(o.penColor, o.fillColor);
    return o.penColor;
}

double arrowLength(const DrawObject &o)
{
    // At least 12 px, growing with thick pens: width 1 gives 12, width 4 gives 20.
    return std::max(12.0, 5.0 * o.penWidth);
}

// An arrow head at tip; outward points away from the line, inward back along it.
QPolygonF arrowHead(QPointF tip, QPointF from, LineShape shape, double length)
{
    QLineF axis(tip, from);
    // A zero-length line has no direction, so no head is drawn.
    if (axis.length() == 0)
        return {};
    axis.setLength(length);
    const QPointF base = axis.p2();
    // Perpendicular of 0.4 times the length, so the head is 0.8 length wide. Tip (0,0) toward
    // (100,0) with length 12 gives base (12,0) and normal (0,4.8).
    const QPointF normal = QPointF(-(base - tip).y(), (base - tip).x()) * 0.4;
    if (shape == LineShape::OutwardArrow)
        return QPolygonF({tip, base + normal, base - normal});
    // The inward head mirrors the base beyond the tip, e.g. (-12,0), so its point faces back along
    // the line.
    const QPointF back = tip + (tip - base);
    return QPolygonF({tip, back + normal, back - normal});
}

void paintLineWithShapes(QPainter &p, const DrawObject &o)
{
    const QPointF a = toF(o.startPoint()), b = toF(o.endPoint());
    p.setPen(objectPen(o));
    p.drawLine(a, b);
    // Heads are filled in the pen colour without an outline, so they do not grow with pen width.
    p.setPen(Qt::NoPen);
    p.setBrush(o.penColor);
    if (o.beginShape != LineShape::None)
        p.drawPolygon(arrowHead(a, b, o.beginShape, arrowLength(o)));
    if (o.endShape != LineShape::None)
        p.drawPolygon(arrowHead(b, a, o.endShape, arrowLength(o)));
}

void paintTextBox(QPainter &p, const DrawObject &o, const QRectF &box)
{
    p.setPen(objectPen(o));
    p.setBrush(objectBrush(o));
    p.drawRect(box);
    // textFont may fit the size to this object's stored box, not to the box passed in.
    p.setFont(textFont(o));
    p.setPen(textColorOver(o));
    p.drawText(box.adjusted(kLabelPadding, kLabelPadding, -kLabelPadding, -kLabelPadding),
               textFlags(o), o.text);
}

// Measurement values are drawn over a light plate so they read on any photograph.
QRectF measurementLabelRect(const DrawObject &o, const QString &text, QPointF anchor)
{
    const QSizeF size = textExtent(o, text);
    // Centred on the anchor.
    return QRectF(anchor - QPointF(size.width() / 2, size.height() / 2), size);
}

void paintMeasurementLabel(QPainter &p, const DrawObject &o, const QString &text, const QRectF &rect)
{
    p.setPen(Qt::NoPen);
    // White at alpha 190 of 255 under the text.
    p.setBrush(QColor(255, 255, 255, 190));
    p.drawRect(rect);
    p.setFont(qtFont(o.font, fontPixels(o.font)));
    p.setPen(o.penColor);
    p.drawText(rect, Qt::AlignCenter, text);
}

QPointF rulerLabelAnchor(const DrawObject &o)
{
    const QPointF a = toF(o.startPoint()), b = toF(o.endPoint());
    switch (o.rulerType) {
    case RulerType::DimensionStart: return a;
    case RulerType::DimensionEnd: return b;
    // Any other ruler type puts the label at the midpoint.
    default: return (a + b) / 2;
    }
}

void paintRuler(QPainter &p, const DrawObject &o, const RenderOptions &opt)
{
    paintLineWithShapes(p, o);
    const QLineF line(toF(o.startPoint()), toF(o.endPoint()));
    // A zero-length line has no normal direction, so its ticks are skipped.
    if (line.length() > 0) {
        // End ticks across the line mark it as a dimension line.
        QLineF normal = line.normalVector();
        // Each tick extends this far on both sides of the line, so its total length is twice this.
        normal.setLength(std::max(6.0, 3.0 * o.penWidth));
        const QPointF n = normal.p2() - normal.p1();
        p.setPen(objectPen(o));
        p.drawLine(line.p1() - n, line.p1() + n);
        p.drawLine(line.p2() - n, line.p2() + n);
    }
    const QString text = MeasurementLabel(o, opt.measure);
    paintMeasurementLabel(p, o, text, measurementLabelRect(o, text, rulerLabelAnchor(o)));
}

struct AngleGeometry {
    QPointF p0, p1, p2;
    double radius;
    double startDegrees; // Qt convention: counter-clockwise on screen
    double spanDegrees;
    QPointF labelAnchor;
};

double screenDirection(QPointF from, QPointF to)
{
    // Y is negated because screen y grows downward, giving degrees counter-clockwise on screen as
    // QPainter::drawArc expects.
    return std::atan2(-(to.y() - from.y()), to.x() - from.x()) * 180.0 / std::numbers::pi;
}

AngleGeometry angleGeometry(const DrawObject &o)
{
    AngleGeometry g{toF(o.points[0]), toF(o.points[1]), toF(o.points[2]), 0, 0, 0, {}};
    g.radius = AngleArcRadius(g.p0, g.p1, g.p2);
    const double shown = ThreePointAngleDegrees(g.p0, g.p1, g.p2);
    const double a0 = screenDirection(g.p1, g.p0), a2 = screenDirection(g.p1, g.p2);
    // Counter-clockwise sweep from arm p0 to arm p2, folded into [0, 360).
    const double ccw = std::fmod(a2 - a0 + 720.0, 360.0);
    // Sweep the way that covers the angle shown.
    g.spanDegrees = std::abs(ccw - shown) <= std::abs((360 - ccw) - shown) ? ccw : -(360 - ccw);
    g.startDegrees = a0;
    // Label sits on the bisector of the drawn arc, one font height beyond the arc.
    const double mid = (a0 + g.spanDegrees / 2) * std::numbers::pi / 180.0;
    const double offset = g.radius + fontPixels(o.font);
    g.labelAnchor = g.p1 + QPointF(std::cos(mid) * offset, -std::sin(mid) * offset);
    return g;
}

QRectF angleLabelRect(const DrawObject &o, const RenderOptions &opt)
{
    return measurementLabelRect(o, MeasurementLabel(o, opt.measure), angleGeometry(o).labelAnchor);
}

void paintAngle(QPainter &p, const DrawObject &o, const RenderOptions &opt)
{
    // With fewer than three points there is no vertex, so only the points are joined, with no arc
    // or label.
    if (o.points.size() < 3) {
        p.setPen(objectPen(o));
        p.drawPolyline(QPolygonF(QPolygon(o.points)));
        return;
    }
    const AngleGeometry g = angleGeometry(o);
    p.setPen(objectPen(o));
    p.setBrush(Qt::NoBrush);
    p.drawLine(g.p1, g.p0);
    p.drawLine(g.p1, g.p2);
    const QRectF arcBox(g.p1 - QPointF(g.radius, g.radius), QSizeF(2 * g.radius, 2 * g.radius));
    // drawArc takes sixteenths of a degree.
    p.drawArc(arcBox, int(std::lround(g.startDegrees * 16)), int(std::lround(g.spanDegrees * 16)));
    paintMeasurementLabel(p, o, MeasurementLabel(o, opt.measure), angleLabelRect(o, opt));
}

void paintBody(QPainter &p, const DrawObject &o, const RenderOptions &opt)
{
    switch (o.kind) {
    case ObjectKind::Line:
        paintLineWithShapes(p, o);
        break;
    case ObjectKind::Box:
        p.setPen(objectPen(o));
        p.setBrush(objectBrush(o));
        p.drawRect(boxOf(o));
        break;
    case ObjectKind::Ellipse:
        p.setPen(objectPen(o));
        p.setBrush(objectBrush(o));
        p.drawEllipse(boxOf(o));
        break;
    case ObjectKind::Bitmap:
        if (!o.bitmap.isNull())
            p.drawImage(boxOf(o), o.bitmap);
        break;
    case ObjectKind::Text:
    case ObjectKind::Memo:
        paintTextBox(p, o, objectFrame(o));
        break;
    case ObjectKind::Ruler:
        paintRuler(p, o, opt);
        break;
    case ObjectKind::Polyline:
        p.setPen(objectPen(o));
        p.drawPolyline(QPolygonF(QPolygon(o.points)));
        break;
    case ObjectKind::Angle:
        paintAngle(p, o, opt);
        break;
    case ObjectKind::LineLabel:
        paintLineWithShapes(p, o);
        paintTextBox(p, o, lineLabelBox(o));
        break;
    }
}

double segmentDistance(QPointF p, QPointF a, QPointF b)
{
    const QPointF d = b - a;
    const double len2 = QPointF::dotProduct(d, d);
    // Projection of p onto the segment, clamped to its ends; a zero-length segment measures to a.
    const double t = len2 == 0 ? 0 : std::clamp(QPointF::dotProduct(p - a, d) / len2, 0.0, 1.0);
    const QPointF q = a + t * d;
    return std::hypot(p.x() - q.x(), p.y() - q.y());
}

double polylineDistance(QPointF p, const QList<QPoint> &pts)
{
    // A single point is measured as a zero-length segment.
    if (pts.size() == 1)
        return segmentDistance(p, pts[0], pts[0]);
    double best = std::numeric_limits<double>::max();
    for (qsizetype i = 1; i < pts.size(); ++i)
        best = std::min(best, segmentDistance(p, pts[i - 1], pts[i]));
    return best;
}

double relativeLuminance(const QColor &c)
{
    // Linearises an sRGB channel before weighting red, green and blue by their luminance share.
    const auto linear = [](double v) { return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
    const QColor rgb = c.toRgb();
    return 0.2126 * linear(rgb.redF()) + 0.7152 * linear(rgb.greenF()) + 0.0722 * linear(rgb.blueF());
}

} // namespace

double contrastRatio(const QColor &a, const QColor &b)
{
    const double la = relativeLuminance(a), lb = relativeLuminance(b);
    // The 0.05 terms keep the ratio finite for black: black on white gives 1.05 / 0.05 = 21.
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

QColor readableTextColor(const QColor &text, const QColor &background)
{
    if (contrastRatio(text, background) >= kMinTextContrast)
        return text;
    const QColor black(Qt::black), white(Qt::white);
    // Falls back to whichever of black and white contrasts more with the background.
    return contrastRatio(black, background) >= contrastRatio(white, background) ? black : white;
}

QRectF objectFrame(const DrawObject &o)
{
    // Auto-size applies only to texts with a fixed font height; height 0 scales the font to the
    // box instead.
    if (isTextKind(o) && o.textAutoSize && o.font.height != 0)
        return autoSizedTextBox(o);
    return boxOf(o);
}

QRectF objectBounds(const DrawObject &o, const RenderOptions &opt)
{
    // Half the pen plus one pixel for antialiasing, plus room for arrow heads on line-like
    // objects.
    const double margin = o.penWidth / 2.0 + 1 + (o.isLineLike() ? arrowLength(o) : 0);
    QRectF bounds = objectFrame(o);
    // Point-based objects are bounded by their points rather than their box.
    if (o.usesPoints() && !o.points.isEmpty())
        bounds = QPolygonF(QPolygon(o.points)).boundingRect();
    bounds.adjust(-margin, -margin, margin, margin);
    if (o.kind == ObjectKind::LineLabel)
        bounds |= lineLabelBox(o).adjusted(-margin, -margin, margin, margin);
    if (o.kind == ObjectKind::Ruler) {
        const QString text = MeasurementLabel(o, opt.measure);
        // The measurement plate is drawn unpadded by pen width, so it is added without margin.
        bounds |= measurementLabelRect(o, text, rulerLabelAnchor(o));
    }
    if (o.kind == ObjectKind::Angle && o.points.size() >= 3)
        bounds |= angleLabelRect(o, opt);
    return bounds;
}

bool hitTest(const DrawObject &o, QPointF pt, double tolerance, const RenderOptions &opt)
{
    // The tolerance is measured from the stroke's edge, not its centre line.
    const double reach = tolerance + o.penWidth / 2.0;
    switch (o.kind) {
    case ObjectKind::Line:
    case ObjectKind::Ruler:
        return segmentDistance(pt, o.startPoint(), o.endPoint()) <= reach;
    case ObjectKind::LineLabel:
        return segmentDistance(pt, o.startPoint(), o.endPoint()) <= reach || lineLabelBox(o).contains(pt);
    case ObjectKind::Polyline:
        return !o.points.isEmpty() && polylineDistance(pt, o.points) <= reach;
    case ObjectKind::Angle:
        if (o.points.size() < 3)
            return !o.points.isEmpty() && polylineDistance(pt, o.points) <= reach;
        return segmentDistance(pt, o.points[1], o.points[0]) <= reach
            || segmentDistance(pt, o.points[1], o.points[2]) <= reach || angleLabelRect(o, opt).contains(pt);
    case ObjectKind::Ellipse: {
        const QRectF r = boxOf(o).adjusted(-reach, -reach, reach, reach);
        const double rx = r.width() / 2, ry = r.height() / 2;
        // A box degenerate even after growing by the reach cannot be hit.
        if (rx <= 0 || ry <= 0)
            return false;
        const double nx = (pt.x() - r.center().x()) / rx, ny = (pt.y() - r.center().y()) / ry;
        // Inside when the point, scaled to the unit circle, lies within radius 1.
        return nx * nx + ny * ny <= 1;
    }
    default:
        // Boxes, texts and bitmaps are hit anywhere inside their frame, not only on the outline.
        return objectFrame(o).adjusted(-reach, -reach, reach, reach).contains(pt);
    }
}

void paintObject(QPainter &p, const DrawObject &o, const RenderOptions &opt)
{
    // Transparency acts as opacity out of 255; 0 or less paints nothing.
    if ((!o.isVisible() && !opt.includeHidden) || o.transparency <= 0)
        return;
    // save and restore keep the hints and opacity from leaking to the next object.
    p.save();
    p.setRenderHint(QPainter::Antialiasing, opt.antialias);
    p.setRenderHint(QPainter::TextAntialiasing, opt.antialias);
    p.setRenderHint(QPainter::SmoothPixmapTransform, opt.antialias);
    // Multiplies any opacity the caller already set.
    p.setOpacity(p.opacity() * o.transparency / 255.0);
    paintBody(p, o, opt);
    p.restore();
}

void paintObjects(QPainter &p, const QList<DrawObject> &objects, const RenderOptions &opt, const QRectF &exposed)
{
    for (const DrawObject &o : objects) {
        // An invalid exposed rectangle (the default) paints everything.
        if (exposed.isValid() && !objectBounds(o, opt).intersects(exposed))
            continue;
        paintObject(p, o, opt);
    }
}

void paintDrawing(QPainter &p, const Drawing &drawing, const RenderOptions &opt, const QRectF &exposed)
{
    for (int i = 0; i < drawing.count(); ++i) {
        const DrawObject &o = drawing.objectAt(i);
        if (exposed.isValid() && !objectBounds(o, opt).intersects(exposed))
            continue;
        paintObject(p, o, opt);
    }
}

ObjectHandle objectAt(const Drawing &drawing, QPointF pt, double tolerance, const RenderOptions &opt)
{
    // Searches from the last object down, since later objects are painted over earlier ones.
    for (int i = drawing.count() - 1; i >= 0; --i) {
        const DrawObject &o = drawing.objectAt(i);
        // Hidden objects are never hit, whatever includeHidden says.
        if ((o.flags & Selectable) && o.isVisible() && hitTest(o, pt, tolerance, opt))
            return drawing.handleAt(i);
    }
    return kNoObject;
}

QImage bakeDrawing(const QImage &picture, const QList<DrawObject> &objects, const RenderOptions &opt)
{
    // The copy is opaque RGB32, so any alpha in the picture is dropped.
    QImage baked = picture.convertToFormat(QImage::Format_RGB32);
    QPainter painter(&baked);
    paintObjects(painter, objects, opt);
    // Ending the painter finishes drawing before the image is returned.
    painter.end();
    return baked;
}

} // namespace kinetrix::imaging
