#pragma once

#include "imaging/Drawing.h"

#include <QImage>

// The rules of the before/after canvas, on its background and drawing.
namespace BeforeAfterCanvas {

// Photographs are laid left to right one pixel apart: 1 + Σ (object width + 1).
int nextLeft(const kinetrix::imaging::Drawing &drawing);
// A background lower than the photograph is replaced by a blank one with room for five
// photographs of its size in a row; otherwise the background stays (null: keep).
QImage grownBackground(const QImage &background, QSize picture);
// Adds the photograph as a picture object at (nextLeft, 0) with the template's
// transparency, selected alone; the object is named after the picture, so a print can say
// which photograph was taken before which.
kinetrix::imaging::ObjectHandle place(kinetrix::imaging::Drawing &drawing, const QImage &picture,
                                      const QString &pictureId);
// The new-object template and every selected object get the opacity.
void setOpacity(kinetrix::imaging::Drawing &drawing, int opacity);
// The stored form: background and objects, or empty bytes for an empty canvas.
QByteArray toBytes(const QImage &background, const kinetrix::imaging::Drawing &drawing);

} // namespace BeforeAfterCanvas
