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
// margins 10 mm; the header (title, member, evaluation, overall opinion, column heads) on
// every page and the page number at the foot.
class PrescriptionReport : public ReportLayout {
public:
    static constexpr double kMarginMm = 10.0;

    explicit PrescriptionReport(PrescriptionReportData data) : m_data(std::move(data)) {}

    const PrescriptionReportData &data() const { return m_data; }
    QString name() const override { return QStringLiteral("운동처방출력"); }
    QString title() const override { return name(); }
    QPageLayout pageLayout() const override;
    int pageCount() const override;
    void paintPage(QPainter &painter, int page, const PageGeometry &geometry) const override;

    static int linesPerPage();

private:
    void paintHeader(QPainter &painter, const PageGeometry &g) const;
    void paintLines(QPainter &painter, int page, const PageGeometry &g) const;
    void paintFooter(QPainter &painter, int page, const PageGeometry &g) const;

    PrescriptionReportData m_data;
};

} // namespace kinetrix::reports
