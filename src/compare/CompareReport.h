#pragma once

#include "MultiPictureReport.h"
#include "PictureRowReport.h"

#include "imaging/DrawObject.h"
#include "imaging/Picture.h"

// "비교결과출력" of the before/after window: the canvas as it looks, baked at print
// resolution into one picture box of a landscape page with the member and the print header.
kinetrix::reports::PictureRowDesign canvasReportDesign();
kinetrix::reports::PictureReportData canvasReportData(const kinetrix::imaging::Picture &background,
                                                      const QList<kinetrix::imaging::DrawObject> &objects,
                                                      const QString &appFolder);
