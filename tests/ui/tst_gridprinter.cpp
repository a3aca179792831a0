// Printing a grid as wide as the member list to a real PDF and reading it back with
// pdftotext: every caption and value appears whole, on its own, inside the page.
#include "DataGrid.h"
#include "Dataset.h"
#include "GridPrinter.h"

#include <QHeaderView>
#include <QPdfWriter>
#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>
#include <QTextDocumentFragment>
#include <QtTest>

using namespace Qt::StringLiterals;

namespace {

// One word from pdftotext, with its box in PDF points.
struct Word {
    QRectF box;
    QString text;
};
using Line = QList<Word>; // one printed line, left to right

// The words of every page as pdftotext places them, grouped into lines.
QList<QList<Line>> readBack(const QString &pdf, QSizeF *pageSize)
{
    QProcess process;
    process.start(u"pdftotext"_s, {u"-bbox"_s, pdf, u"-"_s});
    // If pdftotext is missing, fails or takes longer than 60 s, the result is empty, and the test
    // reports "read nothing".
    if (!process.waitForFinished(60000) || process.exitCode() != 0)
        return {};
    const QString html = QString::fromUtf8(process.readAllStandardOutput());
    // Captures 1–2 match a page tag (width and height). Captures 3–7 match a word tag: its box
    // corners and text.
    static const QRegularExpression tag(
        uR"re(<page width="([\d.]+)" height="([\d.]+)">|<word xMin="([\d.]+)" yMin="([\d.]+)" xMax="([\d.]+)" yMax="([\d.]+)">([^<]*)</word>)re"_s);
    QList<QList<Line>> pages;
    for (const QRegularExpressionMatch &m : tag.globalMatch(html)) {
        if (!m.captured(1).isEmpty()) {
            *pageSize = QSizeF(m.captured(1).toDouble(), m.captured(2).toDouble());
            pages.append(QList<Line>());
            continue;
        }
        const QRectF box(QPointF(m.captured(3).toDouble(), m.captured(4).toDouble()),
                         QPointF(m.captured(5).toDouble(), m.captured(6).toDouble()));
        // The word text is HTML-escaped in the output, so it is decoded back to plain text.
        const Word word{box, QTextDocumentFragment::fromHtml(m.captured(7)).toPlainText()};
        QList<Line> &lines = pages.last();
        // A word joins the first line whose first word's vertical centre lies within a third of
        // this word's height. For a 9 pt tall word that is within 3 pt; otherwise it starts a new
        // line.
        auto line = std::find_if(lines.begin(), lines.end(), [&](const Line &l) {
            return std::abs(l.first().box.center().y() - box.center().y()) < box.height() / 3;
        });
        if (line == lines.end())
            lines.append(Line{word});
        else
            line->append(word);
    }
    // Words are appended in output order, so each line is sorted by left edge before matching.
    for (QList<Line> &lines : pages)
        for (Line &line : lines)
            std::sort(line.begin(), line.end(), [](const Word &a, const Word &b) { return a.box.left() < b.box.left(); });
    return pages;
}

// True when the words of the text follow each other somewhere on one line.
bool printedWhole(const QList<QList<Line>> &pages, const QString &text)
{
    // pdftotext splits on spaces, so "회원 등록현황" must appear as two neighbouring words on one line
    // with exactly these texts.
    const QStringList parts = text.split(u' ', Qt::SkipEmptyParts);
    for (const QList<Line> &lines : pages)
        for (const Line &line : lines)
            for (int i = 0; i + parts.size() <= line.size(); ++i) {
                int k = 0;
                while (k < parts.size() && line.at(i + k).text == parts.at(k))
                    ++k;
                if (k == parts.size())
                    return true;
            }
    return false;
}

} // namespace

// Builds a grid shaped like the member list and prints it to PDF. It then checks that each
// expected text appears whole and that no word crosses the margins or its neighbour.
class TestGridPrinter : public QObject {
    Q_OBJECT

    Dataset centres{{u"ID"_s, u"C_NAME"_s}, {{1, u"강남센터"_s}, {2, u"분당정자점"_s}}};
    Dataset members;

    // The member list's shown columns at its screen widths.
    QVector<GridColumn> memberColumns()
    {
        auto col = [](const QString &field, const QString &caption, int width, Qt::Alignment align = Qt::AlignLeft) {
            GridColumn c = GridColumn::make(field, caption, width);
            c.alignment = align | Qt::AlignVCenter;
            return c;
        };
        GridColumn centre = col(u"IS_ACTIVE"_s, u"센터명"_s, 90);
        centre.lookup = GridLookup{&centres, u"ID"_s, u"C_NAME"_s};
        GridColumn name = col(u"CNAME"_s, u"회원명"_s, 80);
        name.summary = SummaryKind::Count;
        name.summaryFormat = u"#, (명)"_s;
        // A hidden UID plus 16 shown columns. The centre lookup is logical column 2 and the
        // counted name is column 3.
        return {GridColumn::hidden(u"UID"_s), col(u"REG_DATE"_s, u"등록일자"_s, 85, Qt::AlignHCenter), centre, name,
                col(u"SEX"_s, u"성별"_s, 55, Qt::AlignHCenter), col(u"CAGE"_s, u"나이"_s, 50, Qt::AlignRight),
                col(u"CTEL"_s, u"전화번호"_s, 110), col(u"JOBKIND"_s, u"직업"_s, 90), col(u"CEMAIL"_s, u"이메일"_s, 140),
                col(u"BLOOD"_s, u"혈액형"_s, 60), col(u"BLOOD_PRESSURE"_s, u"혈압"_s, 60),
                col(u"FOOD_KIND"_s, u"식습관"_s, 90), col(u"FOOD_HOW_MUCH"_s, u"식사량"_s, 60),
                col(u"FOOD_HOW_OFTEN"_s, u"식사회수"_s, 70), col(u"HOW_TO_COME"_s, u"수련경로"_s, 90),
                col(u"HOW_TO_COME_ETC"_s, u"수련경로기타"_s, 90), col(u"PURPOSE_DESC"_s, u"수련목적"_s, 160)};
    }

    // Values vary with i: two centres, a longer name on every third row, ages from 100 down, and
    // long e-mails. Wide text like this tests clipping.
    void fillMembers(int count)
    {
        QVector<Dataset::Row> rows;
        for (int i = 0; i < count; ++i)
            rows << Dataset::Row{u"2026121300000%1"_s.arg(i, 4, 10, QLatin1Char('0')),
                                 QDate(2026, 12, 13).addDays(-i),
                                 1 + i % 2,
                                 (i % 3 ? u"김하나"_s : u"남궁민수"_s) + QString::number(i),
                                 i % 2 ? u"여"_s : u"남"_s,
                                 QString::number(100 - i % 80),
                                 u"010-%1-%2"_s.arg(1000 + i).arg(5678 + i),
                                 u"프리랜서디자이너"_s,
                                 u"member.number%1@longdomain-example.co.kr"_s.arg(i),
                                 u"AB"_s,
                                 u"120/80"_s,
                                 u"채식 위주"_s,
                                 u"보통"_s,
                                 u"하루 3회"_s,
                                 u"지인소개"_s,
                                 u"블로그 검색"_s,
                                 u"체형교정, 다이어트, 통증완화"_s};
        members = Dataset({u"UID"_s, u"REG_DATE"_s, u"IS_ACTIVE"_s, u"CNAME"_s, u"SEX"_s, u"CAGE"_s, u"CTEL"_s,
                           u"JOBKIND"_s, u"CEMAIL"_s, u"BLOOD"_s, u"BLOOD_PRESSURE"_s, u"FOOD_KIND"_s,
                           u"FOOD_HOW_MUCH"_s, u"FOOD_HOW_OFTEN"_s, u"HOW_TO_COME"_s, u"HOW_TO_COME_ETC"_s,
                           u"PURPOSE_DESC"_s},
                          rows);
    }

private slots:
    void everyValuePrintedWhole_data()
    {
        QTest::addColumn<int>("count");
        QTest::addColumn<QList<int>>("groups");
        QTest::newRow("member list over several pages") << 45 << QList<int>{};
        // Column 2 is the centre, so the records fall into two groups.
        QTest::newRow("grouped by centre") << 12 << QList<int>{2};
    }
    void everyValuePrintedWhole()
    {
        QFETCH(int, count);
        QFETCH(QList<int>, groups);
        fillMembers(count);
        DataGrid grid;
        grid.setColumns(memberColumns());
        grid.setDataset(&members);
        grid.model()->setGroupColumns(groups);

        QTemporaryDir dir;
        const QString path = dir.filePath(u"members.pdf"_s);
        QPrinter printer;
        GridPrinter::setUpPage(printer);
        {
            QPdfWriter pdf(path);
            pdf.setPageLayout(printer.pageLayout());
            QVERIFY(grid.print(pdf, u"회원 등록현황"_s) >= 1);
        }
        QSizeF page;
        const QList<QList<Line>> pages = readBack(path, &page);
        QVERIFY2(!pages.isEmpty(), "pdftotext read nothing");

        // The expected texts are the title, the name column's count footer, every shown caption,
        // every cell's display text and every group caption.
        QStringList expected{u"회원 등록현황"_s, grid.model()->summaryText(3)};
        const QList<int> shown = grid.shownColumns();
        for (int c : shown)
            expected << grid.model()->columns().at(c).caption;
        for (int r = 0; r < members.recordCount(); ++r)
            for (int c : shown)
                expected << grid.model()->displayText(r, c);
        // Only top-level rows are scanned for group captions.
        for (int g = 0; g < grid.model()->rowCount(); ++g)
            if (grid.model()->isGroup(grid.model()->index(g, 0)))
                expected << grid.model()->index(g, 0).data().toString();
        for (const QString &text : std::as_const(expected))
            QVERIFY2(printedWhole(pages, text), qPrintable(u"not printed whole: "_s + text));

        // Nothing runs into its neighbour or past the margins.
        const qreal margin = GridPrinter::kMarginMm / 25.4 * 72 - 1;
        for (const QList<Line> &lines : pages)
            for (const Line &line : lines)
                for (int i = 0; i < line.size(); ++i) {
                    const QRectF box = line.at(i).box;
                    QVERIFY2(box.left() >= margin && box.right() <= page.width() - margin,
                             qPrintable(u"outside the page: "_s + line.at(i).text));
                    // Within a sorted line, each word must end at or before the next word begins.
                    if (i > 0)
                        QVERIFY2(line.at(i - 1).box.right() <= box.left(),
                                 qPrintable(line.at(i - 1).text + u" runs into "_s + line.at(i).text));
                }
    }
};

QTEST_MAIN(TestGridPrinter)
#include "tst_gridprinter.moc"
