#pragma once

#include <QStringList>

// Splits a schema script into statements. Understands "SET TERM x ;" (as isql does), so
// procedure bodies keep their inner semicolons, and ignores terminators in comments and
// string literals.
QStringList splitSqlScript(const QString &script);
