// The user-information and user-management windows against a real user database.
#include "Database.h"
#include "DbError.h"
#include "GlobalVar.h"
#include "LoginService.h"
#include "PasswordHash.h"
#include "Provisioning.h"
#include "TestSupport.h"
#include "TfmUserAdd.h"
#include "TfmUserAssign.h"
#include "TfmUserInfo.h"
#include "TypeText.h"

#include <QApplication>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QtTest>
#include <memory>

namespace {
// Also records the captions of questions.
class CaptionPrompt : public ScriptedPrompt {
public:
    // Captions are recorded in the order askYesNo is called. deleteAsksFirst expects exactly one.
    QStringList captions;
    // Records the caption and then delegates, so scripted answers and the shown list keep working.
    bool askYesNo(const QString &text, const QString &caption, Icon icon) override
    {
        captions << caption;
        return ScriptedPrompt::askYesNo(text, caption, icon);
    }
};

// The delete question text. Its \r\n breaks must match exactly.
const QString kDeleteQuestion =
    QStringLiteral("선택한 자료를 삭제합니다.\r\n삭제한 자료는 되살릴 수 없습니다.\r\n삭제 할까요?");
} // namespace

// init() gives every test function and data row its own folder, database and logged-in
// administrator. cleanup() resets the database before the folder, so the connection closes before
// its files go.
class TestUsers : public QObject {
    Q_OBJECT
    std::unique_ptr<TestFolder> folder;
    std::unique_ptr<Database> users;
    // Installed through Prompt::install in init(). Tests read captions, shown and answers through
    // this pointer.
    CaptionPrompt *prompt = nullptr;

    // The password is "pw" followed by the login, so "clerk" gets "pwclerk", which logInAs uses
    // later. The login also serves as the user name. The company defaults to the test folder's.
    QString addUser(const QString &login, int kind, const QString &compId = {})
    {
        return Provisioning::addUser(folder->config(), {login, login, kind, QStringLiteral("pw%1").arg(login),
                                                         compId.isEmpty() ? folder->compId() : compId});
    }
    // checkLogin yields a row only for a correct password. applyLoginGlobals then sets the globals
    // that the windows read, such as gsUserID and the user kind.
    void logInAs(const QString &login, const QString &password)
    {
        const auto row = checkLogin(*users, login, password);
        QVERIFY(row);
        applyLoginGlobals(*row);
    }
    // Reads one COMPANY column for a login and returns a null QVariant when no row exists. Tests
    // use this to tell whether an account still exists or was renamed.
    QVariant column(const QString &login, const char *name) const
    {
        const Dataset row = users->select(QStringLiteral("select * from COMPANY where LOGIN_ID = ?"), {login});
        return row.isEmpty() ? QVariant() : row.value(0, QString::fromLatin1(name));
    }
    // Aborts the run with the control's name instead of returning null, so later calls never
    // dereference a missing widget.
    template <typename T> static T *child(QWidget &w, const char *name)
    {
        T *found = w.findChild<T *>(QString::fromLatin1(name));
        if (!found)
            qFatal("missing control %s", name);
        return found;
    }
    // Select-all and Delete followed by typed keys go through the line edit's own editing, so
    // handlers that watch the text run as they would for a user. An empty text just leaves the
    // field cleared.
    static void retype(QWidget &w, const char *name, const QString &text)
    {
        auto *edit = child<QLineEdit>(w, name);
        edit->selectAll();
        QTest::keyClick(edit, Qt::Key_Delete);
        typeText(edit, text);
    }
    static void click(QWidget &w, const char *name) { QTest::mouseClick(child<QPushButton>(w, name), Qt::LeftButton); }
    // Reads the cell texts of one column in row order. Every row must have an item in that column.
    static QStringList gridColumn(QTableWidget *grid, int column)
    {
        QStringList list;
        for (int row = 0; row < grid->rowCount(); ++row)
            list << grid->item(row, column)->text();
        return list;
    }
    // Column 1 holds the login ID. The QVERIFY returns from this helper only when the login is
    // missing from the grid.
    void selectRowOf(QTableWidget *grid, const QString &login)
    {
        const int row = gridColumn(grid, 1).indexOf(login);
        QVERIFY(row >= 0);
        grid->setCurrentCell(row, 0);
    }

private slots:
    // The administrator is logged in before every test, so gsUserID and the user kind refer to
    // that account unless a test logs in again.
    void init()
    {
        folder = std::make_unique<TestFolder>();
        users = std::make_unique<Database>(folder->config(), folder->config().userDatabasePath());
        users->open();
        prompt = new CaptionPrompt;
        Prompt::install(prompt);
        logInAs(TestFolder::adminLogin(), TestFolder::adminPassword());
    }
    void cleanup()
    {
        users.reset();
        folder.reset();
    }

    // ---- user information ----

    void infoShowsTheAccountButNoPassword()
    {
        // gsUserID is the administrator's ID set in init(), so the dialog must show these values
        // for its own account.
        users->exec(QStringLiteral("update COMPANY set EMAIL = ?, REMARK = ? where ID = ?"),
                    {QStringLiteral("a@b.kr"), QStringLiteral("강남"), gsUserID});
        TfmUserInfo dialog(*users);
        QCOMPARE(dialog.windowTitle(), QStringLiteral("사용자 정보"));
        QCOMPARE(child<QLineEdit>(dialog, "edtUserName")->text(), QStringLiteral("관리자"));
        QCOMPARE(child<QLineEdit>(dialog, "edtLoginID")->text(), TestFolder::adminLogin());
        QCOMPARE(child<QLineEdit>(dialog, "edtCompName")->text(), QStringLiteral("테스트센터"));
        QCOMPARE(child<QLineEdit>(dialog, "edtEmail")->text(), QStringLiteral("a@b.kr"));
        QCOMPARE(child<QLineEdit>(dialog, "edtRemark")->text(), QStringLiteral("강남"));
        // Password fields start empty and masked. The stored value is never loaded into them.
        QVERIFY(child<QLineEdit>(dialog, "edtPassword")->text().isEmpty());
        QVERIFY(child<QLineEdit>(dialog, "edtPassword2")->text().isEmpty());
        QCOMPARE(child<QLineEdit>(dialog, "edtPassword")->echoMode(), QLineEdit::Password);
        QCOMPARE(child<QLineEdit>(dialog, "edtLoginID")->maxLength(), 10);
        // The duplicate check stays disabled while the login ID is unchanged.
        QVERIFY(!child<QPushButton>(dialog, "btnDupCheck")->isEnabled());
        QCOMPARE(child<QLineEdit>(dialog, "edtUserName")->property("inputLanguage").toString(), QStringLiteral("ko"));
        QVERIFY(child<QLineEdit>(dialog, "edtEmail")->inputMethodHints() & Qt::ImhLatinOnly);
        QVERIFY(prompt->shown.isEmpty());
    }

    // Each row passes every earlier check and fails exactly one. The order is confirmation,
    // business name, e-mail, then the ID check. In the first row, an unmatched confirmation is
    // reported even though the business name is also empty.
    void saveChecksInOrder_data()
    {
        QTest::addColumn<QString>("password");
        QTest::addColumn<QString>("confirm");
        QTest::addColumn<QString>("compName");
        QTest::addColumn<QString>("email");
        QTest::addColumn<QString>("loginId");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("focus");
        const QString ok = QStringLiteral("새이름");
        const QString mail = QStringLiteral("x@y.kr");
        const QString admin = TestFolder::adminLogin();
        QTest::newRow("confirmation not retyped") << "new1" << "" << "" << "" << "other" << "비밀번호 확인을 다시하세요."
                                                  << "edtPassword2";
        QTest::newRow("confirmation differs") << "new1" << "new2" << ok << mail << admin << "비밀번호 확인을 다시하세요."
                                              << "edtPassword2";
        QTest::newRow("business name empty") << "" << "" << "" << "" << "other" << "거래처명을 입력하세요." << "edtCompName";
        QTest::newRow("e-mail empty") << "" << "" << ok << "" << "other" << "이메일을 입력하세요." << "edtEmail";
        QTest::newRow("id not checked") << "" << "" << ok << mail << "other" << "로그인 아이디 중복확인을 하세요."
                                        << "edtLoginID";
    }

    void saveChecksInOrder()
    {
        QFETCH(QString, password);
        QFETCH(QString, confirm);
        QFETCH(QString, compName);
        QFETCH(QString, email);
        QFETCH(QString, loginId);
        QFETCH(QString, message);
        QFETCH(QString, focus);
        // The stored password is captured first, so the test can show that a refused save wrote
        // nothing.
        const QVariant before = column(TestFolder::adminLogin(), "LOGIN_PASS");
        TfmUserInfo dialog(*users);
        dialog.show();
        // Waiting for activation makes the focus check at the end refer to this dialog.
        QVERIFY(QTest::qWaitForWindowActive(&dialog));
        retype(dialog, "edtPassword", password);
        retype(dialog, "edtPassword2", confirm);
        retype(dialog, "edtCompName", compName);
        retype(dialog, "edtEmail", email);
        retype(dialog, "edtLoginID", loginId);
        click(dialog, "btnSave");
        // Exactly one prompt: checking stops at the first failure and leaves the dialog open.
        QCOMPARE(prompt->shown.size(), 1);
        QCOMPARE(prompt->lastText(), message);
        QCOMPARE(QApplication::focusWidget()->objectName(), focus);
        QVERIFY(dialog.isVisible());
        QCOMPARE(column(TestFolder::adminLogin(), "LOGIN_PASS"), before);
        // EMAIL starts empty in a fresh folder, so an empty value here means the save did not
        // reach the database.
        QCOMPARE(column(TestFolder::adminLogin(), "EMAIL").toString(), QString());
    }

    void saveStoresAHashAndKeepsTheGlobals()
    {
        TfmUserInfo dialog(*users);
        dialog.show();
        retype(dialog, "edtEmail", QStringLiteral("kim@center.kr"));
        retype(dialog, "edtUserName", QStringLiteral("김관리"));
        retype(dialog, "edtRemark", QStringLiteral("부산"));
        retype(dialog, "edtPassword", QStringLiteral("newpass1"));
        retype(dialog, "edtPassword2", QStringLiteral("newpass1"));
        click(dialog, "btnSave");
        QCOMPARE(prompt->lastText(), QStringLiteral("사용자정보가 변경 되었습니다."));
        QCOMPARE(dialog.result(), int(QDialog::Accepted));

        const QString login = TestFolder::adminLogin();
        QCOMPARE(column(login, "USER_NAME").toString(), QStringLiteral("김관리"));
        QCOMPARE(column(login, "EMAIL").toString(), QStringLiteral("kim@center.kr"));
        QCOMPARE(column(login, "REMARK").toString(), QStringLiteral("부산"));
        // Saving sets REG_DATE to today.
        QCOMPARE(column(login, "REG_DATE").toDate(), QDate::currentDate());
        const QString stored = column(login, "LOGIN_PASS").toString();
        // Only a hash is stored. The new password logs in and the old one no longer does.
        QVERIFY(PasswordHash::looksHashed(stored));
        QVERIFY(!stored.contains(QStringLiteral("newpass1")));
        QVERIFY(checkLogin(*users, login, QStringLiteral("newpass1")));
        QVERIFY(!checkLogin(*users, login, TestFolder::adminPassword()));
        QCOMPARE(gsUserName, QStringLiteral("관리자")); // until the next login
    }

    // The password fields are left empty here, and the save must keep the stored password working.
    void emptyPasswordsKeepTheStoredOne()
    {
        TfmUserInfo dialog(*users);
        retype(dialog, "edtEmail", QStringLiteral("kim@center.kr"));
        click(dialog, "btnSave");
        QCOMPARE(prompt->lastText(), QStringLiteral("사용자정보가 변경 되었습니다."));
        QVERIFY(checkLogin(*users, TestFolder::adminLogin(), TestFolder::adminPassword()));
    }

    // A taken ID is cleared and focus returns to the field. Saving then asks for the check again,
    // because the cleared ID differs from the stored one.
    void takenIdIsRefused()
    {
        addUser(QStringLiteral("taken"), 0);
        TfmUserInfo dialog(*users);
        dialog.show();
        QVERIFY(QTest::qWaitForWindowActive(&dialog));
        retype(dialog, "edtLoginID", QStringLiteral("taken"));
        QVERIFY(child<QPushButton>(dialog, "btnDupCheck")->isEnabled());
        click(dialog, "btnDupCheck");
        QCOMPARE(prompt->lastText(), QStringLiteral("사용중인 아이디 입니다. 다시 입력하세요."));
        QVERIFY(child<QLineEdit>(dialog, "edtLoginID")->text().isEmpty());
        QCOMPARE(QApplication::focusWidget(), child<QLineEdit>(dialog, "edtLoginID"));
        retype(dialog, "edtCompName", QStringLiteral("센터"));
        retype(dialog, "edtEmail", QStringLiteral("a@b.kr"));
        click(dialog, "btnSave");
        QCOMPARE(prompt->lastText(), QStringLiteral("로그인 아이디 중복확인을 하세요."));
    }

    // A free ID disables the check and moves focus to the password. The save renames the same row:
    // the old login is gone and "newid" carries gsUserID.
    void freeIdIsSaved()
    {
        TfmUserInfo dialog(*users);
        dialog.show();
        QVERIFY(QTest::qWaitForWindowActive(&dialog));
        retype(dialog, "edtLoginID", QStringLiteral("newid"));
        click(dialog, "btnDupCheck");
        QCOMPARE(prompt->lastText(), QStringLiteral("중복없음! 사용해도 좋습니다."));
        QVERIFY(!child<QPushButton>(dialog, "btnDupCheck")->isEnabled());
        QCOMPARE(QApplication::focusWidget(), child<QLineEdit>(dialog, "edtPassword"));
        retype(dialog, "edtEmail", QStringLiteral("a@b.kr"));
        click(dialog, "btnSave");
        QCOMPARE(prompt->lastText(), QStringLiteral("사용자정보가 변경 되었습니다."));
        QVERIFY(column(TestFolder::adminLogin(), "ID").isNull());
        QCOMPARE(column(QStringLiteral("newid"), "ID").toString(), gsUserID);
        QCOMPARE(gsLoginID, TestFolder::adminLogin()); // until the next login
    }

    // Switching the ID back to the stored one disables the check again, so the save needs no check
    // and shows only its success message.
    void idChangedAndBackNeedsNoCheck()
    {
        TfmUserInfo dialog(*users);
        retype(dialog, "edtLoginID", QStringLiteral("admin2"));
        QVERIFY(child<QPushButton>(dialog, "btnDupCheck")->isEnabled());
        retype(dialog, "edtLoginID", TestFolder::adminLogin());
        QVERIFY(!child<QPushButton>(dialog, "btnDupCheck")->isEnabled());
        retype(dialog, "edtEmail", QStringLiteral("a@b.kr"));
        click(dialog, "btnSave");
        QCOMPARE(prompt->shown.size(), 1);
        QCOMPARE(prompt->lastText(), QStringLiteral("사용자정보가 변경 되었습니다."));
    }

    // Cancel rejects the dialog and leaves EMAIL empty.
    void cancelWritesNothing()
    {
        TfmUserInfo dialog(*users);
        retype(dialog, "edtEmail", QStringLiteral("a@b.kr"));
        click(dialog, "btnCancel");
        QCOMPARE(dialog.result(), int(QDialog::Rejected));
        QVERIFY(column(TestFolder::adminLogin(), "EMAIL").toString().isEmpty());
    }

    // ---- user management ----

    void listShowsTheCompanyWithoutPasswords()
    {
        // Kinds 0 and 2 are added to this company, and another company gets an account. The grid
        // must list only this company, in the order admin, clerk, sys.
        addUser(QStringLiteral("clerk"), 0);
        addUser(QStringLiteral("sys"), 2);
        const QString otherCompany = Provisioning::addCompany(folder->config(), QStringLiteral("다른센터"));
        addUser(QStringLiteral("outsider"), 1, otherCompany);

        TfmUserAssign window(*users);
        window.show();
        auto *grid = child<QTableWidget>(window, "gridUser");
        QStringList headers;
        for (int c = 0; c < grid->columnCount(); ++c)
            headers << grid->horizontalHeaderItem(c)->text();
        QCOMPARE(headers, QStringList({QStringLiteral("성명"), QStringLiteral("로그인ID"), QStringLiteral("사용권한"),
                                       QStringLiteral("이메일"), QStringLiteral("등록일자")}));
        QCOMPARE(gridColumn(grid, 1), QStringList({TestFolder::adminLogin(), QStringLiteral("clerk"), QStringLiteral("sys")}));
        // Kinds 1, 0 and 2 show as three different labels, in the rows' order.
        QCOMPARE(gridColumn(grid, 2), QStringList({QStringLiteral("관리자"), QStringLiteral("사용자"), QStringLiteral("시스템")}));
        QCOMPARE(gridColumn(grid, 4).first(), QDate::currentDate().toString(Qt::ISODate));
        QVERIFY(grid->editTriggers() == QAbstractItemView::NoEditTriggers);
        // No cell may show a password hash.
        for (int c = 0; c < grid->columnCount(); ++c)
            for (const QString &cell : gridColumn(grid, c))
                QVERIFY(!cell.startsWith(QStringLiteral("argon2id")));
        QVERIFY(prompt->shown.isEmpty());
    }

    // The switch gives administrator only to a plain user (kind 0). Kinds 1 and 2 both become 0,
    // so a system account (2) turns into a user.
    void kindSwitch_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("switched");
        QTest::addColumn<QString>("text");
        QTest::newRow("user becomes administrator") << 0 << 1 << QStringLiteral("관리자");
        QTest::newRow("administrator becomes user") << 1 << 0 << QStringLiteral("사용자");
        QTest::newRow("system becomes user") << 2 << 0 << QStringLiteral("사용자");
    }

    void kindSwitch()
    {
        QFETCH(int, kind);
        QFETCH(int, switched);
        QFETCH(QString, text);
        // Added as a second account, so the last-administrator rule never applies to "target".
        addUser(QStringLiteral("target"), kind);
        TfmUserAssign window(*users);
        window.show();
        auto *grid = child<QTableWidget>(window, "gridUser");
        selectRowOf(grid, QStringLiteral("target"));
        click(window, "btnChangeKind");
        QVERIFY(prompt->shown.isEmpty());
        QCOMPARE(column(QStringLiteral("target"), "USER_KIND").toInt(), switched);
        const int row = gridColumn(grid, 1).indexOf(QStringLiteral("target"));
        QCOMPARE(grid->item(row, 2)->text(), text);
        // After the refresh, the selection stays on the changed row.
        QCOMPARE(grid->currentRow(), row);
    }

    void deleteAsksFirst_data()
    {
        QTest::addColumn<bool>("answer");
        QTest::newRow("no keeps the account") << false;
        QTest::newRow("yes deletes it") << true;
    }

    // One warning question with the delete caption. Yes removes both the row and the grid line,
    // and no keeps both.
    void deleteAsksFirst()
    {
        QFETCH(bool, answer);
        addUser(QStringLiteral("leaving"), 0);
        TfmUserAssign window(*users);
        window.show();
        auto *grid = child<QTableWidget>(window, "gridUser");
        selectRowOf(grid, QStringLiteral("leaving"));
        prompt->answers = {answer};
        click(window, "btnDelete");
        QCOMPARE(prompt->shown.size(), 1);
        QCOMPARE(prompt->lastText(), kDeleteQuestion);
        QCOMPARE(prompt->shown.first().icon, Prompt::Icon::Warning);
        QCOMPARE(prompt->captions, QStringList({QStringLiteral("자료삭제")}));
        QCOMPARE(column(QStringLiteral("leaving"), "ID").isNull(), answer);
        QCOMPARE(gridColumn(grid, 1).contains(QStringLiteral("leaving")), !answer);
    }

    // A plain user gets nothing from the account procedures, whatever the client sends.
    void ordinaryUserIsRefusedByTheServer()
    {
        // The clerk logs in after both accounts are added, so all later calls run with the clerk's
        // globals.
        addUser(QStringLiteral("clerk"), 0);
        addUser(QStringLiteral("victim"), 1);
        logInAs(QStringLiteral("clerk"), QStringLiteral("pwclerk"));
        TfmUserAssign window(*users);
        window.show();
        // The window loads no rows and shows one error, with no crash or retry.
        QCOMPARE(child<QTableWidget>(window, "gridUser")->rowCount(), 0);
        QCOMPARE(prompt->shown.size(), 1);
        QCOMPARE(prompt->lastText(), QStringLiteral("사용자 관리 권한이 없습니다."));
        QCOMPARE(prompt->shown.first().icon, Prompt::Icon::Error);

        // Calling the account procedures directly, without the window, still throws DbError.
        // Loading another account returns an empty record.
        UserAccounts accounts(*users);
        QVERIFY_THROWS_EXCEPTION(DbError, accounts.setKind(QStringLiteral("clerk"), 1));
        QVERIFY_THROWS_EXCEPTION(DbError, accounts.setKind(QStringLiteral("victim"), 0));
        QVERIFY_THROWS_EXCEPTION(DbError, accounts.remove(QStringLiteral("victim")));
        const QString victimId = column(QStringLiteral("victim"), "ID").toString();
        QVERIFY(accounts.load(victimId).loginId.isEmpty()); // another account reads as nothing
        QVERIFY_THROWS_EXCEPTION(DbError, accounts.save(victimId, {QStringLiteral("x"), QStringLiteral("victim"), {},
                                                                   QStringLiteral("e@x.kr"), QStringLiteral("c"), {}},
                                                        QStringLiteral("stolen1"), QDate::currentDate()));
        // Nothing changed: both kinds are as before, and the victim's password still logs in.
        QCOMPARE(column(QStringLiteral("clerk"), "USER_KIND").toInt(), 0);
        QCOMPARE(column(QStringLiteral("victim"), "USER_KIND").toInt(), 1);
        QVERIFY(checkLogin(*users, QStringLiteral("victim"), QStringLiteral("pwvictim")));
    }

    // The company must keep an administrator, and an administrator cannot change the own
    // account; the server says so in Korean.
    void lastAdministratorAndOwnAccount_data()
    {
        // Without a second account, the administrator is the company's last one. With a kind-2
        // account added, the own-account message is expected instead.
        QTest::addColumn<bool>("secondAdmin");
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("message");
        const QString last = QStringLiteral("회사의 마지막 관리자는 권한을 바꾸거나 삭제할 수 없습니다.");
        const QString own = QStringLiteral("자기 계정의 권한은 바꾸거나 삭제할 수 없습니다.");
        QTest::newRow("only administrator demoted") << false << "btnChangeKind" << last;
        QTest::newRow("only administrator deleted") << false << "btnDelete" << last;
        QTest::newRow("own account demoted") << true << "btnChangeKind" << own;
        QTest::newRow("own account deleted") << true << "btnDelete" << own;
    }

    void lastAdministratorAndOwnAccount()
    {
        QFETCH(bool, secondAdmin);
        QFETCH(QString, button);
        QFETCH(QString, message);
        if (secondAdmin)
            addUser(QStringLiteral("second"), 2);
        TfmUserAssign window(*users);
        window.show();
        selectRowOf(child<QTableWidget>(window, "gridUser"), TestFolder::adminLogin());
        // The temporary from toLatin1() lives to the end of the full expression, which covers the
        // click.
        click(window, button.toLatin1().constData());
        QCOMPARE(prompt->shown.last().icon, Prompt::Icon::Error);
        QCOMPARE(prompt->lastText(), message);
        // In every row the administrator keeps kind 1.
        QCOMPARE(column(TestFolder::adminLogin(), "USER_KIND").toInt(), 1);
    }

    // "추가" in 사용자관리: the administrator types the new account; it can log in at once,
    // belongs to the administrator's company and its password is stored hashed.
    void administratorAddsAStaffAccount()
    {
        // Set directly, because the add dialog reads this global.
        giUserKind = 1;
        TfmUserAssign window(*users);
        window.show();
        int dialogs = 0;
        bool askedForSysdba = false;
        // Replaces the modal run: the hook fills the four fields, saves, and reports whether the
        // dialog was accepted.
        window.runDialog = [&](QDialog &dialog) {
            ++dialogs;
            dialog.show();
            for (const auto &[name, text] : QList<std::pair<const char *, QString>>{
                     {"edtUserName", QStringLiteral("김직원")},
                     {"edtLoginID", QStringLiteral("staff1")},
                     {"edtPassword", QStringLiteral("staffpw1")},
                     {"edtPassword2", QStringLiteral("staffpw1")}})
                retype(dialog, name, text);
            // Records whether the dialog asked for the server administrator's password. The
            // embedded database must not ask for it.
            askedForSysdba = dialog.findChild<QLineEdit *>(QStringLiteral("edtSysdbaPassword")) != nullptr;
            click(dialog, "btnSave");
            return dialog.result() == QDialog::Accepted;
        };
        click(window, "btnAdd");
        QCOMPARE(dialogs, 1);
        QVERIFY(!askedForSysdba); // embedded: no server administrator to ask for
        QCOMPARE(prompt->lastText(), TfmUserAdd::addedText());
        QVERIFY(gridColumn(child<QTableWidget>(window, "gridUser"), 1).contains(QStringLiteral("staff1")));
        QCOMPARE(column(QStringLiteral("staff1"), "COMP_ID").toString(), folder->compId());
        QCOMPARE(column(QStringLiteral("staff1"), "USER_KIND").toInt(), 0);
        QVERIFY(column(QStringLiteral("staff1"), "LOGIN_PASS").toString().startsWith(QStringLiteral("argon2id$")));
        // A second connection shows the new account is committed and can log in.
        Database other(folder->config(), folder->config().userDatabasePath());
        other.open();
        QVERIFY(checkLogin(other, QStringLiteral("staff1"), QStringLiteral("staffpw1")));
    }

    void addChecksInOrder_data()
    {
        // Empty entries are not typed, so they leave the field empty.
        QTest::addColumn<QStringList>("values"); // name, login, password, confirmation
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("focus");
        QTest::newRow("name") << QStringList{{}, QStringLiteral("a1"), QStringLiteral("p"), QStringLiteral("p")}
                              << QStringLiteral("사용자명을 입력하세요.") << QStringLiteral("edtUserName");
        QTest::newRow("login") << QStringList{QStringLiteral("n"), {}, QStringLiteral("p"), QStringLiteral("p")}
                               << QStringLiteral("로그인 ID를 입력하세요.") << QStringLiteral("edtLoginID");
        QTest::newRow("password") << QStringList{QStringLiteral("n"), QStringLiteral("a1"), {}, {}}
                                  << QStringLiteral("비밀번호를 입력하세요.") << QStringLiteral("edtPassword");
        QTest::newRow("confirmation") << QStringList{QStringLiteral("n"), QStringLiteral("a1"), QStringLiteral("p"),
                                                     QStringLiteral("q")}
                                      << QStringLiteral("비밀번호 확인을 다시하세요.") << QStringLiteral("edtPassword2");
        // A taken login is refused only after the field checks pass, and the test expects no
        // particular focus for it.
        QTest::newRow("taken login") << QStringList{QStringLiteral("n"), TestFolder::adminLogin(), QStringLiteral("p"),
                                                    QStringLiteral("p")}
                                     << QStringLiteral("이미 사용중인 로그인 ID입니다.") << QString();
    }
    void addChecksInOrder()
    {
        QFETCH(QStringList, values);
        QFETCH(QString, message);
        QFETCH(QString, focus);
        giUserKind = 1;
        UserAccounts accounts(*users);
        TfmUserAdd dialog(accounts, folder->compId());
        dialog.show();
        const char *names[] = {"edtUserName", "edtLoginID", "edtPassword", "edtPassword2"};
        for (int i = 0; i < 4; ++i)
            if (!values.at(i).isEmpty())
                retype(dialog, names[i], values.at(i));
        click(dialog, "btnSave");
        QCOMPARE(prompt->lastText(), message);
        QVERIFY(dialog.result() != QDialog::Accepted);
        if (!focus.isEmpty()) {
            // The dialog's own focus child: offscreen windows are not always the active one.
            QVERIFY(dialog.focusWidget());
            QCOMPARE(dialog.focusWidget()->objectName(), focus);
        }
        // A fresh test folder holds only the administrator's row, so a count of 1 means nothing
        // was added.
        QCOMPARE(users->select(QStringLiteral("select count(*) as N from COMPANY")).value(0, QStringLiteral("N")).toInt(), 1);
    }

    // The server decides: a plain user adds nobody, and an administrator no one above himself.
    void addingIsTheServersDecision()
    {
        // The administrator cannot add a kind-2 account. After logging in as the clerk, no account
        // can be added at all.
        addUser(QStringLiteral("clerk"), 0);
        UserAccounts admin(*users);
        QVERIFY_THROWS_EXCEPTION(DbError, admin.add({QStringLiteral("n"), QStringLiteral("sys1"), QStringLiteral("p"), 2},
                                                    folder->compId(), {}));
        logInAs(QStringLiteral("clerk"), QStringLiteral("pwclerk"));
        UserAccounts clerk(*users);
        QVERIFY_THROWS_EXCEPTION(DbError, clerk.add({QStringLiteral("n"), QStringLiteral("new1"), QStringLiteral("p"), 0},
                                                    folder->compId(), {}));
        // Neither refused account exists afterwards.
        QVERIFY(column(QStringLiteral("sys1"), "ID").isNull());
        QVERIFY(column(QStringLiteral("new1"), "ID").isNull());
    }

    // Server mode: the Firebird user is made with the SYSDBA password typed for this one act.
    void serverModeAddsWithTheServerAdministratorsPassword()
    {
        // Needs the private server that the test scripts start. Otherwise the test is skipped
        // rather than failed.
        if (!TestServer::available())
            QSKIP("no private Firebird server (run through scripts/test)");
        QString compId, adminLogin;
        // Fills compId and adminLogin for the freshly made databases.
        const ServerConfig server = TestServer::freshDatabases(&compId, &adminLogin);
        ServerLogin login(server.as({}, {}));
        QVERIFY(login.check(adminLogin, TestFolder::adminPassword()).has_value());
        Database session(login.session(), login.session().companyDatabasePath(compId));
        session.open();
        UserAccounts accounts(session);
        // The server session must report that adding needs the server administrator's password.
        QVERIFY(accounts.needsServerAdministrator());
        const QString staff = TestServer::uniqueLogin(QStringLiteral("stf"));
        const UserAccounts::NewAccount account{QStringLiteral("직원"), staff, QStringLiteral("staffpw1"), 0};
        // A wrong administrator password throws. The right one creates an account that logs in
        // with this company and kind 0.
        QVERIFY_THROWS_EXCEPTION(DbError, accounts.add(account, compId, QStringLiteral("not-the-password")));
        accounts.add(account, compId, server.password);
        const auto row = ServerLogin(server.as({}, {})).check(staff, QStringLiteral("staffpw1"));
        QVERIFY(row.has_value());
        QCOMPARE(row->compId, compId);
        QCOMPARE(row->userKind, 0);
    }

    void otherCompaniesAreOutOfReach()
    {
        // Both accounts belong to another company, and their logins start with "out", which the
        // final loop relies on.
        const QString otherCompany = Provisioning::addCompany(folder->config(), QStringLiteral("다른센터"));
        addUser(QStringLiteral("outsider"), 0, otherCompany);
        addUser(QStringLiteral("outadmin"), 1, otherCompany);
        UserAccounts accounts(*users);
        // Changes to another company's accounts throw, and the rows keep their kind and existence.
        QVERIFY_THROWS_EXCEPTION(DbError, accounts.setKind(QStringLiteral("outsider"), 1));
        QVERIFY_THROWS_EXCEPTION(DbError, accounts.remove(QStringLiteral("outadmin")));
        QCOMPARE(column(QStringLiteral("outsider"), "USER_KIND").toInt(), 0);
        QVERIFY(!column(QStringLiteral("outadmin"), "ID").isNull());
        const Dataset listed = accounts.companyUsers(otherCompany); // the passed id is not trusted
        // No listed login may start with "out", so neither of the other company's accounts is
        // returned.
        for (int i = 0; i < listed.recordCount(); ++i)
            QVERIFY(!listed.value(i, QStringLiteral("LOGIN_ID")).toString().startsWith(QStringLiteral("out")));
    }
};

QTEST_MAIN(TestUsers)
#include "tst_users.moc"
