#include "TfmCashInOut.h"

#include "CashBookStore.h"
#include "CentreCodes.h"
#include "CashColumns.h"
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

QDateEdit *datePicker(const QString &name)
{
    auto *edit = new QDateEdit;
    edit->setObjectName(name);
    edit->setCalendarPopup(true);
    edit->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
    return edit;
}
} // namespace

TfmCashInOut::TfmCashInOut(TdmDBCommon &dm, QWidget *parent) : QWidget(parent), m_dm(dm)
{
    setObjectName(QStringLiteral("TfmCashInOut"));
    setWindowTitle(kCaption);
    keepVisualTabOrder(this);
    setAttribute(Qt::WA_DeleteOnClose);
    buildControls();
    connect(&m_dm, &TdmDBCommon::serverEvent, this, &TfmCashInOut::onServerEvent);
}

TfmCashInOut::~TfmCashInOut() = default;

void TfmCashInOut::buildControls()
{
    dtpStart = datePicker(QStringLiteral("dtpStart"));
    dtpEnd = datePicker(QStringLiteral("dtpEnd"));
    cbbCenter = new QComboBox;
    cbbCenter->setObjectName(QStringLiteral("cbbCenter"));
    auto *bar = new QHBoxLayout;
    bar->addWidget(new QLabel(QStringLiteral("기간")));
    bar->addWidget(dtpStart);
    bar->addWidget(new QLabel(QStringLiteral("~")));
    bar->addWidget(dtpEnd);
    bar->addWidget(new QLabel(QStringLiteral("센터")));
    bar->addWidget(cbbCenter);
    struct Command {
        const char *name;
        QString caption;
        void (TfmCashInOut::*handler)();
    };
    const QList<Command> commands = {{"btnSearch", QStringLiteral("조회"), &TfmCashInOut::btnSearchClick},
                                     {"btnAdd", QStringLiteral("등록"), &TfmCashInOut::btnAddClick},
                                     {"btnEdit", QStringLiteral("수정"), &TfmCashInOut::btnEditClick},
                                     {"btnDelete", QStringLiteral("삭제"), &TfmCashInOut::btnDeleteClick},
                                     {"btnKind", QStringLiteral("계정과목"), &TfmCashInOut::btnKindClick},
                                     {"btnExcel", QStringLiteral("엑셀저장"), &TfmCashInOut::btnExcelClick}};
    for (const Command &command : commands) {
        auto *button = new QPushButton(command.caption);
        button->setObjectName(QString::fromLatin1(command.name));
        button->setToolTip(command.caption);
        connect(button, &QPushButton::clicked, this, command.handler);
        bar->addWidget(button);
    }
    bar->addStretch();

    gridCash = new DataGrid;
    gridCash->setObjectName(QStringLiteral("gridCash"));
    gridCash->setReadOnly(true);
    gridCash->setColumns(cashColumns(m_dm.t_center, m_accounts, CASH_INOUT_REST_SEL));
    connect(gridCash, &DataGrid::recordDoubleClicked, this, &TfmCashInOut::btnEditClick);
    connect(cbbCenter, &QComboBox::activated, this, &TfmCashInOut::centerClosed);
    for (QDateEdit *picker : {dtpStart, dtpEnd})
        connect(picker, &QDateEdit::dateChanged, this, &TfmCashInOut::btnSearchClick);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(bar);
    layout->addWidget(gridCash, 1);
}

void TfmCashInOut::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    if (!m_shown) {
        m_shown = true;
        FormShow();
    }
}

void TfmCashInOut::FormShow()
{
    IsMyAction = false;
    WaitCursor wait;
    const QDate today = QDate::currentDate();
    {
        const QSignalBlocker a(dtpStart), b(dtpEnd);
        const auto [from, to] = CentreCodes::defaultPeriod(today);
        dtpStart->setDate(from);
        dtpEnd->setDate(to);
    }
    m_dm.SetCenter(cbbCenter);
    CASH_INOUT_REST_SEL.setFilter(QString());
    CASH_INOUT_REST_SEL.setFiltered(true);
    refreshAccounts();
    btnSearchClick();
}

void TfmCashInOut::refreshAccounts()
{
    runGuarded([this] { m_accounts = CashBookStore(m_dm.connection()).accountLookup(); });
}

void TfmCashInOut::btnSearchClick()
{
    runGuarded([this] {
        CASH_INOUT_REST_SEL.replaceRows(CashBookStore(m_dm.connection()).listing(dtpStart->date(), dtpEnd->date()),
                                        kCashId);
        if (gridCash->model()->dataset() != &CASH_INOUT_REST_SEL)
            gridCash->setDataset(&CASH_INOUT_REST_SEL);
        else
            gridCash->reload();
        emit listRefreshed();
    });
}

void TfmCashInOut::centerClosed()
{
    const int centre = cbbCenter->currentData().toInt();
    CASH_INOUT_REST_SEL.setFilter(centre > 0 ? QStringLiteral("CENTER_ID = %1").arg(centre) : QString());
    CASH_INOUT_REST_SEL.setFiltered(true);
    gridCash->reload();
}

double TfmCashInOut::footerBalance() const { return gridCash->model()->summaryValue(gridCash->model()->columnOf(QStringLiteral("CASH_REST"))).toDouble(); }

void TfmCashInOut::onServerEvent(const QString &name)
{
    if (name != kEvent)
        return;
    if (IsMyAction) {
        IsMyAction = false;
        return;
    }
    btnSearchClick();
}

QString TfmCashInOut::focusedCashId() const
{
    const int recNo = gridCash->currentRecNo();
    return recNo < 0 ? QString() : CASH_INOUT_REST_SEL.value(recNo, kCashId).toString().trimmed();
}

bool TfmCashInOut::ownWrite(const std::function<void()> &write)
{
    IsMyAction = true;
    if (runGuarded(write))
        return true;
    IsMyAction = false; // nothing was committed: no echo is coming
    return false;
}

void TfmCashInOut::restorePosition(int position)
{
    const int count = CASH_INOUT_REST_SEL.recordCount();
    if (position >= 0 && count > 0)
        gridCash->setCurrentRecNo(std::min(position, count - 1));
}

void TfmCashInOut::openEntryDialog(const CashEntry &start, const std::function<void(const CashEntry &)> &save)
{
    refreshAccounts();
    TfmCashInOutEdit dialog(m_dm.t_center, m_accounts, this);
    dialog.setEntry(start);
    dialog.setSaveAction([&] { return ownWrite([&] { save(dialog.entry()); }); });
    const int position = gridCash->currentRecNo();
    if (!runDialog(dialog))
        return;
    btnSearchClick();
    restorePosition(position);
}

void TfmCashInOut::btnAddClick()
{
    openEntryDialog(CashEntry{QDate::currentDate(), 0, QString(), 0, 0, 1, 0},
                    [this](const CashEntry &entry) { CashBookStore(m_dm.connection()).add(entry); });
}

void TfmCashInOut::btnEditClick()
{
    const QString id = focusedCashId();
    if (id.isEmpty())
        return; // the carried-forward row is no entry
    std::optional<CashEntry> stored;
    if (!runGuarded([&] { stored = CashBookStore(m_dm.connection()).read(id); }))
        return;
    if (!stored) {
        btnSearchClick();
        return;
    }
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
    refreshAccounts();
    gridCash->reload();
}

void TfmCashInOut::btnExcelClick() { GridActions::exportWithDialog(*gridCash, gsAppFolder); }
