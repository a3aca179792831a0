/*
 * Base behaviour for the centre's list windows. The constructor creates the period pickers and the
 * centre box, which stay hidden until a subclass places them with addPeriodControls or
 * addCentreControl. On first show, FormShow sets the default period silently, fills the centre box
 * and clears the filter. Date changes re-query, and choosing a centre filters the list already
 * read. Server events re-query unless they echo this window's own write, which ownWrite flags
 * beforehand through IsMyAction.
 */
#include "CentreListWindow.h"

#include "CentreCodes.h"
#include "CommonTexts.h"
#include "GlobalVar.h"
#include "DataGrid.h"
#include "DateEdit.h"
#include "Prompt.h"
#include "UdmDBCommon.h"
#include "VisualTabOrder.h"

#include <QBoxLayout>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QPushButton>

namespace {
QDateEdit *datePicker(const QString &name)
{
    auto *edit = new DateEdit;
    edit->setObjectName(name);
    return edit;
}
} // namespace

CentreListWindow::CentreListWindow(TdmDBCommon &dm, const QString &event, const QString &centreField, QWidget *parent)
    : QWidget(parent), m_dm(dm), dtpStart(datePicker(QStringLiteral("dtpStart"))),
      dtpEnd(datePicker(QStringLiteral("dtpEnd"))), cbbCenter(new QComboBox), m_event(event), m_centreField(centreField)
{
    keepVisualTabOrder(this);
    setAttribute(Qt::WA_DeleteOnClose);
    // Owned here; shown only where a window places them.
    for (QDateEdit *picker : {dtpStart, dtpEnd}) {
        picker->setParent(this);
        picker->hide();
    }
    cbbCenter->setObjectName(QStringLiteral("cbbCenter"));
    connect(cbbCenter, &QComboBox::activated, this, &CentreListWindow::centerClosed);
    for (QDateEdit *picker : {dtpStart, dtpEnd})
        connect(picker, &QDateEdit::dateChanged, this, &CentreListWindow::btnSearchClick);
    connect(&m_dm, &TdmDBCommon::serverEvent, this, &CentreListWindow::onServerEvent);
}

void CentreListWindow::addPeriodControls(QBoxLayout *bar, const QString &periodCaption)
{
    bar->addWidget(new QLabel(periodCaption));
    bar->addWidget(dtpStart);
    bar->addWidget(new QLabel(QStringLiteral("~")));
    bar->addWidget(dtpEnd);
    dtpStart->show();
    dtpEnd->show();
    addCentreControl(bar);
}

void CentreListWindow::addCentreControl(QBoxLayout *bar)
{
    bar->addWidget(new QLabel(QStringLiteral("센터")));
    bar->addWidget(cbbCenter);
}

void CentreListWindow::trackCurrentMember(const QString &memberField)
{
    connect(listGrid(), &DataGrid::currentRecordChanged, this, [this, memberField](int recNo) {
        // A blank or missing member leaves gsMemberUID as it was rather than clearing it.
        const QString uid = recNo < 0 ? QString() : listDataset().value(recNo, memberField).toString().trimmed();
        if (!uid.isEmpty())
            gsMemberUID = uid;
    });
}

QString CentreListWindow::focusedMemberOrAsk(const QString &memberField)
{
    const int recNo = listGrid()->currentRecNo();
    const QString uid = recNo < 0 ? QString() : listDataset().value(recNo, memberField).toString().trimmed();
    if (uid.isEmpty())
        Prompt::instance().message(CommonTexts::selectMember, Prompt::Icon::Warning);
    return uid;
}

void CentreListWindow::showMemberInfo(const QString &memberField)
{
    const QString uid = focusedMemberOrAsk(memberField);
    // Skipped when no editMember hook is set; the completion callback passed does nothing.
    if (!uid.isEmpty() && memberHooks.editMember)
        memberHooks.editMember(this, uid, [] {});
}

void CentreListWindow::showMemberHistory(const QString &memberField)
{
    const QString uid = focusedMemberOrAsk(memberField);
    if (!uid.isEmpty() && memberHooks.personalRecord)
        memberHooks.personalRecord(this, uid);
}

void CentreListWindow::addCommands(QBoxLayout *bar, const QList<Command> &commands)
{
    for (const Command &command : commands) {
        auto *button = new QPushButton(command.caption);
        button->setObjectName(QString::fromLatin1(command.name));
        button->setToolTip(command.caption);
        // The handler runs with this window as context, so the connection ends when the window is
        // destroyed.
        connect(button, &QPushButton::clicked, this, command.handler);
        bar->addWidget(button);
    }
}

void CentreListWindow::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // m_shown makes FormShow run on the first show only, so re-showing a window keeps its period
    // and centre.
    if (!m_shown) {
        m_shown = true;
        FormShow();
    }
}

// The period and the centre box as a fresh window shows them.
void CentreListWindow::FormShow()
{
    // Clears a stale own-write flag, so the next server event is treated as foreign.
    IsMyAction = false;
    {
        const QSignalBlocker a(dtpStart), b(dtpEnd);
        const auto [from, to] = CentreCodes::defaultPeriod(QDate::currentDate());
        dtpStart->setDate(from);
        dtpEnd->setDate(to);
    }
    m_dm.SetCenter(cbbCenter);
    listDataset().setFilter(QString());
    listDataset().setFiltered(true);
}

void CentreListWindow::centerClosed()
{
    const int centre = cbbCenter->currentData().toInt();
    // A code of 0 or less means all centres. With the centre field CENTER_ID, centre 3 gives the
    // filter CENTER_ID = 3.
    listDataset().setFilter(centre > 0 ? QStringLiteral("%1 = %2").arg(m_centreField).arg(centre) : QString());
    listDataset().setFiltered(true); // an empty filter shows every row
    listGrid()->reload();
}

void CentreListWindow::onServerEvent(const QString &name)
{
    if (name != m_event)
        return;
    // The first matching event after an own write is taken as its echo and swallowed; later events
    // re-query.
    if (IsMyAction) {
        IsMyAction = false;
        return;
    }
    requery();
}

bool CentreListWindow::ownWrite(const std::function<void()> &write, DbError::Kind *failure)
{
    IsMyAction = true;
    if (runGuarded(write, failure))
        return true;
    IsMyAction = false; // nothing was committed: no echo is coming
    return false;
}

void CentreListWindow::showList(Dataset &&fresh, const QString &keyField)
{
    Dataset &list = listDataset();
    // Rows are replaced by key so the grid can keep its position. The first call attaches the
    // dataset to the grid, and later calls only reload it.
    list.replaceRows(fresh, keyField);
    if (listGrid()->model()->dataset() != &list)
        listGrid()->setDataset(&list);
    else
        listGrid()->reload();
    emit listRefreshed();
}
