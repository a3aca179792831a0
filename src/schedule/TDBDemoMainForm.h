#pragma once

#include "TDemoBasicMainForm.h"

class QCheckBox;
class QComboBox;
class QPushButton;
class TdmDBCommon;

namespace kinetrix::schedule {
class ReminderDialog;
} // namespace kinetrix::schedule

// "일정관리": the company's appointments, stored in SCHEDULERTABLE filtered by the logged-in
// company, with the toolbar "달력모드:", "내보내기:" and "Smart refresh", and reminders
// while the window is open.
class TDBDemoMainForm : public TDemoBasicMainForm {
    Q_OBJECT
public:
    explicit TDBDemoMainForm(TdmDBCommon &dm, QWidget *parent = nullptr);
    ~TDBDemoMainForm() override;

    void FormCreate();
    void cbbViewModeChange();
    void btnExportClick();
    void chkSmartRefreshClick();
    // Shows the reminder dialog when reminders are due at `now`.
    void checkReminders(const QDateTime &now);
    kinetrix::schedule::ReminderDialog *reminderDialog() const { return m_reminders; }

private:
    QWidget *buildToolbar();

    kinetrix::schedule::ReminderDialog *m_reminders;
    QComboBox *cbbViewMode;
    QComboBox *cbbExport;
    QPushButton *btnExport;
    QCheckBox *chkSmartRefresh;
    QTimer *ReminderTimer;
};
