#pragma once

#include <QString>

// Exceptions raised by our procedures (E_USER_RIGHT, E_LAST_ADMIN ...) carry their Korean
// message; Firebird wraps it in "exception N / name / text / At procedure ..." lines.
namespace ServerException {
// The exception's own message, or an empty string when the text is not a raised exception.
QString messageOf(const QString &firebirdText);
// The exception's name (E_LAST_ADMIN), empty when none.
QString nameOf(const QString &firebirdText);
} // namespace ServerException
