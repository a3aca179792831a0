#include "AnalysisWindows.h"

#include "MemberSequences.h"
#include "TfmAnalyse.h"
#include "TfmCompareList2.h"
#include "TfmCompareMulti.h"
#include "TfmCustomerHistory.h"
#include "TfmMemberSelect.h"
#include "TfmPostureEditor.h"
#include "UdmDBCommon.h"
#include "WindowRegistry.h"

namespace {
// The multi-photo windows open a picture in the posture editor, with its findings.
PictureEditor postureEditor(TdmDBCommon &dm)
{
    return [&dm](QWidget *parent, const QString &imageId) -> std::optional<QByteArray> {
        TfmPostureEditor editor(dm, parent);
        editor.IMAGE_ID = imageId;
        editor.exec();
        return editor.modifySaved() ? std::optional<QByteArray>(editor.savedDrawing()) : std::nullopt;
    };
}
} // namespace

MultiAnalysisHooks multiAnalysisDialogs(TdmDBCommon &dm)
{
    MultiAnalysisHooks hooks;
    // An empty search text lists every member (the typed text is matched literally).
    hooks.selectMember = [&dm](QWidget *parent) { return selectMember(parent, dm.connection(), dm.t_center); };
    hooks.memberDetails = [&dm](QWidget *parent) { showMemberDetails(parent, dm.connection(), dm.t_center); };
    hooks.memberHistory = [&dm](QWidget *parent, const QString &memberId) {
        showCustomerHistory(parent, dm.connection(), memberId);
    };
    hooks.editPicture = postureEditor(dm);
    hooks.showReport = defaultReportShower();
    hooks.compareSet = [&dm, editor = hooks.editPicture, shower = hooks.showReport](QWidget *parent, int dataId) {
        TfmCompareMulti window(dm, editor, shower, parent);
        window.DATA_ID = dataId;
        window.exec();
    };
    return hooks;
}

void registerAnalysisWindows(WindowRegistry &registry)
{
    registry.registerClass(QStringLiteral("TfmAnalyse"), [](QWidget *parent) -> QWidget * {
        return dmDBCommon ? new TfmAnalyse(*dmDBCommon, TfmAnalyse::standardHooks(*dmDBCommon), parent) : nullptr;
    });
    registry.registerClass(QStringLiteral("TfmCompareList2"), [](QWidget *parent) -> QWidget * {
        return dmDBCommon ? new TfmCompareList2(*dmDBCommon, multiAnalysisDialogs(*dmDBCommon), parent) : nullptr;
    });
}
