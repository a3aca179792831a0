/*
 * Runs the member selection dialog against the shared data module's connection and centre list,
 * and returns the chosen member's UID, name and telephone.
 */
#include "MemberChoice.h"

#include "GlobalVar.h"
#include "TfmMemberSelect.h"
#include "UdmDBCommon.h"

std::optional<ChosenMember> memberFromSelection(QWidget *parent)
{
    // Returns nothing when no data module exists or the dialog was cancelled. On success, the
    // dialog's choice is read from the global gsMember values straight after it returns.
    if (!dmDBCommon || !selectMember(parent, dmDBCommon->connection(), dmDBCommon->t_center))
        return std::nullopt;
    return ChosenMember{gsMemberUID, gsMemberName, gsMemberTel};
}
