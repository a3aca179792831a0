#pragma once

#include <QString>

// Versions compare as numbers, part by part ("1.1.3.10" is newer than "1.1.3.9"); missing
// parts count as 0. An empty or malformed version is never newer.
namespace VersionNumber {
bool isNewer(const QString &candidate, const QString &current);
} // namespace VersionNumber
