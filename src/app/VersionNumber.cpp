/*
 * Splits versions at dots into unsigned numbers and compares them part by part, padding the
 * shorter list with zeros.
 */
#include "VersionNumber.h"

#include <QList>
#include <optional>

namespace VersionNumber {

namespace {
std::optional<QList<qulonglong>> parts(const QString &version)
{
    const QString text = version.trimmed();
    if (text.isEmpty())
        return std::nullopt;
    QList<qulonglong> numbers;
    for (const QString &part : text.split(u'.')) {
        bool ok = false;
        const qulonglong n = part.toULongLong(&ok);
        // The first character must be a digit, so a part with a leading sign or space fails, as
        // does the empty part in "1..2".
        if (!ok || part.isEmpty() || !part.front().isDigit())
            return std::nullopt;
        numbers << n;
    }
    return numbers;
}
} // namespace

bool isNewer(const QString &candidate, const QString &current)
{
    const auto a = parts(candidate);
    if (!a)
        return false;
    // A malformed current version counts as empty: against "abc", "1.0" is newer but "0" is not.
    const auto b = parts(current).value_or(QList<qulonglong>{});
    const qsizetype n = std::max(a->size(), b.size());
    for (qsizetype i = 0; i < n; ++i) {
        const qulonglong x = a->value(i, 0);
        const qulonglong y = b.value(i, 0);
        if (x != y)
            return x > y;
    }
    return false;
}

} // namespace VersionNumber
