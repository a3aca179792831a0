/*
 * Shows the events whose reminder is due and lets the user dismiss or snooze them. showDue asks
 * Reminders::due for rows of the model's events and keeps each event's id in m_ids, in the same
 * order as the list rows. Each button passes ids to write(), which stores the dismissed or snoozed
 * copy of each event through the model. It then lists again at the same time, so handled events
 * can drop out.
 */
#include "ReminderDialog.h"

#include "Prompt.h"
#include "Reminders.h"
#include "ScheduleModel.h"
#include "VisualTabOrder.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace kinetrix::schedule {

ReminderDialog::ReminderDialog(ScheduleModel &model, QWidget *parent) : QDialog(parent), m_model(model)
{
    setWindowTitle(QStringLiteral("알림"));
    auto *layout = new QVBoxLayout(this);
    lstEvents = new QListWidget;
    lstEvents->setObjectName(QStringLiteral("lstEvents"));
    lstEvents->setSelectionMode(QAbstractItemView::ExtendedSelection);
    layout->addWidget(lstEvents);
    auto *buttons = new QHBoxLayout;
    auto *btnDismiss = new QPushButton(QStringLiteral("알림 해제"));
    btnDismiss->setObjectName(QStringLiteral("btnDismiss"));
    auto *btnDismissAll = new QPushButton(QStringLiteral("모두 해제"));
    btnDismissAll->setObjectName(QStringLiteral("btnDismissAll"));
    cbbSnooze = new QComboBox;
    cbbSnooze->setObjectName(QStringLiteral("cbbSnooze"));
    for (int minutes : {5, 10, 15, 30, 60})
        cbbSnooze->addItem(QStringLiteral("%1분 후").arg(minutes), minutes);
    auto *btnSnooze = new QPushButton(QStringLiteral("다시 알림"));
    btnSnooze->setObjectName(QStringLiteral("btnSnooze"));
    for (QWidget *w : {static_cast<QWidget *>(btnDismiss), static_cast<QWidget *>(btnDismissAll),
                       static_cast<QWidget *>(cbbSnooze), static_cast<QWidget *>(btnSnooze)})
        buttons->addWidget(w);
    layout->addLayout(buttons);
    connect(btnDismiss, &QPushButton::clicked, this, &ReminderDialog::btnDismissClick);
    connect(btnDismissAll, &QPushButton::clicked, this, &ReminderDialog::btnDismissAllClick);
    connect(btnSnooze, &QPushButton::clicked, this, &ReminderDialog::btnSnoozeClick);
    keepVisualTabOrder(this);
}

void ReminderDialog::showDue(const QDateTime &now)
{
    m_now = now;
    m_ids.clear();
    lstEvents->clear();
    for (int row : Reminders::due(m_model.events(), now)) {
        const ScheduleEvent &e = m_model.at(row);
        // m_ids and the list rows stay parallel, so row r of the list belongs to m_ids[r].
        m_ids.append(e.id);
        lstEvents->addItem(e.start.toString(QStringLiteral("yyyy-MM-dd HH:mm  ")) + e.caption);
    }
    if (m_ids.isEmpty()) {
        hide();
        return;
    }
    // Setting the current row also selects it, so "알림 해제" acts on the first event without a click.
    lstEvents->setCurrentRow(0);
    show();
    raise();
}

QList<int> ReminderDialog::chosenIds() const
{
    QList<int> ids;
    for (int r = 0; r < lstEvents->count(); ++r)
        if (lstEvents->item(r)->isSelected())
            ids.append(m_ids.at(r));
    return ids;
}

void ReminderDialog::write(const QList<int> &ids, bool snooze)
{
    const int minutes = cbbSnooze->currentData().toInt();
    runGuarded([&] {
        for (int id : ids) {
            // Each event is read again by id, so the change starts from the stored event rather
            // than the copy that was listed.
            const ScheduleEvent stored = m_model.read(id);
            m_model.change(snooze ? Reminders::snoozed(stored, m_now, minutes) : Reminders::dismissed(stored, m_now));
        }
    });
    // Lists again at the same m_now. When due returns nothing, the dialog hides itself.
    showDue(m_now);
}

void ReminderDialog::btnDismissClick()
{
    write(chosenIds(), false);
}

void ReminderDialog::btnDismissAllClick()
{
    // Uses every listed id, whatever the selection.
    write(m_ids, false);
}

void ReminderDialog::btnSnoozeClick()
{
    write(chosenIds(), true);
}

} // namespace kinetrix::schedule
