/*
 * Prints an evaluation's findings and exercises as a paginated A4 portrait report. The constructor
 * wraps the overall opinion, and plan() lays out every page once, in millimetres: first the
 * opinion box, split over pages when it is long, then the table, whose rows are measured with the
 * same wrapping the painters use. paintPage only replays the stored Page records, drawing the
 * header, that page's slice of the opinion, its rows under repeated column heads and the page
 * number.
 */
#include "PrescriptionReport.h"

#include "PageGeometry.h"
#include "TextWrap.h"

#include <QPageSize>
#include <QPainter>

#include <algorithm>

namespace kinetrix::reports {

namespace {
// The content area inside the 10 mm margins is 190 by 277 mm, and the body ends at 269 mm, above
// the 8 mm page-number footer.
constexpr double kWidthMm = 210.0 - 2 * PrescriptionReport::kMarginMm;
constexpr double kHeightMm = 297.0 - 2 * PrescriptionReport::kMarginMm;
constexpr double kTitleMm = 11.0;
constexpr double kMemberTopMm = 14.0;
constexpr double kBodyTopMm = 22.0; // below the title and the member line of every page
constexpr double kCommentMinMm = 30.0;
constexpr double kLabelMm = 24.0;
constexpr double kCommentLeftMm = kLabelMm + 2;
constexpr double kPadMm = 1.0;
constexpr double kGapMm = 3.0;
constexpr double kHeadMm = 8.0;
constexpr double kLineMm = 7.0; // a row of one line
constexpr double kFooterMm = 8.0;
constexpr double kBottomMm = kHeightMm - kFooterMm;
const QColor kShade(215, 215, 215);

struct Column {
    const char16_t *caption;
    double widthMm;
};
// 측정부위, 구분 (side), 측정결과, 구분 (grade), 운동처방명, 이전.
const Column kColumns[] = {{u"측정부위", 30}, {u"구분", 14}, {u"측정결과", 46}, {u"구분", 14},
                           {u"운동처방명", 56}, {u"이전", 30}};
constexpr int kColumnCount = int(std::size(kColumns));

// Sums the widths of the columns before it, so column 2 starts at 30 + 14 = 44 mm.
double columnLeft(int index)
{
    double x = 0;
    for (int i = 0; i < index; ++i)
        x += kColumns[i].widthMm;
    return x;
}

// Leaves 1 mm of padding on each side; planning and painting both wrap to this width, so the
// planned heights match the drawn text.
double cellTextWidth(int column) { return kColumns[column].widthMm - 2 * kPadMm; }

QFont commentFont() { return PageGeometry::font(9); }
QFont lineFont() { return PageGeometry::font(9, true); }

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

// Wrapped lines one under the other from `topMm`, each in its own line box.
void textLines(QPainter &painter, const PageGeometry &g, double leftMm, double topMm, double widthMm,
               const QStringList &lines, const QFont &font, const QColor &colour)
{
    const double step = TextWrap::lineHeightMm(font);
    for (int i = 0; i < lines.size(); ++i)
        text(painter, g.rect(leftMm, topMm + i * step, widthMm, step), font,
             Qt::AlignLeft | Qt::AlignVCenter | Qt::TextExpandTabs, lines.at(i), colour);
}
} // namespace

PrescriptionReport::PrescriptionReport(PrescriptionReportData data) : m_data(std::move(data))
{
    // Wraps to the width right of the label, less 1 mm of padding: 190 - 26 - 1 = 163 mm.
    m_commentLines = TextWrap::lines(m_data.comments, commentFont(), kWidthMm - kCommentLeftMm - kPadMm);
    plan();
}

QPageLayout PrescriptionReport::pageLayout() const
{
    return QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait,
                       QMarginsF(kMarginMm, kMarginMm, kMarginMm, kMarginMm), QPageLayout::Millimeter);
}

int PrescriptionReport::pageCount() const { return int(m_pages.size()); }

// Values repeated from the line above are left out, except at the top of a page.
QStringList PrescriptionReport::cellsOf(int index, bool firstOnPage) const
{
    const PrescriptionLine &line = m_data.lines.at(index);
    // The line at index - 1 is read only when the row is not first on its page, and plan always
    // passes the report's first line as first.
    const PrescriptionLine *above = firstOnPage ? nullptr : &m_data.lines.at(index - 1);
    // Side and finding are blanked by finding number and body by text, so one body spread over
    // several findings shows once, while grade, exercise and previous always print.
    const bool sameFinding = above && above->findingNo == line.findingNo;
    const bool sameBody = above && above->body == line.body;
    return {sameBody ? QString() : line.body, sameFinding ? QString() : line.side,
            sameFinding ? QString() : line.finding, line.grade, line.exercise, line.previous};
}

double PrescriptionReport::rowHeight(int index, bool firstOnPage) const
{
    const QStringList cells = cellsOf(index, firstOnPage);
    // Starting at one line keeps empty cells from giving a zero-height row; the result is at least
    // 7 mm, otherwise the number of lines times the line height plus 2 mm.
    qsizetype most = 1;
    for (int c = 0; c < kColumnCount; ++c)
        most = std::max(most, TextWrap::lines(cells.at(c), lineFont(), cellTextWidth(c)).size());
    return std::max(kLineMm, most * TextWrap::lineHeightMm(lineFont()) + 2 * kPadMm);
}

void PrescriptionReport::plan()
{
    // Page 0 always exists; with no opinion lines the first pass places nothing and ends with an
    // empty 30 mm box, so an empty report still has one page.
    m_pages.clear();
    m_pages.append(Page{});
    // The opinion: its box keeps its least height, grows with the text and goes on over pages.
    const double commentStep = TextWrap::lineHeightMm(commentFont());
    int printed = 0;
    double y = kBodyTopMm;
    while (true) {
        Page &page = m_pages.last();
        page.commentFirst = printed;
        page.commentTop = y;
        // At least one line is placed per page, so the loop always advances; from 22 mm down with
        // 5 mm lines, (269 - 22 - 2) / 5 = 49 lines fit.
        const int fits = std::max(1, int((kBottomMm - y - 2 * kPadMm) / commentStep));
        page.commentCount = std::min(fits, int(m_commentLines.size()) - printed);
        printed += page.commentCount;
        page.commentHeight = page.commentCount * commentStep + 2 * kPadMm;
        if (printed >= m_commentLines.size()) {
            // The 30 mm least height applies only when the whole opinion fits on its first page; a
            // continued opinion keeps the height of its text.
            if (page.commentFirst == 0)
                page.commentHeight = std::max(page.commentHeight, kCommentMinMm);
            // The table starts 3 mm under the box, on the page where the opinion ends.
            y += page.commentHeight + kGapMm;
            break;
        }
        m_pages.append(Page{});
        y = kBodyTopMm;
    }
    // The table: column heads on each page it is on, rows as tall as their longest cell.
    const auto startTable = [&](double top) {
        m_pages.last().headTop = top;
        return top + kHeadMm + kPadMm;
    };
    // If the heads and the first row would not fit under the opinion, the table starts on a new
    // page rather than leaving the heads alone at the bottom.
    if (!m_data.lines.isEmpty() && y + kHeadMm + kPadMm + rowHeight(0, true) > kBottomMm) {
        m_pages.append(Page{});
        y = kBodyTopMm;
    }
    y = startTable(y);
    for (int i = 0; i < m_data.lines.size(); ++i) {
        // The first row on a page is measured without blanking, so it can be taller than it would
        // be lower down; that is why its height is measured again after a break.
        bool first = m_pages.last().rows.isEmpty();
        double height = rowHeight(i, first);
        // The first row of a page is never moved on, which keeps the loop finite even for a row
        // taller than the body.
        if (!first && y + height > kBottomMm) {
            m_pages.append(Page{});
            y = startTable(kBodyTopMm);
            first = true;
            height = rowHeight(i, true);
        }
        m_pages.last().rows.append({i, y, height});
        y += height;
    }
}

void PrescriptionReport::paintPage(QPainter &painter, int page, const PageGeometry &geometry) const
{
    if (page < 0 || page >= m_pages.size())
        return;
    const Page &p = m_pages.at(page);
    paintHeader(painter, geometry);
    paintComment(painter, p, geometry);
    paintRows(painter, p, geometry);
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
}

void PrescriptionReport::paintComment(QPainter &painter, const Page &page, const PageGeometry &g) const
{
    // Pages that hold only table rows have zero comment height and skip the box.
    if (page.commentHeight <= 0)
        return;
    painter.fillRect(g.rect(0, page.commentTop, kLabelMm, page.commentHeight), kShade);
    // The label stays within the first 30 mm of a taller box, so it sits near the top rather than
    // in the middle of a long opinion.
    text(painter, g.rect(0, page.commentTop, kLabelMm, std::min(page.commentHeight, kCommentMinMm)),
         PageGeometry::font(10, true), Qt::AlignCenter, QStringLiteral("종합의견"));
    textLines(painter, g, kCommentLeftMm, page.commentTop + kPadMm, kWidthMm - kCommentLeftMm,
              m_commentLines.mid(page.commentFirst, page.commentCount), commentFont(), Qt::black);
}

void PrescriptionReport::paintRows(QPainter &painter, const Page &page, const PageGeometry &g) const
{
    // headTop stays -1 on pages before the table begins.
    if (page.headTop < 0)
        return;
    heavyRule(painter, g, page.headTop);
    for (int c = 0; c < kColumnCount; ++c)
        text(painter, g.rect(columnLeft(c), page.headTop, kColumns[c].widthMm, kHeadMm), PageGeometry::font(10, true),
             Qt::AlignCenter, QString::fromUtf16(kColumns[c].caption));
    heavyRule(painter, g, page.headTop + kHeadMm);
    const double step = TextWrap::lineHeightMm(lineFont());
    for (const PlacedRow &row : page.rows) {
        // Comparing addresses tells whether this is the page's first row, matching how plan
        // measured it.
        const QStringList cells = cellsOf(row.line, &row == &page.rows.first());
        const QColor colour = gradeColour(m_data.lines.at(row.line).gradeNo);
        for (int c = 0; c < kColumnCount; ++c) {
            const QStringList lines = TextWrap::lines(cells.at(c), lineFont(), cellTextWidth(c));
            // Centred in the row when shorter than it, as a one-line row always is.
            const double top = row.top + (row.height - lines.size() * step) / 2;
            textLines(painter, g, columnLeft(c) + kPadMm, top, cellTextWidth(c), lines, lineFont(), colour);
        }
    }
}

void PrescriptionReport::paintFooter(QPainter &painter, int page, const PageGeometry &g) const
{
    // Page numbers count from 1, in the 8 mm band below the body.
    text(painter, g.rect(0, kHeightMm - kFooterMm, kWidthMm, kFooterMm), PageGeometry::font(9), Qt::AlignCenter,
         QString::number(page + 1));
}

} // namespace kinetrix::reports
