#pragma once

#include "Dataset.h"
#include "DialogRunner.h"
#include "TfmDialogParent.h"

class DataGrid;
class Database;

// The product administration: every product but the reserved ones, with add, edit and
// delete. Changes also refresh the product lookup the sales windows show.
class TfmProductsEdit : public TfmDialogParent {
    Q_OBJECT
public:
    TfmProductsEdit(Database &db, Dataset &lookup, QWidget *parent = nullptr);

    // Shows the product dialog (tests fill it instead).
    DialogRunner runDialog = execDialog;

    DataGrid *grid() const { return gridProducts; }
    Dataset &products() { return PRODUCTS_SEL; }

    void btnAddClick();
    void btnEditClick();
    void btnDeleteClick();

private:
    void refresh(int focusId = -1);
    int focusedId() const;

    Database &m_db;
    Dataset &m_lookup;
    Dataset PRODUCTS_SEL;
    DataGrid *gridProducts;
};
