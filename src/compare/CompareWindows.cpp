/*
 * Registers the two compare windows with the main window's registry under their class names. Each
 * factory builds its window with the standard hooks for dmDBCommon. It returns nullptr while
 * dmDBCommon is not set.
 */
#include "CompareWindows.h"

#include "TfmCompareLayer.h"
#include "TfmCompareWindow2.h"
#include "UdmDBCommon.h"
#include "WindowRegistry.h"

void registerCompareWindows(WindowRegistry &registry)
{
    registry.registerClass(QStringLiteral("TfmCompareWindow2"), [](QWidget *parent) -> QWidget * {
        return dmDBCommon ? new TfmCompareWindow2(*dmDBCommon, TfmAnalyse::standardHooks(*dmDBCommon), parent) : nullptr;
    });
    registry.registerClass(QStringLiteral("TfmCompareLayer"), [](QWidget *parent) -> QWidget * {
        return dmDBCommon ? new TfmCompareLayer(*dmDBCommon, TfmAnalyse::standardHooks(*dmDBCommon), parent) : nullptr;
    });
}
