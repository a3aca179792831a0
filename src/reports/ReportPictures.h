#pragma once

#include "imaging/DrawObject.h"
#include "imaging/Picture.h"

#include <QByteArray>
#include <QImage>
#include <QList>
#include <QSize>
#include <QSizeF>

namespace kinetrix::reports {

// The size in pixels a picture gets in a report box of boxMm at dpi: the picture's shape
// fitted into the box, never larger than the picture itself.
QSize printPixelSize(QSize pictureSize, QSizeF boxMm, int dpi);

// A report picture: the picture resampled to print resolution for the box, then its drawing
// baked on with the renderer that paints the screen (anti-aliased). Objects stay in the
// picture's coordinates; measurement labels read as in the editor, from the picture's own
// resolution and the editor's length scale.
QImage bakeForPrint(const imaging::Picture &picture, const QList<imaging::DrawObject> &objects, QSizeF boxMm,
                    int dpi);

// The same from stored bytes (JPEG and drawing); the JPEG is decoded straight at the smaller
// size. Empty when the picture cannot be read; an unreadable drawing bakes no objects.
QImage bakeForPrint(const QByteArray &jpeg, const QByteArray &drawing, QSizeF boxMm, int dpi);

// A baked picture as the JPEG a report data field holds.
QByteArray reportJpeg(const QImage &baked, int dpi);

} // namespace kinetrix::reports
