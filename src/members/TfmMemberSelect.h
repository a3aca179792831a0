#pragma once

#include "Dataset.h"
#include "DialogRunner.h"

#include <QDialog>

class Database;
class DataGrid;
class QLineEdit;
class QPushButton;

// What "검색" does after reopening the list: with a typed text a single match is chosen at
// once, otherwise the grid takes the focus with "선택" as the default button; an empty
// search hands the single member to the grid but never chooses it by itself.
enum class SearchOutcome { SelectAtOnce, FocusGrid, Nothing };
SearchOutcome searchOutcome(bool textTyped, int memberCount);

// "회원선택": finds members by name and makes the chosen one the current member
// (gsMemberUID, gsMemberName, gsMemberTel). "신규등록" adds a walk-in with the short form.
class TfmMemberSelect : public QDialog {
    Q_OBJECT
public:
    TfmMemberSelect(Database &db, const Dataset &centres, QWidget *parent = nullptr);

    // Text matched inside member names when the dialog opens; set before showing it.
    QString gsSearchStr;

    // How the short registration form is shown (tests fill it instead).
    void setDialogRunner(DialogRunner runner) { m_runDialog = std::move(runner); }

    // The UID of the grid's focused row; empty when the list is empty.
    QString focusedUid() const;

protected:
    void showEvent(QShowEvent *event) override;

private:
    void openList(const QString &pattern, const QString &focusUid = {});
    void btnSearchClick();
    void btnSelectClick();
    void btnNewClick();
    void focusGrid();
    QString focusedValue(const QString &field) const;

    Database &m_db;
    const Dataset &m_centres;
    DialogRunner m_runDialog = execDialog;
    QString m_pattern = QStringLiteral("%");
    bool m_opened = false;
    Dataset m_rows; // CUSTOMER_SELECT_NAME as last opened

    QLineEdit *edtSearch;
    QPushButton *btnSearch, *btnSelect, *btnCancel, *btnNew;
    DataGrid *gridMember;
};

// Shows the member selection; true when a member was chosen (the globals are then set).
bool selectMember(QWidget *parent, Database &db, const Dataset &centres, const QString &searchText = {});
