/*
 * The empty state is stored as 1900-01-01, the box's minimum date, which Qt shows as the special
 * value text, a single blank.
 */
#include "NullableDateEdit.h"

namespace {
const QDate kEmpty(1900, 1, 1);
}

NullableDateEdit::NullableDateEdit(QWidget *parent) : DateEdit(parent)
{
    setMinimumDate(kEmpty);
    setSpecialValueText(QStringLiteral(" "));
    setDate(kEmpty);
}

void NullableDateEdit::setDateOrNull(const QDate &date) { setDate(date.isValid() ? date : kEmpty); }

QDate NullableDateEdit::dateOrNull() const { return date() == kEmpty ? QDate() : date(); }
