/*
 * Maps window class names to factories that build on the shared dmDBCommon module; the member list
 * also receives memberWindowDialogs(), which binds its hooks to the real dialogs.
 */
#include "MemberWindows.h"

#include "MemberSequences.h"
#include "MemberWindowHooks.h"
#include "TfmMember.h"
#include "TfmTelLog.h"
#include "UdmDBCommon.h"
#include "WindowRegistry.h"

void registerMemberWindows(WindowRegistry &registry)
{
    registerMemberDialogs(registry);
    registry.registerClass(QStringLiteral("TfmMember"), [](QWidget *parent) -> QWidget * {
        return new TfmMember(*dmDBCommon, memberWindowDialogs(*dmDBCommon), parent);
    });
    registry.registerClass(QStringLiteral("TfmTelLog"),
                           [](QWidget *parent) -> QWidget * { return new TfmTelLog(*dmDBCommon, parent); });
}
