#pragma once

#include <QColor>
#include <QImage>
#include <QList>
#include <QPoint>
#include <QRect>
#include <QString>

namespace kinetrix::imaging {

// Values are part of the stored byte form: append, never renumber.
enum class ObjectKind : quint8 {
    Line = 1,
    Box = 2,
    Ellipse = 3,
    Bitmap = 4,
    Text = 5,
    Ruler = 6,
    Polyline = 7,
    Angle = 8,
    Memo = 9,
    LineLabel = 10,
};
inline constexpr quint8 kLastObjectKind = 10;

enum class PenStyle : quint8 { Solid, Dash, Dot, DashDot, DashDotDot, None };
inline constexpr quint8 kLastPenStyle = 5;

enum class FillStyle : quint8 {
    Solid,
    None,
    DiagonalRising,  // "/" hatch
    DiagonalFalling, // "\" hatch
    Cross,
    DiagonalCross,
    Horizontal,
    Vertical,
};
inline constexpr quint8 kLastFillStyle = 7;

enum class LineShape : quint8 { None, InwardArrow, OutwardArrow };
inline constexpr quint8 kLastLineShape = 2;

enum class TextAlign : quint8 { Left, Right, Center, Justify };
inline constexpr quint8 kLastTextAlign = 3;

enum class RulerUnit : quint8 { Pixel, Centimetre, Millimetre, Inch };
inline constexpr quint8 kLastRulerUnit = 3;

enum class RulerType : quint8 { Plain, DimensionStart, DimensionCenter, DimensionEnd };
inline constexpr quint8 kLastRulerType = 3;

enum StyleFlag : quint8 {
    Selectable = 0x01,
    Movable = 0x02,
    Sizeable = 0x04,
    Visible = 0x08,
};
inline constexpr quint8 kAllStyleFlags = Selectable | Movable | Sizeable | Visible;

// The editor's start values for new objects (grown for tall pictures: PictureScale.h).
inline constexpr int kDefaultPenWidth = 2;
inline constexpr int kDefaultFontHeight = -32;

struct ObjectFont {
    QString face = QStringLiteral("굴림");
    // Negative: character height in pixels; 0: text is scaled to fill its box.
    int height = kDefaultFontHeight;
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool strikeOut = false;
    QColor color = Qt::black;

    bool operator==(const ObjectFont &) const = default;
};

// One vector object of a drawing. Plain data: painting, bounds and hit tests live in Renderer.
// Line-like kinds use (left, top) as start and (right, bottom) as end point.
// Polylines and three-point angles keep their points in image coordinates; the rectangle
// then is their bounding box.
struct DrawObject {
    ObjectKind kind = ObjectKind::Line;
    QString name;
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
    QColor penColor = Qt::red;
    PenStyle penStyle = PenStyle::Solid;
    int penWidth = kDefaultPenWidth;
    QColor fillColor = Qt::blue;
    FillStyle fillStyle = FillStyle::Solid;
    LineShape beginShape = LineShape::None;
    LineShape endShape = LineShape::None;
    int transparency = 255; // 0 invisible .. 255 opaque
    ObjectFont font;
    QString text;
    TextAlign textAlign = TextAlign::Left;
    bool textAutoSize = true;
    quint8 flags = kAllStyleFlags;
    RulerUnit rulerUnit = RulerUnit::Centimetre;
    RulerType rulerType = RulerType::DimensionCenter;
    QList<QPoint> points;
    QImage bitmap;

    bool operator==(const DrawObject &other) const;

    // The new-object template as the editor starts: red solid pen 2, blue solid fill,
    // "굴림" 32-pixel black font, all style flags, text auto-size on.
    static DrawObject defaultTemplate();

    bool isLineLike() const;
    bool usesPoints() const;
    bool isVisible() const { return flags & Visible; }
    void setVisible(bool on);

    QPoint startPoint() const { return {left, top}; }
    QPoint endPoint() const { return {right, bottom}; }
    // Normalised rectangle; for line-like kinds the box spanned by the two end points.
    QRect rect() const;
    int width() const { return right - left + 1; }
    int height() const { return bottom - top + 1; }

    // Rectangle rules: left/top move the object keeping its size; width/height set
    // Right/Bottom at Left + w - 1 and Top + h - 1.
    void setLeft(int x);
    void setTop(int y);
    void setWidth(int w);
    void setHeight(int h);
    void setStartEnd(QPoint start, QPoint end);
    void setBounds(const QRect &r); // scales points of point-based kinds into r

    void moveBy(int dx, int dy);
    void moveStartBy(int dx, int dy); // Ctrl+arrows: Left/Top corner
    void moveEndBy(int dx, int dy);   // Alt+arrows: Right/Bottom corner
    void setPoints(const QList<QPoint> &pts); // also sets the rectangle to their bounds

    // Font rule: the text is drawn in the pen colour, so the font colour becomes it.
    void setFont(const ObjectFont &f);

    // 90 degrees counter-clockwise on screen about the rectangle's centre.
    void rotateQuarterCounterClockwise();
};

// The rectangle with corners a and b whichever way round (QRect::normalized is off by one
// for rectangles given backwards).
QRect rectFromCorners(QPoint a, QPoint b);

} // namespace kinetrix::imaging
