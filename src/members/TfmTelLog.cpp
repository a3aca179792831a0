/*
 * Shows the telephone and visit log of a date period in a grid and manages its entries. A search
 * runs DAY_LOG_SEL for the period into the shared dataset m_dm.DAY_LOG_SEL and filters it by the
 * centre, kind and state boxes, while changing a box only refilters the rows already loaded.
 * Adding and editing go through TfmTelLogEdit; deleting and marking done call stored procedures
 * directly, and each of these reloads the list. The first show fills the centre box, sets the
 * period to the current month so far and searches.
 */
#include "TfmTelLog.h"

#include "CommonTexts.h"
#include "DataGrid.h"
#include "DateEdit.h"
#include "GlobalVar.h"
#include "GridActions.h"
#include "Prompt.h"
#include "TelLogCodes.h"
#include "TfmTelLogEdit.h"
#include "UdmDBCommon.h"
#include "VisualTabOrder.h"

#include <QCalendarWidget>
#include <QComboBox>
#include <QDateEdit>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
const QString kCaption = QStringLiteral("통화기록부");
const QString kAll = QStringLiteral("전체");
const QString kId = QStringLiteral("ID");

// The leading 전체 item carries 0, and the codes follow with their list texts and values.
QComboBox *codeBox(const QString &name, const QList<TelLog::Code> &codes)
{
    // Created without a parent; it gets one once the bar's layout is installed on the widget.
    auto *box = new QComboBox;
    box->setObjectName(name);
    box->addItem(kAll, 0);
    for (const TelLog::Code &code : codes)
        box->addItem(code.listText, code.value);
    return box;
}

QDateEdit *datePicker(const QString &name)
{
    auto *edit = new DateEdit;
    edit->setObjectName(name);
    return edit;
}

// The centre, kind and state columns show names through lookups that keep the addresses of the
// datasets given here.
QVector<GridColumn> telLogColumns(const Dataset &centres, const Dataset &kinds, const Dataset &states)
{
    GridColumn centre = GridColumn::make(QStringLiteral("CENTER_ID"), QStringLiteral("센터명"), 90);
    centre.lookup = GridLookup{&centres, kId, QStringLiteral("C_NAME")};
    GridColumn date = GridColumn::make(QStringLiteral("IN_DATE"), QStringLiteral("날짜"), 85);
    date.alignment = Qt::AlignCenter;
    GridColumn time = GridColumn::make(QStringLiteral("IN_TIME"), QStringLiteral("시간"), 50);
    time.alignment = Qt::AlignCenter;
    GridColumn kind = GridColumn::make(QStringLiteral("IN_KIND"), QStringLiteral("구분"), 50);
    kind.lookup = GridLookup{&kinds, kId, QStringLiteral("TEXT")};
    GridColumn damdang = GridColumn::make(QStringLiteral("DAMDANG"), QStringLiteral("담당자"), 80);
    // Every DAMDANG cell gets yellow as its first colour, whatever its value.
    damdang.colors = [](const QVariant &) { return std::optional<CellColors>(CellColors{Qt::yellow, QColor()}); };
    GridColumn state = GridColumn::make(QStringLiteral("IS_DONE"), QStringLiteral("회신/처리"), 70);
    state.lookup = GridLookup{&states, kId, QStringLiteral("TEXT")};
    // State cells take their colours from TelLog::stateColors according to their value.
    state.colors = TelLog::stateColors;
    state.alignment = Qt::AlignCenter;
    return {GridColumn::hidden(kId),
            centre,
            date,
            time,
            kind,
            GridColumn::make(QStringLiteral("RECEIVED"), QStringLiteral("수신자"), 80),
            damdang,
            GridColumn::make(QStringLiteral("CALLER"), QStringLiteral("발신자"), 80),
            GridColumn::make(QStringLiteral("IN_DESC"), QStringLiteral("수신내용"), 220),
            state,
            GridColumn::make(QStringLiteral("RETURN_DESC"), QStringLiteral("회신/처리내용"), 220)};
}
} // namespace

TfmTelLog::TfmTelLog(TdmDBCommon &dm, QWidget *parent)
    : QWidget(parent), m_dm(dm), m_kindLookup(TelLog::lookup(TelLog::kinds())),
      m_stateLookup(TelLog::lookup(TelLog::states()))
{
    setObjectName(QStringLiteral("TfmTelLog"));
    setWindowTitle(kCaption);
    keepVisualTabOrder(this);
    // The widget is deleted when it is closed.
    setAttribute(Qt::WA_DeleteOnClose);
    // Tests replace this to answer the dialog themselves; openEditor does not use the result.
    runEditDialog = [](TfmTelLogEdit &dialog) { return dialog.exec() == QDialog::Accepted; };
    buildControls();
}

TfmTelLog::~TfmTelLog() = default;

void TfmTelLog::buildControls()
{
    dtpStart = datePicker(QStringLiteral("dtpStart"));
    dtpEnd = datePicker(QStringLiteral("dtpEnd"));
    cbbKind = codeBox(QStringLiteral("cbbKind"), TelLog::kinds());
    cbbState = codeBox(QStringLiteral("cbbState"), TelLog::states());
    cbbCenter = new QComboBox;
    cbbCenter->setObjectName(QStringLiteral("cbbCenter"));

    auto *bar = new QHBoxLayout;
    bar->addWidget(new QLabel(QStringLiteral("기간:")));
    bar->addWidget(dtpStart);
    bar->addWidget(new QLabel(QStringLiteral("~")));
    bar->addWidget(dtpEnd);
    bar->addWidget(new QLabel(QStringLiteral("구분:")));
    bar->addWidget(cbbKind);
    bar->addWidget(new QLabel(QStringLiteral("회신/처리:")));
    bar->addWidget(cbbState);
    bar->addWidget(new QLabel(QStringLiteral("센터:")));
    bar->addWidget(cbbCenter);
    // buttons and handlers are paired by index, so both lists must keep the same order and length.
    const QList<std::pair<QString, QString>> buttons = {
        {QStringLiteral("btnSearch"), QStringLiteral("조회")}, {QStringLiteral("btnAdd"), QStringLiteral("추가")},
        {QStringLiteral("btnEdit"), QStringLiteral("수정")},   {QStringLiteral("btnDelete"), QStringLiteral("삭제")},
        {QStringLiteral("btnDone"), QStringLiteral("완료처리")}, {QStringLiteral("btnExcel"), QStringLiteral("엑셀저장")}};
    const QList<void (TfmTelLog::*)()> handlers = {&TfmTelLog::btnSearchClick, &TfmTelLog::btnAddClick,
                                                  &TfmTelLog::btnEditClick,   &TfmTelLog::btnDeleteClick,
                                               &TfmTelLog::btnDoneClick,   &TfmTelLog::btnExcelClick};
    for (int i = 0; i < buttons.size(); ++i) {
        auto *button = new QPushButton(buttons.at(i).second);
        button->setObjectName(buttons.at(i).first);
        connect(button, &QPushButton::clicked, this, handlers.at(i));
        bar->addWidget(button);
    }
    bar->addStretch();

    gridTelLog = new DataGrid;
    gridTelLog->setObjectName(QStringLiteral("gridTelLog"));
    gridTelLog->setColumns(telLogColumns(m_dm.t_center, m_kindLookup, m_stateLookup));
    connect(gridTelLog, &DataGrid::recordDoubleClicked, this, &TfmTelLog::btnEditClick);

    for (QComboBox *box : {cbbKind, cbbState, cbbCenter})
        connect(box, &QComboBox::activated, this, &TfmTelLog::filterBoxClosed);
    // Closing a picker's calendar with a date searches; typing a date waits for "조회".
    for (QDateEdit *picker : {dtpStart, dtpEnd}) {
        connect(picker->calendarWidget(), &QCalendarWidget::clicked, this, &TfmTelLog::btnSearchClick);
        connect(picker->calendarWidget(), &QCalendarWidget::activated, this, &TfmTelLog::btnSearchClick);
    }

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(bar);
    layout->addWidget(gridTelLog, 1);
}

void TfmTelLog::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // The period is set and searched only on the first show, so hiding and showing again keeps the
    // user's choices.
    if (!m_shown) {
        m_shown = true;
        FormShow();
    }
}

void TfmTelLog::FormShow()
{
    m_dm.SetCenter(cbbCenter);
    const QDate today = QDate::currentDate();
    {
        // The date edits emit no signals while the period is set; btnSearchClick below then loads
        // it once.
        const QSignalBlocker a(dtpStart), b(dtpEnd);
        // Example: on the 17th of a month the period runs from the 1st to the 17th.
        dtpStart->setDate(QDate(today.year(), today.month(), 1));
        dtpEnd->setDate(today);
    }
    btnSearchClick();
}

void TfmTelLog::refresh()
{
    runGuarded([this] {
        Dataset &list = m_dm.DAY_LOG_SEL;
        // Rows are replaced keyed by ID, with the period's two dates as the procedure's
        // parameters.
        list.replaceRows(m_dm.connection().selectProc(QStringLiteral("DAY_LOG_SEL"), {dtpStart->date(), dtpEnd->date()}),
                         kId);
        // The grid is bound to the shared dataset on the first load and only reloaded after that.
        if (gridTelLog->model()->dataset() != &list)
            gridTelLog->setDataset(&list);
        else
            gridTelLog->reload();
    });
}

// The list always shows what the three boxes say, also after a search.
void TfmTelLog::applyFilterBoxes()
{
    const QString filter = TelLog::boxFilter(cbbCenter->currentData().toInt(), cbbKind->currentData().toInt(),
                                             cbbState->currentData().toInt());
    m_dm.DAY_LOG_SEL.setFilter(filter);
    // When boxFilter returns an empty text, filtering is switched off rather than applied.
    m_dm.DAY_LOG_SEL.setFiltered(!filter.isEmpty());
}

void TfmTelLog::btnSearchClick()
{
    // The filter is set before the rows are reloaded, so the new rows appear filtered at once.
    applyFilterBoxes();
    refresh();
}

void TfmTelLog::filterBoxClosed()
{
    applyFilterBoxes();
    // Only the loaded rows are refiltered; the database is not queried.
    gridTelLog->reload();
}

int TfmTelLog::focusedId() const
{
    const int recNo = gridTelLog->currentRecNo();
    // The ID comes from the dataset row behind the grid's focus, not from the visible cell text.
    return recNo < 0 ? -1 : m_dm.DAY_LOG_SEL.value(recNo, kId).toInt();
}

void TfmTelLog::openEditor(const QString &mode, int id)
{
    TfmTelLogEdit dialog(m_dm, this);
    // Mode and ID must be set before the dialog is shown, because it reads them when it shows.
    dialog.SAVE_MODE = mode;
    dialog.EntryID = id;
    runEditDialog(dialog);
    refresh(); // also after a refused save: the list then shows the other workstation's change
}

// Uses the default ID of -1, which the dialog does not read outside EDIT mode.
void TfmTelLog::btnAddClick() { openEditor(QStringLiteral("INSERT")); }

void TfmTelLog::btnEditClick()
{
    const int id = focusedId();
    // Nothing happens without a focused entry.
    if (id >= 0)
        openEditor(QStringLiteral("EDIT"), id);
}

void TfmTelLog::btnDeleteClick()
{
    const int id = focusedId();
    // With no focused entry, or Cancel on the warning, the method ends here without a database
    // call.
    if (id < 0 || !Prompt::instance().askOkCancel(CommonTexts::deleteWarning, CommonTexts::deleteCaption, Prompt::Icon::Warning))
        return;
    if (runGuarded([&] { m_dm.connection().execProc(QStringLiteral("DAY_LOG_DEL"), {id}); }))
        refresh();
}

void TfmTelLog::btnDoneClick()
{
    const int id = focusedId();
    if (id < 0)
        return;
    // Marks the entry as TelLog::kStateDone without asking for confirmation and without a change
    // counter.
    if (runGuarded([&] { m_dm.connection().execProc(QStringLiteral("DAY_LOG_UPD_DONE"), {id, TelLog::kStateDone}); }))
        refresh();
}

// Hands the grid as displayed and gsAppFolder to the export dialog.
void TfmTelLog::btnExcelClick() { GridActions::exportWithDialog(*gridTelLog, gsAppFolder); }
