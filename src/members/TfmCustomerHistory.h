#pragma once

#include "DialogRunner.h"

#include <QDialog>

class Database;
class QTableWidget;

// "회원 개인기록": a member's dated notes, added, changed and deleted with TfmHistoryEdit.
class TfmCustomerHistory : public QDialog {
    Q_OBJECT
public:
    explicit TfmCustomerHistory(Database &db, QWidget *parent = nullptr);

    // The member whose notes are shown; set before showing the dialog.
    QString CustomerID;

    // How the note dialog is shown (tests fill it instead).
    void setDialogRunner(DialogRunner runner) { m_runDialog = std::move(runner); }

    // Re-reads the notes (CUSTOMER_HISTORY_SEL), keeping the focused note when it is still there.
    void refresh();

protected:
    void showEvent(QShowEvent *event) override;

private:
    void btnInsertClick();
    void btnEditClick();
    void btnDeleteClick();
    int focusedId() const; // -1 when no note is focused

    Database &m_db;
    DialogRunner m_runDialog = execDialog;
    QTableWidget *gridHistory;
    bool m_shown = false;
};

// "개인기록" of the working windows: "회원을 선택하세요." without a member, else the notes.
void showCustomerHistory(QWidget *parent, Database &db, const QString &customerId);
