#pragma once

#include "Database.h"
#include "Dataset.h"
#include "UserAccounts.h"

#include <QWidget>
#include <functional>

class QDialog;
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

    // Shows the add dialog modally; true when it closed with OK. Tests put their own in.
    std::function<bool(QDialog &)> runDialog;

protected:
    void showEvent(QShowEvent *event) override;

private:
    void FormShow();
    void btnChangeKindClick();
    void btnDeleteClick();
    void btnAddClick();
    void refresh();
    void fillGrid();
    // Login id and kind of the focused account; false when the grid is empty.
    bool focusedAccount(QString *loginId, int *kind) const;

    UserAccounts m_accounts;
    Dataset m_users;
    bool m_shown = false;

    QPushButton *btnAdd;
    QPushButton *btnDelete;
    QPushButton *btnRefresh;
    QPushButton *btnChangeKind;
    QTableWidget *gridUser;
};
