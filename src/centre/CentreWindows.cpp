#include "CentreWindows.h"

#include "MemberWindowHooks.h"
#include "TfmCashInOut.h"
#include "TfmLecture.h"
#include "TfmLockerManager.h"
#include "TfmProductSale.h"
#include "TfmToday.h"
#include "UdmDBCommon.h"
#include "WindowRegistry.h"

void registerCentreWindows(WindowRegistry &registry)
{
    registry.registerClass(QStringLiteral("TfmLecture"), [](QWidget *parent) -> QWidget * {
        auto *window = new TfmLecture(*dmDBCommon, parent);
        window->memberHooks = memberWindowDialogs(*dmDBCommon);
        return window;
    });
    registry.registerClass(QStringLiteral("TfmCashInOut"),
                           [](QWidget *parent) -> QWidget * { return new TfmCashInOut(*dmDBCommon, parent); });
    registry.registerClass(QStringLiteral("TfmProductSale"),
                           [](QWidget *parent) -> QWidget * { return new TfmProductSale(*dmDBCommon, parent); });
    registry.registerClass(QStringLiteral("TfmToday"),
                           [](QWidget *parent) -> QWidget * { return new TfmToday(*dmDBCommon, parent); });
    registry.registerClass(QStringLiteral("TfmLockerManager"), [](QWidget *parent) -> QWidget * {
        return new TfmLockerManager(dmDBCommon->connection(), parent);
    });
}
