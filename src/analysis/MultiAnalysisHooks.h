#pragma once

#include "MultiPictureReport.h"
#include "PictureEditor.h"

#include <functional>

class QWidget;
class TdmDBCommon;

// What the multi-photo analysis opens: the member dialogs, the picture editor, the multi
// comparison of a set and the report preview. Bound to the real dialogs by
// multiAnalysisDialogs(); tests put their own steps in.
struct MultiAnalysisHooks {
    // Chooses the current member (gsMemberUID ...); true when one was chosen.
    std::function<bool(QWidget *parent)> selectMember;
    std::function<void(QWidget *parent)> memberDetails;
    std::function<void(QWidget *parent, const QString &memberId)> memberHistory;
    PictureEditor editPicture;
    // The multi comparison window for the set, modally.
    std::function<void(QWidget *parent, int dataId)> compareSet;
    ReportShower showReport;
};

MultiAnalysisHooks multiAnalysisDialogs(TdmDBCommon &dm);
