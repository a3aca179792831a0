#pragma once

#include "EventDrag.h"
#include "Occurrence.h"

#include <QDate>
#include <QWidget>
#include <optional>

class QPainter;

namespace kinetrix::schedule {

class ScheduleModel;

// One way of drawing the calendar (day, week, month, time line, year) over a period
// starting at the anchor date. The view only draws and reports what the user asked for;
// the scheduler turns the requests into writes.
class SchedulerView : public QWidget {
    Q_OBJECT
public:
    explicit SchedulerView(ScheduleModel &model, QWidget *parent = nullptr);

    virtual void setAnchor(const QDate &date);
    QDate anchor() const { return m_anchor; }
    // The days shown and how far "previous"/"next" go.
    virtual QDate firstDay() const = 0;
    virtual int dayCount() const = 0;
    virtual QDate stepped(const QDate &anchor, int direction) const = 0;

    // The occurrence the user picked last (row -1 when none).
    Occurrence selectedOccurrence() const { return m_selected; }
    void clearSelection();
    // The span the user selected over free time (invalid when none).
    QDateTime selectionStart() const { return m_selectionStart; }
    QDateTime selectionFinish() const { return m_selectionFinish; }
    void setSelectionSpan(const QDateTime &start, const QDateTime &finish);

signals:
    void createRequested(const QDateTime &start, const QDateTime &finish);
    void editRequested(const kinetrix::schedule::Occurrence &occurrence);
    void moveRequested(const kinetrix::schedule::Occurrence &occurrence, const QDateTime &start,
                       const QDateTime &finish);
    void deleteRequested(const kinetrix::schedule::Occurrence &occurrence);
    void dayActivated(const QDate &day);
    void selectionChanged();

protected:
    // Where an occurrence is drawn.
    struct EventBox {
        QRectF rect;
        Occurrence occurrence;
    };
    virtual QList<EventBox> boxes() = 0;
    // The box under a point, the one drawn last (on top) first.
    std::optional<EventBox> boxAt(const QPoint &point);
    void paintBoxes(QPainter &painter, bool withTime);

    ScheduleModel &model() { return m_model; }
    const ScheduleModel &model() const { return m_model; }
    // Every appearance in the days shown, recomputed when the model or the period changes.
    const QList<Occurrence> &shown();
    void select(const Occurrence &occurrence);
    void keyPressEvent(QKeyEvent *event) override;

    // Views that drag begin m_drag on a press; moving follows the slot under the pointer,
    // releasing asks for a new event over the span or for the event's move.
    virtual QDateTime dragSlotAt(const QPoint &) const { return {}; }
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    EventDrag m_drag;

private:
    void modelChanged();
    void dragTo(const QPoint &point);

    ScheduleModel &m_model;
    QDate m_anchor = QDate::currentDate();
    QList<Occurrence> m_shown;
    bool m_shownValid = false;
    Occurrence m_selected;
    QDateTime m_selectionStart;
    QDateTime m_selectionFinish;
};

} // namespace kinetrix::schedule
