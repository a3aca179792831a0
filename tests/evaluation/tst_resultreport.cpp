// The result table's filling rule, the result view and the prescription report read back
// from a real PDF (text with pdftotext, colours by rendering the page).
#include "EvaluationTexts.h"
#include "PdfProbe.h"
#include "PrescriptionReport.h"
#include "ReportRenderer.h"
#include "ResultTable.h"
#include "TestSupport.h"
#include "TfmStaticResultView.h"
#include "DataGrid.h"
#include "../members/WidgetLookup.h"

#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>

using namespace Qt::StringLiterals;
using namespace kinetrix::evaluation;

namespace {
// Builds a finding of node 221 with grade 2 on side 1 and one exercise per flag, with IDs counting
// from 4; {true, false, true} gives exercises 4, 5 and 6, with 5 deselected.
FindingSummary shoulder(QVector<bool> selections)
{
    FindingSummary f{221, u"어깨"_s, u"라운드숄더(둥근 어깨)"_s, 2, 1, {}, u"심각(개선)"_s};
    int id = 4;
    for (bool selected : selections)
        f.exercises.append({id, u"운동%1"_s.arg(id), selected}), ++id;
    return f;
}

// Counts the pixels in `band`, both edges included, whose colour satisfies `like`.
int pixelsLike(const QImage &page, const QRect &band, const std::function<bool(QColor)> &like)
{
    int n = 0;
    for (int y = band.top(); y <= band.bottom(); ++y)
        for (int x = band.left(); x <= band.right(); ++x)
            n += like(page.pixelColor(x, y)) ? 1 : 0;
    return n;
}

// 72 points per inch over 25.4 mm per inch, about 2.835 points per millimetre; the PDF word boxes
// are in points.
constexpr double kPtPerMm = 72.0 / 25.4;
// Taken from the report itself, so the expected positions follow its margin.
constexpr double kMarginMm = kinetrix::reports::PrescriptionReport::kMarginMm;

// Words that start with `prefix`, as printed.
QList<PdfProbe::Word> wordsLike(const QList<PdfProbe::Word> &words, const QString &prefix)
{
    // Prefix matching on the zero-padded numbers of numberedWords picks out single words: "긴의견80"
    // cannot also match "긴의견8".
    QList<PdfProbe::Word> found;
    for (const PdfProbe::Word &w : words)
        if (w.text.startsWith(prefix))
            found.append(w);
    return found;
}

// `count` words "<prefix>NN" joined by spaces.
QString numberedWords(const QString &prefix, int count, const QString &separator = u" "_s)
{
    QStringList words;
    for (int i = 1; i <= count; ++i)
        words << prefix + u"%1"_s.arg(i, 2, 10, QLatin1Char('0'));
    return words.join(separator);
}

// Loose thresholds, so that anti-aliased text still counts while black and grey pixels never do.
bool isRed(QColor c) { return c.red() > 180 && c.green() < 90 && c.blue() < 90; }
bool isBlue(QColor c) { return c.blue() > 180 && c.red() < 90 && c.green() < 90; }
} // namespace

class TestResultReport : public QObject {
    Q_OBJECT

private slots:
    void fillingRule_data()
    {
        QTest::addColumn<QVector<bool>>("selections");
        QTest::addColumn<int>("all");
        QTest::addColumn<int>("chosen");
        // One row per exercise, whatever is selected; under Selected, only the selected ones.
        QTest::newRow("three, one deselected") << QVector<bool>{true, false, true} << 3 << 2;
        // A finding without exercises still fills one row, under either filter.
        QTest::newRow("no exercises") << QVector<bool>{} << 1 << 1;
        // Under Selected, a finding whose exercises are all deselected leaves no row at all.
        QTest::newRow("all deselected") << QVector<bool>{false, false} << 2 << 0;
    }
    void fillingRule()
    {
        QFETCH(QVector<bool>, selections);
        QFETCH(int, all);
        QFETCH(int, chosen);
        const QVector<FindingSummary> findings{shoulder(selections)};
        QCOMPARE(resultRows(findings, ExerciseFilter::All).size(), all);
        QCOMPARE(resultRows(findings, ExerciseFilter::Selected).size(), chosen);
        const ResultRow first = resultRows(findings, ExerciseFilter::All).first();
        // Rows are numbered from 1; shoulder()'s grade 2 reads as "중등" and its side 1 as "좌측".
        QCOMPARE(first.id, 1);
        QCOMPARE(first.checkLevel, u"중등"_s);
        QCOMPARE(first.directionKind, u"좌측"_s);
        // Without exercises, the row carries practice 0 and an empty name.
        QCOMPARE(first.practiceId, selections.isEmpty() ? 0 : 4);
        QCOMPARE(first.practiceName.isEmpty(), selections.isEmpty());
    }

    void progressTexts_data()
    {
        QTest::addColumn<int>("before");
        QTest::addColumn<int>("now");
        QTest::addColumn<QString>("text");
        // The text is the earlier grade with the kind of change: 3 to 1 gives "심각(개선)", and 2 to 0
        // gives "중등(해소)"; a finding with no earlier grade gives "신규".
        QTest::newRow("new") << 0 << 2 << u"신규"_s;
        QTest::newRow("better") << 3 << 1 << u"심각(개선)"_s;
        QTest::newRow("worse") << 1 << 2 << u"경미(악화)"_s;
        QTest::newRow("same") << 2 << 2 << u"중등(유지)"_s;
        QTest::newRow("resolved") << 2 << 0 << u"중등(해소)"_s;
    }
    void progressTexts()
    {
        QFETCH(int, before);
        QFETCH(int, now);
        QFETCH(QString, text);
        QCOMPARE(progressText(before, now), text);
    }

    // A node recorded twice is compared occurrence by occurrence; what is left is resolved.
    void progressMatchesOccurrences()
    {
        // Now: node 111 graded 1 and then 3, node 311 graded 2; before: 111 graded 2, 421 graded
        // 3, 111 graded 3, then 111 graded 1.
        QVector<FindingSummary> now{{111, {}, {}, 1, 0, {}, {}}, {111, {}, {}, 3, 0, {}, {}}, {311, {}, {}, 2, 0, {}, {}}};
        const QVector<GradedNode> resolved = markProgress(now, {{111, 0, 2}, {421, 0, 3}, {111, 0, 3}, {111, 0, 1}});
        // The first 111 meets the first earlier 111 (2 to 1, improved), and the second meets the
        // next (3 to 3, kept); 311 had nothing before.
        QCOMPARE(now.at(0).previous, u"중등(개선)"_s);
        QCOMPARE(now.at(1).previous, u"심각(유지)"_s);
        QCOMPARE(now.at(2).previous, u"신규"_s);
        // What was not matched is returned as resolved: the third earlier 111 (grade 1) and 421,
        // with 111 ahead of 421 rather than in the earlier list's order.
        QCOMPARE(resolved.size(), 2);
        QCOMPARE(resolved.at(0).node, 111);
        QCOMPARE(resolved.at(0).grade, 1);
        QCOMPARE(resolved.at(1).node, 421);
    }

    // A finding is compared with the previous one of its node on the same side only.
    void progressMatchesNodeAndSide()
    {
        // Now: node 221 on side 2 with grade 1 and on side 3 with grade 2; before: 221 on side 1
        // with grade 3 and on side 3 with grade 3.
        QVector<FindingSummary> now{{221, {}, {}, 1, 2, {}, {}}, {221, {}, {}, 2, 3, {}, {}}};
        const QVector<GradedNode> resolved = markProgress(now, {{221, 1, 3}, {221, 3, 3}});
        // Side 2 had no earlier finding; side 3 goes from 3 to 2; side 1's grade 3 is left over as
        // resolved.
        QCOMPARE(now.at(0).previous, u"신규"_s);
        QCOMPARE(now.at(1).previous, u"심각(개선)"_s);
        QCOMPARE(resolved.size(), 1);
        QCOMPARE(resolved.at(0).side, 1);
        QCOMPARE(resolved.at(0).grade, 3);
    }

    void videoOfARowWithoutExercise()
    {
        // The prompt installed here is what the view's "no video" message goes to.
        ScriptedPrompt *prompt = ScriptedPrompt::install();
        QList<QPair<QString, int>> played;
        LibraryOpeners library;
        library.video = [&](QWidget *, const QString &caption, int id) { played.append({caption, id}); };
        TfmStaticResultView view(library, {});
        // Row 0 comes from a finding without exercises and row 1 from one with exercise 4.
        view.setRows(resultRows({shoulder({}), shoulder({true})}, ExerciseFilter::All));
        view.show();
        view.grid()->setCurrentRecNo(0);
        QTest::mouseClick(child<QPushButton>(&view, "btnVideo"), Qt::LeftButton);
        // A row without an exercise shows the noVideo prompt and never calls the video opener.
        QCOMPARE(prompt->lastText(), EvaluationTexts::noVideo);
        QVERIFY(played.isEmpty());
        view.grid()->setCurrentRecNo(1);
        QTest::mouseClick(child<QPushButton>(&view, "btnVideo"), Qt::LeftButton);
        QCOMPARE(played, (QList<QPair<QString, int>>{{u"동영상 운동처방 - 운동4"_s, 4}}));
    }

    void reportPrintsHeaderRowsAndColours()
    {
        QTemporaryDir dir;
        const QString pdf = dir.filePath(u"rx.pdf"_s);
        bool written = false;
        // The print hook exports the report to a PDF; `written` records whether exportPdf
        // succeeded.
        TfmStaticResultView view({}, [&](QWidget *, const kinetrix::reports::ReportLayout &report) {
            written = kinetrix::reports::exportPdf(report, pdf);
        });
        // Quotes in the name check that they reach the PDF unchanged.
        view.CustomerName = u"O'Brien \"김\""_s;
        view.CustomerTel = u"010-2345-6789"_s;
        view.CheckDate = QDate(2026, 3, 9);
        view.CheckChasoo = 2;
        // Grade 1 without a side and grade 3 on side 3; `severe` has no earlier text.
        FindingSummary mild{611, u"발"_s, u"평발(편평족)"_s, 1, 0, {{18, u"숏풋 운동"_s, true}}, u"신규"_s};
        FindingSummary severe{311, u"척추"_s, u"흉추 후만 증가(굽은 등)"_s, 3, 3, {{8, u"폼롤러 흉추 신전"_s, true}}, {}};
        // Row order: two 중등 rows of the shoulder (blue), the 심각 row (red), then the 경미 row
        // (black).
        view.setRows(resultRows({shoulder({true, true}), severe, mild}, ExerciseFilter::All));
        view.setComments(u"어깨 '앞쪽' 긴장이 큽니다."_s);
        view.show();
        QTest::mouseClick(child<QPushButton>(&view, "btnPrint"), Qt::LeftButton);
        QVERIFY(written);

        const QString text = PdfProbe::text(pdf);
        for (const QString &expected :
             {u"정적자세평가결과"_s, u"고객명: O'Brien \"김\"(010-2345-6789)"_s, u"제2차: 2026-03-09"_s,
              u"종합의견"_s, u"어깨 '앞쪽' 긴장이 큽니다."_s, u"측정부위"_s, u"운동처방명"_s, u"라운드숄더(둥근 어깨)"_s,
              u"운동4"_s, u"운동5"_s, u"폼롤러 흉추 신전"_s, u"양측"_s, u"숏풋 운동"_s, u"심각(개선)"_s})
            QVERIFY2(text.contains(expected), qPrintable(expected + u"\n"_s + text));
        // The second line of a finding leaves its region and name out.
        QCOMPARE(text.count(u"라운드숄더(둥근 어깨)"_s), 1);
        QCOMPARE(PdfProbe::info(pdf, u"Page size"_s).contains(u"595"_s), true); // A4 portrait

        // Lines: 중등 (blue) twice, 심각 (red), 경미 (black).
        constexpr int dpi = 100;
        // Renders at 100 dpi, so 1 mm is about 3.94 pixels.
        const QImage page = PdfProbe::render(pdf, dpi);
        QVERIFY(!page.isNull());
        const auto band = [&](int line) {
            const double top = (10 + 64 + line * 7) * dpi / 25.4;
            return QRect(int(10 * dpi / 25.4), int(top), int(190 * dpi / 25.4), int(7 * dpi / 25.4));
        };
        // More than 20 matching pixels, so that a little anti-aliasing alone cannot pass.
        QVERIFY(pixelsLike(page, band(0), isBlue) > 20);
        QCOMPARE(pixelsLike(page, band(0), isRed), 0);
        QVERIFY(pixelsLike(page, band(2), isRed) > 20);
        // The 경미 line has neither red nor blue.
        QCOMPARE(pixelsLike(page, band(3), isRed) + pixelsLike(page, band(3), isBlue), 0);
    }

    // A 14-line opinion is printed whole above the column heads, and a long finding or
    // exercise name wraps inside its own cell (pdftotext also reports clipped text, so the
    // words' positions are what tells).
    void longOpinionAndNamesWrapInsideTheirCells()
    {
        QTemporaryDir dir;
        const QString pdf = dir.filePath(u"wrap.pdf"_s);
        // Padded numbers make every word the same length, so the five words fill and wrap the cell
        // alike.
        const QString finding = numberedWords(u"측정결과가"_s, 5); // 5 x 8 characters
        const QString exercise = numberedWords(u"밴드외회전운동"_s, 5);
        QVERIFY(exercise.size() <= 50 && finding.size() <= 50);
        // One finding printed on two lines, the first with a long exercise name and the second
        // with a short one.
        kinetrix::reports::PrescriptionReport report(
            {u"김지연"_s, u"010"_s, u"2026-03-09"_s, 2, numberedWords(u"의견줄"_s, 14, u"\n"_s),
             {{1, u"어깨"_s, u"좌측"_s, finding, u"심각"_s, 3, exercise, u"신규"_s},
              {1, u"어깨"_s, u"좌측"_s, finding, u"심각"_s, 3, u"벽 천사"_s, u"신규"_s}}});
        QVERIFY(kinetrix::reports::exportPdf(report, pdf));
        const QList<PdfProbe::Word> words = PdfProbe::words(pdf);
        const QList<PdfProbe::Word> heads = wordsLike(words, u"측정부위"_s);
        // The column heads are printed once, so all of this fits on one page.
        QCOMPARE(heads.size(), 1);
        const QList<PdfProbe::Word> opinion = wordsLike(words, u"의견줄"_s);
        QCOMPARE(opinion.size(), 14);
        for (const PdfProbe::Word &w : opinion)
            QVERIFY2(w.page == 1 && w.box.bottom() <= heads.first().box.top(), qPrintable(w.text));
        // 측정결과 is the third column (30 + 14 mm in), 운동처방명 the fifth (30 + 14 + 46 + 14 mm).
        QStringList outside;
        // Turns a column's millimetre offset from the margin into points and checks each of its
        // five words against it with 0.5 pt of slack; failures are gathered in `outside` instead
        // of stopping the test, and the lowest word bottom is returned.
        const auto insideColumn = [&](const QString &prefix, double leftMm, double widthMm) {
            const double left = (kMarginMm + leftMm) * kPtPerMm;
            const double right = left + widthMm * kPtPerMm;
            const QList<PdfProbe::Word> found = wordsLike(words, prefix);
            if (found.size() != 5)
                outside << u"%1: %2 words"_s.arg(prefix).arg(found.size());
            double lowest = 0;
            for (const PdfProbe::Word &w : found) {
                if (w.box.left() < left - 0.5 || w.box.right() > right + 0.5)
                    outside << u"%1 %2..%3 not in %4..%5"_s.arg(w.text).arg(w.box.left()).arg(w.box.right()).arg(left).arg(right);
                lowest = std::max(lowest, w.box.bottom());
            }
            return lowest;
        };
        // The finding column starts at (margin + 44 mm) × 2.835 points and is 46 mm wide.
        const double findingBottom = insideColumn(u"측정결과가"_s, 44, 46);
        const double exerciseBottom = insideColumn(u"밴드외회전운동"_s, 104, 56);
        QVERIFY2(outside.isEmpty(), qPrintable(outside.join(u'\n')));
        // The second line of the finding starts below the wrapped first one.
        const QList<PdfProbe::Word> next = wordsLike(words, u"벽"_s);
        QCOMPARE(next.size(), 1);
        QVERIFY(next.first().box.top() >= std::max(findingBottom, exerciseBottom) - 0.5);
    }

    // An opinion longer than a page goes on over the next, then the table, whose rows go on
    // over further pages under repeated column heads; nothing is printed into the footer.
    void longOpinionAndTableContinueOnTheNextPages()
    {
        QTemporaryDir dir;
        const QString pdf = dir.filePath(u"pages.pdf"_s);
        // An 80-line opinion and 60 rows, enough for at least three pages.
        kinetrix::reports::PrescriptionReportData data{u"김지연"_s, u"010"_s, u"2026-03-09"_s, 2,
                                                       numberedWords(u"긴의견"_s, 80, u"\n"_s), {}};
        // Rows without a side, numbered with padded names so that each one can be found.
        for (int i = 1; i <= 60; ++i)
            data.lines.append({i, u"발"_s, QString(), u"평발"_s, u"경미"_s, 1, u"운동줄%1"_s.arg(i, 2, 10, QLatin1Char('0')),
                               u"신규"_s});
        kinetrix::reports::PrescriptionReport report(data);
        QVERIFY(report.pageCount() >= 3);
        QVERIFY(kinetrix::reports::exportPdf(report, pdf));
        // The PDF has as many pages as the report counted.
        QCOMPARE(PdfProbe::info(pdf, u"Pages"_s).toInt(), report.pageCount());
        const QList<PdfProbe::Word> words = PdfProbe::words(pdf);
        // 297 mm of A4 height less the bottom margin and an 8 mm footer band, in points.
        const double footerTop = (297 - kMarginMm - 8) * kPtPerMm;
        QList<PdfProbe::Word> printed = wordsLike(words, u"긴의견"_s) + wordsLike(words, u"운동줄"_s);
        QCOMPARE(printed.size(), 80 + 60);
        for (const PdfProbe::Word &w : printed)
            QVERIFY2(w.box.top() >= kMarginMm * kPtPerMm && w.box.bottom() <= footerTop, qPrintable(w.text));
        // The opinion's last line is on page 2, so the opinion runs over two pages.
        QCOMPARE(wordsLike(words, u"긴의견80"_s).first().page, 2);
        // Column heads on each page with rows, none on the page of the opinion alone.
        QList<int> headPages;
        for (const PdfProbe::Word &w : wordsLike(words, u"운동처방명"_s))
            headPages << w.page;
        // The heads start on page 2, where the opinion ends and the table begins, and appear once
        // on each page after the first.
        QCOMPARE(headPages.first(), 2);
        QCOMPARE(headPages.size(), report.pageCount() - 1);
        // The last row falls on the report's last page.
        QCOMPARE(wordsLike(words, u"운동줄60"_s).first().page, report.pageCount());
    }

    void evaluationWithoutFindingsPrintsOnlyTheHeader()
    {
        QTemporaryDir dir;
        const QString pdf = dir.filePath(u"empty.pdf"_s);
        // No opinion and no lines: a single page that still carries the title.
        kinetrix::reports::PrescriptionReport report({u"김지연"_s, u"010"_s, u"2026-03-09"_s, 1, {}, {}});
        QCOMPARE(report.pageCount(), 1);
        QVERIFY(kinetrix::reports::exportPdf(report, pdf));
        QVERIFY(PdfProbe::text(pdf).contains(u"정적자세평가결과"_s));
    }
};

QTEST_MAIN(TestResultReport)
#include "tst_resultreport.moc"
