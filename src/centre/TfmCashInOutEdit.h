#pragma once

#include "CashBookStore.h"
#include "TfmDialogParent.h"

class Dataset;
class QComboBox;
class QDateEdit;
class QDoubleSpinBox;
class QLineEdit;

// "입출금 등록": one cash-book entry.
class TfmCashInOutEdit : public TfmDialogParent {
    Q_OBJECT
public:
    // `centres` are the registered centres, `accounts` the account lookup (ID, K_NAME).
    TfmCashInOutEdit(const Dataset &centres, const Dataset &accounts, QWidget *parent = nullptr);

    void setEntry(const CashEntry &entry);
    CashEntry entry() const;

protected:
    bool validate() override;

private:
    CashEntry m_start;
    QDateEdit *dtpDate;
    QComboBox *cbbCenter;
    QComboBox *cbbKind;
    QLineEdit *edtDesc;
    QDoubleSpinBox *edtIn;
    QDoubleSpinBox *edtOut;
};
