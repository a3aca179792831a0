#pragma once

#include "DbError.h"

#include <QString>

// Firebird's own error texts (English, from the server or the client library) turned into
// what a user can act on, in Korean. The original text stays with the error as its detail.
namespace FirebirdErrors {

// The kind of failure a server text describes; Kind::Other when it is none we know.
DbError::Kind classify(const QString &serverText);

// The Korean text shown for a kind (empty for Kind::Other).
QString userText(DbError::Kind kind);

// The error to throw for a server text: the Korean text of its kind; for a user-defined
// exception raised by a procedure, the exception's own message; otherwise a general
// sentence. `serverText` becomes the detail.
DbError translate(const QString &serverText, const QString &statement = {});

} // namespace FirebirdErrors
