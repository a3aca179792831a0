#pragma once

#include "SchedulerView.h"


namespace kinetrix::schedule {

// Days side by side with a column of half-hour slots each: "일별" (one day), "작업주별"
// (Monday to Friday) and "주별" (Monday to Sunday). Overlapping events share their day's
// width; all-day events sit in a strip under the dates. Dragging over free slots asks for
// a new event, dragging an event moves it (to another day too), dragging its top or
// bottom edge changes its start or finish; an all-day event dragged along the strip moves
// by whole days.
class TimeGridView : public SchedulerView {
    Q_OBJECT
public:
    enum class Span { Day, WorkWeek, Week };
    static constexpr int kSlotMinutes = 30;
    static constexpr int kSlotHeight = 20;
    static constexpr int kHeaderHeight = 24;
    static constexpr int kAllDayHeight = 22;
    static constexpr int kRulerWidth = 52;

    TimeGridView(ScheduleModel &model, Span span, QWidget *parent = nullptr);

    // "일별" shows `days` days around its date (the date in the middle), one by default.
    void setDayViewDays(int days);
    QDate firstDay() const override;
    int dayCount() const override;
    QDate stepped(const QDate &anchor, int direction) const override;

    // Where a time is drawn (the top of its slot, in widget coordinates), for a day shown.
    QPoint pointOf(const QDateTime &time) const;
    // The start of the slot under a point.
    QDateTime slotAt(const QPoint &point) const;
    QSize sizeHint() const override;

protected:
    QList<EventBox> boxes() override;
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    // The slot a drag follows: the day's start in the all-day strip.
    QDateTime dragSlotAt(const QPoint &point) const override;

private:
    double dayWidth() const;
    int gridTop() const { return kHeaderHeight + kAllDayHeight; }
    void paintGrid(QPainter &painter);
    void paintHeader(QPainter &painter);
    void paintSelection(QPainter &painter);
    void paintDrag(QPainter &painter);

    Span m_span;
    int m_dayViewDays = 1;
};

} // namespace kinetrix::schedule
