/*
 * Shows the cash-book accounts in a read-only grid and adds, renames and deletes them. Each action
 * asks the user through Prompt, then writes through a CashBookStore built on the shared database
 * for that one call. When the write succeeds, refresh re-reads every account into the dialog's own
 * dataset and can put focus back on a given ID. focusedId turns the grid's current row back into
 * an account ID. Before any prompt, refusedAsFixed stops rename and delete of accounts the store
 * reports as fixed.
 */
#include "TfmCashKindView.h"

#include "CashBookStore.h"
#include "CommonTexts.h"
#include "DataGrid.h"
#include "ErrorBox.h"
#include "GlobalVar.h"
#include "MemberDialogParts.h"
#include "Prompt.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace {
const QString kId = QStringLiteral("ID");
const QString kInputCaption = QStringLiteral("계정과목등록");
const QString kInputLabel = QStringLiteral("계정과목을 입력하세요.");
} // namespace

TfmCashKindView::TfmCashKindView(Database &db, QWidget *parent)
    : TfmDialogParent(parent), m_db(db), gridKind(new DataGrid(this))
{
    setObjectName(QStringLiteral("TfmCashKindView"));
    setWindowTitle(QStringLiteral("계정과목"));
    gridKind->setObjectName(QStringLiteral("gridKind"));
    gridKind->setReadOnly(true);
    gridKind->setColumns(
        {GridColumn::hidden(kId), GridColumn::make(QStringLiteral("K_NAME"), QStringLiteral("계정과목"), 200)});
    connect(gridKind, &DataGrid::recordDoubleClicked, this, &TfmCashKindView::btnEditClick);
    auto *buttons = new QHBoxLayout;
    connect(namedButton(this, "btnAdd", QStringLiteral("등록"), buttons), &QPushButton::clicked, this,
            &TfmCashKindView::btnAddClick);
    connect(namedButton(this, "btnEdit", QStringLiteral("수정"), buttons), &QPushButton::clicked, this,
            &TfmCashKindView::btnEditClick);
    connect(namedButton(this, "btnDelete", QStringLiteral("삭제"), buttons), &QPushButton::clicked, this,
            &TfmCashKindView::btnDeleteClick);
    buttons->addStretch();
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(buttons);
    layout->addWidget(gridKind, 1);
    setMinimumSize(320, 360);
    refresh();
}

void TfmCashKindView::refresh(int focusId)
{
    runGuarded([&] {
        // The dataset's rows are replaced by the store's current accounts, keyed on the ID column.
        CASH_INOUT_KIND_SEL.replaceRows(CashBookStore(m_db).accounts(), kId);
        // The first refresh binds the grid to the dataset. Later refreshes only reload, so the
        // existing binding stays.
        if (gridKind->model()->dataset() != &CASH_INOUT_KIND_SEL)
            gridKind->setDataset(&CASH_INOUT_KIND_SEL);
        else
            gridKind->reload();
        // With the default -1, or an ID that is no longer found, the grid's current row is left as
        // it is.
        if (focusId >= 0 && CASH_INOUT_KIND_SEL.locate(kId, focusId))
            gridKind->setCurrentRecNo(CASH_INOUT_KIND_SEL.recNo());
    });
}

int TfmCashKindView::focusedId() const
{
    const int recNo = gridKind->currentRecNo();
    // Gives -1 when the grid has no current row, for example when the list is empty.
    return recNo < 0 ? -1 : CASH_INOUT_KIND_SEL.value(recNo, kId).toInt();
}

bool TfmCashKindView::refusedAsFixed(int id, bool deleting) const
{
    // An empty text means the account may be changed. Any other text is shown as a warning, and
    // the action stops.
    const QString refusal = CashBookStore::fixedAccountMessage(id, deleting);
    if (!refusal.isEmpty())
        Prompt::instance().message(refusal, Prompt::Icon::Warning);
    return !refusal.isEmpty();
}

void TfmCashKindView::btnAddClick()
{
    QString name;
    // A cancelled prompt or a name of only spaces adds nothing. The stored name is the trimmed
    // one.
    if (!Prompt::instance().input(kInputCaption, kInputLabel, name) || name.trimmed().isEmpty())
        return;
    if (runGuarded([&] { CashBookStore(m_db).addAccount(name.trimmed(), gsCompID); }))
        refresh();
}

void TfmCashKindView::btnEditClick()
{
    const int id = focusedId();
    // Nothing focused, or a fixed account, ends the action before any prompt is shown.
    if (id < 0 || refusedAsFixed(id, false))
        return;
    // The prompt starts filled with the account's current name.
    QString name = CASH_INOUT_KIND_SEL.value(gridKind->currentRecNo(), QStringLiteral("K_NAME")).toString();
    if (!Prompt::instance().input(kInputCaption, kInputLabel, name) || name.trimmed().isEmpty())
        return;
    if (runGuarded([&] { CashBookStore(m_db).renameAccount(id, name.trimmed()); }))
        refresh(id);
}

void TfmCashKindView::btnDeleteClick()
{
    const int id = focusedId();
    if (id < 0 || refusedAsFixed(id, true) ||
        !Prompt::instance().askYesNo(CommonTexts::deleteQuestion, CommonTexts::deleteCaption, Prompt::Icon::Warning))
        return;
    // The row number is taken before the refresh so focus stays near the deleted row. For example,
    // deleting row 4 of rows 0 to 4 leaves four rows, and min(4, 3) focuses row 3, the new last
    // one.
    const int position = gridKind->currentRecNo();
    if (!runGuarded([&] { CashBookStore(m_db).removeAccount(id); }))
        return;
    refresh();
    if (CASH_INOUT_KIND_SEL.recordCount() > 0)
        gridKind->setCurrentRecNo(std::min(position, CASH_INOUT_KIND_SEL.recordCount() - 1));
}
