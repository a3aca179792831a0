#pragma once

#include "Occurrence.h"

#include <QDate>
#include <QWidget>
#include <functional>

class QDateEdit;
class QLabel;
class QScrollArea;
class QStackedWidget;

namespace kinetrix::schedule {

class EventEditDialog;
class ScheduleModel;
class SchedulerView;
struct ScheduleEvent;

// The scheduler: navigation (today, previous, next, a date picker), the six views and what
// their requests do to the calendar: a drag over free time or a double click opens the
// editor for a new event, a drag moves or resizes an event (one date of a recurring event
// becomes a changed occurrence), a double click edits, Delete deletes after asking.
class Scheduler : public QWidget {
    Q_OBJECT
public:
    enum class Mode { Day, WorkWeek, Week, Month, Timeline, Year };

    explicit Scheduler(ScheduleModel &model, QWidget *parent = nullptr);

    Mode mode() const { return m_mode; }
    void setMode(Mode mode);
    QDate date() const { return m_date; }
    void goToDate(const QDate &date);
    void goToday() { goToDate(QDate::currentDate()); }
    void step(int direction);
    SchedulerView *currentView() const;
    // Selects the working day's first half hour of the date in the day views and shows it.
    void selectWorkStart(const QDate &day);
    // How many days "일별" shows around its date: the window opens on yesterday, today and
    // tomorrow; a day chosen in another view is shown alone.
    void setDayViewDays(int days);

    // How the editor runs (tests drive the dialog instead of a nested event loop).
    std::function<void(EventEditDialog &)> runEditor;
    // Opens the editor for a new event over the span (all day when it covers whole days).
    void createEvent(const QDateTime &start, const QDateTime &finish);
    void editOccurrence(const Occurrence &occurrence);
    void moveOccurrence(const Occurrence &occurrence, const QDateTime &start, const QDateTime &finish);
    void deleteOccurrence(const Occurrence &occurrence);

signals:
    void dateChanged(const QDate &date);

private:
    void addView(SchedulerView *view, bool scrolled);
    void showPeriod();
    void runEditorFor(const ScheduleEvent &event, const Occurrence &occurrence);

    ScheduleModel &m_model;
    Mode m_mode = Mode::Day;
    QDate m_date = QDate::currentDate();
    QStackedWidget *m_pages;
    QList<SchedulerView *> m_views;
    QList<QScrollArea *> m_scrolls;
    QDateEdit *dtpDate;
    QLabel *lblPeriod;
};

} // namespace kinetrix::schedule
