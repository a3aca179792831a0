#pragma once

#include "PictureRowReport.h"

namespace kinetrix::reports {

// "ReportCompareAnalyse": up to six pictures of a comparison set, each with its shooting date.
class ReportCompareAnalyse : public PictureRowReport {
public:
    static constexpr int kPictureCount = 6;
    static const PictureRowDesign &design();
    explicit ReportCompareAnalyse(PictureReportData data) : PictureRowReport(design(), std::move(data)) {}
};

} // namespace kinetrix::reports
