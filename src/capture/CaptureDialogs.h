#pragma once

#include "DialogRunner.h"

#include <QString>
#include <functional>
#include <memory>

class CameraSource;
class QWidget;
class TdmDBCommon;

// What the capture window opens besides its own dialogs; bound to the real dialogs by
// captureWindowDialogs(), tests put their own steps in.
struct CaptureDialogs {
    // The member selection; true when a member was chosen (the globals are then set).
    std::function<bool(QWidget *parent)> selectMember;
    // "인적사항" of the current member, "기록사항" of `memberUid`.
    std::function<void(QWidget *parent)> memberDetails;
    std::function<void(QWidget *parent, const QString &memberUid)> memberRecords;
    // Shows the date dialog and the camera control dialog.
    DialogRunner runDialog = execDialog;
};

CaptureDialogs captureWindowDialogs(TdmDBCommon &dm);

// Makes one camera of the window (called once per camera).
using CaptureCameraFactory = std::function<std::unique_ptr<CameraSource>()>;
// The machine's cameras, with the synthetic camera where Camera.ini asks for it or there is
// no real one.
CaptureCameraFactory machineCameras();
