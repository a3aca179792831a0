#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QString>

namespace kinetrix::schedule {

// What kind of row an event is: a plain appointment, the pattern of a recurring one, or a
// changed occurrence of a pattern (linked by parentId and recurrenceIndex).
enum class EventType { Normal = 0, Pattern = 1, Occurrence = 2, Exception = 3 };

// Bits of `options`.
enum EventOption { AllDay = 0x1, ReminderOn = 0x2 };

// Busy state shown as the bar on an event's left edge.
enum class BusyState { Free = 0, Tentative = 1, Busy = 2, OutOfOffice = 3 };

// One row of SCHEDULERTABLE as plain data.
struct ScheduleEvent {
    int id = 0;
    int parentId = 0;
    EventType type = EventType::Normal;
    QDateTime start;
    QDateTime finish;
    int options = 0;
    QString caption;
    int recurrenceIndex = -1;
    QByteArray recurrenceInfo; // RFC 5545 content lines: RRULE and EXDATEs
    int resourceId = 0;
    QString location;
    QString message;
    QDateTime reminderDate;
    int reminderMinutes = 15;
    int state = int(BusyState::Busy);
    int labelColor = 0; // index into LabelColors
    int actualStart = 0;
    int actualFinish = 0;
    QString syncId;
    QString companyId;
    int changeNo = 0;

    bool isAllDay() const { return options & AllDay; }
    bool hasReminder() const { return options & ReminderOn; }
    bool isPattern() const { return type == EventType::Pattern; }
    bool operator==(const ScheduleEvent &) const = default;
};

} // namespace kinetrix::schedule
