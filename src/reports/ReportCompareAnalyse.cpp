/*
 * Supplies the fixed six-box design with shooting dates that ReportCompareAnalyse hands to its
 * base.
 */
#include "ReportCompareAnalyse.h"

namespace kinetrix::reports {

const PictureRowDesign &ReportCompareAnalyse::design()
{
    static const PictureRowDesign d{QStringLiteral("ReportCompareAnalyse"), QStringLiteral("자세비교분석 레포트"),
                                    kPictureCount, true};
    return d;
}

} // namespace kinetrix::reports
