#pragma once

#include "MultiPictureReport.h"
#include "PictureRowReport.h"

#include "imaging/DrawObject.h"
#include "imaging/Picture.h"

#include <QDateTime>

// "비교결과출력" of the before/after window: the canvas as it looks, baked at print
// resolution into one picture box of a landscape page with the member and the print header.
// The photographs say which is before and which after: the earliest taken is "사전", the
// latest "사후" (by their dates, or left to right when a date is unknown), marked on the
// print and named with their dates in the line under it.
kinetrix::reports::PictureRowDesign canvasReportDesign();

namespace BeforeAfterPrint {
inline const QString kBefore = QStringLiteral("사전");
inline const QString kAfter = QStringLiteral("사후");
inline const QString kBetween = QStringLiteral("중간");

// One label per photograph, in the order given: `taken` holds each one's date (invalid when
// unknown) and `left` its place on the canvas.
QStringList labels(const QList<QDateTime> &taken, const QList<double> &left);
} // namespace BeforeAfterPrint

// `taken` holds the date of every picture object of `objects`, in their order.
kinetrix::reports::PictureReportData canvasReportData(const kinetrix::imaging::Picture &background,
                                                      const QList<kinetrix::imaging::DrawObject> &objects,
                                                      const QList<QDateTime> &taken, const QString &appFolder);
