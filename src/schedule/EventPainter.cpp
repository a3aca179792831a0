/*
 * Paints one occurrence box, saving and restoring the painter's state so that its clip, pen and
 * brush do not leak to the caller.
 */
#include "EventPainter.h"

#include "ScheduleTexts.h"

#include <QPainter>

namespace kinetrix::schedule {

// The text is built from an optional start time, the caption, a mark for pattern dates and changed
// occurrences, and the location in parentheses. It wraps inside the box, to the right of the
// 5-pixel state bar.
void EventPainter::paint(QPainter &painter, const QRectF &box, const ScheduleEvent &event,
                         const Occurrence &occurrence, bool selected, bool withTime)
{
    painter.save();
    // Clipping to the box, grown by one pixel on the right and bottom, keeps the wrapped text and
    // the frame within this event's area.
    painter.setClipRect(box.adjusted(0, 0, 1, 1));
    painter.setPen(QPen(selected ? QColor(Qt::black) : QColor(0x60, 0x80, 0xb0), selected ? 2 : 1));
    painter.setBrush(ScheduleTexts::labelColor(event.labelColor));
    painter.drawRect(box.adjusted(0.5, 0.5, -0.5, -0.5));
    const QRectF bar(box.left() + 1, box.top() + 1, 5, box.height() - 2);
    painter.fillRect(bar, ScheduleTexts::stateColor(event.state));
    QString text = event.caption;
    if (withTime && !event.isAllDay())
        text = occurrence.start.toString(QStringLiteral("HH:mm")) + u' ' + text;
    if (occurrence.fromPattern || event.type == EventType::Exception)
        text += QStringLiteral(" ↻");
    if (!event.location.isEmpty())
        text += QStringLiteral(" (") + event.location + u')';
    painter.setPen(Qt::black);
    painter.drawText(box.adjusted(9, 1, -2, -1), Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, text);
    painter.restore();
}

} // namespace kinetrix::schedule
