/*
 * Crops the editor's photograph, with its drawing baked in, to what the viewport shows. The
 * viewport's corners are mapped into image coordinates, rounded outward to whole pixels and
 * clipped to the image. A view scrolled wholly off the image gives a null image.
 */
#include "FindingSnapshot.h"

#include "imaging/Renderer.h"
#include "imaging/editor/ImageEditorView.h"

using kinetrix::imaging::editor::ImageEditorView;

QImage visiblePicture(const ImageEditorView &view)
{
    if (view.isImageEmpty())
        return {};
    const QSize shown = view.viewport()->size();
    const QRectF area(view.viewToImage(QPointF(0, 0)), view.viewToImage(QPointF(shown.width(), shown.height())));
    const QRect pixels = area.toAlignedRect().intersected(view.image().rect());
    if (pixels.isEmpty())
        return {};
    const QImage baked =
        kinetrix::imaging::bakeDrawing(view.image(), view.drawing().objects(), view.renderOptions());
    return baked.copy(pixels);
}
