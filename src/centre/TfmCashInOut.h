#pragma once

#include "CentreListWindow.h"
#include "Dataset.h"

struct CashEntry;

// "현금출납장": the cash book of a period with its running balance.
class TfmCashInOut : public CentreListWindow {
    Q_OBJECT
public:
    explicit TfmCashInOut(TdmDBCommon &dm, QWidget *parent = nullptr);
    ~TfmCashInOut() override;

    DataGrid *grid() const { return gridCash; }
    Dataset &listing() { return CASH_INOUT_REST_SEL; }
    // Received minus paid out over the records shown: the footer under "잔액".
    double footerBalance() const;

    void FormShow() override;

public slots:
    void btnAddClick();
    void btnEditClick();
    void btnDeleteClick();
    void btnKindClick();
    void btnExcelClick();

protected:
    void requery() override;
    Dataset &listDataset() override { return CASH_INOUT_REST_SEL; }
    DataGrid *listGrid() const override { return gridCash; }

private:
    void buildControls();
    void refreshAccounts();
    void openEntryDialog(const CashEntry &start, const std::function<void(const CashEntry &)> &save);
    QString focusedCashId() const;
    void restorePosition(int position);

    Dataset CASH_INOUT_REST_SEL;
    Dataset m_accounts; // CASH_INOUT_KIND_SEL_LOOK
    DataGrid *gridCash;
};
