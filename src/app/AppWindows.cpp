#include "AppWindows.h"

#include "ServerConfig.h"
#include "TfmSettings.h"
#include "TfmUserAssign.h"
#include "TfmUserInfo.h"
#include "WindowRegistry.h"

void registerAppWindows(WindowRegistry &registry, const ServerConfig &config)
{
    registry.registerClass(QStringLiteral("TfmSettings"), [](QWidget *parent) { return new TfmSettings({}, parent); });
    registry.registerClass(QStringLiteral("TfmUserInfo"),
                           [config](QWidget *parent) { return new TfmUserInfo(config, parent); });
    registry.registerClass(QStringLiteral("TfmUserAssign"),
                           [config](QWidget *parent) { return new TfmUserAssign(config, parent); });
}
