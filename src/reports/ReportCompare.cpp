/*
 * Fills one compare grid cell with a picture and its date line under it, inset 1.5 mm from the
 * cell's left edge and kept 1.5 mm narrower than the cell on each side.
 */
#include "ReportCompare.h"

#include "PageGeometry.h"
#include "ReportDrawing.h"

namespace kinetrix::reports {

namespace {
constexpr double kInsetMm = 1.5;
constexpr double kPictureHeightMm = 118.0;
constexpr double kDateMm = 6.0;
} // namespace

QSizeF ReportCompare::pictureBoxMm() { return {kCellWidthMm - 2 * kInsetMm, kPictureHeightMm}; }

double ReportCompare::rowHeightMm() const { return kPictureHeightMm + kDateMm; }

void ReportCompare::paintCell(QPainter &painter, const PageGeometry &g, int slot, const QRectF &cellMm) const
{
    // The area is the 118 mm picture box plus the 6 mm date line, the same total that rowHeightMm
    // reports.
    const QRectF area(cellMm.topLeft() + QPointF(kInsetMm, 0), pictureBoxMm() + QSizeF(0, kDateMm));
    const PictureSlot placed = paintPicture(painter, g, slot, area, kDateMm);
    drawText(painter, g.rect(placed.caption), PageGeometry::font(9, true), Qt::AlignCenter,
             data().imageDates.value(slot));
}

} // namespace kinetrix::reports
