/*
 * Supplies the fixed seven-box design without dates that ReportAnalyse hands to its base.
 */
#include "ReportAnalyse.h"

namespace kinetrix::reports {

const PictureRowDesign &ReportAnalyse::design()
{
    static const PictureRowDesign d{QStringLiteral("ReportAnalyse"), QStringLiteral("자세분석 레포트"), kPictureCount,
                                    false};
    return d;
}

} // namespace kinetrix::reports
