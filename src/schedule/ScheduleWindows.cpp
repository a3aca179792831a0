/*
 * Registers a factory that builds the schedule window on the shared dmDBCommon data module, under
 * its class name.
 */
#include "ScheduleWindows.h"

#include "TDBDemoMainForm.h"
#include "UdmDBCommon.h"
#include "WindowRegistry.h"

void registerScheduleWindows(WindowRegistry &registry)
{
    registry.registerClass(QStringLiteral("TDBDemoMainForm"),
                           [](QWidget *parent) -> QWidget * { return new TDBDemoMainForm(*dmDBCommon, parent); });
}
