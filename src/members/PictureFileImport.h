#pragma once

#include <QImage>
#include <QString>

// A picture file the user chose, upright; when it cannot be read the user is told why and the
// image is empty. With maxSide > 0 a larger picture is decoded scaled down to that long side.
QImage importPictureFile(const QString &path, int maxSide = 0);
