#pragma once

#include "PictureRowReport.h"

namespace kinetrix::reports {

// "ReportAnalyse": the pictures of one shooting, up to seven side by side.
class ReportAnalyse : public PictureRowReport {
public:
    static constexpr int kPictureCount = 7;
    static const PictureRowDesign &design();
    explicit ReportAnalyse(PictureReportData data) : PictureRowReport(design(), std::move(data)) {}
};

} // namespace kinetrix::reports
