#pragma once

#include "imaging/DrawObject.h"

#include <QIcon>

namespace kinetrix::imaging::editor {

// Pictures of the caption-less tool buttons and of the style combo items.
QIcon symbolGlyph(const QString &symbol);
// Drawn glyphs for the commands whose symbols common fonts lack:
// "polyline", "vlines", "copy", "paste", "crop". Anything else is taken as a symbol.
QIcon toolGlyph(const QString &name);
QIcon penStyleSample(PenStyle style);
QIcon fillStyleSample(FillStyle style);
QIcon lineShapeSample(LineShape shape);

} // namespace kinetrix::imaging::editor
