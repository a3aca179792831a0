#pragma once

#include "ReportLayout.h"

#include <QString>
#include <QVector>

namespace kinetrix::reports {

// One printed line: a finding with one of its exercises.
struct PrescriptionLine {
    int findingNo = 0; // lines of one finding share it
    QString body;
    QString side;
    QString finding;
    QString grade;
    int gradeNo = 0; // 2 prints blue, 3 red
    QString exercise;
    QString previous; // the grade in the previous evaluation and its change
};

struct PrescriptionReportData {
    QString customerName;
    QString customerTel;
    QString checkDate;
    int checkChasoo = 0;
    QString comments;
    QVector<PrescriptionLine> lines;
};

// "정적자세평가결과": the findings of an evaluation with their exercises, A4 portrait,
// margins 10 mm; the title, member and evaluation on every page and the page number at the
// foot. The overall opinion and the cells wrap whole: an opinion or a table longer than a
// page continues on the next one, where the column heads are repeated.
class PrescriptionReport : public ReportLayout {
public:
    static constexpr double kMarginMm = 10.0;

    explicit PrescriptionReport(PrescriptionReportData data);

    const PrescriptionReportData &data() const { return m_data; }
    QString name() const override { return QStringLiteral("운동처방출력"); }
    QString title() const override { return name(); }
    QPageLayout pageLayout() const override;
    int pageCount() const override;
    void paintPage(QPainter &painter, int page, const PageGeometry &geometry) const override;

private:
    // Where things go on one page, in millimetres from the top of the printable area.
    struct PlacedRow {
        int line = 0;
        double top = 0;
        double height = 0;
    };
    struct Page {
        int commentFirst = 0; // opinion lines printed here
        int commentCount = 0;
        double commentTop = 0;
        double commentHeight = 0;
        double headTop = -1; // column heads, when the table is on this page
        QVector<PlacedRow> rows;
    };

    void plan();
    QStringList cellsOf(int line, bool firstOnPage) const;
    double rowHeight(int line, bool firstOnPage) const;
    void paintHeader(QPainter &painter, const PageGeometry &g) const;
    void paintComment(QPainter &painter, const Page &page, const PageGeometry &g) const;
    void paintRows(QPainter &painter, const Page &page, const PageGeometry &g) const;
    void paintFooter(QPainter &painter, int page, const PageGeometry &g) const;

    PrescriptionReportData m_data;
    QStringList m_commentLines;
    QVector<Page> m_pages;
};

} // namespace kinetrix::reports
