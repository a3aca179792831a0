#pragma once

#include <QFont>
#include <QString>
#include <QStringList>

namespace kinetrix::reports {

// Text broken into the lines a cell of a given width holds, measured in millimetres on one
// fixed reference resolution, so a layout paginates the same on screen, printer and PDF.
namespace TextWrap {

// The lines of `text` in `widthMm`: paragraphs at line feeds, then at word boundaries, and
// inside a word that is wider than the cell. An empty text is one empty line.
QStringList lines(const QString &text, const QFont &font, double widthMm);
// The distance between two lines of the font.
double lineHeightMm(const QFont &font);

} // namespace TextWrap
} // namespace kinetrix::reports
