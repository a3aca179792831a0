#pragma once

#include "CompareGridReport.h"

namespace kinetrix::reports {

// "Compare4Comment" ("출력(코멘트)"): each of the four pictures framed (45 × 83 mm) with its
// legend in a column beside it (fifteen lines of at most 20 characters, 5.5 mm apart) and
// its comment (90 mm wide) under it.
class Compare4Comment : public CompareGridReport {
public:
    static constexpr int kLegendLines = 15;
    static constexpr int kLegendWidth = 20; // characters

    using CompareGridReport::CompareGridReport;

    static QSizeF pictureBoxMm();
    // The lines a legend prints: the first fifteen, each cut to 20 characters, and when
    // there are more a sixteenth "외 n건".
    static QStringList legendFields(const QStringList &lines);

    QString name() const override { return QStringLiteral("Compare4Comment"); }
    QString title() const override { return QStringLiteral("자세평가 비교화면 (코멘트)"); }

protected:
    double rowHeightMm() const override;
    void paintCell(QPainter &painter, const PageGeometry &g, int slot, const QRectF &cellMm) const override;

private:
    void paintLegend(QPainter &painter, const PageGeometry &g, int slot, QPointF topLeftMm) const;
};

} // namespace kinetrix::reports
