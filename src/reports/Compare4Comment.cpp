/*
 * Draws the comment variant of the compare cell: the framed picture with its date under it, a
 * legend column to its right and the comment below. Everything is placed inside the cell rectangle
 * the base class passes in.
 */
#include "Compare4Comment.h"

#include "PageGeometry.h"
#include "ReportDrawing.h"

#include <QPainter>

namespace kinetrix::reports {

namespace {
constexpr double kInsetMm = 1.0;
constexpr double kPictureWidthMm = 45.0;
constexpr double kPictureHeightMm = 83.0;
constexpr double kLegendGapMm = 2.0;
constexpr double kLegendWidthMm = 42.0;
constexpr double kLineMm = 5.5;
constexpr double kDateMm = 5.5;
constexpr double kCommentWidthMm = 90.0;
constexpr double kCommentHeightMm = 30.0;
} // namespace

QSizeF Compare4Comment::pictureBoxMm() { return {kPictureWidthMm, kPictureHeightMm}; }

// Picture, date line and comment plus 1 mm: 83 + 5.5 + 30 + 1 = 119.5 mm. The second row therefore
// starts at 21 + 119.5 + 2 = 142.5 mm and ends at 262 mm.
double Compare4Comment::rowHeightMm() const { return kPictureHeightMm + kDateMm + kCommentHeightMm + 1; }

QStringList Compare4Comment::legendFields(const QStringList &lines)
{
    QStringList fields;
    // Example: 18 lines give the first 15, each cut to 20 characters, then "외 3건"; an empty list
    // gives no fields.
    for (int i = 0; i < std::min<int>(kLegendLines, lines.size()); ++i)
        fields << lines.at(i).left(kLegendWidth);
    if (lines.size() > kLegendLines)
        fields << QStringLiteral("외 %1건").arg(lines.size() - kLegendLines);
    return fields;
}

void Compare4Comment::paintCell(QPainter &painter, const PageGeometry &g, int slot, const QRectF &cellMm) const
{
    // The box is inset 1 mm from the cell. The area handed on is 5.5 mm taller to hold the date
    // line beneath the picture.
    const QRectF box(cellMm.topLeft() + QPointF(kInsetMm, 0), pictureBoxMm());
    const PictureSlot placed =
        paintPicture(painter, g, slot, QRectF(box.topLeft(), box.size() + QSizeF(0, kDateMm)), kDateMm);
    // value() gives an empty string for a slot without a date entry.
    drawText(painter, g.rect(placed.caption), PageGeometry::font(7, true), Qt::AlignCenter,
             data().imageDates.value(slot));
    // The legend starts 2 mm right of the picture box, 48 mm into the cell; its 42 mm width ends
    // at 90 mm of the 95 mm cell.
    paintLegend(painter, g, slot, QPointF(box.right() + kLegendGapMm, box.top()));
    // Placed 89 mm below the cell top, under the date line, so its 30 mm end inside the 119.5 mm
    // row.
    const QRectF comment(box.x(), box.bottom() + kDateMm + 0.5, kCommentWidthMm, kCommentHeightMm);
    drawText(painter, g.rect(comment), PageGeometry::font(8), Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap,
             data().comments.value(slot));
}

void Compare4Comment::paintLegend(QPainter &painter, const PageGeometry &g, int slot, QPointF topLeftMm) const
{
    const QStringList fields = legendFields(data().legends.value(slot));
    // Each field gets its own 5.5 mm line, so fifteen lines plus the overflow line take 88 mm.
    for (int i = 0; i < fields.size(); ++i)
        drawText(painter, g.rect(topLeftMm.x(), topLeftMm.y() + i * kLineMm, kLegendWidthMm, kLineMm),
                 PageGeometry::font(8), Qt::AlignLeft | Qt::AlignVCenter, fields.at(i));
}

} // namespace kinetrix::reports
