/*
 * The cash book window. It lists the entries of a period in a read-only grid keyed by CASH_ID,
 * adds, edits and deletes entries through TfmCashInOutEdit and CashBookStore, opens the account
 * dialog, and exports the grid to Excel. The account lookup m_accounts is read again on show,
 * before each entry dialog and after the account dialog, so the dialog's list and the grid use
 * current accounts. After each stored write the list is reloaded with btnSearchClick, and focus
 * returns to the same row index, clamped to the new length.
 */
#include "TfmCashInOut.h"

#include "CashBookStore.h"
#include "CashColumns.h"
#include "CentreCodes.h"
#include "CommonTexts.h"
#include "DataGrid.h"
#include "ErrorBox.h"
#include "GlobalVar.h"
#include "GridActions.h"
#include "Prompt.h"
#include "TfmCashInOutEdit.h"
#include "TfmCashKindView.h"
#include "UdmDBCommon.h"
#include "VisualTabOrder.h"
#include "WaitCursor.h"

#include <QComboBox>
#include <QDateEdit>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
const QString kCaption = QStringLiteral("현금출납장");
const QString kEvent = QStringLiteral("CASH_INOUT_AIUD0");
const QString kCashId = QStringLiteral("CASH_ID");
} // namespace

TfmCashInOut::TfmCashInOut(TdmDBCommon &dm, QWidget *parent)
    : CentreListWindow(dm, kEvent, QStringLiteral("CENTER_ID"), parent)
{
    setObjectName(QStringLiteral("TfmCashInOut"));
    setWindowTitle(kCaption);
    buildControls();
}

TfmCashInOut::~TfmCashInOut() = default;

void TfmCashInOut::buildControls()
{
    auto *bar = new QHBoxLayout;
    addPeriodControls(bar, QStringLiteral("기간"));
    addCommands(bar, {{"btnSearch", QStringLiteral("조회"), [this] { requery(); }},
                      {"btnAdd", QStringLiteral("등록"), [this] { btnAddClick(); }},
                      {"btnEdit", QStringLiteral("수정"), [this] { btnEditClick(); }},
                      {"btnDelete", QStringLiteral("삭제"), [this] { btnDeleteClick(); }},
                      {"btnKind", QStringLiteral("계정과목"), [this] { btnKindClick(); }},
                      {"btnExcel", QStringLiteral("엑셀저장"), [this] { btnExcelClick(); }}});
    bar->addStretch();

    gridCash = new DataGrid;
    gridCash->setObjectName(QStringLiteral("gridCash"));
    gridCash->setReadOnly(true);
    // m_accounts is replaced by refreshAccounts, which is why btnKindClick also reloads the grid.
    gridCash->setColumns(cashColumns(m_dm.t_center, m_accounts, CASH_INOUT_REST_SEL));
    connect(gridCash, &DataGrid::recordDoubleClicked, this, &TfmCashInOut::btnEditClick);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(bar);
    layout->addWidget(gridCash, 1);
}

void TfmCashInOut::FormShow()
{
    WaitCursor wait;
    CentreListWindow::FormShow();
    refreshAccounts();
    btnSearchClick();
}

void TfmCashInOut::refreshAccounts()
{
    runGuarded([this] { m_accounts = CashBookStore(m_dm.connection()).accountLookup(); });
}

void TfmCashInOut::requery()
{
    runGuarded(
        [this] { showList(CashBookStore(m_dm.connection()).listing(dtpStart->date(), dtpEnd->date()), kCashId); });
}

double TfmCashInOut::footerBalance() const
{
    // The balance is the grid's summary of the CASH_REST column, read through the model, not
    // summed here.
    return gridCash->model()->summaryValue(gridCash->model()->columnOf(QStringLiteral("CASH_REST"))).toDouble();
}

QString TfmCashInOut::focusedCashId() const
{
    const int recNo = gridCash->currentRecNo();
    // Rows whose CASH_ID is empty, and the case where no row is focused, both give an empty
    // string, which the edit and delete actions treat as "nothing to act on".
    return recNo < 0 ? QString() : CASH_INOUT_REST_SEL.value(recNo, kCashId).toString().trimmed();
}

void TfmCashInOut::restorePosition(int position)
{
    const int count = CASH_INOUT_REST_SEL.recordCount();
    // For example, position 7 with 5 rows focuses row 4. A negative position, or an empty list,
    // leaves focus as it is.
    if (position >= 0 && count > 0)
        gridCash->setCurrentRecNo(std::min(position, count - 1));
}

void TfmCashInOut::openEntryDialog(const CashEntry &start, const std::function<void(const CashEntry &)> &save)
{
    // The accounts are read before the dialog is built, so its account list includes accounts
    // added elsewhere.
    refreshAccounts();
    TfmCashInOutEdit dialog(m_dm.t_center, m_accounts, this);
    dialog.setEntry(start);
    // The save action reads dialog.entry() at the moment the user saves, and writes it inside
    // ownWrite.
    dialog.setSaveAction([&] { return ownWrite([&] { save(dialog.entry()); }); });
    // The position is taken before the dialog runs, because the reload after a save replaces the
    // rows.
    const int position = gridCash->currentRecNo();
    if (!runDialog(dialog))
        return;
    btnSearchClick();
    restorePosition(position);
}

void TfmCashInOut::btnAddClick()
{
    // A new entry starts on today's date. The other values fill the remaining CashEntry fields in
    // declaration order.
    openEntryDialog(CashEntry{QDate::currentDate(), 0, QString(), 0, 0, 1, 0},
                    [this](const CashEntry &entry) { CashBookStore(m_dm.connection()).add(entry); });
}

void TfmCashInOut::btnEditClick()
{
    const QString id = focusedCashId();
    if (id.isEmpty())
        return; // the carried-forward row is no entry
    std::optional<CashEntry> stored;
    // A failed read ends the action. A read that finds no row means the entry is gone, so the list
    // is reloaded instead of opening the dialog.
    if (!runGuarded([&] { stored = CashBookStore(m_dm.connection()).read(id); }))
        return;
    if (!stored) {
        btnSearchClick();
        return;
    }
    // The ID is captured by value, so the save writes to the entry that was read, even if focus
    // moves.
    openEntryDialog(*stored, [this, id](const CashEntry &entry) { CashBookStore(m_dm.connection()).edit(id, entry); });
}

void TfmCashInOut::btnDeleteClick()
{
    const QString id = focusedCashId();
    if (id.isEmpty() ||
        !Prompt::instance().askYesNo(CommonTexts::deleteQuestion, CommonTexts::deleteCaption, Prompt::Icon::Warning))
        return;
    const int position = gridCash->currentRecNo();
    if (!ownWrite([&] { CashBookStore(m_dm.connection()).remove(id); }))
        return;
    btnSearchClick();
    restorePosition(position);
}

void TfmCashInOut::btnKindClick()
{
    TfmCashKindView dialog(m_dm.connection(), this);
    runDialog(dialog);
    // The accounts and the grid are refreshed however the account dialog closed.
    refreshAccounts();
    gridCash->reload();
}

void TfmCashInOut::btnExcelClick() { GridActions::exportWithDialog(*gridCash, gsAppFolder); }
