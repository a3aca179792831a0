/*
 * Product administration window: a read-only grid of the products filtered by
 * ProductStore::adminFilter, with add, edit and delete buttons and double-click to edit. Each
 * write goes through ProductStore inside runGuarded. After any accepted change, refresh reloads
 * PRODUCTS_SEL and the shared product lookup, then puts the cursor back on the product concerned.
 * Add and edit open TfmProductsIN through runDialog, which tests replace, and the dialog's save
 * action returns runGuarded's result.
 */
#include "TfmProductsEdit.h"

#include "CommonTexts.h"
#include "DataGrid.h"
#include "MemberDialogParts.h"
#include "ProductStore.h"
#include "Prompt.h"
#include "TfmProductsIN.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace {
const QString kId = QStringLiteral("ID");
const QString kReserved = QStringLiteral("선택한 항목은 삭제할 수 없습니다.");
} // namespace

TfmProductsEdit::TfmProductsEdit(Database &db, Dataset &lookup, QWidget *parent)
    : TfmDialogParent(parent), m_db(db), m_lookup(lookup), gridProducts(new DataGrid(this))
{
    setObjectName(QStringLiteral("TfmProductsEdit"));
    setWindowTitle(QStringLiteral("상품관리"));
    gridProducts->setObjectName(QStringLiteral("gridProducts"));
    gridProducts->setReadOnly(true);
    gridProducts->setColumns({GridColumn::hidden(kId),
                              GridColumn::make(QStringLiteral("PRODUCT_NAME"), QStringLiteral("상품명"), 160),
                              GridColumn::make(QStringLiteral("PRODUCTS_BIGO"), QStringLiteral("상품비고"), 220)});
    connect(gridProducts, &DataGrid::recordDoubleClicked, this, &TfmProductsEdit::btnEditClick);
    auto *buttons = new QHBoxLayout;
    connect(namedButton(this, "btnAdd", QStringLiteral("등록"), buttons), &QPushButton::clicked, this,
            &TfmProductsEdit::btnAddClick);
    connect(namedButton(this, "btnEdit", QStringLiteral("수정"), buttons), &QPushButton::clicked, this,
            &TfmProductsEdit::btnEditClick);
    connect(namedButton(this, "btnDelete", QStringLiteral("삭제"), buttons), &QPushButton::clicked, this,
            &TfmProductsEdit::btnDeleteClick);
    buttons->addStretch();
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(buttons);
    layout->addWidget(gridProducts, 1);
    setMinimumSize(420, 360);
    // The admin filter and filtering are set once, before the first refresh, and refresh only
    // replaces the rows.
    PRODUCTS_SEL.setFilter(ProductStore::adminFilter());
    PRODUCTS_SEL.setFiltered(true);
    refresh();
}

// Products and the shared lookup are read in one guarded step, so if it fails the grid shows
// whatever PRODUCTS_SEL already held. The dataset is attached to the grid only on the first call;
// later calls reload it. With the default focusId of -1 the grid keeps its own current row.
// Otherwise the product with that ID is located and made current, if it is still there.
void TfmProductsEdit::refresh(int focusId)
{
    runGuarded([&] {
        ProductStore store(m_db);
        PRODUCTS_SEL.replaceRows(store.products(), kId);
        store.refreshLookup(m_lookup);
    });
    if (gridProducts->model()->dataset() != &PRODUCTS_SEL)
        gridProducts->setDataset(&PRODUCTS_SEL);
    else
        gridProducts->reload();
    if (focusId >= 0 && PRODUCTS_SEL.locate(kId, focusId))
        gridProducts->setCurrentRecNo(PRODUCTS_SEL.recNo());
}

// This is -1 when the grid has no current record, for example when the list is empty. Callers
// treat any negative value as nothing to act on.
int TfmProductsEdit::focusedId() const
{
    const int recNo = gridProducts->currentRecNo();
    return recNo < 0 ? -1 : PRODUCTS_SEL.value(recNo, kId).toInt();
}

void TfmProductsEdit::btnAddClick()
{
    if (TfmProductsIN::addNew(m_db, m_lookup, runDialog, this))
        refresh();
}

// The save lambda captures id and dialog by reference. Both live until runDialog returns, so the
// save reads the final text of the fields.
void TfmProductsEdit::btnEditClick()
{
    const int id = focusedId();
    if (id < 0)
        return;
    const int recNo = gridProducts->currentRecNo();
    TfmProductsIN dialog(this);
    dialog.setProduct(PRODUCTS_SEL.value(recNo, QStringLiteral("PRODUCT_NAME")).toString(),
                      PRODUCTS_SEL.value(recNo, QStringLiteral("PRODUCTS_BIGO")).toString());
    dialog.setSaveAction([&] {
        return runGuarded([&] { ProductStore(m_db).edit(id, dialog.productName(), dialog.description()); });
    });
    // refresh(id) brings the cursor back to the edited product, whose row may have moved in the
    // reload.
    if (runDialog(dialog))
        refresh(id);
}

void TfmProductsEdit::btnDeleteClick()
{
    const int id = focusedId();
    if (id < 0)
        return;
    // A reserved product is refused with a warning before the delete question is asked.
    if (ProductStore::isReserved(id)) {
        Prompt::instance().message(kReserved, Prompt::Icon::Warning);
        return;
    }
    if (!Prompt::instance().askYesNo(CommonTexts::deleteQuestion, CommonTexts::deleteCaption, Prompt::Icon::Warning))
        return;
    // The row number is taken before deleting, so after the reload the cursor lands on the row
    // that followed, or on the new last row. Example: deleting row 4 (0-based) of 5 leaves 4 rows,
    // and min(4, 3) = 3.
    const int position = gridProducts->currentRecNo();
    if (!runGuarded([&] { ProductStore(m_db).remove(id); }))
        return;
    refresh();
    if (PRODUCTS_SEL.recordCount() > 0)
        gridProducts->setCurrentRecNo(std::min(position, PRODUCTS_SEL.recordCount() - 1));
}
