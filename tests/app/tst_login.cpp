// The login window against a real user database, driven like a user.
#include "CreateDatabaseDialog.h"
#include "Database.h"
#include "GlobalVar.h"
#include "IniFile.h"
#include "LoginService.h"
#include "LoginSession.h"
#include "OwnerOnly.h"
#include "Provisioning.h"
#include "Startup.h"
#include "TestSupport.h"
#include "TfmLogin.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>
#include <memory>

// Each test gets a fresh TestFolder with its user database opened, a HashLogin over that database,
// a scripted prompt that records messages, and an empty fake secret store.
class TestLogin : public QObject {
    Q_OBJECT

    std::unique_ptr<TestFolder> folder;
    std::unique_ptr<Database> users;
    // Built from `*users`, so cleanup destroys it before the database and the database before its
    // folder.
    std::unique_ptr<HashLogin> checker;
    // Set by init from `ScriptedPrompt::install()` for every test. Tests read `shown` and
    // `lastText()` to see which messages the login window raised.
    ScriptedPrompt *prompt = nullptr;
    // Reassigned in init so a password stored by one test is never seen by the next. Tests also
    // switch its `working` flag off.
    FakeSecretStore secrets;

    // Builds the login window over the shared checker, the given store (nullptr for the
    // no-keychain row) and the app folder, then shows it. The window is destroyed when the
    // returned pointer goes out of scope.
    std::unique_ptr<TfmLogin> openLogin(SecretStore *store)
    {
        auto login = std::make_unique<TfmLogin>(*checker, store, folder->appFolder());
        login->show();
        return login;
    }
    std::unique_ptr<TfmLogin> openLogin() { return openLogin(&secrets); }
    static QLineEdit *edit(TfmLogin &w, const char *name) { return w.findChild<QLineEdit *>(QString::fromLatin1(name)); }
    // Both fields are cleared first because a reopened window may already be filled from a
    // remembered login. The remember box is set directly rather than clicked, so its final state
    // is exactly `remember`.
    void typeAndLogin(TfmLogin &w, const QString &id, const QString &pw, bool remember = false)
    {
        edit(w, "edtUserID")->clear();
        edit(w, "edtPassword")->clear();
        QTest::keyClicks(edit(w, "edtUserID"), id);
        QTest::keyClicks(edit(w, "edtPassword"), pw);
        w.findChild<QCheckBox *>(QStringLiteral("chkRemember"))->setChecked(remember);
        QTest::mouseClick(w.findChild<QPushButton *>(QStringLiteral("btnLogin")), Qt::LeftButton);
    }
    // Reads LoginInfo.ini from the app folder anew on each call, so it shows whatever the last
    // login wrote.
    IniFile loginInfo() const { return IniFile(folder->appFolder() + QStringLiteral("LoginInfo.ini")); }

private slots:
    // The database is opened before HashLogin is built on it. The login globals are reset so a
    // test can tell values filled by its own login from leftovers.
    void init()
    {
        folder = std::make_unique<TestFolder>();
        users = std::make_unique<Database>(folder->config(), folder->config().userDatabasePath());
        users->open();
        checker = std::make_unique<HashLogin>(*users);
        prompt = ScriptedPrompt::install();
        secrets = FakeSecretStore();
        gsUserID.clear();
        giUserKind = -1;
    }
    void cleanup()
    {
        checker.reset();
        users.reset();
        folder.reset();
    }

    void successFillsTheGlobals()
    {
        auto w = openLogin();
        QCOMPARE(w->windowTitle(), QStringLiteral("사용자 로그인"));
        QCOMPARE(gsAppFolder, folder->appFolder());
        typeAndLogin(*w, TestFolder::adminLogin(), TestFolder::adminPassword());
        QCOMPARE(w->result(), int(QDialog::Accepted));
        QVERIFY(prompt->shown.isEmpty());
        // The id is checked only for its length, exactly 17 characters, while the other globals
        // must match the company id, login and name from the test folder.
        QCOMPARE(gsUserID.size(), 17);
        QCOMPARE(gsCompID, folder->compId());
        QCOMPARE(gsLoginID, TestFolder::adminLogin());
        QCOMPARE(gsUserName, QStringLiteral("관리자"));
        QCOMPARE(giUserKind, 1);
        // After a successful login the password is not left in the globals.
        QVERIFY(gsLoginPass.isEmpty());
    }

    // Columns: the typed id and password, the text expected as the last prompt, the object name of
    // the field expected to hold focus afterwards, and whether both fields must end up empty.
    void failureMessages_data()
    {
        QTest::addColumn<QString>("id");
        QTest::addColumn<QString>("password");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("focus");
        QTest::addColumn<bool>("cleared");
        // A missing id or password is refused before any check, with focus on the missing field
        // and the typed text left in place.
        QTest::newRow("empty id") << QString() << QStringLiteral("x") << QStringLiteral("아이디를 입력하세요.")
                                  << QStringLiteral("edtUserID") << false;
        QTest::newRow("empty password") << QStringLiteral("admin") << QString()
                                        << QStringLiteral("비밀번호를 입력하세요.") << QStringLiteral("edtPassword") << false;
        // A wrong password and an unknown id share one message, and both send focus back to the id
        // with both fields cleared.
        const QString wrong = QStringLiteral("아이디 또는 비밀번호가 틀렸습니다. 다시하세요.");
        QTest::newRow("wrong password") << QStringLiteral("admin") << QStringLiteral("admin123") << wrong
                                        << QStringLiteral("edtUserID") << true;
        QTest::newRow("unknown id") << QStringLiteral("nobody") << QStringLiteral("admin1234") << wrong
                                    << QStringLiteral("edtUserID") << true;
        // One trailing blank makes the password wrong: the password is compared exactly as typed.
        QTest::newRow("password not trimmed") << QStringLiteral("admin") << QStringLiteral("admin1234 ") << wrong
                                              << QStringLiteral("edtUserID") << true;
        // Quote-and-comment input in either field is refused with the same wrong-login message as
        // any other mismatch.
        QTest::newRow("sql in id") << QStringLiteral("' or 1=1 --") << QStringLiteral("x") << wrong
                                   << QStringLiteral("edtUserID") << true;
        QTest::newRow("sql in password") << QStringLiteral("admin") << QStringLiteral("' or '1'='1") << wrong
                                         << QStringLiteral("edtUserID") << true;
    }
    void failureMessages()
    {
        QFETCH(QString, id);
        QFETCH(QString, password);
        QFETCH(QString, message);
        QFETCH(QString, focus);
        QFETCH(bool, cleared);
        auto w = openLogin();
        // Making the window active lets `QApplication::focusWidget()` report which of its fields
        // got focus after the message.
        QApplication::setActiveWindow(w.get());
        typeAndLogin(*w, id, password);
        QCOMPARE(prompt->lastText(), message);
        QVERIFY(w->isVisible());
        QCOMPARE(w->result(), int(QDialog::Rejected));
        QVERIFY(gsUserID.isEmpty());
        QCOMPARE(QApplication::focusWidget()->objectName(), focus);
        if (cleared) {
            QVERIFY(edit(*w, "edtUserID")->text().isEmpty());
            QVERIFY(edit(*w, "edtPassword")->text().isEmpty());
        }
        // A failed login must not create LoginInfo.ini at all.
        QVERIFY(!QFile::exists(folder->appFolder() + QStringLiteral("LoginInfo.ini"))); // nothing written
    }

    void loginIdIsLimitedToTheColumn()
    {
        auto w = openLogin();
        QApplication::setActiveWindow(w.get());
        QVERIFY(QTest::qWaitForWindowActive(w.get()));
        QCOMPARE(QApplication::focusWidget(), edit(*w, "edtUserID"));
        // The literal's 26 letters are sent one by one to the window, and the id field, checked
        // above to have focus, receives them.
        for (const char key : QByteArrayLiteral("abcdefghijklmnopqrstuvwxyz"))
            QTest::keyClick(w->windowHandle(), key);
        // Only the first ten letters remain, so the id field holds at most ten characters.
        QCOMPARE(edit(*w, "edtUserID")->text(), QStringLiteral("abcdefghij"));
    }

    // The hash settings of an unknown id must look like a real account's: the same form,
    // the same on every ask, and not derivable from the id alone (another database of the
    // same program answers differently).
    void unknownIdsGetSettingsLikeRealOnes()
    {
        // Calls the SP_LOGIN_SALT procedure with the id and returns the SETTINGS column of its
        // first row as text.
        auto settings = [](Database &db, const QString &id) {
            return db.selectProc(QStringLiteral("SP_LOGIN_SALT"), {id}).value(0, QStringLiteral("SETTINGS")).toString();
        };
        // A fixed prefix followed by exactly 32 lowercase hexadecimal digits; real and unknown ids
        // must both fit it.
        const QRegularExpression form(QStringLiteral("^argon2id\\$2\\$65536\\$[0-9a-f]{32}$"));
        const QString real = settings(*users, TestFolder::adminLogin());
        const QString unknown = settings(*users, QStringLiteral("nobody"));
        QVERIFY2(form.match(real).hasMatch(), qPrintable(real));
        QVERIFY2(form.match(unknown).hasMatch(), qPrintable(unknown));
        // Asking again for the same unknown id gives the same answer, and a different unknown id
        // gets a different one.
        QCOMPARE(settings(*users, QStringLiteral("nobody")), unknown);
        QVERIFY(settings(*users, QStringLiteral("nobody2")) != unknown);

        // A second, separate installation built the same way; the same unknown id must get
        // different settings there.
        TestFolder otherInstallation;
        Database other(otherInstallation.config(), otherInstallation.config().userDatabasePath());
        other.open();
        QVERIFY(settings(other, QStringLiteral("nobody")) != unknown);
    }

    void embeddedDataFolderIsPrivate()
    {
        const QString data = folder->config().root;
        const QString file = folder->config().userDatabasePath();
        // Owner read and write plus read for group and others; the folder additionally gets
        // execute for all three.
        const QFile::Permissions open = QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther;
        QVERIFY(QFile::setPermissions(data, open | QFile::ExeOwner | QFile::ExeGroup | QFile::ExeOther));
        QVERIFY(QFile::setPermissions(file, open));
        LoginSession session(folder->config());
        session.prepare();
        // The User flags describe the running user's own access and vary with who runs the test,
        // so they are masked off. What remains must be exactly owner read, write and execute for
        // the folder, and owner read and write for the file.
        QCOMPARE(QFileInfo(data).permissions() & ~QFile::Permissions(QFile::ReadUser | QFile::WriteUser | QFile::ExeUser),
                 QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        QCOMPARE(QFileInfo(file).permissions() & ~QFile::Permissions(QFile::ReadUser | QFile::WriteUser | QFile::ExeUser),
                 QFile::ReadOwner | QFile::WriteOwner);
    }

    // A Root that names a folder the program did not create (someone else's databases) is
    // used, never made private: its permissions and those of its files stay as they were.
    void aFolderTheProgramDidNotCreateKeepsItsPermissions()
    {
        const QString data = folder->config().root;
        const QString file = folder->config().userDatabasePath();
        QVERIFY(isOwnFolder(data)); // the template's data folder was made by kinetrix-db
        // Deleting this marker file is what makes the folder count as not created by the program;
        // `isOwnFolder` was true just before.
        QVERIFY(QFile::remove(data + QStringLiteral(".kinetrix-folder")));
        const QFile::Permissions open = QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther;
        const QFile::Permissions folderOpen = open | QFile::ExeOwner | QFile::ExeGroup | QFile::ExeOther;
        QVERIFY(QFile::setPermissions(data, folderOpen));
        QVERIFY(QFile::setPermissions(file, open));
        LoginSession session(folder->config());
        session.prepare();
        const QFile::Permissions user = QFile::ReadUser | QFile::WriteUser | QFile::ExeUser;
        // After `prepare()`, the folder and the file must keep exactly the open permissions set
        // above.
        QCOMPARE(QFileInfo(data).permissions() & ~user, folderOpen);
        QCOMPARE(QFileInfo(file).permissions() & ~user, open);
    }

    void aCreatedDataFolderIsMarkedAndPrivate()
    {
        QTemporaryDir dir;
        const QString deep = dir.path() + QStringLiteral("/a/b");
        // Both `a` and `a/b` are missing, so creating the deep path also creates the intermediate
        // folder.
        QVERIFY(createPrivateFolder(deep));
        // Every folder made on the way gets the mark and owner-only permissions.
        for (const QString &made : {dir.path() + QStringLiteral("/a"), deep}) {
            QVERIFY(isOwnFolder(made));
            QCOMPARE(QFileInfo(made).permissions() & ~QFile::Permissions(QFile::ReadUser | QFile::WriteUser | QFile::ExeUser),
                     QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        }
        QVERIFY(!isOwnFolder(dir.path())); // it existed before
    }

    void idWithTrailingBlanksIsTheServersDecision()
    {
        // Firebird compares text ignoring trailing blanks, so the server accepts it.
        auto w = openLogin();
        // Two blanks are appended to the id, and the login must still be accepted.
        typeAndLogin(*w, TestFolder::adminLogin() + QStringLiteral("  "), TestFolder::adminPassword());
        QCOMPARE(w->result(), int(QDialog::Accepted));
    }

    void rememberedLoginGoesToTheKeychain()
    {
        {
            // The inner block closes the first window before the file is read and a second window
            // opens.
            auto w = openLogin();
            typeAndLogin(*w, TestFolder::adminLogin(), TestFolder::adminPassword(), true);
            QCOMPARE(w->result(), int(QDialog::Accepted));
        }
        const IniFile ini = loginInfo();
        QCOMPARE(ini.value(QStringLiteral("Login"), QStringLiteral("Login ID")), TestFolder::adminLogin());
        QCOMPARE(ini.value(QStringLiteral("Login"), QStringLiteral("Auto Login")), QStringLiteral("1"));
        // The password key is still written, but left empty; the password itself goes only to the
        // secret store.
        QVERIFY(ini.contains(QStringLiteral("Login"), QStringLiteral("Login PW")));
        QVERIFY(ini.value(QStringLiteral("Login"), QStringLiteral("Login PW")).isEmpty());
        // The store holds exactly one secret, and it is the typed password.
        QCOMPARE(secrets.secrets.values(), QStringList{TestFolder::adminPassword()});
        QVERIFY(prompt->shown.isEmpty()); // kept: nothing to tell

        // A new window starts with the box ticked and both fields filled from the file and the
        // store.
        auto again = openLogin();
        QVERIFY(again->findChild<QCheckBox *>(QStringLiteral("chkRemember"))->isChecked());
        QCOMPARE(edit(*again, "edtUserID")->text(), TestFolder::adminLogin());
        QCOMPARE(edit(*again, "edtPassword")->text(), TestFolder::adminPassword());

        // unticked: both keys emptied, Auto Login 0, the keychain entry removed
        typeAndLogin(*again, TestFolder::adminLogin(), TestFolder::adminPassword(), false);
        const IniFile after = loginInfo();
        QVERIFY(after.value(QStringLiteral("Login"), QStringLiteral("Login ID")).isEmpty());
        QCOMPARE(after.value(QStringLiteral("Login"), QStringLiteral("Auto Login")), QStringLiteral("0"));
        QVERIFY(secrets.secrets.isEmpty());
        // A fresh window after the unticked login shows the box unticked and an empty id.
        auto third = openLogin();
        QVERIFY(!third->findChild<QCheckBox *>(QStringLiteral("chkRemember"))->isChecked());
        QVERIFY(edit(*third, "edtUserID")->text().isEmpty());
    }

    void withoutAKeychainOnlyTheIdIsRememberedAndTheUserIsToldOnce_data()
    {
        QTest::addColumn<bool>("storeAtAll");
        // In this row a store is passed but refuses to keep the secret; in the next row no store
        // is passed at all.
        QTest::newRow("keychain refuses") << true;
        QTest::newRow("no keychain") << false;
    }
    void withoutAKeychainOnlyTheIdIsRememberedAndTheUserIsToldOnce()
    {
        QFETCH(bool, storeAtAll);
        // Set in both rows; it only matters when the store is actually passed.
        secrets.working = false;
        SecretStore *store = storeAtAll ? &secrets : nullptr;
        {
            auto w = openLogin(store);
            typeAndLogin(*w, TestFolder::adminLogin(), TestFolder::adminPassword(), true);
            QCOMPARE(w->result(), int(QDialog::Accepted));
        }
        // Exactly one message follows the first remembered login, and it says the password cannot
        // be remembered.
        QCOMPARE(prompt->shown.size(), 1);
        QVERIFY(prompt->lastText().contains(QStringLiteral("비밀번호는 기억할 수 없습니다")));
        auto again = openLogin(store);
        QCOMPARE(edit(*again, "edtUserID")->text(), TestFolder::adminLogin());
        QVERIFY(edit(*again, "edtPassword")->text().isEmpty());
        // Whatever the file keeps under the password key must not contain the password.
        QVERIFY(!loginInfo().value(QStringLiteral("Login"), QStringLiteral("Login PW")).contains(TestFolder::adminPassword()));
        // The box came ticked from the last login: the user knows already.
        typeAndLogin(*again, TestFolder::adminLogin(), TestFolder::adminPassword(), true);
        QCOMPARE(again->result(), int(QDialog::Accepted));
        // The second ticked login adds no message, so the count stays at one.
        QCOMPARE(prompt->shown.size(), 1);
    }

    void aPlainTextPasswordInAnOldFileIsNeverUsed()
    {
        // An old-style file is written directly with the password in clear under the password key
        // and Auto Login set to 1.
        IniFile old(folder->appFolder() + QStringLiteral("LoginInfo.ini"));
        old.setValue(QStringLiteral("Login"), QStringLiteral("Login ID"), TestFolder::adminLogin());
        old.setValue(QStringLiteral("Login"), QStringLiteral("Login PW"), TestFolder::adminPassword());
        old.setValue(QStringLiteral("Login"), QStringLiteral("Auto Login"), QStringLiteral("1"));
        QVERIFY(old.save());
        auto w = openLogin();
        QCOMPARE(edit(*w, "edtUserID")->text(), TestFolder::adminLogin());
        // The id is taken from the file, but the clear password is not put into the field.
        QVERIFY(edit(*w, "edtPassword")->text().isEmpty());
        QTest::keyClicks(edit(*w, "edtPassword"), TestFolder::adminPassword());
        QTest::mouseClick(w->findChild<QPushButton *>(QStringLiteral("btnLogin")), Qt::LeftButton);
        // After a login from this window, the password key in the file is empty, so the clear
        // value is gone.
        QVERIFY(loginInfo().value(QStringLiteral("Login"), QStringLiteral("Login PW")).isEmpty());
    }

    void versionLabelAndStartupMessages()
    {
        const QString text = TfmLogin::versionText(QStringLiteral("1.2.3.4"), QApplication::applicationFilePath());
        // The text starts with the given version, then a new line and the "Compiled: " prefix.
        QVERIFY(text.startsWith(QStringLiteral("Version: 1.2.3.4\nCompiled: ")));
        // This passes if the text contains the year of the executable's modification time or is
        // longer than 30 characters.
        QVERIFY(text.contains(QFileInfo(QApplication::applicationFilePath()).lastModified().toString(QStringLiteral("yyyy"))) ||
                text.size() > 30);
        // The message for an unreachable user database must quote the server part of the location,
        // name Server.ini and include the error text.
        const QString unreachable = unreachableUserDatabaseText(QStringLiteral("10.0.0.9:3050 D:\\fb"), QStringLiteral("refused"));
        QVERIFY(unreachable.contains(QStringLiteral("10.0.0.9:3050")));
        QVERIFY(unreachable.contains(QStringLiteral("Server.ini")));
        QVERIFY(unreachable.contains(QStringLiteral("refused")));
    }

    // Each row gives four fields passed to `validate` in order. Rows are named after the field
    // expected to fail, and "ok" expects an empty string, meaning no error.
    void firstRunDialogChecks_data()
    {
        QTest::addColumn<QStringList>("fields");
        QTest::addColumn<QString>("message");
        // The company is a single blank, and it still fails as if it were empty.
        QTest::newRow("company") << QStringList{QStringLiteral(" "), QStringLiteral("a"), QStringLiteral("p"), QStringLiteral("p")}
                                 << QStringLiteral("회사명을 입력하세요.");
        QTest::newRow("login") << QStringList{QStringLiteral("c"), QString(), QStringLiteral("p"), QStringLiteral("p")}
                               << QStringLiteral("아이디를 입력하세요.");
        QTest::newRow("password") << QStringList{QStringLiteral("c"), QStringLiteral("a"), QString(), QString()}
                                  << QStringLiteral("비밀번호를 입력하세요.");
        // Password and confirmation differ, "p" against "q", so the confirmation message is
        // expected.
        QTest::newRow("confirm") << QStringList{QStringLiteral("c"), QStringLiteral("a"), QStringLiteral("p"), QStringLiteral("q")}
                                 << QStringLiteral("비밀번호 확인을 다시하세요.");
        QTest::newRow("ok") << QStringList{QStringLiteral("c"), QStringLiteral("a"), QStringLiteral("p"), QStringLiteral("p")}
                            << QString();
    }
    void firstRunDialogChecks()
    {
        QFETCH(QStringList, fields);
        QFETCH(QString, message);
        // `validate` is static, so the checks run without building or showing the dialog.
        QCOMPARE(CreateDatabaseDialog::validate(fields[0], fields[1], fields[2], fields[3]), message);
    }

    void firstRunCreatesAWorkingLogin()
    {
        QTemporaryDir dir;
        // Loads the configuration for an empty temporary folder; the path gets a trailing slash.
        ServerConfig config = ServerConfig::load(dir.path() + u'/');
        QVERIFY(!Provisioning::userDatabaseExists(config));
        Provisioning::createUserDatabase(config);
        const QString compId = Provisioning::addCompany(config, QStringLiteral("새 센터"));
        // The new user is tied to the company id that `addCompany` just returned.
        Provisioning::addUser(config, {QStringLiteral("owner"), QStringLiteral("대표"), 1, QStringLiteral("pw"), compId});
        Database db(config, config.userDatabasePath());
        db.open();
        // `checkLogin` returns an optional: here it must hold a row whose company id matches the
        // one created above.
        const auto row = checkLogin(db, QStringLiteral("owner"), QStringLiteral("pw"));
        QVERIFY(row.has_value());
        QCOMPARE(row->compId, compId);
    }
};

QTEST_MAIN(TestLogin)
#include "tst_login.moc"
