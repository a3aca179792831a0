// Updates: the version table, signatures, the login-time install from the user database,
// the menu-time FTP download from a real pyftpdlib server, a second running copy asked to
// close, and the whole "업데이트 확인" path from the main window's menu.
#include "AppSettings.h"
#include "Database.h"
#include "DownloadDialog.h"
#include "GlobalVar.h"
#include "IniFile.h"
#include "InstallerSignature.h"
#include "LoginService.h"
#include "MenuUpdateCheck.h"
#include "PythonPeer.h"
#include "RunningCopies.h"
#include "TestSupport.h"
#include "TfmLogin.h"
#include "TfmMain.h"
#include "UdmDBCommon.h"
#include "UpdateInstall.h"
#include "UpdateStore.h"
#include "VersionNumber.h"
#include "WindowRegistry.h"

#include <QApplication>
#include <QDir>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QStackedWidget>
#include <QTcpServer>
#include <QtTest>

using namespace Qt::StringLiterals;

namespace {
// The message shown when an installer fails verification. The login and menu cases compare the
// last prompt to this exact text, and menuUpdateFromTheMainWindow also uses it to tell whether an
// install should have happened.
const QString kNotSigned = u"업데이트 파일의 서명을 확인할 수 없어 설치하지 않았습니다.\n받은 파일은 삭제했습니다. 관리자에게 문의하세요."_s;
// The yes/no question that opens the menu path. In the "cancelled" and "answered no" rows it is
// still the last prompt, which shows that nothing followed it. Its \r\n breaks must match exactly
// because the prompt text is compared character for character.
const QString kAsk = u"업데이트 버전이 있습니다.\r\n지금 업데이트 하려면 \"예\", 나중에 하려면 \"아니오\"\r\n"
                     "\"예\"를 선택하면 실행중인 프로그램을 강제 종료하고\r\n업데이트를 진행합니다.\r\n"
                     "\"아니오\"를 선택한 후 나중에 다시 할 수 있습니다."_s;
// The same account is given to the FTP server script and to the downloader, either directly or
// through the keychain. A download logs in only when both sides agree, and the wrong-password row
// depends on the keychain holding something else.
const QString kFtpUser = u"kx_update"_s;
const QString kFtpPassword = u"ftp-test-only"_s;

// Produces deterministic filler: byte i is (i*31+7) mod 251, so i=0 gives 7, i=1 gives 38 and i=8
// gives 255 mod 251 = 4. Two calls with the same size are equal, so a file read back can be
// compared with a fresh call such as installerBytes(1005). Different sizes give different arrays.
QByteArray installerBytes(int size)
{
    QByteArray bytes(size, '\0');
    for (int i = 0; i < size; ++i)
        bytes[i] = char((i * 31 + 7) % 251);
    return bytes;
}

// Returns an empty array when the file cannot be opened. A missing file then simply compares
// unequal to a non-empty installer.
QByteArray readBack(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// If the open fails, QVERIFY records the failure and returns from this helper only. The caller
// carries on.
void writeTo(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

// A file server folder with the installer "setup.exe" under /Kinetrix/, signed as `signature` says
// (empty: no signature file), served by a real FTP server.
struct ServedInstaller {
    // Declared before ftp, so it is destroyed after ftp, because members are destroyed in reverse
    // order. The server therefore stops before its folder is removed.
    QTemporaryDir root;
    std::unique_ptr<PythonPeer> ftp;

    ServedInstaller(const QByteArray &file, const QByteArray &signature)
    {
        // The served subfolder has to exist before the installer and its signature are written
        // into it.
        QDir(root.path()).mkpath(u"Kinetrix"_s);
        writeTo(root.filePath(u"Kinetrix/setup.exe"_s), file);
        // An empty signature writes no .sig file at all, which is how the Missing case is served.
        if (!signature.isEmpty())
            writeTo(root.filePath(u"Kinetrix/setup.exe.sig"_s), signature);
        // The script gets the folder to serve and the account it accepts. The tests check that
        // port() is greater than 0 to detect a server that failed to start.
        ftp = std::make_unique<PythonPeer>(QStringList{QStringLiteral(FTP_SERVER_SCRIPT), root.path(), kFtpUser, kFtpPassword});
    }
    int port() const { return ftp->port(); }
};

// A second running copy of the program (the update peer), registered in `registry`.
struct OtherCopy {
    // Holds the note the peer writes when it closes. The folder is removed together with this
    // object.
    QTemporaryDir notes;
    QProcess process;

    explicit OtherCopy(const QString &registry)
    {
        // The peer gets the registry folder, where copies find each other, and the note path.
        // ready becomes true only if its first line, trimmed, is exactly "ready" and arrives
        // within 20 s.
        process.start(QStringLiteral(UPDATE_PEER), {registry, note()});
        if (process.waitForReadyRead(20000))
            ready = process.readLine().trimmed() == "ready";
    }
    // Kills a peer that is still running, so that a failing test leaves no process behind. It then
    // waits, so the QProcess is not destroyed while its process still runs.
    ~OtherCopy()
    {
        if (process.state() != QProcess::NotRunning) {
            process.kill();
            process.waitForFinished();
        }
    }
    // The note path is fixed inside notes, so the peer and closedNormally() use the same file.
    QString note() const { return notes.filePath(u"closed.txt"_s); }
    // Ended through its event loop after leaving its note. The process may have ended while
    // the caller's event loop ran; waitForFinished() is false for a process already reaped.
    bool closedNormally()
    {
        if (process.state() != QProcess::NotRunning)
            process.waitForFinished(20000);
        // All four conditions must hold: the process has ended, it exited normally with code 0,
        // and the note reads exactly "closed". A killed or crashed peer fails even if the note
        // exists.
        return process.state() == QProcess::NotRunning && process.exitStatus() == QProcess::NormalExit &&
               process.exitCode() == 0 && readBack(note()) == "closed";
    }
    // Stays false when the peer prints nothing within 20 s or prints anything other than "ready".
    // Each test verifies it before relying on the peer.
    bool ready = false;
};

// How the signature of a case is made.
// OlderVersion: the installer signed when it was published as an older version.
enum class Signed { Good, OtherKey, Missing, Tampered, OlderVersion };
} // namespace
// Lets Signed be used as a QTest column type and read back with QFETCH.
Q_DECLARE_METATYPE(Signed)

class TestUpdate : public QObject {
    Q_OBJECT

    InstallerSignature::KeyPair publisher = InstallerSignature::generateKeys();
    // A new prompt is installed in init() before every test function and data row. Its shown list,
    // lastText() and answers are what the tests script and inspect.
    ScriptedPrompt *prompt = nullptr;
    // Records every file the context's launch hook was asked to run. The hook reports success
    // without starting anything.
    QStringList launched;
    // Counts calls to closeAll. Install cases expect exactly 1 and the others expect 0.
    int closed = 0;

    // Builds a context whose publisherKey is this test's public key, so only signatures made with
    // publisher.secretKey can verify. The launch and closeAll hooks record what happened instead
    // of acting.
    UpdateContext context(const QString &appFolder)
    {
        UpdateContext c;
        c.appFolder = appFolder;
        c.publisherKey = publisher.publicKey;
        c.launch = [this](const QString &file) {
            launched << file;
            return true;
        };
        c.closeAll = [this] { ++closed; };
        return c;
    }
    // The file and the signature that goes with it in a case, for an installer offered as `version`.
    std::pair<QByteArray, QByteArray> signedInstaller(Signed how, int size = 4096, const QString &version = u"99.0.0.1"_s)
    {
        // The file bytes depend only on size, so the caller can compare them with what arrives at
        // the target.
        const QByteArray file = installerBytes(size);
        switch (how) {
        case Signed::Good:
            return {file, InstallerSignature::sign(version, file, publisher.secretKey)};
        case Signed::OtherKey:
            // A freshly generated key pair gives a well-formed signature that does not match
            // publisher.publicKey.
            return {file, InstallerSignature::sign(version, file, InstallerSignature::generateKeys().secretKey)};
        case Signed::Missing:
            return {file, {}};
        case Signed::Tampered: {
            // The low bit of byte 100 is flipped after the original was signed. The file size must
            // be above 100, and the default is 4096.
            QByteArray changed = file;
            changed[100] = char(changed[100] ^ 1);
            return {changed, InstallerSignature::sign(version, file, publisher.secretKey)};
        }
        case Signed::OlderVersion:
            // Signs the same bytes under version 1.0.0.1. Verifying against the offered version
            // then fails, which shows the version is part of what is signed.
            return {file, InstallerSignature::sign(u"1.0.0.1"_s, file, publisher.secretKey)};
        }
        // Reached only for a value outside the listed enumerators.
        return {};
    }
    // Returns the object name of the current page of pgcLogin. This is how the tests tell the
    // update page from the login page.
    static QString pageOf(QDialog &w) { return w.findChild<QStackedWidget *>(u"pgcLogin"_s)->currentWidget()->objectName(); }
    static void click(QWidget *root, const QString &name)
    {
        // Finds the button by object name under root and clicks its centre.
        QTest::mouseClick(root->findChild<QPushButton *>(name), Qt::LeftButton);
    }

private slots:
    // Runs before each test function and each data row, so launch records and the close count
    // never carry over between rows.
    void init()
    {
        prompt = ScriptedPrompt::install();
        launched.clear();
        closed = 0;
    }

    void versionTable_data()
    {
        QTest::addColumn<QString>("server");
        QTest::addColumn<QString>("current");
        QTest::addColumn<bool>("newer");
        QTest::newRow("10 after 9") << u"1.1.3.10"_s << u"1.1.3.9"_s << true;
        QTest::newRow("7 before 69") << u"1.1.3.7"_s << u"1.1.3.69"_s << false;
        QTest::newRow("equal") << u"1.1.3.9"_s << u"1.1.3.9"_s << false;
        QTest::newRow("empty") << QString() << u"1.1.3.9"_s << false;
        QTest::newRow("older") << u"1.1.2.99"_s << u"1.1.3.0"_s << false;
        QTest::newRow("missing parts are 0") << u"1.2"_s << u"1.2.0.0"_s << false;
        QTest::newRow("longer and newer") << u"1.2.0.1"_s << u"1.2"_s << true;
        QTest::newRow("not a version") << u"1.x.3"_s << u"1.1.3.9"_s << false;
        QTest::newRow("blanks around") << u" 2.0.0.0 "_s << u"1.9.9.9"_s << true;
    }
    void versionTable()
    {
        QFETCH(QString, server);
        QFETCH(QString, current);
        QFETCH(bool, newer);
        // The server version comes first: isNewer(server, current).
        QCOMPARE(VersionNumber::isNewer(server, current), newer);
    }

    void signatures_data()
    {
        QTest::addColumn<Signed>("how");
        QTest::addColumn<bool>("verifies");
        QTest::newRow("good") << Signed::Good << true;
        QTest::newRow("other key") << Signed::OtherKey << false;
        QTest::newRow("missing") << Signed::Missing << false;
        QTest::newRow("tampered file") << Signed::Tampered << false;
        QTest::newRow("older version offered as newer") << Signed::OlderVersion << false;
    }
    void signatures()
    {
        QFETCH(Signed, how);
        QFETCH(bool, verifies);
        const auto [file, signature] = signedInstaller(how);
        QCOMPARE(InstallerSignature::verify(u"99.0.0.1"_s, file, signature, publisher.publicKey), verifies);
        QVERIFY(!InstallerSignature::verify(u"99.0.0.1"_s, file, signature, QString())); // no key in the settings: nothing runs
    }

    // The login reads one version row and no installer; installing reads the newest one only,
    // and publishing keeps the last three installers.
    void onlyTheNewestInstallerIsReadAndKept()
    {
        // Each test gets its own configuration folder and user database, so published rows do not
        // leak into other tests.
        TestFolder folder;
        Database users(folder.config(), folder.config().userDatabasePath());
        users.open();
        for (int i = 1; i <= 5; ++i) {
            const QString version = u"2.0.0.%1"_s.arg(i);
            const QByteArray file = installerBytes(1000 + i);
            UpdateStore::publish(users, version, file, InstallerSignature::sign(version, file, publisher.secretKey));
        }
        // The version procedure yields exactly one row. This is all the login reads before
        // deciding whether to offer an update.
        QCOMPARE(users.selectProc(u"VERSION_MANAGER_SEL"_s, {1}).recordCount(), 1);
        QCOMPARE(UpdateStore::latestVersion(users), u"2.0.0.5"_s);
        // The file procedure yields a single row, and installer() returns the newest file, the
        // 1005-byte one.
        QCOMPARE(users.selectProc(u"UPDATE_FILE_SEL"_s, {u"1"_s}).recordCount(), 1);
        QCOMPARE(UpdateStore::installer(users).file, installerBytes(1005));
        // Only the row count is checked: three installers remain after five were published.
        QCOMPARE(users.select(u"select count(*) as N from UPDATE_FILE"_s).value(0, u"N"_s).toInt(), 3);
    }

    // Reuses the five signature rows so that the login path covers the same cases as verify().
    void loginInstallsOnlySigned_data() { signatures_data(); }
    void loginInstallsOnlySigned()
    {
        QFETCH(Signed, how);
        QFETCH(bool, verifies);
        TestFolder folder;
        Database users(folder.config(), folder.config().userDatabasePath());
        users.open();
        const auto [file, signature] = signedInstaller(how);
        UpdateStore::publish(users, u"99.0.0.1"_s, file, signature);
        // A remembered auto-login is saved on purpose. The checks below show the update offer
        // comes first and the remembered ID is not loaded.
        IniFile remembered(folder.appFolder() + u"LoginInfo.ini"_s);
        remembered.setValue(u"Login"_s, u"Login ID"_s, TestFolder::adminLogin());
        remembered.setValue(u"Login"_s, u"Auto Login"_s, u"1"_s);
        QVERIFY(remembered.save());
        // The target starts out holding stale bytes. A verified install must overwrite it, and a
        // refused one must delete it.
        const QString target = folder.appFolder() + u"torsoscan_update.exe"_s;
        writeTo(target, "an older, unverified download");

        HashLogin checker(users);
        FakeSecretStore secrets;
        TfmLogin login(checker, &secrets, folder.appFolder());
        LoginUpdate update;
        // These lambdas capture users by reference. They stay valid only while users lives, and it
        // is in the same scope as login.
        update.latestVersion = [&] { return UpdateStore::latestVersion(users); };
        update.installer = [&] { return UpdateStore::installer(users); };
        update.context = context(folder.appFolder());
        login.setUpdate(update);
        login.show();
        QCOMPARE(pageOf(login), u"tabUpdate"_s);
        QVERIFY(login.findChild<QLineEdit *>(u"edtUserID"_s)->text().isEmpty()); // remembered login not loaded

        // On success, exactly the target is launched, it holds the published bytes, closeAll runs
        // once and no prompt is shown. On failure, nothing runs, the target is gone, the
        // not-signed message is shown and the login page returns.
        click(&login, u"btnUpdate"_s);
        if (verifies) {
            QCOMPARE(launched, QStringList{target});
            QCOMPARE(readBack(target), file);
            QCOMPARE(closed, 1);
            QVERIFY(prompt->shown.isEmpty());
        } else {
            QVERIFY(launched.isEmpty());
            QCOMPARE(closed, 0);
            QVERIFY(!QFile::exists(target));
            QCOMPARE(prompt->lastText(), kNotSigned);
            QCOMPARE(pageOf(login), u"tabLogin"_s);
        }
    }

    // A newer version than the build's macro opens the update page. The same version, or no
    // published version, goes straight to the login page.
    void laterGoesBackToTheLoginPage_data()
    {
        QTest::addColumn<QString>("published");
        QTest::addColumn<QString>("page");
        QTest::newRow("newer") << u"99.0.0.1"_s << u"tabUpdate"_s;
        QTest::newRow("same") << QStringLiteral(KINETRIX_VERSION) << u"tabLogin"_s;
        QTest::newRow("none") << QString() << u"tabLogin"_s;
    }
    void laterGoesBackToTheLoginPage()
    {
        QFETCH(QString, published);
        QFETCH(QString, page);
        TestFolder folder;
        Database users(folder.config(), folder.config().userDatabasePath());
        users.open();
        // Only the version is read here and no installer is fetched, so a one-byte file with no
        // signature is enough.
        if (!published.isEmpty())
            UpdateStore::publish(users, published, "x", {});
        HashLogin checker(users);
        TfmLogin login(checker, nullptr, folder.appFolder());
        LoginUpdate update;
        update.latestVersion = [&] { return UpdateStore::latestVersion(users); };
        update.context = context(folder.appFolder());
        login.setUpdate(update);
        login.show();
        QCOMPARE(pageOf(login), page);
        if (page == u"tabUpdate") {
            // "Later" returns to the login page without closing the dialog or launching anything.
            click(&login, u"btnLater"_s);
            QCOMPARE(pageOf(login), u"tabLogin"_s);
            QVERIFY(login.isVisible());
        }
        QVERIFY(launched.isEmpty());
    }

    // Server mode: the user database answers only after the login, so the offer comes then,
    // and "다음에..." goes on into the program.
    void afterLoginOfferGoesOnWithLater()
    {
        TestFolder folder;
        Database users(folder.config(), folder.config().userDatabasePath());
        users.open();
        UpdateStore::publish(users, u"99.0.0.1"_s, "x", {});
        HashLogin checker(users);
        TfmLogin login(checker, nullptr, folder.appFolder());
        LoginUpdate update;
        update.latestVersion = [&] { return UpdateStore::latestVersion(users); };
        update.context = context(folder.appFolder());
        // With beforeLogin false, the offer waits until a login has succeeded.
        update.beforeLogin = false;
        login.setUpdate(update);
        login.show();
        QCOMPARE(pageOf(login), u"tabLogin"_s);
        QTest::keyClicks(login.findChild<QLineEdit *>(u"edtUserID"_s), TestFolder::adminLogin());
        QTest::keyClicks(login.findChild<QLineEdit *>(u"edtPassword"_s), TestFolder::adminPassword());
        click(&login, u"btnLogin"_s);
        QCOMPARE(pageOf(login), u"tabUpdate"_s);
        // While the offer is shown, the dialog has not been accepted yet. Pressing "Later" then
        // accepts it, so the program carries on.
        QCOMPARE(login.result(), int(QDialog::Rejected));
        click(&login, u"btnLater"_s);
        QCOMPARE(login.result(), int(QDialog::Accepted));
    }

    // Only the "good" row installs. Bad or missing signatures end with the not-signed message, a
    // cancel leaves the question as the last prompt, and an unreachable server gives the
    // connection error.
    void ftpDownload_data()
    {
        QTest::addColumn<Signed>("how");
        QTest::addColumn<bool>("reachable");
        QTest::addColumn<bool>("cancel");
        QTest::addColumn<QString>("message");
        QTest::newRow("good") << Signed::Good << true << false << u"파일 다운로드 완료!\r\n확인버튼을 누르면 업데이트를 진행합니다."_s;
        QTest::newRow("bad signature") << Signed::OtherKey << true << false << kNotSigned;
        QTest::newRow("no signature") << Signed::Missing << true << false << kNotSigned;
        QTest::newRow("cancelled") << Signed::Good << true << true << kAsk; // nothing after the question
        QTest::newRow("no server") << Signed::Good << false << false << u"서버 연결 에러!!!"_s;
    }
    void ftpDownload()
    {
        QFETCH(Signed, how);
        QFETCH(bool, reachable);
        QFETCH(bool, cancel);
        QFETCH(QString, message);
        QTemporaryDir app;
        // Large enough to arrive in many chunks, so a cancel lands in the middle.
        const auto [file, signature] = signedInstaller(how, 24 * 1024 * 1024);
        ServedInstaller ftp(file, signature);
        // A missing Python FTP library shows up here, before any download is attempted.
        QVERIFY2(ftp.port() > 0, "the FTP server (python3-pyftpdlib) did not start");
        // Listening on localhost reserves a free port. Closing it again leaves a port where
        // connections are refused, which the "no server" row uses.
        QTcpServer freePort; // a port that is free and closed again below
        QVERIFY(freePort.listen(QHostAddress::LocalHost));
        const int port = reachable ? ftp.port() : freePort.serverPort();
        freePort.close();

        const QString appFolder = app.path() + u'/';
        // The version lambda also sets the global gsUpdateFileName before returning. The expected
        // target below uses that name both as the folder and as the file name.
        MenuUpdate::Source source{[] {
                                      gsUpdateFileName = u"setup.exe"_s;
                                      return u"99.0.0.1"_s;
                                  },
                                  {u"127.0.0.1"_s, port, kFtpUser, kFtpPassword, u"/Kinetrix/"_s}};
        MenuUpdate update(source, context(appFolder));
        // Holds the largest received byte count reported by the dialog.
        qint64 seen = 0;
        update.onDialog = [&](DownloadDialog &dialog) {
            QCOMPARE(dialog.windowTitle(), u"다운로드"_s);
            // Modal: the menu cannot start a second download meanwhile.
            QCOMPARE(QApplication::activeModalWidget(), static_cast<QWidget *>(&dialog));
            // The connection's context is the dialog, so the connection ends when the dialog is
            // destroyed. The dialog pointer is captured by value for use inside the lambda.
            connect(&dialog, &DownloadDialog::progressed, &dialog, [&, d = &dialog](qint64 received, qint64) {
                seen = std::max(seen, received);
                // Cancels only once, after the first bytes have arrived. The !cancelled() check
                // stops later progress signals from clicking again.
                if (cancel && received > 0 && !d->cancelled())
                    QTest::mouseClick(d->findChild<QPushButton *>(u"btnCancel"_s), Qt::LeftButton);
            });
        };
        update.run(u"1.0.0.0"_s);

        const QString target = appFolder + u"setup.exe/setup.exe"_s;
        QCOMPARE(prompt->lastText(), message);
        // Installs only when the server is reachable, the download is not cancelled and the
        // signature is Good. Every other row expects no launch, no close and no file.
        const bool installs = reachable && !cancel && how == Signed::Good;
        QCOMPARE(launched, installs ? QStringList{target} : QStringList{});
        QCOMPARE(closed, installs ? 1 : 0);
        QCOMPARE(QFile::exists(target), installs);
        if (installs)
            QCOMPARE(readBack(target), file);
        // A completed download must report the full file size. A cancelled one must stop strictly
        // between 0 and that size.
        if (reachable && !cancel)
            QCOMPARE(seen, qint64(file.size()));
        if (cancel)
            QVERIFY(seen > 0 && seen < file.size());
    }

    // The first two rows expect the no-update message. Answering no leaves the question as the
    // last prompt. No row opens the download dialog.
    void noNewerVersionOrNoAsksNothing_data()
    {
        QTest::addColumn<QString>("version");
        QTest::addColumn<bool>("yes");
        QTest::addColumn<QString>("message");
        QTest::newRow("same version") << u"1.0.0.0"_s << true << u"업데이트 버전이 없습니다."_s;
        QTest::newRow("empty table") << QString() << true << u"업데이트 버전이 없습니다."_s;
        QTest::newRow("answered no") << u"1.0.0.10"_s << false << kAsk;
    }
    void noNewerVersionOrNoAsksNothing()
    {
        QFETCH(QString, version);
        QFETCH(bool, yes);
        QFETCH(QString, message);
        // Scripts a single reply for the one question that may be asked.
        prompt->answers = {yes};
        bool downloaded = false;
        // The server entry (port 1, no account) is never contacted in any row, because no download
        // starts.
        MenuUpdate update({[&] { return version; }, {u"127.0.0.1"_s, 1, {}, {}, u"/"_s}}, context(QDir::tempPath() + u'/'));
        update.onDialog = [&](DownloadDialog &) { downloaded = true; };
        update.run(u"1.0.0.9"_s);
        QCOMPARE(prompt->lastText(), message);
        QVERIFY(!downloaded);
        QVERIFY(launched.isEmpty());
    }

    // "업데이트 확인" as the program has it: chosen in the main window's menu with the mouse and
    // the keys, the newest version from the company database (1.0.0.10 is newer than 1.0.0.9),
    // the account from "Update.ini" and the keychain, the file from a real FTP server, the
    // signature, the installer, and then this window (signing out) and the other copy closed.
    void menuUpdateFromTheMainWindow_data()
    {
        // Only the "signed" row installs. The other-key and older-version rows fail verification,
        // and a wrong keychain password makes the FTP login fail with the connection error.
        QTest::addColumn<Signed>("how");
        QTest::addColumn<QString>("keychainPassword");
        QTest::addColumn<QString>("message");
        QTest::newRow("signed") << Signed::Good << kFtpPassword << u"파일 다운로드 완료!\r\n확인버튼을 누르면 업데이트를 진행합니다."_s;
        QTest::newRow("signed by another key") << Signed::OtherKey << kFtpPassword << kNotSigned;
        QTest::newRow("an older installer offered as 1.0.0.10") << Signed::OlderVersion << kFtpPassword << kNotSigned;
        QTest::newRow("wrong password in the keychain") << Signed::Good << u"not-the-password"_s << u"서버 연결 에러!!!"_s;
    }
    void menuUpdateFromTheMainWindow()
    {
        QFETCH(Signed, how);
        QFETCH(QString, keychainPassword);
        QFETCH(QString, message);
        const auto [file, signature] = signedInstaller(how, 2 * 1024 * 1024, u"1.0.0.10"_s);
        ServedInstaller served(file, signature);
        QVERIFY2(served.port() > 0, "the FTP server (python3-pyftpdlib) did not start");

        TestFolder folder;
        TdmDBCommon dataModule(folder.config(), folder.compId());
        dataModule.DataModuleCreate();
        Database &company = dataModule.connection();
        for (const QString &version : {u"1.0.0.8"_s, u"1.0.0.10"_s})
            company.exec(u"insert into VERSION_HISTORY (VERSIONS, FILENAME) values (?, ?)"_s, {version, u"setup.exe"_s});
        gsUserID = u"20260101090000001"_s;
        // This LOGIN_USERS row is the sign-in that closing the main window must remove when an
        // install goes ahead.
        company.exec(u"insert into LOGIN_USERS (USER_ID) values (?)"_s, {gsUserID});
        gsVersion = u"1.0.0.9"_s;
        giUserKind = 1;

        const QString appFolder = folder.appFolder();
        // The settings are saved into the app folder, which is where menuUpdateCheck reads the
        // key, port and user from.
        AppSettings::UpdateSettings settings; // no host: the database server's
        settings.publisherKey = publisher.publicKey;
        settings.ftpPort = served.port();
        settings.ftpUser = kFtpUser;
        QVERIFY(settings.save(appFolder));
        FakeSecretStore secrets;
        // The password is stored only in the fake keychain, under the name UpdateSettings gives
        // it.
        secrets.write(AppSettings::UpdateSettings::ftpPasswordSecret(), keychainPassword);

        QTemporaryDir registry;
        // The other copy must have reported ready before it can be asked to close.
        OtherCopy other(registry.path());
        QVERIFY(other.ready);
        WindowRegistry windows;
        TfmMain main(windows);
        // Closing the window signs out through the company database. The row count at the end
        // shows whether that happened.
        main.setSignOutDatabase(&company);
        RunningCopies copies(registry.path());
        // When another copy asks, this window closes. listen must succeed, or the registry would
        // not reach this copy.
        QVERIFY(copies.listen([&main] { main.close(); }));
        // The close hook asks the other copies first and then closes this window. The launch hook
        // is replaced so nothing really runs.
        UpdateContext context = UpdateContext::system(appFolder, [&] {
            copies.askOthersToClose();
            main.close();
        });
        context.launch = [this](const QString &installer) {
            launched << installer;
            return true;
        };
        main.setUpdateCheck(menuUpdateCheck(dataModule, u"127.0.0.1"_s, &secrets, context));
        main.show();
        // The window must be active before key clicks reach the menu bar and the open menu.
        QVERIFY(QTest::qWaitForWindowActive(&main));
        // Answers yes to the update question.
        prompt->answers = {true};

        // The menu opens with a click on its title; the keys walk down to the command.
        QMenuBar *bar = main.menuBar();
        QAction *title = nullptr;
        for (QAction *a : bar->actions())
            if (a->text() == u"출석체크")
                title = a;
        QVERIFY(title);
        // The click goes to the window handle, at the title's centre mapped from menu-bar
        // coordinates into the window.
        QTest::mouseClick(main.windowHandle(), Qt::LeftButton, {}, bar->mapTo(&main, bar->actionGeometry(title).center()));
        QMenu *menu = title->menu();
        // The menu opens asynchronously, so this polls until it is visible.
        QTRY_VERIFY(menu->isVisible());
        // Presses Down at most once per menu action and stops as soon as actCheckUpdate is active,
        // so the loop always ends.
        for (int i = 0; i < menu->actions().size() && menu->activeAction() != main.findChild<QAction *>(u"actCheckUpdate"_s); ++i)
            QTest::keyClick(main.windowHandle(), Qt::Key_Down);
        QCOMPARE(menu->activeAction()->text(), u"업데이트 확인"_s);
        QTest::keyClick(main.windowHandle(), Qt::Key_Return);

        // The question comes first, and the result message comes last.
        QCOMPARE(prompt->shown.first().text, kAsk);
        QCOMPARE(prompt->lastText(), message);
        const QString target = appFolder + u"setup.exe/setup.exe"_s;
        // An install is expected unless the last message is the not-signed text or the connection
        // error.
        const bool installs = message != kNotSigned && message != u"서버 연결 에러!!!"_s;
        QCOMPARE(launched, installs ? QStringList{target} : QStringList{});
        QCOMPARE(QFile::exists(target), installs);
        // An install closes and hides the main window, and the sign-out drops the LOGIN_USERS
        // count from 1 to 0.
        QCOMPARE(main.isVisible(), !installs);
        const int signedIn = company.select(u"select count(*) as N from LOGIN_USERS"_s).value(0, u"N"_s).toInt();
        QCOMPARE(signedIn, installs ? 0 : 1);
        if (installs) {
            QCOMPARE(readBack(target), file);
            // After an install the other copy must have closed through its event loop. Otherwise
            // it must still be running.
            QVERIFY(other.closedNormally());
        } else {
            QCOMPARE(other.process.state(), QProcess::Running);
        }
    }

    void secondCopyIsAskedToClose()
    {
        QTemporaryDir registry;
        OtherCopy peer(registry.path());
        QVERIFY(peer.ready);
        // This empty entry stands for a copy that is no longer running. It must be removed, and it
        // must not be counted.
        writeTo(registry.filePath(u"kinetrix-gone"_s), {}); // a copy that crashed long ago

        RunningCopies self(registry.path());
        // Fails the test if the request loops back to this copy.
        QVERIFY(self.listen([] { QFAIL("this copy asked itself"); }));
        // Only the one live peer is counted. The stale entry does not add to the count.
        QCOMPARE(self.askOthersToClose(), 1);
        QVERIFY(peer.closedNormally());
        QVERIFY(!QFile::exists(registry.filePath(u"kinetrix-gone"_s)));
    }
};

QTEST_MAIN(TestUpdate)
#include "tst_update.moc"
