#pragma once

#include "SmsSettings.h"

#include <QDialog>

class QLineEdit;
class SecretStore;

// "바로빌 회원정보": the SMS service account of this workstation. The file keeps the ids;
// the passwords go to the OS keychain.
class TfmSMSMember : public QDialog {
    Q_OBJECT
public:
    TfmSMSMember(const QString &appFolder, SecretStore *secrets, QWidget *parent = nullptr);

private:
    bool btnSaveClick();

    QString m_appFolder;
    SecretStore *m_secrets;
    QLineEdit *edtLoginID;
    QLineEdit *edtLoginPW;
    QLineEdit *edtSenderNo;
    QLineEdit *edtServiceAddress;
    QLineEdit *edtCertKey;
    QLineEdit *edtPagePassword;
};
