/*
 * Registers a factory that builds each TfmCapture on the global data module with real cameras and
 * dialogs.
 */
#include "CaptureWindows.h"

#include "TfmCapture.h"
#include "UdmDBCommon.h"
#include "WindowRegistry.h"

void registerCaptureWindows(WindowRegistry &registry)
{
    registry.registerClass(QStringLiteral("TfmCapture"), [](QWidget *parent) -> QWidget * {
        return new TfmCapture(*dmDBCommon, machineCameras(), captureWindowDialogs(*dmDBCommon), parent);
    });
}
