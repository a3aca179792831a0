#include "PrescriptionReport.h"

#include "PageGeometry.h"

#include <QPageSize>
#include <QPainter>

namespace kinetrix::reports {

namespace {
constexpr double kWidthMm = 210.0 - 2 * PrescriptionReport::kMarginMm;
constexpr double kHeightMm = 297.0 - 2 * PrescriptionReport::kMarginMm;
constexpr double kTitleMm = 11.0;
constexpr double kMemberTopMm = 14.0;
constexpr double kCommentTopMm = 22.0;
constexpr double kCommentMm = 30.0;
constexpr double kHeadTopMm = kCommentTopMm + kCommentMm + 3.0;
constexpr double kHeadMm = 8.0;
constexpr double kLinesTopMm = kHeadTopMm + kHeadMm + 1.0;
constexpr double kLineMm = 7.0;
constexpr double kFooterMm = 8.0;
const QColor kShade(215, 215, 215);

struct Column {
    const char16_t *caption;
    double widthMm;
};
// 측정부위, 구분 (side), 측정결과, 구분 (grade), 운동처방명, 이전.
const Column kColumns[] = {{u"측정부위", 30}, {u"구분", 14}, {u"측정결과", 46}, {u"구분", 14},
                           {u"운동처방명", 56}, {u"이전", 30}};

double columnLeft(int index)
{
    double x = 0;
    for (int i = 0; i < index; ++i)
        x += kColumns[i].widthMm;
    return x;
}

QColor gradeColour(int gradeNo)
{
    if (gradeNo == 2)
        return Qt::blue;
    if (gradeNo == 3)
        return Qt::red;
    return Qt::black;
}

void heavyRule(QPainter &painter, const PageGeometry &g, double yMm)
{
    painter.setPen(QPen(Qt::black, g.toDevice(0.6)));
    painter.drawLine(QPointF(0, g.toDevice(yMm)), QPointF(g.toDevice(kWidthMm), g.toDevice(yMm)));
}

void text(QPainter &painter, const QRectF &rect, const QFont &font, int flags, const QString &value,
          const QColor &colour = Qt::black)
{
    painter.setFont(font);
    painter.setPen(colour);
    painter.drawText(rect, flags, value);
}
} // namespace

QPageLayout PrescriptionReport::pageLayout() const
{
    return QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait,
                       QMarginsF(kMarginMm, kMarginMm, kMarginMm, kMarginMm), QPageLayout::Millimeter);
}

int PrescriptionReport::linesPerPage() { return int((kHeightMm - kFooterMm - kLinesTopMm) / kLineMm); }

int PrescriptionReport::pageCount() const
{
    return qMax(1, (int(m_data.lines.size()) + linesPerPage() - 1) / linesPerPage());
}

void PrescriptionReport::paintPage(QPainter &painter, int page, const PageGeometry &geometry) const
{
    paintHeader(painter, geometry);
    paintLines(painter, page, geometry);
    paintFooter(painter, page, geometry);
}

void PrescriptionReport::paintHeader(QPainter &painter, const PageGeometry &g) const
{
    painter.fillRect(g.rect(0, 0, kWidthMm, kTitleMm), kShade);
    text(painter, g.rect(0, 0, kWidthMm, kTitleMm), PageGeometry::font(16, true), Qt::AlignCenter,
         QStringLiteral("정적자세평가결과"));
    const QFont normal = PageGeometry::font(10);
    text(painter, g.rect(0, kMemberTopMm, kWidthMm / 2, 6), normal, Qt::AlignLeft | Qt::AlignVCenter,
         QStringLiteral("고객명: %1(%2)").arg(m_data.customerName, m_data.customerTel));
    text(painter, g.rect(kWidthMm / 2, kMemberTopMm, kWidthMm / 2, 6), normal, Qt::AlignRight | Qt::AlignVCenter,
         QStringLiteral("제%1차: %2").arg(m_data.checkChasoo).arg(m_data.checkDate));

    constexpr double labelMm = 24.0;
    painter.fillRect(g.rect(0, kCommentTopMm, labelMm, kCommentMm), kShade);
    text(painter, g.rect(0, kCommentTopMm, labelMm, kCommentMm), PageGeometry::font(10, true), Qt::AlignCenter,
         QStringLiteral("종합의견"));
    painter.save();
    const QRectF comment = g.rect(labelMm + 2, kCommentTopMm, kWidthMm - labelMm - 2, kCommentMm);
    painter.setClipRect(comment);
    text(painter, comment, PageGeometry::font(9), Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, m_data.comments);
    painter.restore();

    heavyRule(painter, g, kHeadTopMm);
    for (int i = 0; i < int(std::size(kColumns)); ++i)
        text(painter, g.rect(columnLeft(i), kHeadTopMm, kColumns[i].widthMm, kHeadMm), PageGeometry::font(10, true),
             Qt::AlignCenter, QString::fromUtf16(kColumns[i].caption));
    heavyRule(painter, g, kHeadTopMm + kHeadMm);
}

void PrescriptionReport::paintLines(QPainter &painter, int page, const PageGeometry &g) const
{
    const int first = page * linesPerPage();
    const int last = qMin(int(m_data.lines.size()), first + linesPerPage());
    const QFont bold = PageGeometry::font(9, true);
    for (int i = first; i < last; ++i) {
        const PrescriptionLine &line = m_data.lines.at(i);
        // Repeated values of the line above are left out, except at the top of a page.
        const PrescriptionLine *above = i > first ? &m_data.lines.at(i - 1) : nullptr;
        const bool sameFinding = above && above->findingNo == line.findingNo;
        const bool sameBody = above && above->body == line.body;
        const QString cells[] = {sameBody ? QString() : line.body, sameFinding ? QString() : line.side,
                                 sameFinding ? QString() : line.finding, line.grade, line.exercise, line.previous};
        const double y = kLinesTopMm + (i - first) * kLineMm;
        for (int c = 0; c < int(std::size(kColumns)); ++c)
            text(painter, g.rect(columnLeft(c) + 1, y, kColumns[c].widthMm - 2, kLineMm), bold,
                 Qt::AlignLeft | Qt::AlignVCenter, cells[c], gradeColour(line.gradeNo));
    }
}

void PrescriptionReport::paintFooter(QPainter &painter, int page, const PageGeometry &g) const
{
    text(painter, g.rect(0, kHeightMm - kFooterMm, kWidthMm, kFooterMm), PageGeometry::font(9), Qt::AlignCenter,
         QString::number(page + 1));
}

} // namespace kinetrix::reports
