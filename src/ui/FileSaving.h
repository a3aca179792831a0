#pragma once

#include <QByteArray>
#include <QFileDevice>
#include <QString>

// The user's words for why a file could not be written (Qt's own texts are English).
QString fileErrorText(QFileDevice::FileError error, const QString &path);

// Writes the bytes unchanged to `path` (all or nothing); on failure tells the user why in
// Korean and returns false.
bool saveBytesToFile(const QString &path, const QByteArray &bytes);
