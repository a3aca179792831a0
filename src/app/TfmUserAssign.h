#pragma once

#include "Database.h"
#include "Dataset.h"
#include "UserAccounts.h"

#include <QWidget>

class QPushButton;
class QTableWidget;

// "사용자관리": an administrator lists the accounts of the own company, deletes them and
// switches their administrator right, on the session's account connection; the server
// decides what is allowed. The grid shows no password.
class TfmUserAssign : public QWidget {
    Q_OBJECT
public:
    // accountDb: the session's account connection (see UserAccounts), already open.
    explicit TfmUserAssign(Database &accountDb, QWidget *parent = nullptr);

protected:
    void showEvent(QShowEvent *event) override;

private:
    void FormShow();
    void btnChangeKindClick();
    void btnDeleteClick();
    void refresh();
    void fillGrid();
    // Login id and kind of the focused account; false when the grid is empty.
    bool focusedAccount(QString *loginId, int *kind) const;

    UserAccounts m_accounts;
    Dataset m_users;
    bool m_shown = false;

    QPushButton *btnDelete;
    QPushButton *btnRefresh;
    QPushButton *btnChangeKind;
    QTableWidget *gridUser;
};
