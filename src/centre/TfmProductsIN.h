#pragma once

#include "DialogRunner.h"
#include "TfmDialogParent.h"

class Database;
class Dataset;
class QLineEdit;

// "상품등록": a product's name and description.
class TfmProductsIN : public TfmDialogParent {
    Q_OBJECT
public:
    explicit TfmProductsIN(QWidget *parent = nullptr);

    void setProduct(const QString &name, const QString &description);
    QString productName() const;
    QString description() const;

    // "등록" / "제품등록": the dialog, PRODUCTS_INS on "저장", then `lookup` read again.
    // True when a product was added.
    static bool addNew(Database &db, Dataset &lookup, const DialogRunner &run, QWidget *parent);

private:
    QLineEdit *edtName;
    QLineEdit *edtDesc;
};
