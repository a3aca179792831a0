#pragma once

#include "Occurrence.h"
#include "ScheduleEvent.h"

#include <QRectF>

class QPainter;

namespace kinetrix::schedule {

// Draws one occurrence as every view shows it: the label colour, the busy-state bar on
// the left, the time and caption, a recurrence mark, a frame when selected.
namespace EventPainter {

void paint(QPainter &painter, const QRectF &box, const ScheduleEvent &event, const Occurrence &occurrence,
           bool selected, bool withTime);

} // namespace EventPainter

} // namespace kinetrix::schedule
