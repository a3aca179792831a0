/*
 * Works out the column widths of a printed grid. The constructor measures every value once at the
 * starting font and keeps only the three widest texts of each column. `fit` then asks
 * `neededWidths` for widths with one-line captions, then with two-line captions, and otherwise
 * shrinks the font and tries again, for at most 32 attempts. It stops once the sum fits or the
 * smallest size is reached, then scales the widths so they fill the page width exactly. `font()`,
 * `widths()` and `padding()` return what `fit` stored, so `fit` must run before they are read.
 */
#include "PrintColumnFit.h"

#include <QFontMetricsF>
#include <algorithm>
#include <numeric>

namespace {

// Values measured again at each size: the widest few, as glyph widths do not scale exactly.
constexpr int kWidestKept = 3;

// Point-size fonts never go below `kSmallestPointSize`, and pixel-size fonts never go below 1
// pixel. The pixel size is truncated, so 13 px times 0.9 gives 11.7 and becomes 11.
QFont scaled(QFont font, qreal factor)
{
    if (font.pointSizeF() > 0)
        font.setPointSizeF(std::max(PrintColumnFit::kSmallestPointSize, font.pointSizeF() * factor));
    else
        font.setPixelSize(std::max(1, int(font.pixelSize() * factor)));
    return font;
}

// Uses the same floors as `scaled`, so `fit` stops once another scaling could not shrink the font
// any further.
bool atSmallestSize(const QFont &font)
{
    return font.pointSizeF() > 0 ? font.pointSizeF() <= PrintColumnFit::kSmallestPointSize : font.pixelSize() <= 1;
}

// The narrowest width at which the caption takes no more than the given number of lines.
qreal captionWidth(const QFontMetricsF &metrics, const QString &caption, int lines)
{
    const qreal full = metrics.horizontalAdvance(caption);
    if (lines <= 1 || caption.isEmpty())
        return full;
    // The caption is wrapped in a box of the given width with room for any height. It fits when no
    // unbreakable word pushes the box wider than the width and the height stays under the allowed
    // lines plus half a line.
    auto fits = [&](qreal width) {
        const QRectF box = metrics.boundingRect(QRectF(0, 0, width, 1e9), Qt::TextWordWrap, caption);
        return box.width() <= width + 0.01 && box.height() < (lines + 0.5) * metrics.lineSpacing();
    };
    // Binary search between two bounds. The full advance always fits on one line, and the caption
    // cannot be narrower than its advance divided by the line count. For a 100-unit caption on 2
    // lines the search starts at 50..100 and tries 75 first. It stops after 16 halvings or within
    // half a unit, and returns `high`, the last width known to fit.
    qreal low = full / lines, high = full;
    for (int step = 0; step < 16 && high - low > 0.5; ++step) {
        const qreal middle = (low + high) / 2;
        (fits(middle) ? high : low) = middle;
    }
    return high;
}

qreal sum(const QVector<qreal> &values) { return std::accumulate(values.cbegin(), values.cend(), qreal(0)); }

} // namespace

PrintColumnFit::PrintColumnFit(const QVector<Column> &columns, const QFont &font, const QPaintDevice *device)
    : m_columns(columns), m_device(device), m_font(font)
{
    const QFontMetricsF metrics(font, device);
    for (const Column &column : std::as_const(m_columns)) {
        QStringList widest = column.values;
        QVector<qreal> widths(widest.size());
        std::transform(widest.cbegin(), widest.cend(), widths.begin(),
                       [&](const QString &text) { return metrics.horizontalAdvance(text); });
        QVector<int> order(widest.size());
        std::iota(order.begin(), order.end(), 0);
        // `min` with the size lets columns with fewer than three values keep them all. A column
        // with no values keeps nothing, and its widest value measures 0.
        const auto keep = order.begin() + std::min<qsizetype>(kWidestKept, order.size());
        // Sorts indexes rather than texts, so each width stays tied to its string. Only the first
        // `keep` indexes are ordered, widest first.
        std::partial_sort(order.begin(), keep, order.end(), [&](int a, int b) { return widths[a] > widths[b]; });
        QStringList kept;
        for (auto it = order.begin(); it != keep; ++it)
            kept << widest.at(*it);
        m_widest << kept;
    }
}

QFont PrintColumnFit::headerFont() const
{
    QFont bold = m_font;
    bold.setBold(true);
    return bold;
}

qreal PrintColumnFit::widestValue(const QFont &font, int column) const
{
    const QFontMetricsF metrics(font, m_device);
    qreal widest = 0;
    for (const QString &text : m_widest.at(column))
        widest = std::max(widest, metrics.horizontalAdvance(text));
    return widest;
}

QVector<qreal> PrintColumnFit::neededWidths(const QFont &font, int captionLines) const
{
    QFont bold = font;
    bold.setBold(true);
    const QFontMetricsF header(bold, m_device);
    // One average character width of the regular font is added to every column as padding, on top
    // of the larger of its widest value and its bold caption.
    const qreal padding = QFontMetricsF(font, m_device).averageCharWidth();
    QVector<qreal> widths;
    for (int c = 0; c < m_columns.size(); ++c)
        widths << std::max(widestValue(font, c), captionWidth(header, m_columns.at(c).caption, captionLines)) +
                      padding;
    return widths;
}

void PrintColumnFit::fit(qreal width)
{
    QFont font = m_font;
    QVector<qreal> widths;
    m_valuesFit = true;
    // Each attempt first tries one-line captions. Only if those overflow does it allow captions to
    // wrap before the font is shrunk.
    for (int attempt = 0; attempt < 32; ++attempt) {
        widths = neededWidths(font, 1);
        if (sum(widths) <= width)
            break;
        widths = neededWidths(font, kCaptionLines);
        if (sum(widths) <= width)
            break;
        if (atSmallestSize(font)) {
            m_valuesFit = false;
            break;
        }
        // Slightly below the proportional guess, since captions and padding shrink too.
        font = scaled(font, std::min(0.98, width / sum(widths)));
    }
    // What is left over (or missing, at the smallest size) is shared in proportion.
    const qreal factor = width / std::max<qreal>(1, sum(widths));
    for (qreal &w : widths)
        w *= factor;
    m_font = font;
    m_widths = widths;
    // The padding is measured again with the final font, since the widths above include padding at
    // that size.
    m_padding = QFontMetricsF(font, m_device).averageCharWidth();
}
