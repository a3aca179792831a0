/*
 * Turns a GridModel's visible rows into printed pages. lines() flattens the model's tree
 * depth-first into records, group rows and at most one summary line. print() measures every line's
 * height with the column widths fitted by PrintColumnFit, and paginate() splits those heights into
 * pages that leave room for the caption row. drawHeader() and drawLine() then paint each page top
 * to bottom. The printer holds only a reference to the model, so the model must outlive it and
 * stay unchanged while print() runs.
 */
#include "GridPrinter.h"

#include "GridModel.h"
#include "PrintColumnFit.h"

#include <QDateTime>
#include <QFontMetricsF>
#include <QPageLayout>
#include <QPainter>
#include <QPrinter>
#include <functional>

namespace {
constexpr int kValueFlags = Qt::TextWrapAnywhere; // only ever wraps below the smallest font
constexpr int kCaptionFlags = Qt::AlignCenter | Qt::TextWordWrap;
const QColor kRule(0x80, 0x80, 0x80);
const QColor kHeaderFill(0xe6, 0xe6, 0xe6);
const QColor kGroupFill(0xf2, 0xf2, 0xf2);

// Millimetres to device units using the vertical logical DPI, e.g. 6.35 mm at 300 dpi gives 75
// units.
qreal mmToDevice(double mm, const QPagedPaintDevice &device) { return mm / 25.4 * device.logicalDpiY(); }
} // namespace

GridPrinter::GridPrinter(const GridModel &model, QList<int> columns, QString title)
    : m_model(model), m_columns(std::move(columns)), m_title(std::move(title))
{
}

void GridPrinter::setUpPage(QPrinter &printer)
{
    printer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Landscape,
                                      QMarginsF(kMarginMm, kMarginMm, kMarginMm, kMarginMm), QPageLayout::Millimeter));
}

QList<GridPrinter::Line> GridPrinter::lines() const
{
    QList<Line> out;
    // Recursive depth-first walk. A group row is emitted before its records, so each printed group
    // heading precedes its contents.
    std::function<void(const QModelIndex &)> walk = [&](const QModelIndex &parent) {
        for (int r = 0; r < m_model.rowCount(parent); ++r) {
            const QModelIndex index = m_model.index(r, 0, parent);
            if (m_model.isGroup(index)) {
                out << Line{Kind::Group, -1, index.data().toString()};
                walk(index);
            } else {
                out << Line{Kind::Record, m_model.recNo(index), {}};
            }
        }
    };
    walk({});
    // A single summary line is added when any printed column has summary text; columns without a
    // summary print blank on it.
    for (int c : m_columns)
        if (!m_model.summaryText(c).isEmpty()) {
            out << Line{Kind::Summary, -1, {}};
            break;
        }
    return out;
}

QString GridPrinter::cellText(const Line &line, int column) const
{
    // Group lines return empty text here because drawLine paints their own text across the whole
    // row instead of per column.
    switch (line.kind) {
    case Kind::Record:
        return m_model.displayText(line.recNo, column);
    case Kind::Summary:
        return m_model.summaryText(column);
    case Kind::Group:
        break;
    }
    return {};
}

qreal GridPrinter::lineHeight(const Line &line, const PrintColumnFit &fit, const QPagedPaintDevice &device) const
{
    // Only records use the body font; group and summary lines are measured in the header font,
    // matching how drawLine paints them.
    const QFontMetricsF metrics(line.kind == Kind::Record ? fit.font() : fit.headerFont(), &device);
    const qreal padding = fit.padding() / 2;
    // A group heading wraps by words across the sum of all column widths less one padding. The 1e9
    // height leaves the measurement unbounded.
    if (line.kind == Kind::Group) {
        qreal width = 0;
        for (qreal w : fit.widths())
            width += w;
        return metrics.boundingRect(QRectF(0, 0, width - fit.padding(), 1e9), Qt::TextWordWrap, line.text).height() +
               padding;
    }
    // When the fit reports that every value fits on one line, the per-cell measuring below is
    // skipped.
    if (fit.valuesFitOneLine())
        return metrics.height() + padding;
    qreal height = metrics.height();
    for (int i = 0; i < m_columns.size(); ++i) {
        const QRectF cell(0, 0, fit.widths().at(i) - fit.padding(), 1e9);
        // A line is as tall as its tallest wrapped cell, and never shorter than one text line.
        height = std::max(height, metrics.boundingRect(cell, kValueFlags, cellText(line, m_columns.at(i))).height());
    }
    return height + padding;
}

qreal GridPrinter::headerHeight(const PrintColumnFit &fit, const QPagedPaintDevice &device) const
{
    const QFontMetricsF metrics(fit.headerFont(), &device);
    qreal height = metrics.height();
    for (int i = 0; i < m_columns.size(); ++i) {
        const QRectF cell(0, 0, fit.widths().at(i) - fit.padding(), 1e9);
        const QString caption = m_model.columns().at(m_columns.at(i)).caption;
        height = std::max(height, metrics.boundingRect(cell, kCaptionFlags, caption).height());
    }
    // The caption row gets a full padding, while data lines get only half (padding in lineHeight).
    return height + fit.padding();
}

QVector<QVector<int>> GridPrinter::paginate(const QVector<qreal> &heights, qreal space) const
{
    // Starts with one page, so an empty grid still yields one page with the title and captions.
    QVector<QVector<int>> pages(1);
    qreal used = 0;
    for (int i = 0; i < heights.size(); ++i) {
        // A new page is opened only when the current one already holds a line. A line taller than
        // the space therefore still gets a page to itself instead of looping. For example, heights
        // 40, 40, 40 with space 100 give pages [0, 1] and [2].
        if (used + heights.at(i) > space && !pages.last().isEmpty()) {
            pages.append(QVector<int>());
            used = 0;
        }
        pages.last() << i;
        used += heights.at(i);
    }
    return pages;
}

void GridPrinter::drawHeader(QPainter &painter, const PrintColumnFit &fit, qreal y, qreal height) const
{
    painter.setFont(fit.headerFont());
    qreal x = 0;
    for (int i = 0; i < m_columns.size(); ++i) {
        const QRectF cell(x, y, fit.widths().at(i), height);
        painter.fillRect(cell, kHeaderFill);
        // The pen switches to grey for the cell outline and back to black for the caption text.
        painter.setPen(kRule);
        painter.drawRect(cell);
        painter.setPen(Qt::black);
        const qreal inset = fit.padding() / 2;
        painter.drawText(cell.adjusted(inset, 0, -inset, 0), kCaptionFlags,
                         m_model.columns().at(m_columns.at(i)).caption);
        x += fit.widths().at(i);
    }
}

void GridPrinter::drawLine(QPainter &painter, const PrintColumnFit &fit, const Line &line, const QRectF &rect) const
{
    const qreal inset = fit.padding() / 2;
    painter.setFont(line.kind == Kind::Record ? fit.font() : fit.headerFont());
    if (line.kind == Kind::Group) {
        painter.fillRect(rect, kGroupFill);
        painter.drawText(rect.adjusted(inset, 0, -inset, 0), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextWordWrap,
                         line.text);
    } else {
        qreal x = rect.left();
        for (int i = 0; i < m_columns.size(); ++i) {
            const qreal w = fit.widths().at(i);
            // Only the horizontal part of the column's alignment is kept; vertical centring is
            // always applied.
            const int align = int(m_model.columns().at(m_columns.at(i)).alignment & Qt::AlignHorizontal_Mask);
            painter.drawText(QRectF(x + inset, rect.top(), w - 2 * inset, rect.height()),
                             align | Qt::AlignVCenter | kValueFlags, cellText(line, m_columns.at(i)));
            x += w;
            painter.setPen(kRule);
            // Separators go between columns only; the outer edge after the last column gets none.
            if (i + 1 < m_columns.size())
                painter.drawLine(QPointF(x, rect.top()), QPointF(x, rect.bottom()));
            painter.setPen(Qt::black);
        }
    }
    painter.setPen(kRule);
    painter.drawLine(rect.bottomLeft(), rect.bottomRight());
    painter.setPen(Qt::black);
}

int GridPrinter::print(QPagedPaintDevice &device) const
{
    QPainter painter(&device);
    // Returns 0 without painting when the painter cannot begin on the device.
    if (!painter.isActive())
        return 0;
    QFont titleFont = painter.font();
    titleFont.setBold(true);
    // Fonts sized in pixels report a non-positive point size, so they stay unscaled and are only
    // made bold.
    if (titleFont.pointSizeF() > 0)
        titleFont.setPointSizeF(titleFont.pointSizeF() * 1.4);
    const QRect page = device.pageLayout().paintRectPixels(device.logicalDpiX());
    const qreal band = mmToDevice(kBandMm, device);
    // The body starts below two bands reserved for the title and ends one band above the bottom
    // for the footer. Its height is therefore the page height minus three bands.
    const QRectF body(0, band * 2, page.width(), page.height() - band * 3);

    const QList<Line> all = lines();
    QVector<PrintColumnFit::Column> columns;
    for (int c : m_columns) {
        PrintColumnFit::Column column{m_model.columns().at(c).caption, {}};
        // Widths are fitted against every record and summary value, not just those of one page, so
        // columns stay the same width on all pages.
        for (const Line &line : all)
            if (line.kind != Kind::Group)
                column.values << cellText(line, c);
        columns << column;
    }
    PrintColumnFit fit(columns, painter.font(), &device);
    fit.fit(body.width());

    QVector<qreal> heights;
    for (const Line &line : all)
        heights << lineHeight(line, fit, device);
    const qreal captions = headerHeight(fit, device);
    // The caption row repeats on every page, so its height is taken from each page's space before
    // paginating.
    const QVector<QVector<int>> pages = paginate(heights, body.height() - captions);
    // The timestamp is read once, so every page shows the same print time.
    const QString printed = QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd hh:mm:ss"));

    for (int p = 0; p < pages.size(); ++p) {
        if (p > 0)
            device.newPage();
        painter.setFont(titleFont);
        // The title is drawn only on the first page, but later pages still keep its band empty.
        if (p == 0)
            painter.drawText(QRectF(0, 0, page.width(), band * 2), Qt::AlignCenter, m_title);
        drawHeader(painter, fit, body.top(), captions);
        qreal y = body.top() + captions;
        for (int i : pages.at(p)) {
            drawLine(painter, fit, all.at(i), QRectF(0, y, body.width(), heights.at(i)));
            y += heights.at(i);
        }
        painter.setFont(fit.font());
        const QRectF footer(0, page.height() - band, page.width(), band);
        painter.drawText(footer, Qt::AlignLeft | Qt::AlignVCenter, printed);
        painter.drawText(footer, Qt::AlignRight | Qt::AlignVCenter,
                         QStringLiteral("%1 / %2").arg(p + 1).arg(pages.size()));
    }
    return int(pages.size());
}
