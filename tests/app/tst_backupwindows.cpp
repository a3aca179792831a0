// The daily backup as the program runs it: the settings dialog's backup group, the restore
// dialog and the status bar's backup panel, on real embedded databases.
#include "BackupSettings.h"
#include "BackupWindows.h"
#include "DailyBackup.h"
#include "Database.h"
#include "GlobalVar.h"
#include "Provisioning.h"
#include "RestoreSignOut.h"
#include "RowId.h"
#include "TestSupport.h"
#include "TfmSettings.h"
#include "TypeText.h"
#include "UdmDBCommon.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QStatusBar>
#include <QPushButton>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QtTest>
#include <thread>

using namespace kinetrix::backup;

namespace {
// Opens its own connection to the company database at the path the config gives for compId, and
// reads the single-row CUSTOMER count from its N column; the tests call it before and after each
// backup or restore to see which data is live.
int memberCount(const ServerConfig &config, const QString &compId)
{
    Database db(config, config.companyDatabasePath(compId));
    db.open();
    return db.select(QStringLiteral("select count(*) as N from CUSTOMER")).value(0, QStringLiteral("N")).toInt();
}

// Inserts one CUSTOMER row with a fresh id from newRowId() and the given CNAME, so each call
// raises memberCount by exactly one.
void addMember(const ServerConfig &config, const QString &compId, const QString &name)
{
    Database db(config, config.companyDatabasePath(compId));
    db.open();
    db.exec(QStringLiteral("insert into CUSTOMER (UID, CNAME) values (?, ?)"), {newRowId(), name});
}

// Finds a descendant by object name and ends the whole run with qFatal when there is none, so a
// renamed control stops the tests at once rather than being dereferenced as null later.
template <typename T> T *child(QWidget &w, const QString &name)
{
    T *found = w.findChild<T *>(name);
    if (!found)
        qFatal("missing control %s", qPrintable(name));
    return found;
}

// Replaces a line edit's text as a user does: the click gives it focus, select-all plus Delete
// empties it, then the new text is sent one character at a time so Korean text arrives intact.
void typeInto(QWidget &dialog, const QString &name, const QString &text)
{
    auto *edit = child<QLineEdit>(dialog, name);
    QTest::mouseClick(edit, Qt::LeftButton);
    edit->selectAll();
    QTest::keyClick(edit, Qt::Key_Delete);
    typeText(edit, text);
}
} // namespace

// Each test builds its own TestFolder and DailyBackup; the ScriptedPrompt shared through `prompt`
// keeps every message shown (shown, lastText) and answers confirmations from prompt->answers in
// order.
class TestBackupWindows : public QObject {
    Q_OBJECT
    ScriptedPrompt *prompt = nullptr;

private slots:
    // Runs before every test: a new scripted prompt, and giUserKind back at 1, which
    // ordinaryUsersCannotRestore lowers to 0 to find the restore button disabled.
    void init()
    {
        prompt = ScriptedPrompt::install();
        giUserKind = 1;
    }

    // The rows bracket the one-week limit: -1 stands for no backup at all, 0 and exactly 7 days
    // stay normal, 8 days must warn.
    void statusPanelTurnsRedAfterAWeek_data()
    {
        QTest::addColumn<int>("daysAgo");
        QTest::addColumn<bool>("warning");
        QTest::newRow("never") << -1 << true;
        QTest::newRow("today") << 0 << false;
        QTest::newRow("seven days") << 7 << false;
        QTest::newRow("eight days") << 8 << true;
    }
    void statusPanelTurnsRedAfterAWeek()
    {
        QFETCH(int, daysAgo);
        QFETCH(bool, warning);
        const QDateTime now(QDate(2026, 3, 10), QTime(9, 0));
        // A negative daysAgo gives an invalid QDateTime, the no-backup case; otherwise "eight
        // days" gives last = now minus 8 days, which must show the warning.
        const QDateTime last = daysAgo < 0 ? QDateTime() : now.addDays(-daysAgo);
        BackupStatusLabel label;
        label.showLastGood(last, now);
        QCOMPARE(label.isWarning(), warning);
        // The warning is checked both through isWarning and through the red colour in the style
        // sheet, so the two must always change together.
        QCOMPARE(label.styleSheet().contains(QStringLiteral("#c00000")), warning);
        QCOMPARE(label.text(), daysAgo < 0 ? QStringLiteral("마지막 백업: 없음")
                                           : QStringLiteral("마지막 백업: ") + last.toString(QStringLiteral("yyyy-MM-dd")));
    }

    void settingsBackUpToTheChosenFolder()
    {
        TestFolder folder;
        DailyBackup daily(folder.config(), folder.appFolder(), folder.compId());
        // A fresh folder has never been backed up, so the backup is due; the last check expects a
        // successful manual run to clear that.
        QVERIFY(daily.isDue(QDateTime::currentDateTime()));
        TfmSettings dialog(folder.appFolder(), nullptr, nullptr, &daily);
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));

        // a folder that is not there (a drive unplugged) is refused and nothing is written
        QTemporaryDir target;
        const QString gone = target.filePath(QStringLiteral("usb"));
        typeInto(dialog, QStringLiteral("edtBackupFolder"), gone);
        // Backing up into a folder that does not exist must show the not-found message, create
        // nothing at that path and leave the saved settings at their defaults.
        QTest::mouseClick(child<QPushButton>(dialog, QStringLiteral("btnBackupNow")), Qt::LeftButton);
        QVERIFY2(prompt->lastText().contains(QStringLiteral("백업 폴더를 찾을 수 없습니다")), qPrintable(prompt->lastText()));
        QVERIFY(!QFileInfo::exists(gone));
        QVERIFY(AppSettings::BackupSettings::load(folder.appFolder()).isDefault());

        // Only a successful run stores the chosen folder; it then holds a set named by compId and
        // a user set, each with its own manifest.json.
        typeInto(dialog, QStringLiteral("edtBackupFolder"), target.path());
        QTest::mouseClick(child<QPushButton>(dialog, QStringLiteral("btnBackupNow")), Qt::LeftButton);
        QCOMPARE(prompt->lastText(), QStringLiteral("백업을 마쳤습니다."));
        QCOMPARE(AppSettings::BackupSettings::load(folder.appFolder()).folder, target.path());
        QVERIFY(QFileInfo::exists(target.filePath(folder.compId() + QStringLiteral("/manifest.json"))));
        QVERIFY(QFileInfo::exists(target.filePath(QStringLiteral("user/manifest.json"))));
        QCOMPARE(child<QLabel>(dialog, QStringLiteral("lblLastBackup"))->text(),
                 QStringLiteral("마지막 백업: ") + QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd")));
        QVERIFY(!daily.isDue(QDateTime::currentDateTime()));
    }

    void theDaysFirstSignInBacksUpBeforeWork()
    {
        TestFolder folder;
        DailyBackup daily(folder.config(), folder.appFolder(), folder.compId());
        QMainWindow window;
        // Runs the due backup and returns the status label it puts into the window's status bar
        // under the name stbBackup.
        BackupStatusLabel *status = startDailyBackup(daily, window);
        QVERIFY(status);
        QCOMPARE(window.statusBar()->findChild<BackupStatusLabel *>(QStringLiteral("stbBackup")), status);
        QVERIFY(!daily.isDue(QDateTime::currentDateTime()));
        QVERIFY(!status->isWarning());
        // Rereads the company manifest on every call, so the second count also sees anything the
        // second window or its closing wrote.
        const auto entries = [&] { return daily.engine().manifest(daily.companyTarget()).entries.size(); };
        QCOMPARE(entries(), 1);
        // a second sign-in that day, and closing, back up nothing more
        QMainWindow second;
        // The day's backup is already done, so this start and the close that follows must add no
        // second entry.
        startDailyBackup(daily, second);
        second.show();
        QVERIFY(second.close());
        QCOMPARE(entries(), 1);
    }

    void aServerWorkstationKeepsNoBackups()
    {
        TestFolder folder;
        ServerConfig server = folder.config();
        server.mode = ServerConfig::Mode::Server;
        DailyBackup daily(server, folder.appFolder(), folder.compId());
        QMainWindow window;
        // In Server mode startDailyBackup returns null, adds no status label and must not even
        // create the backup folder beside the data.
        QVERIFY(!startDailyBackup(daily, window));
        QVERIFY(!window.findChild<BackupStatusLabel *>());
        QVERIFY(!QFileInfo::exists(folder.appFolder() + QStringLiteral("backup")));
    }

    void closingBacksUpOnceWhenTheDayHasNone()
    {
        TestFolder folder;
        DailyBackup daily(folder.config(), folder.appFolder(), folder.compId());
        QWidget window;
        BackupStatusLabel status;
        // Closing the window runs the due backup and writes its date into the given status label;
        // the second show and close finds the day covered, so the entry count stays the same.
        new BackupAtClose(daily, &window, &status);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QVERIFY(window.close());
        QVERIFY(!daily.isDue(QDateTime::currentDateTime()));
        QCOMPARE(status.text(), QStringLiteral("마지막 백업: ") + QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd")));
        QVERIFY(!status.isWarning());
        const int entries = int(daily.engine().manifest(daily.companyTarget()).entries.size());
        QCOMPARE(entries, 1);
        window.show();
        QVERIFY(window.close());
        QCOMPARE(int(daily.engine().manifest(daily.companyTarget()).entries.size()), entries);
    }

    void ordinaryUsersCannotRestore()
    {
        // With giUserKind 0 the settings dialog must offer the restore button disabled.
        giUserKind = 0;
        TestFolder folder;
        DailyBackup daily(folder.config(), folder.appFolder(), folder.compId());
        TfmSettings dialog(folder.appFolder(), nullptr, nullptr, &daily);
        QVERIFY(!child<QPushButton>(dialog, QStringLiteral("btnRestore"))->isEnabled());
    }

    void restoreTakesOverAtTheNextStart()
    {
        TestFolder folder;
        const ServerConfig config = folder.config();
        DailyBackup daily(config, folder.appFolder(), folder.compId());
        addMember(config, folder.compId(), QStringLiteral("김하나"));
        // An empty argument backs up into backup/<compId> under the app folder, the path checked
        // next.
        QVERIFY(daily.run({}).ok); // into the default folder beside the data
        const QFileInfo set(folder.appFolder() + QStringLiteral("backup/") + folder.compId());
        QVERIFY(set.isDir());
        // members' data stays as private as the data folder
        QCOMPARE(QFileInfo(folder.appFolder() + QStringLiteral("backup")).permissions() & (QFile::ReadOther | QFile::ReadGroup),
                 QFile::Permissions());
        // backedUp counts the backed-up members; the member added after the backup makes the live
        // count one higher, so each later count shows which data is in use.
        const int backedUp = memberCount(config, folder.compId());
        addMember(config, folder.compId(), QStringLiteral("이두리"));

        RestoreDialog dialog(daily);
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        auto *grid = child<QTableWidget>(dialog, QStringLiteral("gridBackups"));
        QCOMPARE(grid->rowCount(), 1);
        // Column 3 of the single backup row shows how many members that backup holds.
        QCOMPARE(grid->item(0, 3)->text(), QString::number(backedUp));
        // The one true answer confirms the restore; the first message must name the member count
        // and the last must say the change comes at the next start.
        prompt->answers = {true};
        QTest::mouseClick(child<QPushButton>(dialog, QStringLiteral("btnRestore")), Qt::LeftButton);
        QVERIFY2(prompt->shown.size() >= 2, qPrintable(prompt->lastText()));
        QVERIFY(prompt->shown[0].text.contains(QStringLiteral("회원 %1명").arg(backedUp)));
        QVERIFY(prompt->lastText().contains(QStringLiteral("다시 시작하면")));
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        // the running program's database is untouched until the next start
        QCOMPARE(memberCount(config, folder.compId()), backedUp + 1);

        // Finishing the pending restore swaps the data in and reports one line; a second call
        // finds nothing pending and returns an empty list.
        const QStringList report = DailyBackup::finishPendingRestores(config);
        QCOMPARE(report, QStringList{QStringLiteral("백업에서 복원한 데이터로 바꾸었습니다.")});
        QCOMPARE(memberCount(config, folder.compId()), backedUp);
        QVERIFY(DailyBackup::finishPendingRestores(config).isEmpty());
    }

    // The user accounts have their own backups: chosen in the dialog, their list shows the
    // accounts each holds, and the restore puts them back at the next start, the centre's
    // data untouched.
    void userAccountsAreRestoredFromTheirOwnBackups()
    {
        TestFolder folder;
        const ServerConfig config = folder.config();
        DailyBackup daily(config, folder.appFolder(), folder.compId());
        QVERIFY(daily.run({}).ok);
        // Counts the accounts (COMPANY rows) in the user database, read afresh on each call.
        const auto accounts = [&] {
            Database db(config, config.userDatabasePath());
            db.open();
            return db.select(QStringLiteral("select count(*) as N from COMPANY")).value(0, QStringLiteral("N")).toInt();
        };
        const int backedUp = accounts();
        // One account and one member are added after the backup, so restoring the accounts must
        // drop the account count to backedUp while the member count stays at members.
        Provisioning::addUser(config, {QStringLiteral("later"), QStringLiteral("나중"), 0, TestFolder::adminPassword(), folder.compId()});
        addMember(config, folder.compId(), QStringLiteral("이두리"));
        const int members = memberCount(config, folder.compId());

        RestoreDialog dialog(daily);
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        auto *grid = child<QTableWidget>(dialog, QStringLiteral("gridBackups"));
        QCOMPARE(grid->horizontalHeaderItem(3)->text(), QStringLiteral("회원 수"));
        // The target combo is opened by click and the next entry chosen with Down and Return,
        // after which column 3 of the grid switches from members to accounts.
        QTest::mouseClick(child<QComboBox>(dialog, QStringLiteral("cboTarget")), Qt::LeftButton);
        QTRY_VERIFY(QApplication::activePopupWidget());
        QTest::keyClick(QApplication::activePopupWidget()->windowHandle(), Qt::Key_Down);
        QTest::keyClick(QApplication::activePopupWidget()->windowHandle(), Qt::Key_Return);
        QTRY_COMPARE(grid->horizontalHeaderItem(3)->text(), QStringLiteral("계정 수"));
        QCOMPARE(grid->rowCount(), 1);
        QCOMPARE(grid->item(0, 3)->text(), QString::number(backedUp));
        prompt->answers = {true};
        QTest::mouseClick(child<QPushButton>(dialog, QStringLiteral("btnRestore")), Qt::LeftButton);
        QVERIFY2(prompt->shown[0].text.contains(QStringLiteral("사용자 계정을 복원합니다")), qPrintable(prompt->shown[0].text));
        QVERIFY(prompt->shown[0].text.contains(QStringLiteral("계정 %1개").arg(backedUp)));
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        QCOMPARE(accounts(), backedUp + 1); // until the next start

        QCOMPARE(DailyBackup::finishPendingRestores(config), QStringList{QStringLiteral("백업에서 복원한 데이터로 바꾸었습니다.")});
        QCOMPARE(accounts(), backedUp);
        QCOMPARE(memberCount(config, folder.compId()), members);
    }

    void aCancelledRestoreChangesNothing()
    {
        TestFolder folder;
        const ServerConfig config = folder.config();
        DailyBackup daily(config, folder.appFolder(), folder.compId());
        QVERIFY(daily.run({}).ok);
        addMember(config, folder.compId(), QStringLiteral("이두리"));
        const int now = memberCount(config, folder.compId());
        RestoreDialog dialog(daily);
        // Declining the confirmation must leave no pending restore and the live count unchanged.
        prompt->answers = {false};
        QTest::mouseClick(child<QPushButton>(dialog, QStringLiteral("btnRestore")), Qt::LeftButton);
        QVERIFY(DailyBackup::finishPendingRestores(config).isEmpty());
        QCOMPARE(memberCount(config, folder.compId()), now);
    }

    // A restore on the server tells the signed-in workstation, which shows the notice and the
    // time left, then closes its window; the restore, waiting meanwhile, then takes place.
    void aRestoreOnTheServerSignsOutTheWorkstations()
    {
        // Needs a running Firebird server; without one the test is skipped, not failed.
        if (!TestServer::available())
            QSKIP("no private Firebird server (run through scripts/test)");
        QString compId;
        const ServerConfig server = TestServer::freshDatabases(&compId);
        const BackupTarget target = BackupTarget::company(server, compId, QStringLiteral("서버테스트"));
        QTemporaryDir dir;
        addMember(server, compId, QStringLiteral("김하나"));
        // The backup holds the state after the first addMember, which the final count of 1 checks
        // once the restore has happened.
        const BackupEntry backedUp = BackupEngine(server, dir.path()).backup(target);
        addMember(server, compId, QStringLiteral("이두리"));

        TdmDBCommon workstation(server, compId);
        workstation.DataModuleCreate();
        QMainWindow window;
        // The sign-out counts down 2 seconds before closing the window, driven by the
        // workstation's serverEvent signal.
        RestoreSignOut signOut(window, std::chrono::seconds(2));
        connect(&workstation, &TdmDBCommon::serverEvent, &signOut, &RestoreSignOut::serverEvent);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));

        QString failure;
        // The restore runs on its own thread because it waits, up to 60 seconds, for the
        // workstation to leave, while the GUI thread keeps handling events so the notice, the
        // countdown and the window close can happen.
        std::jthread restorer([&] {
            try {
                BackupEngine engine(server, dir.path());
                engine.setSignOutWait(std::chrono::seconds(60));
                engine.restore(target, backedUp.file);
            } catch (const BackupError &e) {
                // Written by the restore thread and read only after join.
                failure = e.message();
            }
        });
        QTRY_VERIFY_WITH_TIMEOUT(signOut.isCounting(), 20000);
        QVERIFY(signOut.notice() && signOut.notice()->isVisible());
        QVERIFY(signOut.notice()->text().contains(QStringLiteral("백업 복원")));
        QVERIFY2(signOut.statusText().contains(QStringLiteral("초 뒤 프로그램을 닫습니다")), qPrintable(signOut.statusText()));
        QTRY_VERIFY_WITH_TIMEOUT(!window.isVisible(), 10000);
        QVERIFY(!signOut.notice());
        // The restore waits on this open connection; closing it here, as the program does when it
        // ends, lets the restore go ahead.
        workstation.connection().close(); // the program ends with its window
        restorer.join();
        QVERIFY2(failure.isEmpty(), qPrintable(failure));
        QCOMPARE(memberCount(server, compId), 1);
        // A member added after the restore proves the restored database accepts work.
        addMember(server, compId, QStringLiteral("박세리")); // the restored database is open for work
        QCOMPARE(memberCount(server, compId), 2);
    }
};

// Creates the QApplication these widget tests need and runs each private slot in turn, with init
// before every one and the _data slots feeding their rows.
QTEST_MAIN(TestBackupWindows)
#include "tst_backupwindows.moc"
