#include "Startup.h"

#include "AppFolders.h"
#include "AppSettings.h"
#include "AppWindows.h"
#include "ApplicationSetup.h"
#include "BackupWindows.h"
#include "ConnectAttempt.h"
#include "CreateDatabaseDialog.h"
#include "DailyBackup.h"
#include "Database.h"
#include "DbError.h"
#include "FaultHandling.h"
#include "GuardedApplication.h"
#include "GlobalVar.h"
#include "LocalContentHandler.h"
#include "LoginSession.h"
#include "MemberReminderNotice.h"
#include "MenuUpdateCheck.h"
#include "Prompt.h"
#include "Provisioning.h"
#include "RestoreSignOut.h"
#include "RunningCopies.h"
#include "SecretStore.h"
#include "TfmLogin.h"
#include "TfmMain.h"
#include "UdmDBCommon.h"
#include "UpdateInstall.h"
#include "WindowRegistry.h"
#include "imaging/Picture.h"

#include <QApplication>
#include <QDir>
#include <cstdio>
#include <cstdlib>

namespace {

// Embedded mode with no database yet: offer to create one instead of failing.
bool offerToCreateDatabases(const ServerConfig &config)
{
    CreateDatabaseDialog dialog;
    if (dialog.exec() != QDialog::Accepted)
        return false;
    return runGuarded([&] {
        QApplication::setOverrideCursor(Qt::WaitCursor);
        Provisioning::createUserDatabase(config);
        const QString compId = Provisioning::addCompany(config, dialog.companyName());
        Provisioning::addUser(config, {dialog.loginId(), dialog.userName(), 1, dialog.password(), compId});
        QApplication::restoreOverrideCursor();
    });
}

LoginUpdate loginUpdate(LoginSession &session, const UpdateContext &context)
{
    LoginUpdate update;
    update.latestVersion = [&session] { return UpdateStore::latestVersion(session.updateDb()); };
    update.installer = [&session] { return UpdateStore::installer(session.updateDb()); };
    update.context = context;
    update.beforeLogin = session.updateBeforeLogin();
    return update;
}

} // namespace

QString unreachableUserDatabaseText(const QString &where, const QString &serverMessage)
{
    return QStringLiteral("사용자 데이터베이스에 연결할 수 없습니다.\n%1\n\n%2\n\n"
                          "연결 설정은 Server.ini 파일에 있습니다.")
        .arg(where, serverMessage);
}

namespace {

// From Server.ini to the end of the message loop; every window and connection of the
// session is gone when it returns.
int runSession(const AppFolders &folders)
{
    ServerConfig config;
    try {
        config = ServerConfig::load(folders);
    } catch (const ConfigError &e) {
        showErrorBox(e.message()); // never a silent fall-back to another database
        return 1;
    }

    if (config.mode == ServerConfig::Mode::Embedded && !Provisioning::userDatabaseExists(config) &&
        !offerToCreateDatabases(config))
        return 1;

    // a restore prepared in the last run takes over before anything opens the databases
    for (const QString &line : DailyBackup::finishPendingRestores(config))
        Prompt::instance().message(line);

    LoginSession session(config);
    try {
        session.prepare();
    } catch (const DbError &e) {
        showErrorBox(unreachableUserDatabaseText(config.describe(), e.message()));
        return 1;
    }

    std::unique_ptr<SecretStore> secrets = SecretStore::createSystem();
    TfmLogin login(session.checker(), secrets.get());
    // Another copy starting an installer asks this one to close the normal way.
    std::function<void()> closeThisCopy = [&login] { login.reject(); };
    RunningCopies copies;
    copies.listen([&closeThisCopy] { closeThisCopy(); });
    auto closeAll = [&copies, &closeThisCopy] {
        copies.askOthersToClose();
        closeThisCopy();
    };
    login.setUpdate(loginUpdate(session, UpdateContext::system(folders.data, closeAll)));
    if (login.exec() != QDialog::Accepted)
        return 0;

    // Errors past this point are shown, not swallowed: a silent exit would leave the user guessing.
    Database *accountDb = nullptr;
    if (!runGuarded([&] { accountDb = &session.accountDb(gsCompID); }))
        return 1;
    DailyBackup dailyBackup(config, settingsFolder(), gsCompID, folders.data);
    WindowRegistry windows;
    registerAllWindows(windows, *accountDb, secrets.get(), &dailyBackup);
    // Constructed (not yet connected) before the main window so that it outlives it: the
    // main window signs out on its connection when it closes.
    TdmDBCommon dataModule(session.session(), gsCompID);
    TfmMain mainWindow(windows);
    dmDBCommon = &dataModule;
    if (!runGuarded([&] { dataModule.DataModuleCreate(); }))
        return 1;
    mainWindow.setSignOutDatabase(&dataModule.connection());
    mainWindow.watchReminders(dataModule);
    auto *restoreSignOut = new RestoreSignOut(mainWindow);
    QObject::connect(&dataModule, &TdmDBCommon::serverEvent, restoreSignOut, &RestoreSignOut::serverEvent);
    showMemberReminderNotice(mainWindow, dataModule.connection(), settingsFolder(), QDate::currentDate());
    closeThisCopy = [&mainWindow] { mainWindow.close(); }; // signs out
    mainWindow.setUpdateCheck(
        menuUpdateCheck(dataModule, config.host, secrets.get(), UpdateContext::system(folders.data, closeAll)));
    startDailyBackup(dailyBackup, mainWindow);
    mainWindow.show();
    return QApplication::exec();
}

} // namespace

int runKinetrix(int argc, char **argv)
{
    // The library's local content scheme and the web engine's shared contexts must be set
    // before the application object exists.
    kinetrix::library::LocalContentHandler::registerScheme();
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    GuardedApplication app(argc, argv);
    setUpApplication(app);
    installFaultHandling();
    kinetrix::imaging::allowLargePictures();
    const AppFolders folders = AppFolders::forProgram(QApplication::applicationDirPath());
    if (!folders.create()) {
        showErrorBox(QStringLiteral("설정과 자료를 둘 폴더를 만들 수 없습니다.\n%1\n%2")
                         .arg(QDir::toNativeSeparators(folders.config), QDir::toNativeSeparators(folders.data)));
        return 1;
    }
    gsAppFolder = folders.data;
    gsConfigFolder = folders.config;
    const int code = runSession(folders);
    // A connection attempt the user cancelled may still wait on an address that does not
    // answer; nothing is left to save, so the program ends without waiting for it.
    if (!ConnectAttempt::waitForAbandoned(1000)) {
        std::fflush(nullptr);
        std::_Exit(code);
    }
    return code;
}
