#pragma once

#include "ScheduleStorage.h"

#include <QWidget>
#include <memory>

class QStatusBar;
class QTimer;
class QVBoxLayout;

namespace kinetrix::schedule {
class Scheduler;
} // namespace kinetrix::schedule

// The plain scheduler window: the storage it owns, the scheduler, a status line that every 100 ms shows how
// many events the storage holds when that number changed, and the export's save dialog
// (through the Prompt service). TDBDemoMainForm adds the storage and the toolbar.
class TDemoBasicMainForm : public QWidget {
    Q_OBJECT
public:
    static QString statusText(int count);

    explicit TDemoBasicMainForm(std::unique_ptr<kinetrix::schedule::ScheduleStorage> storage, QWidget *parent = nullptr);
    ~TDemoBasicMainForm() override;

    kinetrix::schedule::Scheduler *scheduler() const { return Scheduler; }
    // What the timer does; the shown number only changes with the storage's.
    void TimerTimer();

protected:
    QVBoxLayout *mainLayout() const { return m_layout; }

    std::unique_ptr<kinetrix::schedule::ScheduleStorage> m_storage;
    kinetrix::schedule::ScheduleModel &m_model;
    kinetrix::schedule::Scheduler *Scheduler;
    QStatusBar *StatusBar;
    QTimer *Timer;

private:
    QVBoxLayout *m_layout;
    int m_shownCount = -1;
};
