#include "AppWindows.h"

#include "Database.h"
#include "TfmSettings.h"
#include "TfmUserAssign.h"
#include "TfmUserInfo.h"
#include "WindowRegistry.h"

void registerAppWindows(WindowRegistry &registry, Database &accountDb)
{
    registry.registerClass(QStringLiteral("TfmSettings"), [](QWidget *parent) { return new TfmSettings({}, parent); });
    registry.registerClass(QStringLiteral("TfmUserInfo"),
                           [&accountDb](QWidget *parent) { return new TfmUserInfo(accountDb, parent); });
    registry.registerClass(QStringLiteral("TfmUserAssign"),
                           [&accountDb](QWidget *parent) { return new TfmUserAssign(accountDb, parent); });
}
