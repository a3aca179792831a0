#pragma once

#include <QImage>
#include <QString>

// A picture file the user chose, upright; when it cannot be read the user is told why and the
// image is empty.
QImage importPictureFile(const QString &path);
