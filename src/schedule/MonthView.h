#pragma once

#include "SchedulerView.h"


namespace kinetrix::schedule {

// "월별": six weeks of day cells from the week of the first selected day, each listing its
// events in start order; a day holding more than fit ends with "+N" (N not shown), which
// opens that day. Dragging an event to another day moves it by whole days; a double click
// on a day asks for an all-day event there.
class MonthView : public SchedulerView {
    Q_OBJECT
public:
    static constexpr int kHeaderHeight = 22;
    static constexpr int kLineHeight = 18;

    explicit MonthView(ScheduleModel &model, QWidget *parent = nullptr);

    QDate firstDay() const override;
    int dayCount() const override { return 42; }
    QDate stepped(const QDate &anchor, int direction) const override;

    QRect cellOf(const QDate &day) const;
    QDate dayAt(const QPoint &point) const;
    // How many of the day's events its cell cannot show, and where their "+N" stands.
    int hiddenCount(const QDate &day);
    QRect moreRect(const QDate &day);

protected:
    QList<EventBox> boxes() override;
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;

private:
    struct DayLines {
        QList<EventBox> boxes;
        int hidden = 0;
        QRect more;
    };
    DayLines linesOf(const QDate &day);

    std::optional<Occurrence> m_dragged;
    QDate m_pressDay;
};

} // namespace kinetrix::schedule
