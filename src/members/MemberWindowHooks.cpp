#include "MemberWindowHooks.h"

#include "TfmCenter.h"
#include "UdmDBCommon.h"

MemberWindowHooks memberWindowDialogs(TdmDBCommon &dm)
{
    MemberWindowHooks hooks;
    hooks.centres = [&dm](QWidget *parent) {
        TfmCenter dialog(dm, parent);
        dialog.exec();
    };
    return hooks;
}
