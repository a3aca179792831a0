#pragma once

#include "LoginUpdate.h"

#include <QDialog>

class LoginChecker;
class SecretStore;
class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QStackedWidget;

// "사용자 로그인": checks the user through the login checker of the mode and fills the login globals.
class TfmLogin : public QDialog {
    Q_OBJECT
public:
    // appFolder: the folder of LoginInfo.ini; empty means the executable's folder.
    TfmLogin(LoginChecker &login, SecretStore *secrets, const QString &appFolder = {}, QWidget *parent = nullptr);

    static QString versionText(const QString &version, const QString &executable);
    // The login-time update check (Part of showing the window); none when not set.
    void setUpdate(LoginUpdate update) { m_update = std::move(update); }

protected:
    void showEvent(QShowEvent *event) override;

private:
    void FormShow();
    void btnLoginClick();
    void rememberLogin();
    QWidget *buildUpdatePage();
    QWidget *buildDownloadPage();
    bool offerUpdate();
    void btnUpdateClick();
    void btnLaterClick();

    LoginChecker &m_login;
    SecretStore *m_secrets;
    QString m_appFolderOverride;
    bool m_rememberedBefore = false; // the box came ticked from an earlier login
    LoginUpdate m_update;
    bool m_loggedIn = false; // the update was offered after a successful login (server mode)
    QString m_offeredVersion; // the newer version the update page offers
    QStackedWidget *pgcLogin;
    QLabel *lblVersion;
    QLineEdit *edtUserID;
    QLineEdit *edtPassword;
    QCheckBox *chkRemember;
    QPushButton *btnLogin;
    QPushButton *btnCancel;
};
