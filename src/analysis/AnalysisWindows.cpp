#include "AnalysisWindows.h"

#include "TfmAnalyse.h"
#include "UdmDBCommon.h"
#include "WindowRegistry.h"

void registerAnalysisWindows(WindowRegistry &registry)
{
    registry.registerClass(QStringLiteral("TfmAnalyse"), [](QWidget *parent) -> QWidget * {
        return dmDBCommon ? new TfmAnalyse(*dmDBCommon, TfmAnalyse::standardHooks(*dmDBCommon), parent) : nullptr;
    });
}
