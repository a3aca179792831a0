#pragma once

#include "ReminderDialog.h"
#include "ScheduleStorage.h"

#include <QDateTime>
#include <QObject>
#include <QPointer>

class QTimer;
class QWidget;

namespace kinetrix::schedule {

// Reminders for as long as the program runs, whether or not "일정관리" is open: the
// company's events kept in a model of its own (read again when the table changes on any
// workstation) and checked every half minute; due ones show the reminder dialog.
class ReminderWatch : public QObject {
    Q_OBJECT
public:
    // The dialog belongs to `dialogParent` (the main window).
    ReminderWatch(Database &db, const QString &companyId, QWidget *dialogParent);
    ~ReminderWatch() override;

    // Reads the events, checks them at once and then every half minute.
    void start();
    // Shows the dialog with the reminders due at `now`, or hides it when none are.
    void check(const QDateTime &now);
    ReminderDialog *dialog() const { return m_dialog.data(); }

    // Connected to the data module's server events.
    void serverEvent(const QString &name);

private:
    bool reload();

    ScheduleStorage m_storage;
    QPointer<ReminderDialog> m_dialog; // owned by its parent; deleted with the model it shows
    QTimer *m_timer;
    // A failed read is tried again at the next check rather than shown: nobody asked for it.
    bool m_stale = true;
};

} // namespace kinetrix::schedule
