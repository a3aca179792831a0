/*
 * Hosts the six calendar views on one stacked widget under a navigation row, and turns their
 * requests into model calls. A Mode value, a page index and an index into m_views and m_scrolls
 * must all be the same number, because setMode, currentView and selectWorkStart index by
 * int(mode). One date, m_date, anchors every view; showPeriod pushes it to the views and the date
 * box and labels the current view's span. Every model write runs through runGuarded. Opening a
 * pattern's date first asks whether to edit that date alone or the whole series.
 */
#include "Scheduler.h"

#include "CommonTexts.h"
#include "DateEdit.h"
#include "EventEditDialog.h"
#include "MonthView.h"
#include "Prompt.h"
#include "Reminders.h"
#include "ScheduleModel.h"
#include "TimeGridView.h"
#include "TimelineView.h"
#include "YearView.h"

#include <QDateEdit>
#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QStackedWidget>
#include <QTimer>
#include <QVBoxLayout>

namespace kinetrix::schedule {

namespace {

const QString kRecurringQuestion =
    QStringLiteral("반복 일정입니다. 이 날짜의 일정만 고칠까요?\r\n(아니요: 반복 일정 전체를 고칩니다)");
const QString kScheduleCaption = QStringLiteral("일정관리");

QPushButton *navButton(const QString &text, const char *name)
{
    auto *button = new QPushButton(text);
    button->setObjectName(QString::fromLatin1(name));
    return button;
}

} // namespace

Scheduler::Scheduler(ScheduleModel &model, QWidget *parent) : QWidget(parent), m_model(model)
{
    // The editor is shown modally unless runEditor is replaced after construction.
    runEditor = [](EventEditDialog &dialog) { dialog.exec(); };
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    auto *nav = new QHBoxLayout;
    auto *btnToday = navButton(QStringLiteral("오늘"), "btnToday");
    auto *btnPrev = navButton(QStringLiteral("◀"), "btnPrevious");
    auto *btnNext = navButton(QStringLiteral("▶"), "btnNext");
    dtpDate = new DateEdit;
    // The date box gets m_date before its dateChanged is connected, so this first setDate calls
    // nothing back.
    dtpDate->setDate(m_date);
    dtpDate->setObjectName(QStringLiteral("dtpDate"));
    lblPeriod = new QLabel;
    lblPeriod->setObjectName(QStringLiteral("lblPeriod"));
    for (QWidget *w : {static_cast<QWidget *>(btnToday), static_cast<QWidget *>(btnPrev),
                       static_cast<QWidget *>(btnNext), static_cast<QWidget *>(dtpDate)})
        nav->addWidget(w);
    nav->addWidget(lblPeriod, 1);
    layout->addLayout(nav);
    m_pages = new QStackedWidget;
    layout->addWidget(m_pages, 1);
    connect(btnToday, &QPushButton::clicked, this, &Scheduler::goToday);
    connect(btnPrev, &QPushButton::clicked, this, [this] { step(-1); });
    connect(btnNext, &QPushButton::clicked, this, [this] { step(1); });
    // A date typed in the box goes through goToDate like any other move.
    connect(dtpDate, &QDateEdit::dateChanged, this, &Scheduler::goToDate);

    // Views are added in Mode order. addView names each view by its position, so this order fixes
    // both the names and the page indexes.
    addView(new TimeGridView(model, TimeGridView::Span::Day), true);
    addView(new TimeGridView(model, TimeGridView::Span::WorkWeek), true);
    addView(new TimeGridView(model, TimeGridView::Span::Week), true);
    addView(new MonthView(model), false);
    addView(new TimelineView(model), true);
    addView(new YearView(model), false);
    showPeriod();
}

void Scheduler::addView(SchedulerView *view, bool scrolled)
{
    const QStringList names{QStringLiteral("viewDay"), QStringLiteral("viewWorkWeek"), QStringLiteral("viewWeek"),
                            QStringLiteral("viewMonth"), QStringLiteral("viewTimeline"), QStringLiteral("viewYear")};
    view->setObjectName(names.at(m_views.size()));
    m_views.append(view);
    QScrollArea *scroll = nullptr;
    if (scrolled) {
        scroll = new QScrollArea;
        scroll->setWidget(view);
        scroll->setWidgetResizable(true);
        // A scroll moves what was drawn; the dates drawn at the visible top must follow.
        connect(scroll->verticalScrollBar(), &QScrollBar::valueChanged, view, qOverload<>(&QWidget::update));
        m_pages->addWidget(scroll);
    } else {
        m_pages->addWidget(view);
    }
    // Unscrolled views keep a null entry, so m_scrolls stays index for index with m_views.
    m_scrolls.append(scroll);
    connect(view, &SchedulerView::createRequested, this, &Scheduler::createEvent);
    connect(view, &SchedulerView::editRequested, this, &Scheduler::editOccurrence);
    connect(view, &SchedulerView::moveRequested, this, &Scheduler::moveOccurrence);
    connect(view, &SchedulerView::deleteRequested, this, &Scheduler::deleteOccurrence);
    connect(view, &SchedulerView::dayActivated, this, [this](const QDate &day) {
        // The day count is set before moving, so the showPeriod run by setMode labels a single
        // day.
        setDayViewDays(1);
        goToDate(day);
        setMode(Mode::Day);
    });
}

SchedulerView *Scheduler::currentView() const
{
    return m_views.at(int(m_mode));
}

void Scheduler::setMode(Mode mode)
{
    m_mode = mode;
    m_pages->setCurrentIndex(int(mode));
    showPeriod();
}

void Scheduler::goToDate(const QDate &date)
{
    if (!date.isValid())
        return;
    m_date = date;
    showPeriod();
    emit dateChanged(date);
}

void Scheduler::step(int direction)
{
    // The current view works out the new date, so the size of a step follows the mode.
    goToDate(currentView()->stepped(m_date, direction));
}

void Scheduler::showPeriod()
{
    for (SchedulerView *view : m_views)
        view->setAnchor(m_date);
    {
        // Blocked so that setting the box does not call goToDate back through dateChanged.
        const QSignalBlocker quiet(dtpDate);
        dtpDate->setDate(m_date);
    }
    const QLocale korean(QLocale::Korean, QLocale::SouthKorea);
    const SchedulerView *view = currentView();
    const QString format = QStringLiteral("yyyy년 M월 d일");
    // For a 7-day view starting Monday, last is the Sunday six days later, and the label shows
    // both ends. A one-day view shows m_date alone.
    const QDate last = view->firstDay().addDays(view->dayCount() - 1);
    lblPeriod->setText(view->dayCount() == 1 ? korean.toString(m_date, format)
                                             : korean.toString(view->firstDay(), format) + QStringLiteral(" ~ ") +
                                                   korean.toString(last, format));
}

void Scheduler::setDayViewDays(int days)
{
    // The Day page is always a TimeGridView (see the constructor), so the static cast holds.
    static_cast<TimeGridView *>(m_views.at(int(Mode::Day)))->setDayViewDays(days);
    showPeriod();
}

void Scheduler::selectWorkStart(const QDate &day)
{
    goToDate(day);
    auto *grid = qobject_cast<TimeGridView *>(currentView());
    QScrollArea *scroll = m_scrolls.at(int(m_mode));
    // Only a grid view inside a scroll area gets a selection and a scroll; other modes just move
    // to the day.
    if (!grid || !scroll)
        return;
    const QDateTime start(day, QTime(9, 0));
    // Selects one slot starting at 09:00.
    grid->setSelectionSpan(start, start.addSecs(TimeGridView::kSlotMinutes * 60));
    grid->setFocus();
    // The scroll range is known once the window is laid out.
    QTimer::singleShot(0, scroll, [scroll, y = grid->pointOf(start).y() - TimeGridView::kHeaderHeight] {
        scroll->verticalScrollBar()->setValue(y);
    });
}

void Scheduler::runEditorFor(const ScheduleEvent &event, const Occurrence &occurrence)
{
    EventEditDialog dialog(event, this);
    dialog.setSaveAction([this](const ScheduleEvent &edited) {
        // The reminder date is set at save time from the current time: the event's next start less
        // its reminder minutes.
        const ScheduleEvent toSave = Reminders::scheduled(edited, QDateTime::currentDateTime());
        // runGuarded's result is returned to the dialog as the result of the save.
        return runGuarded([&] {
            if (toSave.id == 0)
                m_model.add(toSave);
            else
                m_model.change(toSave);
        });
    });
    // A new event has a negative row and gets no delete action.
    if (occurrence.row >= 0)
        dialog.setDeleteAction([this, occurrence, event] {
            if (!Prompt::instance().askYesNo(CommonTexts::deleteQuestion, CommonTexts::deleteCaption, Prompt::Icon::Warning))
                return false;
            return runGuarded([&] {
                // A pattern here means the whole series was opened, so the series goes. Otherwise
                // removeOccurrence chooses between deleting a date, a changed occurrence or a row.
                if (event.isPattern())
                    m_model.remove(event.id); // the whole series was opened
                else
                    m_model.removeOccurrence(occurrence);
            });
        });
    runEditor(dialog);
}

void Scheduler::createEvent(const QDateTime &start, const QDateTime &finish)
{
    ScheduleEvent event;
    event.start = start;
    event.finish = finish;
    // A span from one midnight to a later midnight becomes an all-day event. Equal midnights do
    // not, since start must come before finish.
    if (start.time() == QTime(0, 0) && finish.time() == QTime(0, 0) && start < finish)
        event.options |= AllDay;
    runEditorFor(event, Occurrence());
}

void Scheduler::editOccurrence(const Occurrence &occurrence)
{
    ScheduleEvent event;
    // Plain rows skip the question. For a pattern's date, Yes edits that date alone and No the
    // whole series.
    const bool oneDate = !occurrence.fromPattern ||
                         Prompt::instance().askYesNo(kRecurringQuestion, kScheduleCaption, Prompt::Icon::Question);
    // The editor starts from the stored row, not from what the view shows.
    if (!runGuarded([&] {
            event = occurrence.fromPattern && oneDate ? m_model.editableOccurrence(occurrence)
                                                      : m_model.read(m_model.at(occurrence.row).id);
        }))
        return;
    runEditorFor(event, occurrence);
}

void Scheduler::moveOccurrence(const Occurrence &occurrence, const QDateTime &start, const QDateTime &finish)
{
    // Dragging asks nothing; the model decides whether to update a row or create a changed
    // occurrence.
    runGuarded([&] { m_model.moveOccurrence(occurrence, start, finish); });
}

void Scheduler::deleteOccurrence(const Occurrence &occurrence)
{
    // Nothing is deleted without a Yes.
    if (Prompt::instance().askYesNo(CommonTexts::deleteQuestion, CommonTexts::deleteCaption, Prompt::Icon::Warning))
        runGuarded([&] { m_model.removeOccurrence(occurrence); });
}

} // namespace kinetrix::schedule
