#pragma once

#include "SchedulerView.h"

namespace kinetrix::schedule {

// "시간별": the hours of a few days from left to right, overlapping events in lanes one
// under another. A click selects, a double click edits an event or asks for a new one
// at that hour; dragging over free hours asks for a new event over them, dragging an
// event moves it by whole hours and dragging its left or right edge changes its start or
// finish.
class TimelineView : public SchedulerView {
    Q_OBJECT
public:
    static constexpr int kHourWidth = 40;
    static constexpr int kHeaderHeight = 36;
    static constexpr int kLaneHeight = 26;
    static constexpr int kDays = 3;

    explicit TimelineView(ScheduleModel &model, QWidget *parent = nullptr);

    QDate firstDay() const override { return anchor(); }
    int dayCount() const override { return kDays; }
    QDate stepped(const QDate &anchor, int direction) const override { return anchor.addDays(direction); }
    QSize sizeHint() const override { return {kDays * 24 * kHourWidth, 300}; }
    QDateTime timeAt(int x) const;
    int xOf(const QDateTime &time) const;

protected:
    QList<EventBox> boxes() override;
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    QDateTime dragSlotAt(const QPoint &point) const override { return timeAt(point.x()); }
};

} // namespace kinetrix::schedule
