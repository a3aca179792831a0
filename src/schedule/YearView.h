#pragma once

#include "SchedulerView.h"

namespace kinetrix::schedule {

// "년별": the twelve months of the anchor's year, days with events marked in the label
// colour of their first event; a double click on a day opens it in the day view.
class YearView : public SchedulerView {
    Q_OBJECT
public:
    explicit YearView(ScheduleModel &model, QWidget *parent = nullptr);

    QDate firstDay() const override { return QDate(anchor().year(), 1, 1); }
    int dayCount() const override { return firstDay().daysInYear(); }
    QDate stepped(const QDate &anchor, int direction) const override { return anchor.addYears(direction); }

    QRect dayRect(const QDate &day) const;
    QDate dayAt(const QPoint &point) const; // invalid when none

protected:
    // Days are marked, not single events.
    QList<EventBox> boxes() override { return {}; }
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
};

} // namespace kinetrix::schedule
