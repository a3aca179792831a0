/*
 * Registers a factory for each centre window under its class name. Each factory builds the window
 * on the global data module dmDBCommon, which must exist by the time a window is created. Windows
 * that open member dialogs also receive the hooks from memberWindowDialogs. The locker manager is
 * the exception: it receives only the data module's connection.
 */
#include "CentreWindows.h"

#include "MemberRemindersWindow.h"
#include "MemberWindowHooks.h"
#include "TfmAttendMain.h"
#include "TfmAttendance.h"
#include "TfmAttendanceMonthly.h"
#include "TfmCashInOut.h"
#include "TfmLecture.h"
#include "TfmLockerManager.h"
#include "TfmProductSale.h"
#include "TfmToday.h"
#include "UdmDBCommon.h"
#include "WindowRegistry.h"

void registerCentreWindows(WindowRegistry &registry)
{
    // Each lambda captures nothing and reads dmDBCommon only when called, not when registered, so
    // registration may run before the data module exists.
    registry.registerClass(QStringLiteral("TfmLecture"), [](QWidget *parent) -> QWidget * {
        auto *window = new TfmLecture(*dmDBCommon, parent);
        // The hooks are assigned after construction, so they are not yet set inside the window's
        // constructor.
        window->memberHooks = memberWindowDialogs(*dmDBCommon);
        return window;
    });
    registry.registerClass(QStringLiteral("TfmCashInOut"),
                           [](QWidget *parent) -> QWidget * { return new TfmCashInOut(*dmDBCommon, parent); });
    registry.registerClass(QStringLiteral("TfmAttendance"), [](QWidget *parent) -> QWidget * {
        auto *window = new TfmAttendance(*dmDBCommon, parent);
        window->memberHooks = memberWindowDialogs(*dmDBCommon);
        return window;
    });
    registry.registerClass(QStringLiteral("TfmAttendanceMonthly"), [](QWidget *parent) -> QWidget * {
        auto *window = new TfmAttendanceMonthly(*dmDBCommon, parent);
        window->memberHooks = memberWindowDialogs(*dmDBCommon);
        return window;
    });
    registry.registerClass(QStringLiteral("TfmAttendMain"),
                           [](QWidget *parent) -> QWidget * { return new TfmAttendMain(*dmDBCommon, parent); });
    registry.registerClass(QStringLiteral("TfmProductSale"),
                           [](QWidget *parent) -> QWidget * { return new TfmProductSale(*dmDBCommon, parent); });
    registry.registerClass(QStringLiteral("TfmToday"),
                           [](QWidget *parent) -> QWidget * { return new TfmToday(*dmDBCommon, parent); });
    registry.registerClass(QStringLiteral("MemberRemindersWindow"), [](QWidget *parent) -> QWidget * {
        auto *window = new MemberRemindersWindow(*dmDBCommon, parent);
        window->memberHooks = memberWindowDialogs(*dmDBCommon);
        return window;
    });
    registry.registerClass(QStringLiteral("TfmLockerManager"), [](QWidget *parent) -> QWidget * {
        return new TfmLockerManager(dmDBCommon->connection(), parent);
    });
}
