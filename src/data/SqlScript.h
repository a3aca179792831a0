#pragma once

#include <QStringList>

// Splits a schema script into statements. Understands "SET TERM x ;" (as isql does), so
// procedure bodies keep their inner semicolons, and ignores terminators in comments and
// string literals.
QStringList splitSqlScript(const QString &script);

// DDL statements (CREATE USER, GRANT, ALTER USER) take no parameters: the only texts built
// into them go through these. A string literal with its quotes doubled (NUL removed), and
// a double-quoted identifier with its quotes doubled.
QString sqlStringLiteral(const QString &text);
QString sqlIdentifier(const QString &name);
