#pragma once

#include "imaging/DrawObject.h"

#include <optional>

namespace kinetrix::imaging {

// The fixed tables between the editor's style combo boxes and object attributes.
// Index -> value accepts only the listed items; value -> index gives the item that maps to it.
std::optional<PenStyle> penStyleFromIndex(int index);
int indexOfPenStyle(PenStyle style);
std::optional<FillStyle> fillStyleFromIndex(int index);
int indexOfFillStyle(FillStyle style);
// Item 3 of the shape box is a second "none"; reading a shape back shows item 0.
std::optional<LineShape> lineShapeFromIndex(int index);
int indexOfLineShape(LineShape shape);
std::optional<TextAlign> textAlignFromIndex(int index);
int indexOfTextAlign(TextAlign align);

// The values of the editor's property controls, in combo-index form.
struct ObjectProperties {
    ObjectFont font;
    QColor penColor = Qt::red;
    QColor fillColor = Qt::blue;
    int fillStyleIndex = 0;
    int penStyleIndex = 0;
    int beginShapeIndex = 0;
    int endShapeIndex = 0;
    int penWidth = kDefaultPenWidth;
    int transparency = 255;
    int textAlignIndex = 0;
};

// Applies the controls in the editor's order: font (pen colour follows it), pen colour,
// fill colour, fill style, pen style, shapes, pen width, transparency, alignment, all
// style flags, text auto-size on. Out-of-range indexes leave that attribute unchanged.
void applyProperties(DrawObject &object, const ObjectProperties &props);
// Reads an object back into control values (what the controls show when it is selected).
ObjectProperties readProperties(const DrawObject &object);

} // namespace kinetrix::imaging
