#pragma once

#include <QDateTime>
#include <QString>

// Row ids are local timestamps "yyyyMMddhhmmsszzz". Never returns the same id twice in a
// process: when the clock has not moved past the last id, the last id plus one millisecond
// is used instead, so two rows made in one millisecond do not collide on the key.
QString newRowId();
QString newRowId(const QDateTime &now);
