#pragma once

#include "Database.h"
#include "UserAccounts.h"

#include <QDialog>

class QLineEdit;
class QPushButton;

// "사용자 정보": the logged-in user edits the own account, on the session's account
// connection. The stored password is never shown; a typed one replaces it on save.
class TfmUserInfo : public QDialog {
    Q_OBJECT
public:
    // accountDb: the session's account connection (see UserAccounts), already open.
    explicit TfmUserInfo(Database &accountDb, QWidget *parent = nullptr);

    // The save checks in their order: the first failing one's message and field name,
    // empty when all pass.
    struct Check {
        QString message;
        QString field;
    };
    struct Typed {
        QString password, confirm, compName, email, loginId;
        bool loginIdOk = true;
    };
    static Check firstProblem(const Typed &typed);

private:
    void FormCreate();
    void edtLoginIDChange(const QString &text);
    void btnDupCheckClick();
    void btnSaveClick();
    void refuse(const Check &check);

    UserAccounts m_accounts;
    bool LoginID_ISOK = true;

    QLineEdit *edtCompName;
    QLineEdit *edtRemark;
    QLineEdit *edtEmail;
    QLineEdit *edtUserName;
    QLineEdit *edtLoginID;
    QLineEdit *edtPassword;
    QLineEdit *edtPassword2;
    QPushButton *btnDupCheck;
    QPushButton *btnSave;
    QPushButton *btnCancel;
};
