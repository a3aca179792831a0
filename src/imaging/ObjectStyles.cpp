/*
 * Maps between the editor's combo-box indexes and style enum values through fixed tables. The
 * shared fromIndex and indexOf templates do the lookups, and applyProperties and readProperties
 * use them to move a whole set of control values onto an object and back.
 */
#include "imaging/ObjectStyles.h"

#include <algorithm>
#include <array>

namespace kinetrix::imaging {

namespace {

constexpr std::array kPenStyles{PenStyle::Solid, PenStyle::Dash,       PenStyle::Dot,
                                PenStyle::DashDot, PenStyle::DashDotDot, PenStyle::None};
constexpr std::array kFillStyles{FillStyle::Solid,          FillStyle::None,
                                 FillStyle::DiagonalRising, FillStyle::DiagonalFalling,
                                 FillStyle::Cross,          FillStyle::DiagonalCross,
                                 FillStyle::Horizontal,     FillStyle::Vertical};
constexpr std::array kLineShapes{LineShape::None, LineShape::InwardArrow, LineShape::OutwardArrow,
                                 LineShape::None};
constexpr std::array kTextAligns{TextAlign::Left, TextAlign::Right, TextAlign::Center,
                                 TextAlign::Justify};

template<typename Table>
std::optional<typename Table::value_type> fromIndex(const Table &table, int index)
{
    // An index outside the table gives nullopt, and assignIf then leaves the object's attribute as
    // it was.
    if (index < 0 || index >= int(table.size()))
        return std::nullopt;
    return table[std::size_t(index)];
}

template<typename Table>
int indexOf(const Table &table, typename Table::value_type value)
{
    // The first match wins, and a value missing from the table gives 0. LineShape::None sits at 0
    // and 3, so both read back as 0.
    for (std::size_t i = 0; i < table.size(); ++i) {
        if (table[i] == value)
            return int(i);
    }
    return 0;
}

template<typename T>
void assignIf(T &target, const std::optional<T> &value)
{
    if (value)
        target = *value;
}

} // namespace

std::optional<PenStyle> penStyleFromIndex(int index) { return fromIndex(kPenStyles, index); }
int indexOfPenStyle(PenStyle style) { return indexOf(kPenStyles, style); }
std::optional<FillStyle> fillStyleFromIndex(int index) { return fromIndex(kFillStyles, index); }
int indexOfFillStyle(FillStyle style) { return indexOf(kFillStyles, style); }
std::optional<LineShape> lineShapeFromIndex(int index) { return fromIndex(kLineShapes, index); }
int indexOfLineShape(LineShape shape) { return indexOf(kLineShapes, shape); }
std::optional<TextAlign> textAlignFromIndex(int index) { return fromIndex(kTextAligns, index); }
int indexOfTextAlign(TextAlign align) { return indexOf(kTextAligns, align); }

void applyProperties(DrawObject &object, const ObjectProperties &props)
{
    // The font goes first because setting it also sets the pen colour, which the next line then
    // overrides with the control's value.
    object.setFont(props.font);
    object.penColor = props.penColor;
    object.fillColor = props.fillColor;
    assignIf(object.fillStyle, fillStyleFromIndex(props.fillStyleIndex));
    assignIf(object.penStyle, penStyleFromIndex(props.penStyleIndex));
    assignIf(object.beginShape, lineShapeFromIndex(props.beginShapeIndex));
    assignIf(object.endShape, lineShapeFromIndex(props.endShapeIndex));
    object.penWidth = props.penWidth;
    // Transparency is clamped to 0–255: -5 becomes 0 and 300 becomes 255.
    object.transparency = std::clamp(props.transparency, 0, 255);
    assignIf(object.textAlign, textAlignFromIndex(props.textAlignIndex));
    // Every style flag and text auto-size are switched on at each application, whatever the object
    // had before.
    object.flags = kAllStyleFlags;
    object.textAutoSize = true;
}

ObjectProperties readProperties(const DrawObject &object)
{
    ObjectProperties props;
    props.penColor = object.penColor;
    props.fillColor = object.fillColor;
    props.penWidth = object.penWidth;
    // A style missing from its table reads back as item 0.
    props.fillStyleIndex = indexOfFillStyle(object.fillStyle);
    props.penStyleIndex = indexOfPenStyle(object.penStyle);
    props.beginShapeIndex = indexOfLineShape(object.beginShape);
    props.endShapeIndex = indexOfLineShape(object.endShape);
    props.transparency = object.transparency;
    props.font = object.font;
    props.textAlignIndex = indexOfTextAlign(object.textAlign);
    return props;
}

} // namespace kinetrix::imaging
