#pragma once

#include "Dataset.h"
#include "GridColumn.h"
#include "MemberReminderStore.h"
#include "MemberWindowHooks.h"

#include <QWidget>

class DataGrid;
class QComboBox;
class QSpinBox;
class QTabWidget;
class TdmDBCommon;

// "회원관리 알림": enrolments about to end ("종료 예정") and members who stopped coming
// ("장기 미출석"), each filtered by centre and lecture, ticked members handed to the SMS
// window, each list exported to .xlsx. Members who refuse messages are listed, never ticked.
class MemberRemindersWindow : public QWidget {
    Q_OBJECT
public:
    explicit MemberRemindersWindow(TdmDBCommon &dm, QWidget *parent = nullptr);

    static QString caption() { return QStringLiteral("회원관리 알림"); }

    // memberHooks.sendSms opens the SMS window with the ticked members.
    MemberWindowHooks memberHooks;
    // The day the lists are read for (tests set another).
    QDate today = QDate::currentDate();

    Dataset &expiringList() { return m_expiring; }
    Dataset &absentList() { return m_absent; }
    DataGrid *expiringGrid() const { return gridExpiring; }
    DataGrid *absentGrid() const { return gridAbsent; }
    // The grid of the tab shown.
    DataGrid *shownGrid() const;

    // The ticked members of the list shown, as the SMS window takes them.
    QList<SmsRecipient> tickedRecipients() const;

public slots:
    void requery();
    void applyFilter();
    void btnSmsClick();
    void btnExcelClick();
    void setAllTicks(bool ticked);

signals:
    void listRefreshed();

protected:
    void showEvent(QShowEvent *event) override;

private:
    DataGrid *makeGrid(const char *name, const QVector<GridColumn> &columns, Dataset &list);
    Dataset &shownList();
    const Dataset &shownList() const;
    void toggleTick(DataGrid *grid, Dataset &list, int recNo);
    void fillLectures();

    TdmDBCommon &m_dm;
    Dataset m_expiring;
    Dataset m_absent;
    Dataset m_kinds;
    QTabWidget *tabLists;
    QComboBox *cbbCenter;
    QComboBox *cbbLecture;
    QSpinBox *spnExpiringDays;
    QSpinBox *spnSessionsLeft;
    QSpinBox *spnAbsentDays;
    DataGrid *gridExpiring;
    DataGrid *gridAbsent;
    bool m_shown = false;
};
