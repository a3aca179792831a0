#pragma once

#include <QDialog>

class QLineEdit;
class QSpinBox;
class SecretStore;

// "업데이트 서버 설정": the FTP account the menu-time update downloads with. The account is
// kept in "Update.ini"; the password only in the OS keychain. The stored password is never
// shown: the field starts empty, and leaving it empty keeps the stored one.
class UpdateServerDialog : public QDialog {
    Q_OBJECT
public:
    UpdateServerDialog(const QString &appFolder, SecretStore *secrets, QWidget *parent = nullptr);

private:
    bool btnSaveClick();

    QString m_appFolder;
    SecretStore *m_secrets;
    QLineEdit *edtFtpHost;
    QSpinBox *speFtpPort;
    QLineEdit *edtFtpUser;
    QLineEdit *edtFtpFolder;
    QLineEdit *edtFtpPassword;
};
