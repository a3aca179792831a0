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
FindingSummary shoulder(QVector<bool> selections)
{
    FindingSummary f{221, u"어깨"_s, u"라운드숄더(둥근 어깨)"_s, 2, 1, {}, u"심각(개선)"_s};
    int id = 4;
    for (bool selected : selections)
        f.exercises.append({id, u"운동%1"_s.arg(id), selected}), ++id;
    return f;
}

int pixelsLike(const QImage &page, const QRect &band, const std::function<bool(QColor)> &like)
{
    int n = 0;
    for (int y = band.top(); y <= band.bottom(); ++y)
        for (int x = band.left(); x <= band.right(); ++x)
            n += like(page.pixelColor(x, y)) ? 1 : 0;
    return n;
}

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
        QTest::newRow("three, one deselected") << QVector<bool>{true, false, true} << 3 << 2;
        QTest::newRow("no exercises") << QVector<bool>{} << 1 << 1;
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
        QCOMPARE(first.id, 1);
        QCOMPARE(first.checkLevel, u"중등"_s);
        QCOMPARE(first.directionKind, u"좌측"_s);
        QCOMPARE(first.practiceId, selections.isEmpty() ? 0 : 4);
        QCOMPARE(first.practiceName.isEmpty(), selections.isEmpty());
    }

    void progressTexts_data()
    {
        QTest::addColumn<int>("before");
        QTest::addColumn<int>("now");
        QTest::addColumn<QString>("text");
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
        QVector<FindingSummary> now{{111, {}, {}, 1, 0, {}, {}}, {111, {}, {}, 3, 0, {}, {}}, {311, {}, {}, 2, 0, {}, {}}};
        const QVector<GradedNode> resolved = markProgress(now, {{111, 2}, {421, 3}, {111, 3}, {111, 1}});
        QCOMPARE(now.at(0).previous, u"중등(개선)"_s);
        QCOMPARE(now.at(1).previous, u"심각(유지)"_s);
        QCOMPARE(now.at(2).previous, u"신규"_s);
        QCOMPARE(resolved.size(), 2);
        QCOMPARE(resolved.at(0).node, 111);
        QCOMPARE(resolved.at(0).grade, 1);
        QCOMPARE(resolved.at(1).node, 421);
    }

    void videoOfARowWithoutExercise()
    {
        ScriptedPrompt *prompt = ScriptedPrompt::install();
        QList<QPair<QString, int>> played;
        LibraryOpeners library;
        library.video = [&](QWidget *, const QString &caption, int id) { played.append({caption, id}); };
        TfmStaticResultView view(library, {});
        view.setRows(resultRows({shoulder({}), shoulder({true})}, ExerciseFilter::All));
        view.show();
        view.grid()->setCurrentRecNo(0);
        QTest::mouseClick(child<QPushButton>(&view, "btnVideo"), Qt::LeftButton);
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
        TfmStaticResultView view({}, [&](QWidget *, const kinetrix::reports::ReportLayout &report) {
            written = kinetrix::reports::exportPdf(report, pdf);
        });
        view.CustomerName = u"O'Brien \"김\""_s;
        view.CustomerTel = u"010-2345-6789"_s;
        view.CheckDate = QDate(2026, 3, 9);
        view.CheckChasoo = 2;
        FindingSummary mild{611, u"발"_s, u"평발(편평족)"_s, 1, 0, {{18, u"숏풋 운동"_s, true}}, u"신규"_s};
        FindingSummary severe{311, u"척추"_s, u"흉추 후만 증가(굽은 등)"_s, 3, 3, {{8, u"폼롤러 흉추 신전"_s, true}}, {}};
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
        const QImage page = PdfProbe::render(pdf, dpi);
        QVERIFY(!page.isNull());
        const auto band = [&](int line) {
            const double top = (10 + 64 + line * 7) * dpi / 25.4;
            return QRect(int(10 * dpi / 25.4), int(top), int(190 * dpi / 25.4), int(7 * dpi / 25.4));
        };
        QVERIFY(pixelsLike(page, band(0), isBlue) > 20);
        QCOMPARE(pixelsLike(page, band(0), isRed), 0);
        QVERIFY(pixelsLike(page, band(2), isRed) > 20);
        QCOMPARE(pixelsLike(page, band(3), isRed) + pixelsLike(page, band(3), isBlue), 0);
    }

    void evaluationWithoutFindingsPrintsOnlyTheHeader()
    {
        QTemporaryDir dir;
        const QString pdf = dir.filePath(u"empty.pdf"_s);
        kinetrix::reports::PrescriptionReport report({u"김지연"_s, u"010"_s, u"2026-03-09"_s, 1, {}, {}});
        QCOMPARE(report.pageCount(), 1);
        QVERIFY(kinetrix::reports::exportPdf(report, pdf));
        QVERIFY(PdfProbe::text(pdf).contains(u"정적자세평가결과"_s));
    }
};

QTEST_MAIN(TestResultReport)
#include "tst_resultreport.moc"
