/*
 * Lists the company's centres from the data module's t_center table and adds, renames and deletes
 * them through CenterTable. The constructor refreshes that table once and binds the grid to it.
 * Each action then writes and only reloads the grid, so the grid shows whatever t_center holds
 * after the write. Each write and its reload share one runGuarded block, so the reload follows
 * only a write that returned.
 */
#include "TfmCenter.h"

#include "CenterTable.h"
#include "CommonTexts.h"
#include "DataGrid.h"
#include "Prompt.h"
#include "UdmDBCommon.h"
#include "VisualTabOrder.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
const QString kCaption = QStringLiteral("센터관리");
const QString kAddCaption = QStringLiteral("센터등록");
const QString kEditCaption = QStringLiteral("센터수정");
const QString kNamePrompt = QStringLiteral("센터명을 입력하세요");
const QString kId = QStringLiteral("ID");
const QString kName = QStringLiteral("C_NAME");

// The button has no parent until the bar is placed in the dialog's layout. The layout then
// reparents it to the dialog.
QPushButton *addButton(QHBoxLayout *bar, const QString &name, const QString &text)
{
    auto *button = new QPushButton(text);
    button->setObjectName(name);
    bar->addWidget(button);
    return button;
}
} // namespace

TfmCenter::TfmCenter(TdmDBCommon &dm, QWidget *parent) : QDialog(parent), m_dm(dm), m_grid(new DataGrid(this))
{
    setObjectName(QStringLiteral("TfmCenter"));
    setWindowTitle(kCaption);
    keepVisualTabOrder(this);
    auto *bar = new QHBoxLayout;
    connect(addButton(bar, QStringLiteral("btnAdd"), QStringLiteral("등록")), &QPushButton::clicked, this,
            &TfmCenter::btnAddClick);
    connect(addButton(bar, QStringLiteral("btnEdit"), QStringLiteral("수정")), &QPushButton::clicked, this,
            &TfmCenter::btnEditClick);
    connect(addButton(bar, QStringLiteral("btnDelete"), QStringLiteral("삭제")), &QPushButton::clicked, this,
            &TfmCenter::btnDeleteClick);
    bar->addStretch();

    m_grid->setObjectName(QStringLiteral("gridCenter"));
    // The ID column is centred and 60 wide. The name column is 220 wide.
    GridColumn id = GridColumn::make(kId, QStringLiteral("ID"), 60);
    id.alignment = Qt::AlignCenter;
    m_grid->setColumns({id, GridColumn::make(kName, QStringLiteral("센터명"), 220)});

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(bar);
    layout->addWidget(m_grid, 1);
    resize(360, 320);

    // setDataset follows refreshCenters in the same guarded block, so the grid is bound only once
    // the refresh has returned.
    runGuarded([this] {
        m_dm.refreshCenters();
        m_grid->setDataset(&m_dm.t_center);
    });
}

int TfmCenter::focusedId() const
{
    const int recNo = m_grid->currentRecNo();
    // Gives -1 when the grid has no current row.
    return recNo < 0 ? -1 : m_dm.t_center.value(recNo, kId).toInt();
}

void TfmCenter::reload() { m_grid->reload(); }

void TfmCenter::btnAddClick()
{
    QString name;
    // The typed name goes to CenterTable as it is, with no trimming and no empty check.
    if (!Prompt::instance().input(kAddCaption, kNamePrompt, name))
        return;
    runGuarded([&] {
        CenterTable::append(m_dm, name);
        m_dm.t_center.last(); // the new centre has the highest id
        reload();
    });
}

void TfmCenter::btnEditClick()
{
    const int id = focusedId();
    if (id < 0)
        return;
    // The prompt starts filled with the centre's current name.
    QString name = m_dm.t_center.value(m_grid->currentRecNo(), kName).toString();
    if (!Prompt::instance().input(kEditCaption, kNamePrompt, name))
        return;
    runGuarded([&] {
        CenterTable::rename(m_dm, id, name);
        reload();
    });
}

void TfmCenter::btnDeleteClick()
{
    const int id = focusedId();
    // Nothing focused, or a cancelled confirmation, writes nothing.
    if (id < 0 || !Prompt::instance().askOkCancel(CommonTexts::deleteWarning, CommonTexts::deleteCaption, Prompt::Icon::Warning))
        return;
    runGuarded([&] {
        CenterTable::remove(m_dm, id);
        reload();
    });
}
