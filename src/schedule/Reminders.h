#pragma once

#include "EventSet.h"

#include <QList>

namespace kinetrix::schedule {

// When events remind, as pure functions of the event and the time now. An event with its
// reminder on reminds at REMINDERDATE; saving sets that to the (next) start less
// REMINDERMINUTES; dismissing moves a pattern on to its next date and switches a single
// event's reminder off; snoozing reminds again a few minutes later.
namespace Reminders {

QList<int> due(const EventSet &events, const QDateTime &now); // rows
// The event with REMINDERDATE set for its next start after `now`.
ScheduleEvent scheduled(ScheduleEvent event, const QDateTime &now);
ScheduleEvent dismissed(ScheduleEvent event, const QDateTime &now);
ScheduleEvent snoozed(ScheduleEvent event, const QDateTime &now, int minutes);

} // namespace Reminders

} // namespace kinetrix::schedule
