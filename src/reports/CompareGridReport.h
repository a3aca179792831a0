#pragma once

#include "CompareReportData.h"
#include "ReportDrawing.h"
#include "ReportLayout.h"

#include <QRectF>

namespace kinetrix::reports {

// The compare reports' page: A4 portrait, margins 10 mm, the centred title "자세평가 비교화면",
// the print date, member name and number, a rule, then the four slots in two rows of two
// cells placed as in the window. Each report draws its own cell.
class CompareGridReport : public ReportLayout {
public:
    static constexpr double kMarginMm = 10.0;
    static constexpr double kPageWidthMm = 210.0 - 2 * kMarginMm;
    static constexpr double kGridTopMm = 21.0;
    static constexpr double kCellWidthMm = kPageWidthMm / 2;

    explicit CompareGridReport(CompareReportData data) : m_data(std::move(data)) {}

    const CompareReportData &data() const { return m_data; }
    QPageLayout pageLayout() const override;
    void paintPage(QPainter &painter, int page, const PageGeometry &geometry) const override;

    // The cell of slot index 0 … 3 in mm inside the margins, for cells `rowHeightMm` high.
    static QRectF cellRectMm(int slot, double rowHeightMm);

protected:
    virtual double rowHeightMm() const = 0;
    virtual void paintCell(QPainter &painter, const PageGeometry &g, int slot, const QRectF &cellMm) const = 0;
    // The slot's picture framed in its own shape inside `areaMm`, room for its date line
    // directly under it (see pictureSlot); returns where both go, in mm.
    PictureSlot paintPicture(QPainter &painter, const PageGeometry &g, int slot, const QRectF &areaMm,
                             double dateMm) const;

private:
    void paintHeader(QPainter &painter, const PageGeometry &g) const;

    CompareReportData m_data;
};

} // namespace kinetrix::reports
