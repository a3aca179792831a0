#pragma once

#include "TDemoBasicMainForm.h"

class QCheckBox;
class QComboBox;
class QPushButton;
class TdmDBCommon;

// "일정관리": the company's appointments, stored in SCHEDULERTABLE filtered by the logged-in
// company, with the toolbar "달력모드:", "내보내기:", "가져오기" (an iCalendar file from a phone
// or a web calendar) and "Smart refresh". Reminders are the
// main window's (ReminderWatch): they are due whether or not this window is open.
class TDBDemoMainForm : public TDemoBasicMainForm {
    Q_OBJECT
public:
    explicit TDBDemoMainForm(TdmDBCommon &dm, QWidget *parent = nullptr);
    ~TDBDemoMainForm() override;

    void FormCreate();
    void cbbViewModeChange();
    void btnExportClick();
    void btnImportClick();
    void chkSmartRefreshClick();

private:
    QWidget *buildToolbar();

    QComboBox *cbbViewMode;
    QComboBox *cbbExport;
    QPushButton *btnExport;
    QPushButton *btnImport;
    QCheckBox *chkSmartRefresh;
};
