/*
 * Wraps one image as an icon with the same pixmap set for normal, selected and active modes.
 */
#include "PhotoIcon.h"

#include <QImage>
#include <QPixmap>

QIcon photoIcon(const QImage &picture)
{
    const QPixmap pixmap = QPixmap::fromImage(picture);
    QIcon icon;
    for (QIcon::Mode mode : {QIcon::Normal, QIcon::Selected, QIcon::Active})
        icon.addPixmap(pixmap, mode);
    return icon;
}
