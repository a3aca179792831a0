/*
 * Lays the scheduler out over a status line and polls the model's event count every 100 ms,
 * rewriting the status text only when the count changed. The storage is owned here and m_model
 * refers to the model inside it.
 */
#include "TDemoBasicMainForm.h"

#include "ScheduleModel.h"
#include "Scheduler.h"

#include <QStatusBar>
#include <QTimer>
#include <QVBoxLayout>

using kinetrix::schedule::ScheduleStorage;

QString TDemoBasicMainForm::statusText(int count)
{
    return QStringLiteral("Data Storage contains %1 events").arg(count);
}

TDemoBasicMainForm::TDemoBasicMainForm(std::unique_ptr<ScheduleStorage> storage, QWidget *parent)
    : QWidget(parent), m_storage(std::move(storage)), m_model(m_storage->model)
{
    m_layout = new QVBoxLayout(this);
    m_layout->setContentsMargins(2, 2, 2, 2);
    Scheduler = new kinetrix::schedule::Scheduler(m_model, this);
    Scheduler->setObjectName(QStringLiteral("Scheduler"));
    m_layout->addWidget(Scheduler, 1);
    StatusBar = new QStatusBar(this);
    StatusBar->setObjectName(QStringLiteral("StatusBar"));
    StatusBar->setSizeGripEnabled(false);
    m_layout->addWidget(StatusBar);
    Timer = new QTimer(this);
    Timer->setInterval(100);
    connect(Timer, &QTimer::timeout, this, &TDemoBasicMainForm::TimerTimer);
    Timer->start();
}

// The scheduler's views refer to the model: they go first.
TDemoBasicMainForm::~TDemoBasicMainForm()
{
    // Without this, QWidget's destructor would delete the child only after m_storage, and the
    // model with it, had been destroyed.
    delete Scheduler;
}

void TDemoBasicMainForm::TimerTimer()
{
    // m_shownCount starts at -1, so the first call always writes the text.
    if (m_model.count() == m_shownCount)
        return;
    m_shownCount = m_model.count();
    StatusBar->showMessage(statusText(m_shownCount));
}
