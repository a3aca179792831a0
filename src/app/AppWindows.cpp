#include "AppWindows.h"

#include "Database.h"
#include "TfmSettings.h"
#include "TfmUserAssign.h"
#include "TfmUserInfo.h"
#include "WindowRegistry.h"

void registerAppWindows(WindowRegistry &registry, Database &accountDb, SecretStore *secrets, DailyBackup *backup)
{
    registry.registerClass(QStringLiteral("TfmSettings"),
                           [secrets, backup](QWidget *parent) { return new TfmSettings({}, secrets, parent, backup); });
    registry.registerClass(QStringLiteral("TfmUserInfo"),
                           [&accountDb](QWidget *parent) { return new TfmUserInfo(accountDb, parent); });
    registry.registerClass(QStringLiteral("TfmUserAssign"),
                           [&accountDb](QWidget *parent) { return new TfmUserAssign(accountDb, parent); });
}
