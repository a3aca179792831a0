/*
 * Builds the event edit form, fills it from one ScheduleEvent, and turns the form back into an
 * event for saving. The recurrence text is kept apart from the widgets, in m_recurrence. It is
 * taken from the event only when the event is a pattern with a rule, it is replaced through the
 * recurrence dialog, and event() writes it back unless the event is a changed occurrence. Saving
 * first checks the times, then hands event() to the caller's save action and accepts only when
 * that action succeeds or none is set. The delete button stays disabled until setDeleteAction
 * gives it an action.
 */
#include "EventEditDialog.h"

#include "Prompt.h"
#include "RecurrenceDescription.h"
#include "RecurrenceLines.h"
#include "RecurrenceDialog.h"
#include "ScheduleTexts.h"
#include "VisualTabOrder.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace kinetrix::schedule {

namespace {

// Sets the object name and hands the same widget back, so a widget can be created and named in one
// expression.
template <typename T> T *named(T *widget, const char *name)
{
    widget->setObjectName(QString::fromLatin1(name));
    return widget;
}

// A date-time editor with a calendar popup that shows minutes; the all-day toggle in buildForm
// later switches it to a date-only format.
QDateTimeEdit *timeEdit(const char *name)
{
    auto *edit = named(new QDateTimeEdit, name);
    edit->setCalendarPopup(true);
    edit->setDisplayFormat(QStringLiteral("yyyy-MM-dd HH:mm"));
    return edit;
}

// One item per entry, in list order, each with a 12-pixel square of its colour; the item index is
// what event() stores as labelColor or state.
QComboBox *tableBox(const char *name, const QList<ScheduleTexts::Label> &entries)
{
    auto *box = named(new QComboBox, name);
    for (const ScheduleTexts::Label &entry : entries) {
        QPixmap swatch(12, 12);
        swatch.fill(entry.color);
        box->addItem(QIcon(swatch), entry.name);
    }
    return box;
}

// The reminder choices, in minutes. The constructor selects an item by matching this data, so a
// stored value that is not in the list shows the first entry.
const QList<int> kReminderMinutes{0, 5, 10, 15, 30, 60, 120, 1440};

// Picks the largest whole unit. For example, 1440 gives one day, and 120 gives two hours because
// 120 % 1440 != 0 but 120 % 60 == 0. A value of 45 stays in minutes, and 0 has its own text.
QString minutesText(int minutes)
{
    if (minutes == 0)
        return QStringLiteral("시작할 때");
    if (minutes % 1440 == 0)
        return QStringLiteral("%1일 전").arg(minutes / 1440);
    if (minutes % 60 == 0)
        return QStringLiteral("%1시간 전").arg(minutes / 60);
    return QStringLiteral("%1분 전").arg(minutes);
}

// Shows the fixed no-repeat text when the stored recurrence has no rule; otherwise the rule is
// described against the given start date.
QString summaryOf(const QByteArray &recurrence, const QDate &start)
{
    const QByteArray rule = RecurrenceLines::read(recurrence).rule;
    return rule.isEmpty() ? QStringLiteral("반복 없음") : RecurrenceDescription::describe(rule, start);
}

} // namespace

// buildForm must run first because it creates every widget set here. showRecurrence runs after the
// start is set so that the summary uses the event's date.
EventEditDialog::EventEditDialog(const ScheduleEvent &event, QWidget *parent) : QDialog(parent), m_event(event)
{
    // By default the recurrence dialog runs modally; a caller may replace runRecurrence before the
    // button is clicked.
    runRecurrence = [](RecurrenceDialog &dialog) { dialog.exec(); };
    // Recurrence text without a rule, or on an event that is not a pattern, is not kept. Saving
    // then writes the event as Normal with no recurrence, unless it is a changed occurrence.
    if (event.isPattern() && !RecurrenceLines::read(event.recurrenceInfo).rule.isEmpty())
        m_recurrence = event.recurrenceInfo;
    setWindowTitle(QStringLiteral("일정"));
    buildForm();
    edtCaption->setText(event.caption);
    edtLocation->setText(event.location);
    dtpStart->setDateTime(event.start);
    dtpFinish->setDateTime(event.finish);
    chkAllDay->setChecked(event.isAllDay());
    // Stored indexes are clamped to the combo's range, so an out-of-range colour or state selects
    // the nearest end item.
    cbbLabel->setCurrentIndex(qBound(0, event.labelColor, cbbLabel->count() - 1));
    cbbState->setCurrentIndex(qBound(0, event.state, cbbState->count() - 1));
    chkReminder->setChecked(event.hasReminder());
    // findData gives -1 for a minute count that is not offered, and qMax turns that into the first
    // entry.
    cbbReminder->setCurrentIndex(qMax(0, cbbReminder->findData(event.reminderMinutes)));
    mmoMessage->setPlainText(event.message);
    // A changed occurrence keeps to its pattern's rule.
    btnRecurrence->setEnabled(event.type != EventType::Exception);
    showRecurrence();
    // Stays disabled until setDeleteAction supplies an action.
    btnDelete->setEnabled(false);
    keepVisualTabOrder(this);
}

// Creates every widget and sets the member pointers that the constructor and event() rely on, then
// lays the widgets out in labelled rows.
void EventEditDialog::buildForm()
{
    auto *layout = new QVBoxLayout(this);
    auto *form = new QFormLayout;
    edtCaption = named(new QLineEdit, "edtCaption");
    edtCaption->setMaxLength(255);
    edtLocation = named(new QLineEdit, "edtLocation");
    edtLocation->setMaxLength(255);
    dtpStart = timeEdit("dtpStart");
    dtpFinish = timeEdit("dtpFinish");
    chkAllDay = named(new QCheckBox(QStringLiteral("종일")), "chkAllDay");
    cbbLabel = tableBox("cbbLabel", ScheduleTexts::labels());
    cbbState = tableBox("cbbState", ScheduleTexts::states());
    chkReminder = named(new QCheckBox(QStringLiteral("알림")), "chkReminder");
    cbbReminder = named(new QComboBox, "cbbReminder");
    for (int minutes : kReminderMinutes)
        cbbReminder->addItem(minutesText(minutes), minutes);
    mmoMessage = named(new QPlainTextEdit, "mmoMessage");
    btnRecurrence = named(new QPushButton(QStringLiteral("반복...")), "btnRecurrence");
    lblRecurrence = named(new QLabel, "lblRecurrence");

    form->addRow(QStringLiteral("제목:"), edtCaption);
    form->addRow(QStringLiteral("장소:"), edtLocation);
    auto *times = new QHBoxLayout;
    times->addWidget(dtpStart);
    times->addWidget(new QLabel(QStringLiteral("~")));
    times->addWidget(dtpFinish);
    times->addWidget(chkAllDay);
    form->addRow(QStringLiteral("시간:"), times);
    auto *marks = new QHBoxLayout;
    marks->addWidget(cbbLabel);
    marks->addWidget(new QLabel(QStringLiteral("상태:")));
    marks->addWidget(cbbState);
    form->addRow(QStringLiteral("라벨:"), marks);
    auto *reminder = new QHBoxLayout;
    reminder->addWidget(chkReminder);
    reminder->addWidget(cbbReminder);
    reminder->addStretch();
    form->addRow(QStringLiteral("알림:"), reminder);
    auto *recurrence = new QHBoxLayout;
    recurrence->addWidget(btnRecurrence);
    // Stretch factor 1 lets the summary take the width left beside the button.
    recurrence->addWidget(lblRecurrence, 1);
    form->addRow(QStringLiteral("반복:"), recurrence);
    form->addRow(QStringLiteral("내용:"), mmoMessage);
    layout->addLayout(form);

    auto *buttons = new QHBoxLayout;
    auto *btnSave = named(new QPushButton(QStringLiteral("저장")), "btnSave");
    btnDelete = named(new QPushButton(QStringLiteral("삭제")), "btnDelete");
    auto *btnCancel = named(new QPushButton(QStringLiteral("취소")), "btnCancel");
    buttons->addStretch();
    buttons->addWidget(btnSave);
    buttons->addWidget(btnDelete);
    buttons->addWidget(btnCancel);
    layout->addLayout(buttons);
    connect(btnSave, &QPushButton::clicked, this, &EventEditDialog::btnSaveClick);
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(btnRecurrence, &QPushButton::clicked, this, &EventEditDialog::btnRecurrenceClick);
    // A rule that leaves its day to the start is told with the day now chosen.
    connect(dtpStart, &QDateTimeEdit::dateTimeChanged, this, &EventEditDialog::showRecurrence);
    // Only the display format changes here. The times themselves stay as they are, and event()
    // moves them to midnight when all-day is checked.
    connect(chkAllDay, &QCheckBox::toggled, this, [this](bool on) {
        dtpStart->setDisplayFormat(on ? QStringLiteral("yyyy-MM-dd") : QStringLiteral("yyyy-MM-dd HH:mm"));
        dtpFinish->setDisplayFormat(dtpStart->displayFormat());
    });
}

// An empty function disables the button. Earlier click connections are dropped first, so a second
// call does not run two actions. The dialog closes with reject only when the action reports
// success.
void EventEditDialog::setDeleteAction(std::function<bool()> remove)
{
    btnDelete->setEnabled(bool(remove));
    disconnect(btnDelete, &QPushButton::clicked, nullptr, nullptr);
    connect(btnDelete, &QPushButton::clicked, this, [this, remove] {
        if (remove())
            reject();
    });
}

void EventEditDialog::showRecurrence()
{
    lblRecurrence->setText(summaryOf(m_recurrence, dtpStart->date()));
}

void EventEditDialog::btnRecurrenceClick()
{
    // The dialog starts from the current recurrence and the start date now in the form, not the
    // stored start.
    RecurrenceDialog dialog(m_recurrence, dtpStart->date(), this);
    runRecurrence(dialog);
    // result() is read after runRecurrence returns, so a replacement runner must leave the dialog
    // accepted or rejected.
    if (dialog.result() != QDialog::Accepted)
        return;
    // Removal clears the recurrence, which event() then turns into a Normal event.
    m_recurrence = dialog.removed() ? QByteArray() : dialog.recurrenceText();
    showRecurrence();
}

// Starts from the event passed in, so fields the form does not show carry over unchanged, such as
// ids, the change counter, resource, sync id and company.
ScheduleEvent EventEditDialog::event() const
{
    ScheduleEvent e = m_event;
    e.caption = edtCaption->text();
    e.location = edtLocation->text();
    e.start = dtpStart->dateTime();
    e.finish = dtpFinish->dateTime();
    // Options are rebuilt from the two check boxes only.
    e.options = (chkAllDay->isChecked() ? AllDay : 0) | (chkReminder->isChecked() ? ReminderOn : 0);
    if (chkAllDay->isChecked()) {
        // All-day times run from midnight to midnight and last at least one day. A start and
        // finish on the same day become that day's midnight to the next day's midnight; a finish
        // three days later keeps its date at midnight.
        e.start = QDateTime(e.start.date(), QTime(0, 0));
        e.finish = QDateTime(qMax(e.finish.date(), e.start.date().addDays(1)), QTime(0, 0));
    }
    e.labelColor = cbbLabel->currentIndex();
    e.state = cbbState->currentIndex();
    e.reminderMinutes = cbbReminder->currentData().toInt();
    e.message = mmoMessage->toPlainText();
    // A changed occurrence keeps the type and recurrence text of the stored row. Any other event
    // becomes Pattern or Normal depending on whether a recurrence is set.
    if (e.type != EventType::Exception) {
        e.type = m_recurrence.isEmpty() ? EventType::Normal : EventType::Pattern;
        e.recurrenceInfo = m_recurrence;
    }
    return e;
}

// A finish earlier than the start is refused with a warning and focus on the finish; equal times
// pass. The check uses the times as typed, before the all-day adjustment in event(). Without a
// save action the dialog accepts at once; with one, it stays open when the action returns false.
void EventEditDialog::btnSaveClick()
{
    if (dtpFinish->dateTime() < dtpStart->dateTime()) {
        Prompt::instance().message(finishBeforeStart(), Prompt::Icon::Warning);
        dtpFinish->setFocus();
        return;
    }
    if (!m_save || m_save(event()))
        accept();
}

} // namespace kinetrix::schedule
