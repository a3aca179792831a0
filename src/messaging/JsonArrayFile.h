#pragma once

#include <QJsonArray>
#include <QString>
#include <optional>

namespace kinetrix::messaging {

// The SMS window keeps its saved texts and send groups as small JSON files beside the program.
// Nothing when the file is missing, unreadable or not a JSON array.
std::optional<QJsonArray> readJsonArray(const QString &path);
// Replaces the file whole, or leaves the old one when writing fails.
bool writeJsonArray(const QString &path, const QJsonArray &array);

} // namespace kinetrix::messaging
