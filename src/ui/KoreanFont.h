#pragma once

#include <QString>
#include <QStringList>

// The one font family the program draws Korean with: windows, message boxes, Qt's own
// dialogs and every printed page (the application font). A fresh machine may have no
// Korean font at all; scripts/setup installs fonts-noto-cjk.
namespace KoreanFont {

// Families tried in this order: the one scripts/setup installs, then the usual Korean
// fonts of other systems.
QStringList preferredFamilies();

// The first installed family that has glyphs for Hangul, preferred ones first, then any
// other family the font database lists for Korean. Empty when the machine has none.
QString family();

// A few Hangul syllables, first to last of the block.
QString sampleText();

// Whether `family` is installed under that exact name and has glyphs for every syllable
// of `text` (no fallback to another font).
bool rendersHangul(const QString &family, const QString &text = sampleText());

// Makes `family` the application font (keeping the platform's size) and lets the Windows
// face names that stored drawings carry ("굴림" ...) resolve to it where they are missing.
void apply(const QString &family);

} // namespace KoreanFont
