#pragma once

#include <QFont>
#include <QRectF>
#include <QSizeF>

class QPagedPaintDevice;

namespace kinetrix::reports {

// Millimetres on the printable area of a page, turned into the device's units, so layouts
// are written in millimetres whatever the device's resolution (screen preview, printer, PDF).
// The origin is the top-left corner inside the margins.
class PageGeometry {
public:
    PageGeometry(double dotsPerMm, QSizeF contentMm) : m_dotsPerMm(dotsPerMm), m_contentMm(contentMm) {}
    static PageGeometry of(const QPagedPaintDevice &device);

    QSizeF contentMm() const { return m_contentMm; }
    double dotsPerMm() const { return m_dotsPerMm; }
    double toDevice(double mm) const { return mm * m_dotsPerMm; }
    QRectF rect(double xMm, double yMm, double wMm, double hMm) const;
    QRectF rect(const QRectF &mm) const { return rect(mm.x(), mm.y(), mm.width(), mm.height()); }

    // A Korean font of the given point size (point sizes follow the device by themselves).
    static QFont font(double points, bool bold = false);

private:
    double m_dotsPerMm;
    QSizeF m_contentMm;
};

} // namespace kinetrix::reports
