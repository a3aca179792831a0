#pragma once

#include "Dataset.h"
#include "TfmDialogParent.h"

class DataGrid;
class Database;

// "계정과목": the cash-book accounts; the fixed accounts 1 to 3 are neither renamed nor deleted.
class TfmCashKindView : public TfmDialogParent {
    Q_OBJECT
public:
    explicit TfmCashKindView(Database &db, QWidget *parent = nullptr);

    DataGrid *grid() const { return gridKind; }
    const Dataset &accounts() const { return CASH_INOUT_KIND_SEL; }

    void btnAddClick();
    void btnEditClick();
    void btnDeleteClick();

private:
    void refresh(int focusId = -1);
    int focusedId() const;
    bool refusedAsFixed(int id, bool deleting) const;

    Database &m_db;
    Dataset CASH_INOUT_KIND_SEL;
    DataGrid *gridKind;
};
