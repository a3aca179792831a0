#pragma once

#include "CentreListWindow.h"
#include "Dataset.h"

struct ProductSale;

// "상품판매": the sales of a period; cash sales are mirrored in the cash book.
class TfmProductSale : public CentreListWindow {
    Q_OBJECT
public:
    explicit TfmProductSale(TdmDBCommon &dm, QWidget *parent = nullptr);
    ~TfmProductSale() override;

    DataGrid *grid() const { return gridSale; }
    Dataset &journal() { return PRODUCT_SALE_SEL; }

    void FormShow() override;

public slots:
    void btnAddClick();
    void btnEditClick();
    void btnDeleteClick();
    void btnProductsClick();
    void btnExcelClick();

protected:
    void requery() override;
    Dataset &listDataset() override { return PRODUCT_SALE_SEL; }
    DataGrid *listGrid() const override { return gridSale; }

private:
    void buildControls();
    void refreshProducts();
    QString focusedId() const;
    void focusId(const QString &id);
    // Shows the sale dialog from `start`; `save` writes what it holds on "저장".
    bool openSaleDialog(const ProductSale &start, const std::function<void(const ProductSale &)> &save);

    Dataset PRODUCT_SALE_SEL;
    Dataset m_payWays;
    DataGrid *gridSale;
};
