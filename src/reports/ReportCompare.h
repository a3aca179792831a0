#pragma once

#include "CompareGridReport.h"

namespace kinetrix::reports {

// "ReportCompare" ("출력(사진만)"): the compare window's four pictures, each with its date.
class ReportCompare : public CompareGridReport {
public:
    using CompareGridReport::CompareGridReport;

    static QSizeF pictureBoxMm();
    QString name() const override { return QStringLiteral("ReportCompare"); }

protected:
    double rowHeightMm() const override;
    void paintCell(QPainter &painter, const PageGeometry &g, int slot, const QRectF &cellMm) const override;
};

} // namespace kinetrix::reports
