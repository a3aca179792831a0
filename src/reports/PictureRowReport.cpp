/*
 * Lays out one landscape A4 page in millimetres: a title and member header, a row of equal picture
 * boxes with optional date and comment captions, and the centre's footer. bands() derives the
 * vertical bands from the design and from whether any comment is present; the static box helpers
 * call it without comments, so pictures can be baked before printing. paintPage draws the header,
 * the pictures and the footer in that order.
 */
#include "PictureRowReport.h"

#include "PageGeometry.h"
#include "ReportDrawing.h"
#include "ReportTexts.h"

#include <QPageSize>
#include <QPainter>

namespace kinetrix::reports {

namespace {
// With 10 mm margins the content is 277 mm wide and 190 mm high.
constexpr double kPageWidthMm = 297.0 - 2 * PictureRowReport::kMarginMm;
constexpr double kPageHeightMm = 210.0 - 2 * PictureRowReport::kMarginMm;
constexpr double kGapMm = 2.0;
constexpr double kTitleMm = 12.0;
constexpr double kMemberLineMm = 8.0;
constexpr double kFooterMm = 22.0;
constexpr double kDateLineMm = 7.0;
constexpr double kCommentMm = 18.0;
const QColor kRuleColour(90, 90, 90);
const QColor kBoxColour(180, 180, 180);

void drawRule(QPainter &painter, const PageGeometry &g, double yMm)
{
    painter.setPen(QPen(kRuleColour, g.toDevice(0.3)));
    painter.drawLine(QPointF(0, g.toDevice(yMm)), QPointF(g.toDevice(kPageWidthMm), g.toDevice(yMm)));
}

} // namespace

struct PictureRowReport::Bands {
    double pictureTop;
    double pictureHeight; // the picture boxes, without their captions
    double captionHeight; // date and comment under each box
    double footerTop;
};

PictureRowReport::PictureRowReport(PictureRowDesign design, PictureReportData data)
    : m_design(std::move(design)), m_data(std::move(data))
{
}

// With dates and comments, the pictures start at 22 mm and the footer at 168 mm, and the caption
// is 25 mm, so the pictures are 168 - 2 - 22 - 25 = 119 mm high; with neither caption they are 144
// mm high.
PictureRowReport::Bands PictureRowReport::bands(const PictureRowDesign &design, bool withComments)
{
    Bands b;
    b.pictureTop = kTitleMm + kMemberLineMm + 2;
    b.footerTop = kPageHeightMm - kFooterMm;
    b.captionHeight = (design.withDates ? kDateLineMm : 0) + (withComments ? kCommentMm : 0);
    b.pictureHeight = b.footerTop - 2 - b.pictureTop - b.captionHeight;
    return b;
}

QSizeF PictureRowReport::pictureBoxMm(const PictureRowDesign &design)
{
    // qMax keeps a zero count from dividing by zero; seven boxes get (277 - 12) / 7 ≈ 37.9 mm
    // each.
    const int n = qMax(1, design.pictureCount);
    // The height is always the one without comments; when comments are printed the area is shorter
    // and pictureSlot shrinks the picture to fit.
    return {(kPageWidthMm - kGapMm * (n - 1)) / n, bands(design, false).pictureHeight};
}

QRectF PictureRowReport::pictureBoxRectMm(const PictureRowDesign &design, int index)
{
    const double width = pictureBoxMm(design).width();
    const Bands b = bands(design, false);
    return {index * (width + kGapMm), b.pictureTop, width, b.pictureHeight};
}

// A single non-empty comment among the printed boxes gives every box the comment band.
bool PictureRowReport::hasComments() const
{
    for (int i = 0; i < m_design.pictureCount; ++i)
        if (!m_data.comment(i).isEmpty())
            return true;
    return false;
}

QPageLayout PictureRowReport::pageLayout() const
{
    return QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Landscape,
                       QMarginsF(kMarginMm, kMarginMm, kMarginMm, kMarginMm), QPageLayout::Millimeter);
}

// The page index is not used, since the report keeps the default of a single page.
void PictureRowReport::paintPage(QPainter &painter, int, const PageGeometry &geometry) const
{
    const Bands b = bands(m_design, hasComments());
    paintHeader(painter, geometry, b);
    paintPictures(painter, geometry, b);
    paintFooter(painter, geometry, b);
}

void PictureRowReport::paintHeader(QPainter &painter, const PageGeometry &g, const Bands &) const
{
    drawText(painter, g.rect(0, 0, kPageWidthMm, kTitleMm), PageGeometry::font(18, true), Qt::AlignCenter,
             m_design.title);
    const QRectF line = g.rect(0, kTitleMm, kPageWidthMm, kMemberLineMm);
    const QString member = texts::kMemberName + u' ' + m_data.member_name + QStringLiteral("      ") +
                           texts::kMemberTel + u' ' + m_data.member_no;
    drawText(painter, line, PageGeometry::font(10), Qt::AlignLeft | Qt::AlignVCenter, member);
    drawText(painter, line, PageGeometry::font(10), Qt::AlignRight | Qt::AlignVCenter,
             texts::kPrintDate + u' ' + m_data.printDate.toString(QStringLiteral("yyyy-MM-dd")));
    // The rule is drawn 1 mm under the member line, inside the 2 mm gap above the pictures.
    drawRule(painter, g, kTitleMm + kMemberLineMm + 1);
}

void PictureRowReport::paintPictures(QPainter &painter, const PageGeometry &g, const Bands &b) const
{
    const double dateLine = m_design.withDates ? kDateLineMm : 0;
    for (int i = 0; i < m_design.pictureCount; ++i) {
        QRectF areaMm = pictureBoxRectMm(m_design, i);
        // The date line is added to the picture band so that pictureSlot centres the picture and
        // its date together; paintCaption places the comment under the date.
        areaMm.setHeight(b.pictureHeight + dateLine);
        // An empty or undecodable entry gives a null image, which pictureSlot sizes as empty, so
        // only the frame is drawn.
        const QImage picture = QImage::fromData(m_data.image(i), "JPEG");
        const PictureSlot slot = pictureSlot(areaMm, picture.size(), dateLine);
        drawFramedPicture(painter, g.rect(slot.frame), picture, kBoxColour, g.toDevice(0.2));
        paintCaption(painter, g, slot.caption, i);
    }
}

void PictureRowReport::paintCaption(QPainter &painter, const PageGeometry &g, const QRectF &captionMm, int index) const
{
    double y = captionMm.y();
    if (m_design.withDates) {
        drawText(painter, g.rect(captionMm), PageGeometry::font(9, true), Qt::AlignCenter, m_data.imageDate(index));
        y += kDateLineMm;
    }
    if (!m_data.comment(index).isEmpty())
        drawText(painter, g.rect(captionMm.x(), y, captionMm.width(), kCommentMm), PageGeometry::font(7),
                 Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, m_data.comment(index));
}

void PictureRowReport::paintFooter(QPainter &painter, const PageGeometry &g, const Bands &b) const
{
    // The company name and three 4.5 mm lines follow the rule, with the last line ending 1.5 + 6 +
    // 13.5 = 21 mm below it, inside the 22 mm footer.
    drawRule(painter, g, b.footerTop);
    const double top = b.footerTop + 1.5;
    drawText(painter, g.rect(0, top, kPageWidthMm, 6), PageGeometry::font(11, true), Qt::AlignLeft | Qt::AlignVCenter,
             m_data.company_name);
    const QString lines[] = {texts::kCentreTel + u' ' + m_data.company_tel, m_data.company_addr, m_data.company_addr2};
    for (int i = 0; i < 3; ++i)
        drawText(painter, g.rect(0, top + 6 + i * 4.5, kPageWidthMm, 4.5), PageGeometry::font(8),
                 Qt::AlignLeft | Qt::AlignVCenter, lines[i]);
}

} // namespace kinetrix::reports
