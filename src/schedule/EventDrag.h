#pragma once

#include "Occurrence.h"

#include <QDateTime>

namespace kinetrix::schedule {

// What one mouse drag over a scheduler view asks for, in times rather than pixels: the
// view turns the pointer into the slot under it, this keeps the span dragged over free
// time or the new times of the event being dragged. Shared by the time-grid and the time-line
// views so they move events the same way.
class EventDrag {
public:
    enum class Kind { None, Slots, Move, MoveDays, ResizeStart, ResizeFinish };
    enum class Outcome { Nothing, Create, Move };

    // A drag over free time from the slot pressed, `slotSecs` long.
    void beginSlots(const QDateTime &slot, qint64 slotSecs);
    // A drag of an event pressed in `slot` (a day's start for MoveDays).
    void beginEvent(Kind kind, const Occurrence &occurrence, const QDateTime &slot, qint64 slotSecs);
    // Follows the pointer to the slot under it.
    void follow(const QDateTime &slot);
    // Ends the drag: a new event over the span (more than the slot pressed), the event
    // moved to start()..finish(), or nothing.
    Outcome end();

    Kind kind() const { return m_kind; }
    bool movesEvent() const { return m_kind != Kind::None && m_kind != Kind::Slots; }
    const Occurrence &dragged() const { return m_dragged; }
    // The span dragged over, or the dragged event's new times.
    QDateTime start() const { return m_start; }
    QDateTime finish() const { return m_finish; }

private:
    Kind m_kind = Kind::None;
    Occurrence m_dragged;
    QDateTime m_pressSlot;
    qint64 m_slotSecs = 0;
    QDateTime m_start;
    QDateTime m_finish;
};

} // namespace kinetrix::schedule
