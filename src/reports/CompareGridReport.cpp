/*
 * Lays out the shared compare page. paintPage draws the header, then calls the subclass's
 * paintCell once per slot with a rectangle built from its row height. Subclasses draw pictures
 * through paintPicture, which decodes the slot's JPEG and frames it. All positions are millimetres
 * inside the margins, converted through the page geometry.
 */
#include "CompareGridReport.h"

#include "PageGeometry.h"
#include "ReportDrawing.h"
#include "ReportTexts.h"

#include <QPageSize>
#include <QPainter>

namespace kinetrix::reports {

namespace {
constexpr double kTitleMm = 10.0;
constexpr double kInfoTopMm = 11.0;
constexpr double kInfoMm = 6.0;
constexpr double kRuleMm = 18.5;
constexpr double kRowGapMm = 2.0;
const QString kTitle = QStringLiteral("자세평가 비교화면");
const QString kPrintDate = QStringLiteral("출력일:");
const QString kMemberName = QStringLiteral("회원명:");
} // namespace

QPageLayout CompareGridReport::pageLayout() const
{
    return QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait,
                       QMarginsF(kMarginMm, kMarginMm, kMarginMm, kMarginMm), QPageLayout::Millimeter);
}

QRectF CompareGridReport::cellRectMm(int slot, double rowHeightMm)
{
    // Example: slot 2 gives column 1, row 0, so x = 95 mm and y = 21 mm. Slot 1 gives column 0,
    // row 1, so y = 21 + rowHeight + 2.
    const int column = slot / 2; // slots 1 and 2 on the left, 3 and 4 on the right
    const int row = slot % 2;
    return {column * kCellWidthMm, kGridTopMm + row * (rowHeightMm + kRowGapMm), kCellWidthMm, rowHeightMm};
}

// The page index is unused: every page is drawn the same way.
void CompareGridReport::paintPage(QPainter &painter, int, const PageGeometry &geometry) const
{
    paintHeader(painter, geometry);
    for (int slot = 0; slot < CompareReportData::kSlotCount; ++slot)
        paintCell(painter, geometry, slot, cellRectMm(slot, rowHeightMm()));
}

void CompareGridReport::paintHeader(QPainter &painter, const PageGeometry &g) const
{
    drawText(painter, g.rect(0, 0, kPageWidthMm, kTitleMm), PageGeometry::font(16, true), Qt::AlignCenter, kTitle);
    // The member text and the print date share this one band, one aligned left and the other
    // right.
    const QRectF info = g.rect(0, kInfoTopMm, kPageWidthMm, kInfoMm);
    drawText(painter, info, PageGeometry::font(10), Qt::AlignLeft | Qt::AlignVCenter,
             // member_no holds the member's telephone: labelled as what it is.
             kMemberName + u' ' + m_data.member_name + QStringLiteral("     ") + texts::kMemberTel + u' ' +
                 m_data.member_no);
    drawText(painter, info, PageGeometry::font(10), Qt::AlignRight | Qt::AlignVCenter,
             kPrintDate + u' ' + m_data.printDate.toString(QStringLiteral("yyyy-MM-dd")));
    // A grey rule 0.3 mm thick spans the full width between the header and the grid.
    painter.setPen(QPen(QColor(90, 90, 90), g.toDevice(0.3)));
    painter.drawLine(QPointF(0, g.toDevice(kRuleMm)), QPointF(g.toDevice(kPageWidthMm), g.toDevice(kRuleMm)));
}

PictureSlot CompareGridReport::paintPicture(QPainter &painter, const PageGeometry &g, int slot, const QRectF &areaMm,
                                            double dateMm) const
{
    // value() yields empty bytes for a missing slot, and decoding empty or non-JPEG data gives a
    // null image.
    const QImage picture = QImage::fromData(m_data.images.value(slot), "JPEG");
    const PictureSlot placed = pictureSlot(areaMm, picture.size(), dateMm);
    drawFramedPicture(painter, g.rect(placed.frame), picture, QColor(120, 120, 120), g.toDevice(0.25));
    return placed;
}

} // namespace kinetrix::reports
