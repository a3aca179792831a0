/*
 * Shared behaviour of the calendar views: a cached list of the occurrences in the days shown, a
 * selection that is either one picked occurrence or a span of free time, and the turning of keys
 * and left-button drags into request signals. Subclasses supply firstDay, dayCount and boxes;
 * shown() reads the model's events from midnight of firstDay for dayCount days, and the cache is
 * dropped whenever the anchor or the model changes. A subclass's press handler begins m_drag;
 * moves and the release feed dragSlotAt into it, and the release's outcome picks between
 * createRequested and moveRequested.
 */
#include "SchedulerView.h"

#include "EventPainter.h"
#include "ScheduleModel.h"

#include <QKeyEvent>
#include <QMouseEvent>

namespace kinetrix::schedule {

SchedulerView::SchedulerView(ScheduleModel &model, QWidget *parent) : QWidget(parent), m_model(model)
{
    // Strong focus lets the view receive Delete and Enter in keyPressEvent.
    setFocusPolicy(Qt::StrongFocus);
    setMouseTracking(true);
    connect(&m_model, &ScheduleModel::changed, this, &SchedulerView::modelChanged);
}

void SchedulerView::setAnchor(const QDate &date)
{
    m_anchor = date;
    // The period may now differ, so the next shown() reads the model again.
    m_shownValid = false;
    update();
}

void SchedulerView::modelChanged()
{
    m_shownValid = false;
    // Rows move when the list is read again: the selection keeps to the same event and date.
    if (m_selected.row >= 0)
        m_selected.row = -1;
    update();
}

const QList<Occurrence> &SchedulerView::shown()
{
    if (!m_shownValid) {
        // For a week view anchored on a Thursday, this reads from Monday 00:00 to the next Monday
        // 00:00.
        const QDateTime from(firstDay(), QTime(0, 0));
        m_shown = m_model.events().occurrences(from, from.addDays(dayCount()));
        m_shownValid = true;
    }
    return m_shown;
}

void SchedulerView::select(const Occurrence &occurrence)
{
    m_selected = occurrence;
    m_selectionStart = m_selectionFinish = QDateTime();
    emit selectionChanged();
    update();
}

void SchedulerView::clearSelection()
{
    select(Occurrence());
}

void SchedulerView::setSelectionSpan(const QDateTime &start, const QDateTime &finish)
{
    m_selected = Occurrence();
    m_selectionStart = qMin(start, finish);
    m_selectionFinish = qMax(start, finish);
    emit selectionChanged();
    update();
}

std::optional<SchedulerView::EventBox> SchedulerView::boxAt(const QPoint &point)
{
    const QList<EventBox> all = boxes();
    for (auto it = all.crbegin(); it != all.crend(); ++it)
        if (it->rect.contains(point))
            return *it;
    return std::nullopt;
}

void SchedulerView::paintBoxes(QPainter &painter, bool withTime)
{
    // Row and start together identify one date of a recurring event, so only that appearance is
    // drawn as selected.
    const Occurrence picked = selectedOccurrence();
    for (const EventBox &box : boxes())
        EventPainter::paint(painter, box.rect, m_model.at(box.occurrence.row), box.occurrence,
                            box.occurrence.row == picked.row && box.occurrence.start == picked.start, withTime);
}

void SchedulerView::keyPressEvent(QKeyEvent *event)
{
    // A free-time span leaves the row at -1, so Delete and Enter only act on a picked occurrence.
    if (event->key() == Qt::Key_Delete && m_selected.row >= 0) {
        emit deleteRequested(m_selected);
        return;
    }
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && m_selected.row >= 0) {
        emit editRequested(m_selected);
        return;
    }
    // Unhandled keys go to QWidget so they can reach the parent.
    QWidget::keyPressEvent(event);
}

void SchedulerView::dragTo(const QPoint &point)
{
    // While the drag covers free slots, its span is copied into the selection so it is drawn as it
    // grows; event drags are drawn by the subclass from m_drag.
    m_drag.follow(dragSlotAt(point));
    if (m_drag.kind() == EventDrag::Kind::Slots)
        setSelectionSpan(m_drag.start(), m_drag.finish());
    update();
}

void SchedulerView::mouseMoveEvent(QMouseEvent *event)
{
    if ((event->buttons() & Qt::LeftButton) && m_drag.kind() != EventDrag::Kind::None)
        dragTo(event->position().toPoint());
}

void SchedulerView::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton || m_drag.kind() == EventDrag::Kind::None)
        return;
    // The release point is followed first, so the last slot counts even when no move event
    // reported it.
    dragTo(event->position().toPoint());
    switch (m_drag.end()) {
    case EventDrag::Outcome::Create:
        emit createRequested(m_drag.start(), m_drag.finish());
        break;
    case EventDrag::Outcome::Move:
        emit moveRequested(m_drag.dragged(), m_drag.start(), m_drag.finish());
        break;
    case EventDrag::Outcome::Nothing:
        break;
    }
}

} // namespace kinetrix::schedule
