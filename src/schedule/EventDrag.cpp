/*
 * Follows one mouse drag on the schedule grid. A drag begins either on empty slots or on an
 * existing occurrence. It then follows the slot under the pointer, keeping a proposed start and
 * finish, and end() decides whether to create an event, move one, or do nothing. After end() the
 * kind is None, so further follow() calls leave the times unchanged.
 */
#include "EventDrag.h"

#include <utility>

namespace kinetrix::schedule {

void EventDrag::beginSlots(const QDateTime &slot, qint64 slotSecs)
{
    m_kind = Kind::Slots;
    m_dragged = {};
    m_pressSlot = slot;
    m_slotSecs = slotSecs;
    // A slot drag is followed at once, so a single pressed slot is already a one-slot selection.
    // Event drags start from the occurrence's own times.
    follow(slot);
}

void EventDrag::beginEvent(Kind kind, const Occurrence &occurrence, const QDateTime &slot, qint64 slotSecs)
{
    m_kind = kind;
    m_dragged = occurrence;
    m_pressSlot = slot;
    m_slotSecs = slotSecs;
    m_start = occurrence.start;
    m_finish = occurrence.finish;
}

void EventDrag::follow(const QDateTime &slot)
{
    const qint64 moved = m_pressSlot.secsTo(slot);
    switch (m_kind) {
    case Kind::Slots:
        // Dragging works in either direction: pressing at 10:00 and moving to 9:00 with 30-minute
        // slots gives 9:00 to 10:30.
        m_start = qMin(m_pressSlot, slot);
        m_finish = qMax(m_pressSlot, slot).addSecs(m_slotSecs);
        break;
    case Kind::Move:
        m_start = m_dragged.start.addSecs(moved);
        m_finish = m_dragged.finish.addSecs(moved);
        break;
    case Kind::MoveDays: { // whole days, the times of day kept
        const qint64 days = m_pressSlot.date().daysTo(slot.date());
        m_start = m_dragged.start.addDays(days);
        m_finish = m_dragged.finish.addDays(days);
        break;
    }
    case Kind::ResizeStart:
        // The start never goes past one slot before the finish, so a resized event keeps at least
        // one slot.
        m_start = qMin(slot, m_dragged.finish.addSecs(-m_slotSecs));
        break;
    case Kind::ResizeFinish:
        // The finish covers the slot under the pointer and never falls below one slot after the
        // start.
        m_finish = qMax(slot.addSecs(m_slotSecs), m_dragged.start.addSecs(m_slotSecs));
        break;
    case Kind::None:
        break;
    }
}

EventDrag::Outcome EventDrag::end()
{
    const Kind kind = std::exchange(m_kind, Kind::None);
    if (kind == Kind::Slots)
        return m_start.secsTo(m_finish) > m_slotSecs ? Outcome::Create : Outcome::Nothing;
    if (kind == Kind::None)
        return Outcome::Nothing;
    // An event drag counts only if it actually changed the start or the finish.
    return m_start != m_dragged.start || m_finish != m_dragged.finish ? Outcome::Move : Outcome::Nothing;
}

} // namespace kinetrix::schedule
