#pragma once

#include "DialogRunner.h"
#include "ProductSale.h"
#include "TfmDialogParent.h"

class Database;
class Dataset;
class QComboBox;
class QDateEdit;
class QDoubleSpinBox;
class QLineEdit;
class QSpinBox;

// "상품판매": one sale. The total follows quantity × unit price whenever either changes;
// the paid amount starts as the total and may then be lowered or raised.
class TfmProductSaleEdit : public TfmDialogParent {
    Q_OBJECT
public:
    // `products` is the product lookup (ID, PRODUCT_NAME), read again after "제품등록";
    // `centres` the registered centres.
    TfmProductSaleEdit(Database &db, Dataset &products, const Dataset &centres, QWidget *parent = nullptr);

    // Shows the product dialog of "제품등록" (tests fill it instead).
    DialogRunner runDialog = execDialog;

    void setSale(const ProductSale &sale);
    ProductSale sale() const;

public slots:
    void btnProductAddClick();

protected:
    bool validate() override;

private:
    void fillProducts();
    void recomputeTotal();
    bool refuse(const QString &message, QWidget *field);

    Database &m_db;
    Dataset &m_products;
    ProductSale m_start;
    QComboBox *cbbProduct;
    QDateEdit *dtpDate;
    QSpinBox *edtQty;
    QDoubleSpinBox *edtPrice;
    QDoubleSpinBox *edtTotal;
    QDoubleSpinBox *edtPayed;
    QComboBox *cbbPayWay;
    QLineEdit *edtDesc;
    QComboBox *cbbCenter;
};
