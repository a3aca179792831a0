/*
 * Lists product sales for a chosen period and adds, edits and deletes them through SaleStore. Each
 * change is followed by requery, and then focus is restored to the sale that was touched or the
 * nearest row. Add and edit share openSaleDialog: it refreshes the product lookup, runs the edit
 * dialog with a save callback wrapped in ownWrite, and then reloads the grid because product names
 * are shown through that lookup. The products dialog and the Excel export act on the same grid.
 */
#include "TfmProductSale.h"

#include "CentreCodes.h"
#include "CommonTexts.h"
#include "DataGrid.h"
#include "GlobalVar.h"
#include "GridActions.h"
#include "ProductStore.h"
#include "Prompt.h"
#include "SaleColumns.h"
#include "SaleStore.h"
#include "TfmProductSaleEdit.h"
#include "TfmProductsEdit.h"
#include "UdmDBCommon.h"
#include "WaitCursor.h"

#include <QDateEdit>
#include <QHBoxLayout>
#include <QVBoxLayout>

namespace {
const QString kCaption = QStringLiteral("상품판매");
const QString kEvent = QStringLiteral("PRODUCT_SALE_AIUD0");
const QString kId = QStringLiteral("ID");
} // namespace

TfmProductSale::TfmProductSale(TdmDBCommon &dm, QWidget *parent)
    : CentreListWindow(dm, kEvent, QStringLiteral("CENTER_ID"), parent),
      m_payWays(CentreCodes::lookup(ProductSale::payWays()))
{
    setObjectName(QStringLiteral("TfmProductSale"));
    setWindowTitle(kCaption);
    buildControls();
}

TfmProductSale::~TfmProductSale() = default;

void TfmProductSale::buildControls()
{
    auto *bar = new QHBoxLayout;
    addPeriodControls(bar, QStringLiteral("판매기간"));
    addCommands(bar, {{"btnSearch", QStringLiteral("조회"), [this] { requery(); }},
                      {"btnAdd", QStringLiteral("등록"), [this] { btnAddClick(); }},
                      {"btnEdit", QStringLiteral("수정"), [this] { btnEditClick(); }},
                      {"btnDelete", QStringLiteral("삭제"), [this] { btnDeleteClick(); }},
                      {"btnProducts", QStringLiteral("상품관리"), [this] { btnProductsClick(); }},
                      {"btnExcel", QStringLiteral("엑셀저장"), [this] { btnExcelClick(); }}});
    bar->addStretch();

    gridSale = new DataGrid;
    gridSale->setObjectName(QStringLiteral("gridSale"));
    gridSale->setReadOnly(true);
    // The columns resolve centre, product and pay way through the three lookup datasets, so those
    // datasets must be filled before the grid's names show.
    gridSale->setColumns(saleColumns({m_dm.t_center, m_dm.PRODUCTS_SEL_LOOK, m_payWays}, saleJournalFields()));
    connect(gridSale, &DataGrid::recordDoubleClicked, this, &TfmProductSale::btnEditClick);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(bar);
    layout->addWidget(gridSale, 1);
}

void TfmProductSale::FormShow()
{
    WaitCursor wait;
    CentreListWindow::FormShow();
    // Products are loaded before the sales so the product column has names when the rows arrive.
    refreshProducts();
    requery();
}

void TfmProductSale::refreshProducts()
{
    runGuarded([this] { ProductStore(m_dm.connection()).refreshLookup(m_dm.PRODUCTS_SEL_LOOK); });
}

void TfmProductSale::requery()
{
    // The period comes from the two date pickers, and the rows are keyed by ID.
    runGuarded([this] { showList(SaleStore(m_dm.connection()).journal(dtpStart->date(), dtpEnd->date()), kId); });
}

QString TfmProductSale::focusedId() const
{
    const int recNo = gridSale->currentRecNo();
    // Returns an empty ID when no row is focused; the edit and delete handlers then do nothing.
    return recNo < 0 ? QString() : PRODUCT_SALE_SEL.value(recNo, kId).toString();
}

void TfmProductSale::focusId(const QString &id)
{
    // If the ID is not in the reloaded list, the focus is left as requery set it.
    if (PRODUCT_SALE_SEL.locate(kId, id))
        gridSale->setCurrentRecNo(PRODUCT_SALE_SEL.recNo());
}

bool TfmProductSale::openSaleDialog(const ProductSale &start, const std::function<void(const ProductSale &)> &save)
{
    // The lookup is reloaded so the dialog's product list includes products added on other
    // workstations.
    refreshProducts();
    TfmProductSaleEdit dialog(m_dm.connection(), m_dm.PRODUCTS_SEL_LOOK, m_dm.t_center, this);
    // The dialog gets this window's runDialog, so its nested dialogs go through the same runner.
    dialog.runDialog = runDialog;
    dialog.setSale(start);
    // On "저장" the dialog's current sale is passed to save inside ownWrite, and its result is
    // returned to the dialog. The references captured here stay valid because the dialog does not
    // outlive this call.
    dialog.setSaveAction([&] { return ownWrite([&] { save(dialog.sale()); }); });
    const bool saved = runDialog(dialog);
    gridSale->reload(); // "제품등록" may have added a product name
    return saved;
}

void TfmProductSale::btnAddClick()
{
    // The new sale's ID is set only when the save callback runs, and focus moves to it after the
    // requery.
    QString id;
    // A new sale starts today with no centre chosen.
    if (!openSaleDialog(ProductSale(), [&](const ProductSale &sale) { id = SaleStore(m_dm.connection()).add(sale); }))
        return;
    requery();
    focusId(id);
}

void TfmProductSale::btnEditClick()
{
    const QString id = focusedId();
    if (id.isEmpty())
        return;
    std::optional<ProductSale> stored;
    // read gives no value when the sale no longer exists; a read error stops here through
    // runGuarded.
    if (!runGuarded([&] { stored = SaleStore(m_dm.connection()).read(id); }))
        return;
    if (!stored) {
        requery(); // deleted on another workstation
        return;
    }
    // The row position is kept so a cancelled edit can return to the same place after the requery.
    const int position = gridSale->currentRecNo();
    const bool saved =
        openSaleDialog(*stored, [&](const ProductSale &sale) { SaleStore(m_dm.connection()).edit(id, sale); });
    requery(); // also after a refused save: the list then shows the other workstation's change
    if (saved)
        focusId(id);
    else if (position >= 0 && position < PRODUCT_SALE_SEL.recordCount())
        gridSale->setCurrentRecNo(position);
}

void TfmProductSale::btnDeleteClick()
{
    const QString id = focusedId();
    if (id.isEmpty() ||
        !Prompt::instance().askYesNo(CommonTexts::deleteQuestion, CommonTexts::deleteCaption, Prompt::Icon::Warning))
        return;
    const int position = gridSale->currentRecNo();
    if (!ownWrite([&] { SaleStore(m_dm.connection()).remove(id); }))
        return;
    requery();
    // Example: deleting the last of 5 rows (position 4) leaves 4 rows, and min(4, 3) focuses the
    // new last row. An empty list sets no focus.
    if (PRODUCT_SALE_SEL.recordCount() > 0)
        gridSale->setCurrentRecNo(std::min(position, PRODUCT_SALE_SEL.recordCount() - 1));
}

void TfmProductSale::btnProductsClick()
{
    TfmProductsEdit dialog(m_dm.connection(), m_dm.PRODUCTS_SEL_LOOK, this);
    dialog.runDialog = runDialog;
    // The dialog's result is ignored; the grid is reloaded in every case.
    runDialog(dialog);
    gridSale->reload(); // product names may have changed
}

void TfmProductSale::btnExcelClick() { GridActions::exportWithDialog(*gridSale, gsAppFolder); }
