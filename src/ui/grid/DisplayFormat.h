#pragma once

#include <QString>
#include <QVariant>

// Number display formats as the grids and edit fields write them: "#,", ",0.;-,0.",
// "#, (일)", "0.00". Sections positive;negative;zero; '0' is a required digit, '#' an
// optional one, ',' anywhere in the number asks for thousands separators, '.' starts the
// decimals; other characters and "quoted" text are copied. A value that is not a number is
// shown as its text.
namespace DisplayFormat {
QString format(const QString &pattern, const QVariant &value);
QString format(const QString &pattern, double value);
} // namespace DisplayFormat
