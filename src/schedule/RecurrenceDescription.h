#pragma once

#include <QByteArray>
#include <QDate>
#include <QString>

namespace kinetrix::schedule {

// Any RRULE told in Korean, as the schedule shows it: "매주 월·수·금, 10회", "매월 마지막
// 금요일", "매월 말일". Parts the rule leaves to its start (the weekday of a weekly rule, the
// day of a monthly one) are named from `start`.
namespace RecurrenceDescription {

QString describe(const QByteArray &rule, const QDate &start);
// "월" .. "일" for 1 = Monday .. 7 = Sunday.
QString dayName(int isoDay);
// "첫째" .. "넷째", "마지막" and the rest for a weekday's place in its month.
QString ordinalName(int position);

} // namespace RecurrenceDescription

} // namespace kinetrix::schedule
