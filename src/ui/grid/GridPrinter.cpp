#include "GridPrinter.h"

#include "GridModel.h"

#include <QDateTime>
#include <QPageLayout>
#include <QPainter>
#include <QPrinter>
#include <functional>

namespace {
int mmToDevice(double mm, const QPagedPaintDevice &device) { return int(mm / 25.4 * device.logicalDpiY()); }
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
    std::function<void(const QModelIndex &)> walk = [&](const QModelIndex &parent) {
        for (int r = 0; r < m_model.rowCount(parent); ++r) {
            const QModelIndex index = m_model.index(r, 0, parent);
            if (m_model.isGroup(index)) {
                out << Line{-1, index.data().toString()};
                walk(index);
            } else {
                out << Line{m_model.recNo(index), {}};
            }
        }
    };
    walk({});
    return out;
}

int GridPrinter::print(QPagedPaintDevice &device) const
{
    QPainter painter(&device);
    if (!painter.isActive())
        return 0;
    const QRect page = device.pageLayout().paintRectPixels(device.logicalDpiX());
    const QRect area(0, 0, page.width(), page.height());
    const int band = mmToDevice(kBandMm, device);
    const int lineHeight = painter.fontMetrics().height() * 3 / 2;
    const QRect body = area.adjusted(0, band * 2, 0, -band);
    const int rowsPerPage = std::max(1, body.height() / lineHeight - 2); // captions + summaries

    int totalWidth = 0;
    for (int c : m_columns)
        totalWidth += std::max(1, m_model.columns().at(c).width);
    const double scale = double(area.width()) / std::max(1, totalWidth);

    const QList<Line> all = lines();
    const int pages = std::max<int>(1, int((all.size() + rowsPerPage - 1) / rowsPerPage));
    const QString printed = QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd hh:mm:ss"));

    auto drawRow = [&](int y, const std::function<QString(int column)> &text, bool bold) {
        QFont font = painter.font();
        font.setBold(bold);
        painter.setFont(font);
        double x = 0;
        for (int c : m_columns) {
            const double w = m_model.columns().at(c).width * scale;
            const QRect cellRect(int(x) + 2, y, int(w) - 4, lineHeight);
            painter.drawText(cellRect, int(m_model.columns().at(c).alignment) | Qt::AlignVCenter, text(c));
            x += w;
        }
        painter.drawLine(0, y + lineHeight, area.width(), y + lineHeight);
    };

    for (int p = 0; p < pages; ++p) {
        if (p > 0)
            device.newPage();
        QFont titleFont = painter.font();
        titleFont.setBold(true);
        painter.setFont(titleFont);
        if (p == 0)
            painter.drawText(QRect(0, 0, area.width(), band * 2), Qt::AlignCenter, m_title);
        int y = body.top();
        drawRow(y, [&](int c) { return m_model.columns().at(c).caption; }, true);
        y += lineHeight;
        for (int i = p * rowsPerPage; i < std::min<int>(int(all.size()), (p + 1) * rowsPerPage); ++i) {
            const Line &line = all.at(i);
            if (line.recNo < 0)
                drawRow(y, [&](int c) { return c == m_columns.value(0) ? line.text : QString(); }, true);
            else
                drawRow(y, [&](int c) { return m_model.displayText(line.recNo, c); }, false);
            y += lineHeight;
        }
        if (p == pages - 1)
            drawRow(y, [&](int c) { return m_model.summaryText(c); }, true);
        QFont plain = painter.font();
        plain.setBold(false);
        painter.setFont(plain);
        const QRect footer(0, area.height() - band, area.width(), band);
        painter.drawText(footer, Qt::AlignLeft | Qt::AlignVCenter, printed);
        painter.drawText(footer, Qt::AlignRight | Qt::AlignVCenter, QStringLiteral("%1 / %2").arg(p + 1).arg(pages));
    }
    return pages;
}
