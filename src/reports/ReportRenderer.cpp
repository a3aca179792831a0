/*
 * Draws a ReportLayout page by page onto any paged device, and writes it to a PDF file at
 * kPrintDpi through the same routine.
 */
#include "ReportRenderer.h"

#include "PageGeometry.h"
#include "ReportLayout.h"

#include <QPainter>
#include <QPdfWriter>

namespace kinetrix::reports {

bool renderReport(const ReportLayout &report, QPagedPaintDevice &device)
{
    device.setPageLayout(report.pageLayout());
    QPainter painter;
    if (!painter.begin(&device))
        return false;
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    // The geometry is read only after the report's page layout is applied, so it reflects the
    // report's own page.
    const PageGeometry geometry = PageGeometry::of(device);
    for (int page = 0; page < report.pageCount(); ++page) {
        // The device is already on its first page, so a new page is started only before the second
        // page and each one after it.
        if (page > 0 && !device.newPage())
            return false;
        // Saving and restoring the painter keeps one page's pen, font and transforms from reaching
        // the next page.
        painter.save();
        report.paintPage(painter, page, geometry);
        painter.restore();
    }
    return painter.end();
}

bool exportPdf(const ReportLayout &report, const QString &path)
{
    QPdfWriter writer(path);
    writer.setResolution(kPrintDpi);
    writer.setTitle(report.title());
    writer.setCreator(QStringLiteral("Kinetrix"));
    return renderReport(report, writer);
}

} // namespace kinetrix::reports
