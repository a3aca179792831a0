/*
 * Builds selections from a dragged rectangle or ellipse, a polygon or a flood fill, and renders
 * any of them as a 255/0 grayscale mask by drawing with OpenCV straight into QImage memory. Each
 * factory records the shape and a bounding rectangle, which isEmpty and bounds rely on. Only the
 * same-colour kind keeps a precomputed mask, and mask() copies it only when the requested size
 * matches the picture it came from.
 */
#include "imaging/RegionSelection.h"

#include "imaging/CvImage.h"


#include <opencv2/imgproc.hpp>

namespace kinetrix::imaging {

RegionSelection RegionSelection::rectangle(const QRect &rect)
{
    RegionSelection r;
    r.m_shape = Shape::Rectangle;
    // Normalised so a drag up and to the left still gives positive width and height.
    r.m_rect = rect.normalized();
    return r;
}

RegionSelection RegionSelection::ellipse(const QRect &rect)
{
    // Reuses the rectangle's normalisation and changes only the shape.
    RegionSelection r = rectangle(rect);
    r.m_shape = Shape::Ellipse;
    return r;
}

RegionSelection RegionSelection::polygon(const QPolygon &polygon)
{
    RegionSelection r;
    r.m_shape = Shape::Polygon;
    r.m_polygon = polygon;
    r.m_rect = polygon.boundingRect();
    return r;
}

RegionSelection RegionSelection::sameColour(const QImage &image, QPoint seed, int tolerance)
{
    RegionSelection r;
    if (image.isNull() || !image.rect().contains(seed))
        return r;
    // Gives packed 3-byte pixels for the CV_8UC3 header to wrap without copying; passing
    // bytesPerLine as the step covers row padding.
    QImage rgb = image.convertToFormat(QImage::Format_RGB888);
    cv::Mat pixels(rgb.height(), rgb.width(), CV_8UC3, rgb.bits(), size_t(rgb.bytesPerLine()));
    // floodFill wants a mask two pixels larger than the picture.
    cv::Mat mask = cv::Mat::zeros(rgb.height() + 2, rgb.width() + 2, CV_8UC1);
    const cv::Scalar diff(tolerance, tolerance, tolerance);
    // 4-connected; FIXED_RANGE compares each pixel with the seed rather than with its neighbour;
    // MASK_ONLY leaves the picture untouched; 255 is written into the mask.
    const int flags = 4 | cv::FLOODFILL_MASK_ONLY | cv::FLOODFILL_FIXED_RANGE | (255 << 8);
    cv::Rect filled;
    cv::floodFill(pixels, mask, cv::Point(seed.x(), seed.y()), cv::Scalar(), &filled, diff, diff, flags);
    QImage result(rgb.width(), rgb.height(), QImage::Format_Grayscale8);
    cv::Mat target(result.height(), result.width(), CV_8UC1, result.bits(), size_t(result.bytesPerLine()));
    // Drops the one-pixel border so the mask matches the picture's size.
    mask(cv::Rect(1, 1, rgb.width(), rgb.height())).copyTo(target);
    r.m_shape = Shape::SameColour;
    r.m_mask = result;
    r.m_rect = QRect(filled.x, filled.y, filled.width, filled.height);
    return r;
}

bool RegionSelection::isEmpty() const
{
    return m_shape == Shape::None || m_rect.isEmpty();
}

QRect RegionSelection::bounds() const
{
    return isEmpty() ? QRect() : m_rect;
}

QImage RegionSelection::mask(QSize imageSize) const
{
    QImage mask(imageSize, QImage::Format_Grayscale8);
    if (mask.isNull())
        return mask;
    mask.fill(0);
    if (isEmpty())
        return mask;
    cv::Mat target(mask.height(), mask.width(), CV_8UC1, mask.bits(), size_t(mask.bytesPerLine()));
    const cv::Scalar inside(255);
    switch (m_shape) {
    case Shape::SameColour:
        // A mask from a different-sized picture is skipped, leaving the result all zero.
        if (m_mask.size() == imageSize)
            cvimage::wrapMask(m_mask).copyTo(target);
        break;
    case Shape::Rectangle:
        cv::rectangle(target, cvimage::toCv(m_rect), inside, cv::FILLED);
        break;
    case Shape::Ellipse: {
        const QPointF c = QRectF(m_rect).center();
        // The centre is truncated to whole pixels, and the axes are half the width and height.
        cv::ellipse(target, cv::Point(int(c.x()), int(c.y())), cv::Size(m_rect.width() / 2, m_rect.height() / 2),
                    0, 0, 360, inside, cv::FILLED);
        break;
    }
    case Shape::Polygon: {
        std::vector<cv::Point> pts;
        for (const QPoint &p : m_polygon)
            pts.emplace_back(p.x(), p.y());
        cv::fillPoly(target, std::vector<std::vector<cv::Point>>{pts}, inside);
        break;
    }
    default:
        break;
    }
    return mask;
}

} // namespace kinetrix::imaging
