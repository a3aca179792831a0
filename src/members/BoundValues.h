#pragma once

#include <QByteArray>
#include <QDate>
#include <QVariant>

// Typed nulls for bound parameters: an invalid date, no centre or no bytes are stored as null.
namespace BoundValues {
inline QVariant dateOrNull(const QDate &date)
{
    return date.isValid() ? QVariant(date) : QVariant(QMetaType(QMetaType::QDate));
}
inline QVariant intOrNull(const QVariant &value)
{
    return value.isNull() ? QVariant(QMetaType(QMetaType::Int)) : QVariant(value.toInt());
}
inline QVariant bytesOrNull(const QByteArray &bytes)
{
    return bytes.isEmpty() ? QVariant(QMetaType(QMetaType::QByteArray)) : QVariant(bytes);
}
} // namespace BoundValues
