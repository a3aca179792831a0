/*
 * Edits one product sale: product, date, quantity, unit price, total, paid amount, pay way, remark
 * and centre. Changing the quantity or the price recomputes both the total and the paid amount.
 * setSale loads a sale with those signals blocked, and sale() lays the edited fields over the sale
 * it started from. The product combo is rebuilt from the shared products dataset, including after
 * a product is added from a nested dialog. validate refuses a missing product or a zero quantity
 * or price, and asks before saving a paid amount above the total.
 */
#include "TfmProductSaleEdit.h"

#include "CentreCodes.h"
#include "Dataset.h"
#include "DialogFields.h"
#include "MemberDialogParts.h"
#include "Prompt.h"
#include "TfmProductsIN.h"

#include <QComboBox>
#include <QDateEdit>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QSpinBox>
#include <QVBoxLayout>

namespace {
const QString kProductName = QStringLiteral("PRODUCT_NAME");
}

// products is taken as non-const because adding a product from here appends to it.
TfmProductSaleEdit::TfmProductSaleEdit(Database &db, Dataset &products, const Dataset &centres, QWidget *parent)
    : TfmDialogParent(parent), m_db(db), m_products(products), cbbProduct(new QComboBox(this)),
      dtpDate(DialogFields::dateBox(this, "dtpDate")), edtQty(new QSpinBox(this)),
      edtPrice(DialogFields::amountBox(this, "edtPrice")), edtTotal(DialogFields::amountBox(this, "edtTotal")),
      edtPayed(DialogFields::amountBox(this, "edtPayed")), cbbPayWay(new QComboBox(this)),
      edtDesc(new QLineEdit(this)), cbbCenter(DialogFields::listOf(this, "cbbCenter", centres, QStringLiteral("C_NAME")))
{
    setObjectName(QStringLiteral("TfmProductSaleEdit"));
    setWindowTitle(QStringLiteral("상품판매"));
    cbbProduct->setObjectName(QStringLiteral("cbbProduct"));
    edtQty->setObjectName(QStringLiteral("edtQty"));
    // Quantities from 0 to 99999 are allowed, and validate then refuses 0.
    edtQty->setRange(0, 99999);
    edtQty->setButtonSymbols(QAbstractSpinBox::NoButtons);
    edtQty->setAlignment(Qt::AlignRight);
    // The total is only ever derived from quantity and price (or loaded by setSale), so the user
    // cannot type it.
    edtTotal->setEnabled(false);
    cbbPayWay->setObjectName(QStringLiteral("cbbPayWay"));
    CentreCodes::fill(cbbPayWay, ProductSale::payWays());
    edtDesc->setObjectName(QStringLiteral("edtDesc"));
    edtDesc->setMaxLength(125);
    // The combo is filled before setSale so that findData can find the sale's product.
    fillProducts();

    auto *product = new QHBoxLayout;
    product->addWidget(cbbProduct, 1);
    connect(namedButton(this, "btnProductAdd", QStringLiteral("제품등록"), product), &QPushButton::clicked, this,
            &TfmProductSaleEdit::btnProductAddClick);
    auto *form = new QFormLayout;
    form->addRow(QStringLiteral("제품명"), product);
    form->addRow(QStringLiteral("판매일자"), dtpDate);
    form->addRow(QStringLiteral("수량"), edtQty);
    form->addRow(QStringLiteral("단가"), edtPrice);
    form->addRow(QStringLiteral("합계금액"), edtTotal);
    form->addRow(QStringLiteral("결재금액"), edtPayed);
    form->addRow(QStringLiteral("결재방법"), cbbPayWay);
    form->addRow(QStringLiteral("비고사항"), edtDesc);
    form->addRow(QStringLiteral("센터명"), cbbCenter);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(form);
    addSaveCancel(layout);
    setMinimumWidth(380);
    setSale(ProductSale()); // today, nothing chosen
    // The recompute signals are connected only after the initial setSale, so the blank sale's
    // amounts are not recomputed.
    connect(edtQty, &QSpinBox::valueChanged, this, &TfmProductSaleEdit::recomputeTotal);
    connect(edtPrice, &QDoubleSpinBox::valueChanged, this, &TfmProductSaleEdit::recomputeTotal);
}

void TfmProductSaleEdit::fillProducts()
{
    // The chosen product is kept across the rebuild; if it is gone, or nothing was chosen,
    // findData gives -1 and the combo is left with nothing selected.
    const QVariant chosen = cbbProduct->currentData();
    cbbProduct->clear();
    for (int i = 0; i < m_products.recordCount(); ++i)
        cbbProduct->addItem(m_products.value(i, kProductName).toString(), m_products.value(i, QStringLiteral("ID")));
    cbbProduct->setCurrentIndex(cbbProduct->findData(chosen));
}

void TfmProductSaleEdit::setSale(const ProductSale &sale)
{
    // Fields the dialog does not show survive in m_start and are copied back by sale().
    m_start = sale;
    // Showing a stored sale is no change of quantity or price: its paid amount stays.
    const QSignalBlocker qty(edtQty), price(edtPrice);
    // An item that is not in the list selects nothing, and validate then asks for a product.
    cbbProduct->setCurrentIndex(cbbProduct->findData(sale.item));
    dtpDate->setDate(sale.date.isValid() ? sale.date : QDate::currentDate());
    // The quantity is cut to an int for the spin box.
    edtQty->setValue(int(sale.quantity));
    edtPrice->setValue(sale.unitPrice);
    edtTotal->setValue(sale.total);
    edtPayed->setValue(sale.paid);
    // The pay way is stored as the combo's index, in the order given by ProductSale::payWays().
    cbbPayWay->setCurrentIndex(sale.payWay);
    edtDesc->setText(sale.remarks);
    // A centre that is not in the list leaves the combo empty, and sale() then stores 0.
    cbbCenter->setCurrentIndex(cbbCenter->findData(sale.centre));
}

ProductSale TfmProductSaleEdit::sale() const
{
    ProductSale s = m_start;
    // With no product selected the item is 0, which validate refuses.
    s.item = cbbProduct->currentIndex() < 0 ? 0 : cbbProduct->currentData().toInt();
    s.date = dtpDate->date();
    s.quantity = edtQty->value();
    s.unitPrice = edtPrice->value();
    s.total = edtTotal->value();
    s.paid = edtPayed->value();
    s.payWay = cbbPayWay->currentIndex();
    s.remarks = edtDesc->text();
    s.centre = cbbCenter->currentIndex() < 0 ? 0 : cbbCenter->currentData().toInt();
    return s;
}

void TfmProductSaleEdit::recomputeTotal()
{
    // Example: 3 × 12,000 gives 36,000 for both the total and the paid amount, replacing any paid
    // amount typed earlier.
    const double total = edtQty->value() * edtPrice->value();
    edtTotal->setValue(total);
    edtPayed->setValue(total);
}

void TfmProductSaleEdit::btnProductAddClick()
{
    const int before = m_products.recordCount();
    // addNew returns false when nothing was added, for example when its dialog is cancelled, and
    // then the combo is left as it was.
    if (!TfmProductsIN::addNew(m_db, m_products, runDialog, this))
        return;
    fillProducts();
    // The new product has the highest ID: offer it at once.
    if (m_products.recordCount() > before)
        cbbProduct->setCurrentIndex(cbbProduct->count() - 1);
}

// Warns, moves focus to the field, and returns false so validate can return its result directly.
bool TfmProductSaleEdit::refuse(const QString &message, QWidget *field)
{
    Prompt::instance().message(message, Prompt::Icon::Warning);
    field->setFocus();
    return false;
}

bool TfmProductSaleEdit::validate()
{
    // A selected product with an ID of 0 or less is refused the same as no selection.
    if (cbbProduct->currentIndex() < 0 || cbbProduct->currentData().toInt() <= 0)
        return refuse(QStringLiteral("상품명을 선택하세요."), cbbProduct);
    if (edtQty->value() <= 0)
        return refuse(QStringLiteral("수량을 입력하세요."), edtQty);
    if (edtPrice->value() <= 0)
        return refuse(QStringLiteral("단가를 입력하세요."), edtPrice);
    // More paid than sold is mostly a slip of the keyboard; the cash book would take it as is.
    if (edtPayed->value() > edtTotal->value() &&
        !Prompt::instance().askYesNo(QStringLiteral("결재금액이 합계금액보다 많습니다.\r\n그래도 저장할까요?"),
                                     QStringLiteral("상품판매"), Prompt::Icon::Warning)) {
        edtPayed->setFocus();
        // Declining the question keeps the dialog open with focus on the paid amount; a paid
        // amount below the total is accepted without asking.
        return false;
    }
    return true;
}
