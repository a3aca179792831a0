#pragma once

#include "Dataset.h"
#include "DialogRunner.h"

#include <QWidget>
#include <functional>

class DataGrid;
struct CashEntry;
class QComboBox;
class QDateEdit;
class TdmDBCommon;

// "현금출납장": the cash book of a period with its running balance.
class TfmCashInOut : public QWidget {
    Q_OBJECT
public:
    explicit TfmCashInOut(TdmDBCommon &dm, QWidget *parent = nullptr);
    ~TfmCashInOut() override;

    // Set before this window's own write so that its echo is not a second listing.
    bool IsMyAction = false;
    // Shows this window's dialogs (tests fill them instead).
    DialogRunner runDialog = execDialog;

    DataGrid *grid() const { return gridCash; }
    Dataset &listing() { return CASH_INOUT_REST_SEL; }
    // Received minus paid out over the records shown: the footer under "잔액".
    double footerBalance() const;

    void FormShow();

public slots:
    void btnSearchClick();
    void btnAddClick();
    void btnEditClick();
    void btnDeleteClick();
    void btnKindClick();
    void btnExcelClick();
    void centerClosed();

signals:
    void listRefreshed();

protected:
    void showEvent(QShowEvent *event) override;

private:
    void buildControls();
    void onServerEvent(const QString &name);
    void refreshAccounts();
    void openEntryDialog(const CashEntry &start, const std::function<void(const CashEntry &)> &save);
    QString focusedCashId() const;
    bool ownWrite(const std::function<void()> &write);
    void restorePosition(int position);

    TdmDBCommon &m_dm;
    Dataset CASH_INOUT_REST_SEL;
    Dataset m_accounts; // CASH_INOUT_KIND_SEL_LOOK
    bool m_shown = false;
    QDateEdit *dtpStart;
    QDateEdit *dtpEnd;
    QComboBox *cbbCenter;
    DataGrid *gridCash;
};
