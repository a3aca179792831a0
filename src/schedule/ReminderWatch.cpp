/*
 * Keeps the reminder dialog fed from its own copy of the company's events. start checks once and
 * then every 30 seconds. Each check first retries a failed read. A matching server event reads the
 * events again. Because m_stale starts true, the first check does the first read.
 */
#include "ReminderWatch.h"

#include "DbError.h"
#include "ReminderDialog.h"

#include <QTimer>

namespace kinetrix::schedule {

namespace {
constexpr int kCheckMs = 30 * 1000;
}

ReminderWatch::ReminderWatch(Database &db, const QString &companyId, QWidget *dialogParent)
    : m_storage(db, companyId), m_dialog(new ReminderDialog(m_storage.model, dialogParent)), m_timer(new QTimer(this))
{
    m_dialog->setObjectName(QStringLiteral("ReminderDialog"));
    m_timer->setInterval(kCheckMs);
    connect(m_timer, &QTimer::timeout, this, [this] { check(QDateTime::currentDateTime()); });
}

ReminderWatch::~ReminderWatch()
{
    // The dialog's parent lies elsewhere, so the dialog is deleted here while the model it shows
    // still exists. data() is null if the parent already deleted it.
    delete m_dialog.data();
}

void ReminderWatch::start()
{
    check(QDateTime::currentDateTime());
    m_timer->start();
}

bool ReminderWatch::reload()
{
    try {
        m_storage.model.reload();
        m_stale = false;
    } catch (const DbError &) {
        m_stale = true;
    }
    return !m_stale;
}

void ReminderWatch::check(const QDateTime &now)
{
    if (m_stale && !reload())
        return;
    m_dialog->showDue(now);
}

void ReminderWatch::serverEvent(const QString &name)
{
    if (name == ScheduleModel::eventName())
        reload();
}

} // namespace kinetrix::schedule
