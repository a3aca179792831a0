/*
 * Prints one A4 page per prepared landmark page. Each page has a heading with the view's name, a
 * line with member and date, and the picture scaled into a 105 × 250 mm box with its landmarks
 * painted over it. Beside the picture is a table of measurements with out-of-range rows shaded.
 * paintPage uses the page index to pick the data; paintPicture and paintTable draw into fixed
 * millimetre areas.
 */
#include "LandmarkReport.h"

#include "PageGeometry.h"
#include "ReportDrawing.h"
#include "imaging/LandmarkPainter.h"

#include <QPageSize>
#include <QPainter>

namespace kinetrix::reports {

namespace {
constexpr double kWidthMm = 210.0 - 2 * LandmarkReport::kMarginMm;
constexpr double kTitleMm = 12.0;
constexpr double kTopMm = 22.0;
const QRectF kPictureMm(0, kTopMm, 105, 250);
// The table runs from 110 mm to the right edge, 190 − 110 = 80 mm wide, leaving a 5 mm gap after
// the picture box.
const QRectF kTableMm(110, kTopMm, kWidthMm - 110, 250);
constexpr double kRowMm = 7.0;
const QColor kOutsideShade(255, 205, 205);
} // namespace

QPageLayout LandmarkReport::pageLayout() const
{
    return QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait,
                       QMarginsF(kMarginMm, kMarginMm, kMarginMm, kMarginMm), QPageLayout::Millimeter);
}

void LandmarkReport::paintPage(QPainter &painter, int page, const PageGeometry &g) const
{
    // An index outside the prepared pages draws nothing.
    if (page < 0 || page >= m_data.pages.size())
        return;
    const LandmarkReportPage &p = m_data.pages.at(page);
    drawText(painter, g.rect(0, 0, kWidthMm, kTitleMm), PageGeometry::font(16, true), Qt::AlignCenter,
             title() + QStringLiteral(" - ") + imaging::postureViewName(p.set.view));
    drawText(painter, g.rect(0, kTitleMm, kWidthMm, 8), PageGeometry::font(10), Qt::AlignLeft | Qt::AlignVCenter,
             QStringLiteral("회원: %1    측정일: %2").arg(m_data.memberName, m_data.date));
    paintPicture(painter, g, p);
    paintTable(painter, g, p);
}

void LandmarkReport::paintPicture(QPainter &painter, const PageGeometry &g, const LandmarkReportPage &page) const
{
    // Without a picture, neither the image nor its landmarks are drawn.
    if (page.picture.isNull())
        return;
    const QRectF box = g.rect(kPictureMm);
    // Keeps the aspect ratio. A 600 × 1200 picture in a 1050 × 2500 box gets scale min(1.75, 2.08)
    // = 1.75 and fills 1050 × 2100 from the box's top-left corner.
    const double scale = std::min(box.width() / page.picture.width(), box.height() / page.picture.height());
    const QRectF area(box.topLeft(), page.picture.size() * scale);
    painter.drawImage(area, page.picture);
    // Maps picture pixels to the page by scaling first and then shifting to the drawn area. At
    // scale 1.75, point (100, 200) lands 175 right of and 350 below the area's corner.
    const QTransform toPage = QTransform::fromScale(scale, scale) * QTransform::fromTranslate(area.left(), area.top());
    imaging::paintLandmarks(painter, page.set, toPage, area, g.toDevice(1.0));
}

void LandmarkReport::paintTable(QPainter &painter, const PageGeometry &g, const LandmarkReportPage &page) const
{
    // Column shares of the 80 mm table: 35.2, 19.2 and 25.6 mm.
    const double widths[] = {kTableMm.width() * 0.44, kTableMm.width() * 0.24, kTableMm.width() * 0.32};
    const auto paintRow = [&](int row, const QStringList &cells, bool bold, bool shaded) {
        double x = kTableMm.left();
        const double y = kTableMm.top() + row * kRowMm;
        // The shading is filled before the text so the text is drawn on top of it.
        if (shaded)
            painter.fillRect(g.rect(kTableMm.left(), y, kTableMm.width(), kRowMm), kOutsideShade);
        for (int c = 0; c < cells.size(); ++c) {
            // 1 mm padding on each side; the name column is left-aligned, values and ranges
            // right-aligned.
            drawText(painter, g.rect(x + 1, y, widths[c] - 2, kRowMm), PageGeometry::font(9, bold),
                     Qt::AlignVCenter | (c == 0 ? Qt::AlignLeft : Qt::AlignRight), cells.at(c));
            x += widths[c];
        }
        // Every row, the header included, is closed by a 0.2 mm grey rule along its bottom edge.
        painter.setPen(QPen(Qt::gray, g.toDevice(0.2)));
        painter.drawLine(g.rect(kTableMm.left(), y + kRowMm, kTableMm.width(), 0).topLeft(),
                         g.rect(kTableMm.left(), y + kRowMm, kTableMm.width(), 0).topRight());
    };
    // Row 0 is the bold header; data row i goes to row i + 1, rows 7 mm apart.
    paintRow(0, {QStringLiteral("측정항목"), QStringLiteral("값"), QStringLiteral("정상범위")}, true, false);
    for (int i = 0; i < page.rows.size(); ++i) {
        const LandmarkReportPage::Row &r = page.rows.at(i);
        paintRow(i + 1, {r.name, r.value, r.range}, false, r.outside);
    }
}

} // namespace kinetrix::reports
