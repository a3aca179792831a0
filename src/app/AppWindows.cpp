/*
 * Fills the window registry with factories keyed by class name. The shell's settings and user
 * windows come first, built from the account connection, secret store and backup passed in. Then
 * each subsystem registers its own set.
 */
#include "AppWindows.h"

#include "AnalysisWindows.h"
#include "CaptureWindows.h"
#include "CentreWindows.h"
#include "CompareWindows.h"
#include "Database.h"
#include "EvaluationWindows.h"
#include "MemberWindows.h"
#include "ScheduleWindows.h"
#include "TfmSettings.h"
#include "TfmUserAssign.h"
#include "TfmUserInfo.h"
#include "WindowRegistry.h"

void registerAppWindows(WindowRegistry &registry, Database &accountDb, SecretStore *secrets, DailyBackup *backup)
{
    // The factories capture accountDb by reference, so that Database must outlive every call the
    // registry makes to them. The secrets and backup pointers are captured by value and may be
    // null.
    registry.registerClass(QStringLiteral("TfmSettings"),
                           [secrets, backup](QWidget *parent) { return new TfmSettings({}, secrets, parent, backup); });
    registry.registerClass(QStringLiteral("TfmUserInfo"),
                           [&accountDb](QWidget *parent) { return new TfmUserInfo(accountDb, parent); });
    registry.registerClass(QStringLiteral("TfmUserAssign"),
                           [&accountDb](QWidget *parent) { return new TfmUserAssign(accountDb, parent); });
}

void registerAllWindows(WindowRegistry &registry, Database &accountDb, SecretStore *secrets, DailyBackup *backup)
{
    registerAppWindows(registry, accountDb, secrets, backup);
    registerMemberWindows(registry);
    registerAnalysisWindows(registry);
    registerCompareWindows(registry);
    registerEvaluationWindows(registry);
    registerCaptureWindows(registry);
    registerCentreWindows(registry);
    registerScheduleWindows(registry);
}
