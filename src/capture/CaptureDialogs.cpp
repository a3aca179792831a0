/*
 * Supplies the production wiring for the capture window: real member, details and records dialogs
 * bound to the data module, and a camera factory. The lambdas capture `dm` by reference, so the
 * module must outlive the returned CaptureDialogs.
 */
#include "CaptureDialogs.h"

#include "AppSettings.h"
#include "CameraInputs.h"
#include "GlobalVar.h"
#include "MemberSequences.h"
#include "TfmCustomerHistory.h"
#include "TfmMemberSelect.h"
#include "UdmDBCommon.h"

CaptureDialogs captureWindowDialogs(TdmDBCommon &dm)
{
    CaptureDialogs dialogs;
    dialogs.selectMember = [&dm](QWidget *parent) { return selectMember(parent, dm.connection(), dm.t_center); };
    dialogs.memberDetails = [&dm](QWidget *parent) { showMemberDetails(parent, dm.connection(), dm.t_center); };
    dialogs.memberRecords = [&dm](QWidget *parent, const QString &uid) {
        showCustomerHistory(parent, dm.connection(), uid);
    };
    return dialogs;
}

CaptureCameraFactory machineCameras()
{
    // Each call builds a new source; release() hands the object from CameraInputs' pointer to a
    // unique_ptr of CameraSource.
    return [] {
        return std::unique_ptr<CameraSource>(
            CameraInputs::forThisMachine(AppSettings::CameraSettings::syntheticCamera(settingsFolder())).release());
    };
}
