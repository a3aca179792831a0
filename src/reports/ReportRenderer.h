#pragma once

#include <QString>

class QPagedPaintDevice;

namespace kinetrix::reports {

class ReportLayout;

// Draws every page of the report on the device (printer, preview or PDF writer), after
// giving the device the report's page set-up. False when the device cannot be painted on.
bool renderReport(const ReportLayout &report, QPagedPaintDevice &device);

// The report as a PDF file at print resolution, the same drawing as the preview.
bool exportPdf(const ReportLayout &report, const QString &path);

inline constexpr int kPrintDpi = 300;

} // namespace kinetrix::reports
