/*
 * Builds the record a picture report prints. memberReportData fills the member from the global
 * member state and the print header from the app folder's report settings. multiPictureReportData
 * starts from that record and adds the frame's pictures, rendered for the design's box size at
 * print resolution, plus the shown captions when the design asks for dates.
 */
#include "MultiPictureReport.h"

#include "AppSettings.h"
#include "GlobalVar.h"
#include "MultiPictureFrame.h"
#include "PictureRowReport.h"
#include "ReportPreviewDialog.h"
#include "ReportRenderer.h"
#include "WaitCursor.h"

namespace reports = kinetrix::reports;

ReportShower defaultReportShower() { return reports::showReportPreview; }

reports::PictureReportData multiPictureReportData(const MultiPictureFrame &frame, const reports::PictureRowDesign &design,
                                                  const QString &appFolder)
{
    // Held until the function returns, so the waiting cursor covers both the settings read and the
    // picture rendering.
    const WaitCursor wait;
    reports::PictureReportData data = memberReportData(appFolder);
    data.images = frame.reportImages(reports::PictureRowReport::pictureBoxMm(design), reports::kPrintDpi);
    if (design.withDates)
        data.imageDates = frame.shownCaptions();
    return data;
}

reports::PictureReportData memberReportData(const QString &appFolder)
{
    const AppSettings::ReportInfo info = AppSettings::ReportInfo::load(appFolder);
    reports::PictureReportData data;
    data.member_name = gsMemberName;
    data.member_no = gsMemberTel;
    data.company_name = info.compName;
    // Both phone numbers share one field, joined by a space that stays even when one of them is
    // empty.
    data.company_tel = info.tel1 + u' ' + info.tel2;
    data.company_addr = info.address1;
    data.company_addr2 = info.address2;
    return data;
}
