#include "CompareWindows.h"

#include "TfmCompareWindow.h"
#include "UdmDBCommon.h"
#include "WindowRegistry.h"

void registerCompareWindows(WindowRegistry &registry)
{
    registry.registerClass(QStringLiteral("TfmCompareWindow"), [](QWidget *parent) -> QWidget * {
        return dmDBCommon ? new TfmCompareWindow(*dmDBCommon, TfmCompareWindow::standardHooks(*dmDBCommon), parent)
                          : nullptr;
    });
}
