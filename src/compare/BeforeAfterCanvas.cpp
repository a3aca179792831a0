/*
 * Helpers that lay photographs left to right on a before/after drawing, grow its background when
 * needed, set opacity and turn the result into stored bytes.
 */
#include "BeforeAfterCanvas.h"

#include "imaging/DrawingFormat.h"

using namespace kinetrix::imaging;

namespace BeforeAfterCanvas {

// Example: objects 100 and 80 wide give 1 + 101 + 81 = 183, and an empty drawing starts at 1. Only
// the widths count, not where the objects actually sit.
int nextLeft(const Drawing &drawing)
{
    int x = 1;
    for (int i = 0; i < drawing.count(); ++i)
        x += drawing.objectAt(i).rect().width() + 1;
    return x;
}

QImage grownBackground(const QImage &background, QSize picture)
{
    // A null result means keep the current background. Example: a 300×200 photograph on a
    // background 150 high gives a white 1500×200 image.
    if (!background.isNull() && background.height() >= picture.height())
        return {};
    QImage blank(picture.width() * 5, picture.height(), QImage::Format_RGB888);
    blank.fill(Qt::white);
    return blank;
}

ObjectHandle place(Drawing &drawing, const QImage &picture, const QString &pictureId)
{
    DrawObject object;
    object.kind = ObjectKind::Bitmap;
    object.name = pictureId;
    object.bitmap = picture;
    // The transparency comes from the template, which setOpacity also updates, so later
    // photographs get the last opacity chosen.
    object.transparency = drawing.objectTemplate().transparency;
    object.setLeft(nextLeft(drawing));
    object.setTop(0);
    object.setWidth(picture.width());
    object.setHeight(picture.height());
    const ObjectHandle handle = drawing.add(object);
    drawing.selectOnly(handle);
    return handle;
}

void setOpacity(Drawing &drawing, int opacity)
{
    drawing.objectTemplate().transparency = opacity;
    for (ObjectHandle handle : drawing.selection()) {
        if (DrawObject *object = drawing.object(handle))
            object->transparency = opacity;
    }
}

QByteArray toBytes(const QImage &background, const Drawing &drawing)
{
    // An empty drawing stores no bytes, even when there is a background.
    if (drawing.isEmpty())
        return {};
    return writeCanvas(Canvas{background, drawing.objects()});
}

} // namespace BeforeAfterCanvas
