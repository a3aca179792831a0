#pragma once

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

protected:
    void showEvent(QShowEvent *event) override;

private:
    void FormShow();
    void btnLoginClick();

    LoginChecker &m_login;
    SecretStore *m_secrets;
    QString m_appFolderOverride;
    QStackedWidget *pgcLogin;
    QLabel *lblVersion;
    QLineEdit *edtUserID;
    QLineEdit *edtPassword;
    QCheckBox *chkRemember;
    QPushButton *btnLogin;
    QPushButton *btnCancel;
};
