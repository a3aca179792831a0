/*
 * Product entry dialog with a trimmed name and description. addNew drives it for a new product,
 * and callers that edit fill it with setProduct and give it their own save action.
 */
#include "TfmProductsIN.h"

#include "ProductStore.h"
#include "Prompt.h"

#include <QFormLayout>
#include <QLineEdit>
#include <QVBoxLayout>

TfmProductsIN::TfmProductsIN(QWidget *parent)
    : TfmDialogParent(parent), edtName(new QLineEdit(this)), edtDesc(new QLineEdit(this))
{
    setObjectName(QStringLiteral("TfmProductsIN"));
    setWindowTitle(QStringLiteral("상품등록"));
    edtName->setObjectName(QStringLiteral("edtName"));
    // The fields cap input at 30 and 50 characters. Trimming in productName and description can
    // only shorten the text further.
    edtName->setMaxLength(30);
    edtDesc->setObjectName(QStringLiteral("edtDesc"));
    edtDesc->setMaxLength(50);
    auto *form = new QFormLayout;
    form->addRow(QStringLiteral("상품명"), edtName);
    form->addRow(QStringLiteral("상품설명"), edtDesc);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(form);
    addSaveCancel(layout);
    setMinimumWidth(320);
}

void TfmProductsIN::setProduct(const QString &name, const QString &description)
{
    edtName->setText(name);
    edtDesc->setText(description);
}

QString TfmProductsIN::productName() const { return edtName->text().trimmed(); }

QString TfmProductsIN::description() const { return edtDesc->text().trimmed(); }

// The dialog is built on the stack with a save action that adds the trimmed name and description
// through ProductStore, and then it is run with `run`. The lookup is read again only after an
// accepted dialog. A failure of that read is reported by runGuarded, but the function still
// returns true because the product was already added.
bool TfmProductsIN::addNew(Database &db, Dataset &lookup, const DialogRunner &run, QWidget *parent)
{
    TfmProductsIN dialog(parent);
    dialog.setSaveAction(
        [&] { return runGuarded([&] { ProductStore(db).add(dialog.productName(), dialog.description()); }); });
    if (!run(dialog))
        return false;
    runGuarded([&] { ProductStore(db).refreshLookup(lookup); });
    return true;
}
