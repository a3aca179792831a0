#pragma once

#include "MultiPictureReport.h"
#include "PictureEditor.h"

class MultiPictureFrame;
class QWidget;
class TdmDBCommon;

namespace kinetrix::reports {
struct PictureRowDesign;
}

// The commands both multi-photo windows share, over their picture frame.
namespace MultiPictureActions {

// "ReportInfo.ini" exists; otherwise says "출력설정파일이 없습니다. ..." and returns false.
bool requireReportInfo();
// "창설정 저장": the slider's width as [section] DefaultWidth.
void saveWidth(const MultiPictureFrame &frame, const QString &section);
// "출력": the report of the design over the frame's shown panels, shown by `show`.
void print(QWidget *parent, const MultiPictureFrame &frame, const kinetrix::reports::PictureRowDesign &design,
           const ReportShower &show);
// Double-click: the panel's picture in the editor; after a save the panel and the member's
// picture cache take the saved drawing.
void editPicture(QWidget *parent, MultiPictureFrame &frame, int index, const PictureEditor &editor, TdmDBCommon &dm);

} // namespace MultiPictureActions
