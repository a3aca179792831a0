#include "NullableDateEdit.h"

namespace {
const QDate kEmpty(1900, 1, 1);
}

NullableDateEdit::NullableDateEdit(QWidget *parent) : QDateEdit(parent)
{
    setCalendarPopup(true);
    setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
    setMinimumDate(kEmpty);
    setSpecialValueText(QStringLiteral(" "));
    setDate(kEmpty);
}

void NullableDateEdit::setDateOrNull(const QDate &date) { setDate(date.isValid() ? date : kEmpty); }

QDate NullableDateEdit::dateOrNull() const { return date() == kEmpty ? QDate() : date(); }
