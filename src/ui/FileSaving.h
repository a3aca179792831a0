#pragma once

#include <QByteArray>
#include <QString>

// Writes the bytes unchanged to `path` (all or nothing); on failure tells the user why in
// Korean and returns false.
bool saveBytesToFile(const QString &path, const QByteArray &bytes);
