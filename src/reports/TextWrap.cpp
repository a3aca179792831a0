/*
 * Breaks text into lines by measuring it on a 1×1 image with a fixed 1200 dpi, so the breaks never
 * depend on the screen, printer or PDF device.
 */
#include "TextWrap.h"

#include <QFontMetricsF>
#include <QImage>
#include <QTextLayout>

namespace kinetrix::reports::TextWrap {

namespace {
constexpr double kReferenceDpi = 1200.0;
// 1200 / 25.4 gives about 47.24 dots per millimetre, so a 50 mm cell is about 2362 dots wide, or
// about 2268 once kSafety is applied.
constexpr double kDotsPerMm = kReferenceDpi / 25.4;
// Devices round glyph widths their own way: lines are broken a little short of the cell.
constexpr double kSafety = 0.96;

const QPaintDevice *referenceDevice()
{
    // The image is made once, on first use, and reused by every later measurement.
    static QImage device = [] {
        QImage image(1, 1, QImage::Format_ARGB32);
        image.setDotsPerMeterX(int(kReferenceDpi / 0.0254));
        image.setDotsPerMeterY(int(kReferenceDpi / 0.0254));
        return image;
    }();
    return &device;
}

QStringList paragraphLines(const QString &paragraph, const QFont &font, double widthDots)
{
    if (paragraph.isEmpty())
        return {QString()};
    QTextLayout layout(paragraph, font, referenceDevice());
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    QStringList lines;
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        // The layout breaks the line when its width is set, so the text range read next is already
        // the wrapped one.
        line.setLineWidth(widthDots);
        lines << paragraph.mid(line.textStart(), line.textLength());
    }
    layout.endLayout();
    return lines;
}
} // namespace

QStringList lines(const QString &text, const QFont &font, double widthMm)
{
    QStringList lines;
    // CRLF is turned into LF first, so no carriage return is left at the end of a line.
    const QString flat = QString(text).replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    for (const QString &paragraph : flat.split(QLatin1Char('\n')))
        lines << paragraphLines(paragraph, font, widthMm * kDotsPerMm * kSafety);
    return lines;
}

// The font's line spacing in reference dots is divided by dots per millimetre to give millimetres.
double lineHeightMm(const QFont &font) { return QFontMetricsF(font, referenceDevice()).lineSpacing() / kDotsPerMm; }

} // namespace kinetrix::reports::TextWrap
