#pragma once

#include "CompareGridReport.h"

namespace kinetrix::reports {

// "ReportCompare" ("출력(사진만)"): the compare window's four pictures, each with its date.
class ReportCompare : public CompareGridReport {
public:
    using CompareGridReport::CompareGridReport;

    static QSizeF pictureBoxMm();
    QString name() const override { return QStringLiteral("ReportCompare"); }
    QString title() const override { return QStringLiteral("자세평가 비교화면"); }

protected:
    double rowHeightMm() const override;
    void paintCell(QPainter &painter, const PageGeometry &g, int slot, const QRectF &cellMm) const override;
};

} // namespace kinetrix::reports
