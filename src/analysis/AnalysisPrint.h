#pragma once

#include "PictureRowReport.h"

#include <QImage>

// The print of "자세분석": the picture as the editor frame prints it (with its drawing when
// "드로잉포함" is on) in one box, saying whose it is: the member and telephone shown in the
// window, the picture's date under it and the centre's print header.
kinetrix::reports::PictureRowDesign singleAnalysisDesign();
kinetrix::reports::PictureReportData singleAnalysisData(const QImage &page, const QString &memberName,
                                                        const QString &memberTel, const QString &pictureDate,
                                                        const QString &appFolder);
