#pragma once

#include "UserAccounts.h"

#include <QDialog>

class QComboBox;
class QLineEdit;

// "사용자 추가": an administrator adds a staff account to the own company from
// "사용자관리". In server mode the server administrator's (SYSDBA) password is typed for
// this one act; it is cleared as soon as the dialog has used it and kept nowhere.
class TfmUserAdd : public QDialog {
    Q_OBJECT
public:
    TfmUserAdd(UserAccounts &accounts, const QString &compId, QWidget *parent = nullptr);

    static QString addedText() { return QStringLiteral("사용자를 추가했습니다."); }

private:
    bool btnSaveClick();
    // The first check that fails, in the order of the fields; empty when all pass.
    QString firstFault(QWidget **field) const;

    UserAccounts &m_accounts;
    QString m_compId;
    QLineEdit *edtUserName;
    QLineEdit *edtLoginID;
    QLineEdit *edtPassword;
    QLineEdit *edtPassword2;
    QComboBox *cbbKind;
    QLineEdit *edtSysdbaPassword = nullptr;
};
