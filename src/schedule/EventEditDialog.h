#pragma once

#include "ScheduleEvent.h"

#include <QDialog>
#include <functional>

class QCheckBox;
class QComboBox;
class QDateTimeEdit;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace kinetrix::schedule {

class RecurrenceDialog;

// "일정": one event's caption, location, start and finish, all-day, label colour, busy
// state, reminder, message and recurrence. "저장" hands the collected event to the save
// action and closes when it succeeded; "삭제" runs the delete action.
class EventEditDialog : public QDialog {
    Q_OBJECT
public:
    static QString finishBeforeStart() { return QStringLiteral("종료 시간이 시작 시간보다 빠릅니다."); }

    explicit EventEditDialog(const ScheduleEvent &event, QWidget *parent = nullptr);

    ScheduleEvent event() const;
    void setSaveAction(std::function<bool(const ScheduleEvent &)> save) { m_save = std::move(save); }
    void setDeleteAction(std::function<bool()> remove);
    // How the recurrence dialog runs (tests drive it instead of a nested event loop).
    std::function<void(RecurrenceDialog &)> runRecurrence;

public slots:
    void btnSaveClick();
    void btnRecurrenceClick();

private:
    void buildForm();
    void showRecurrence();

    ScheduleEvent m_event;
    QByteArray m_recurrence; // RECURRENCEINFO as stored or as the recurrence dialog left it; empty for none
    std::function<bool(const ScheduleEvent &)> m_save;
    QLineEdit *edtCaption;
    QLineEdit *edtLocation;
    QDateTimeEdit *dtpStart;
    QDateTimeEdit *dtpFinish;
    QCheckBox *chkAllDay;
    QComboBox *cbbLabel;
    QComboBox *cbbState;
    QCheckBox *chkReminder;
    QComboBox *cbbReminder;
    QPlainTextEdit *mmoMessage;
    QPushButton *btnRecurrence;
    QLabel *lblRecurrence;
    QPushButton *btnDelete;
};

} // namespace kinetrix::schedule
