/*
 * Wires the posture analysis windows to the shared data module. multiAnalysisDialogs bundles the
 * member, history, editor, report and comparison dialogs as callbacks. registerAnalysisWindows
 * lets the main window create both analysis windows by class name. Every callback holds a
 * reference to the data module, so the module must outlive the windows using them.
 */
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

MultiAnalysisHooks multiAnalysisDialogs(TdmDBCommon &dm)
{
    MultiAnalysisHooks hooks;
    // An empty search text lists every member (the typed text is matched literally).
    hooks.selectMember = [&dm](QWidget *parent) { return selectMember(parent, dm.connection(), dm.t_center); };
    hooks.memberDetails = [&dm](QWidget *parent) { showMemberDetails(parent, dm.connection(), dm.t_center); };
    hooks.memberHistory = [&dm](QWidget *parent, const QString &memberId) {
        showCustomerHistory(parent, dm.connection(), memberId);
    };
    hooks.editPicture = postureEditorFor(dm);
    hooks.showReport = defaultReportShower();
    // Captures copies of the editor and report callbacks made just above, so each comparison
    // window gets the same ones.
    hooks.compareSet = [&dm, editor = hooks.editPicture, shower = hooks.showReport](QWidget *parent, int dataId) {
        TfmCompareMulti window(dm, editor, shower, parent);
        window.DATA_ID = dataId;
        // Modal: the comparison window lives only until exec returns.
        window.exec();
    };
    return hooks;
}

void registerAnalysisWindows(WindowRegistry &registry)
{
    // Both factories return nullptr while the shared data module is not yet created.
    registry.registerClass(QStringLiteral("TfmAnalyse"), [](QWidget *parent) -> QWidget * {
        return dmDBCommon ? new TfmAnalyse(*dmDBCommon, TfmAnalyse::standardHooks(*dmDBCommon), parent) : nullptr;
    });
    registry.registerClass(QStringLiteral("TfmCompareList2"), [](QWidget *parent) -> QWidget * {
        return dmDBCommon ? new TfmCompareList2(*dmDBCommon, multiAnalysisDialogs(*dmDBCommon), parent) : nullptr;
    });
}
