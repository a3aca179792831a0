/*
 * Turns a paged device's resolution and the area inside its margins into a millimetre scale, and
 * gives the Korean report font at a chosen size.
 */
#include "PageGeometry.h"

#include "KoreanFont.h"

#include <QPagedPaintDevice>

namespace kinetrix::reports {

PageGeometry PageGeometry::of(const QPagedPaintDevice &device)
{
    const QRectF content = device.pageLayout().paintRect(QPageLayout::Millimeter);
    // An inch is 25.4 mm, so 300 dpi gives about 11.81 dots per mm.
    return {device.logicalDpiX() / 25.4, content.size()};
}

QRectF PageGeometry::rect(double xMm, double yMm, double wMm, double hMm) const
{
    return {toDevice(xMm), toDevice(yMm), toDevice(wMm), toDevice(hMm)};
}

QFont PageGeometry::font(double points, bool bold)
{
    QFont f(KoreanFont::family());
    f.setPointSizeF(points);
    f.setBold(bold);
    return f;
}

} // namespace kinetrix::reports
