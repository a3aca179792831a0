/*
 * Builds the print of the single-picture posture analysis report. The design names the report and
 * asks for one picture box. The data starts from the member report's common fields, then takes the
 * window's member name and telephone. Its one image is the given page, baked for print at the
 * report resolution into that box and encoded as JPEG, with the picture date beside it.
 */
#include "AnalysisPrint.h"

#include "MultiPictureReport.h"
#include "ReportPictures.h"
#include "ReportRenderer.h"

namespace reports = kinetrix::reports;

reports::PictureRowDesign singleAnalysisDesign()
{
    return reports::PictureRowDesign{QStringLiteral("ReportAnalysePicture"), QStringLiteral("자세분석 레포트"), 1, true};
}

reports::PictureReportData singleAnalysisData(const QImage &page, const QString &memberName, const QString &memberTel,
                                              const QString &pictureDate, const QString &appFolder)
{
    reports::PictureReportData data = memberReportData(appFolder);
    data.member_name = memberName;
    data.member_no = memberTel;
    // The box size comes from the same design the report prints with, so the baked image fits its
    // box.
    const QSizeF box = reports::PictureRowReport::pictureBoxMm(singleAnalysisDesign());
    data.images = {reports::reportJpeg(reports::bakeForPrint(kinetrix::imaging::Picture{page, {}}, {}, box,
                                                             reports::kPrintDpi),
                                       reports::kPrintDpi)};
    data.imageDates = {pictureDate};
    return data;
}
