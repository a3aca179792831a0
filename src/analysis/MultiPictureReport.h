#pragma once

#include "ReportData.h"

#include <functional>

class MultiPictureFrame;
class QWidget;

namespace kinetrix::reports {
class ReportLayout;
struct PictureRowDesign;
} // namespace kinetrix::reports

// How a window shows a finished report (the preview; tests write the PDF instead).
using ReportShower = std::function<void(QWidget *parent, const kinetrix::reports::ReportLayout &report)>;
ReportShower defaultReportShower();

// The report record of a multi-photo window: every shown panel's picture with its drawing
// baked on for the design's boxes (hidden panels leave their fields empty), the panel
// captions as dates when the design has dates, the current member and the print header of
// "ReportInfo.ini" in appFolder.
kinetrix::reports::PictureReportData multiPictureReportData(const MultiPictureFrame &frame,
                                                            const kinetrix::reports::PictureRowDesign &design,
                                                            const QString &appFolder);
// The report record's member and print header alone, for reports that add their own pictures.
kinetrix::reports::PictureReportData memberReportData(const QString &appFolder);
