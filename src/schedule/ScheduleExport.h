#pragma once

#include "EventSet.h"

#include <QString>

namespace kinetrix::schedule {

// Writes every event of a calendar to a file, each captioned "Event %d" (1, 2, ...):
// a real .xlsx workbook, plain text, an HTML table, XML, or an iCalendar file that any
// calendar program reads (recurring events keep their rule, deleted dates and changes).
namespace ScheduleExport {

enum class Format { Excel, Text, Html, Xml, ICalendar };

QString eventCaption(int number); // "Event %d"
// The file suffix of a format ("xlsx", "txt", ...).
QString suffix(Format format);
// False with a reason when the file cannot be written.
bool write(const QString &path, Format format, const EventSet &events, QString *error = nullptr);

} // namespace ScheduleExport

} // namespace kinetrix::schedule
