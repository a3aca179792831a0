#include "CompareReport.h"

#include "ReportPictures.h"
#include "ReportRenderer.h"
#include "WaitCursor.h"

namespace reports = kinetrix::reports;

reports::PictureRowDesign canvasReportDesign()
{
    return reports::PictureRowDesign{QStringLiteral("사전사후비교"), QStringLiteral("사전/사후 비교"), 1, false};
}

reports::PictureReportData canvasReportData(const kinetrix::imaging::Picture &background,
                                            const QList<kinetrix::imaging::DrawObject> &objects,
                                            const QString &appFolder)
{
    const WaitCursor wait;
    reports::PictureReportData data = memberReportData(appFolder);
    const QSizeF box = reports::PictureRowReport::pictureBoxMm(canvasReportDesign());
    const QImage baked = reports::bakeForPrint(background, objects, box, reports::kPrintDpi);
    data.images = {reports::reportJpeg(baked, reports::kPrintDpi)};
    return data;
}
