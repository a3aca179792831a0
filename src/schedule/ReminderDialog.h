#pragma once

#include <QDateTime>
#include <QDialog>
#include <QList>

class QComboBox;
class QListWidget;

namespace kinetrix::schedule {

class ScheduleModel;

// "알림": the events whose reminder is due, with "알림 해제" (dismiss), "모두 해제" and
// "다시 알림" (snooze for the chosen minutes). Writes go through the model.
class ReminderDialog : public QDialog {
    Q_OBJECT
public:
    explicit ReminderDialog(ScheduleModel &model, QWidget *parent = nullptr);

    // Lists the due events (event ids); hides itself when none are left.
    void showDue(const QDateTime &now);
    QList<int> shownIds() const { return m_ids; }

public slots:
    void btnDismissClick();
    void btnDismissAllClick();
    void btnSnoozeClick();

private:
    QList<int> chosenIds() const;
    void write(const QList<int> &ids, bool snooze);

    ScheduleModel &m_model;
    QList<int> m_ids;
    QDateTime m_now;
    QListWidget *lstEvents;
    QComboBox *cbbSnooze;
};

} // namespace kinetrix::schedule
