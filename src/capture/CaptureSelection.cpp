/*
 * Cuts the capture area out of a picture, clipped to its bounds, and gives the default band
 * preselected for imports.
 */
#include "CaptureSelection.h"

QImage selectedArea(const QImage &picture, const QRect &region)
{
    if (picture.isNull())
        return {};
    if (region.isEmpty())
        return picture;
    return picture.copy(selectedRect(picture, region));
}

QRect selectedRect(const QImage &picture, const QRect &region)
{
    return region.isEmpty() ? picture.rect() : region & picture.rect();
}

QRect centreBand(const QSize &size)
{
    const int middle = size.width() / 2;
    // Width 640 gives x 220 to 419; width 150 gives x −25, which the clipping turns into the whole
    // width 0 to 149.
    return QRect(middle - 100, 0, 200, size.height()) & QRect(QPoint(), size);
}
