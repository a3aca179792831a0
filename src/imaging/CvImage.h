#pragma once

// Views of QImage pixels as OpenCV matrices; private to the imaging library.

#include <QImage>

#include <opencv2/core.hpp>

namespace kinetrix::imaging::cvimage {

// 32-bit pixels in memory order B, G, R, A on little-endian machines.
inline QImage asBgra(const QImage &image)
{
    if (image.format() == QImage::Format_RGB32 || image.format() == QImage::Format_ARGB32)
        return image;
    return image.convertToFormat(image.hasAlphaChannel() ? QImage::Format_ARGB32 : QImage::Format_RGB32);
}

// Shares the pixels: the QImage must outlive the matrix and be detached before writing.
inline cv::Mat wrap(QImage &image)
{
    return cv::Mat(image.height(), image.width(), CV_8UC4, image.bits(), size_t(image.bytesPerLine()));
}

inline cv::Mat wrapConst(const QImage &image)
{
    return cv::Mat(image.height(), image.width(), CV_8UC4, const_cast<uchar *>(image.constBits()),
                   size_t(image.bytesPerLine()));
}

inline cv::Mat wrapMask(const QImage &mask)
{
    return cv::Mat(mask.height(), mask.width(), CV_8UC1, const_cast<uchar *>(mask.constBits()),
                   size_t(mask.bytesPerLine()));
}

inline cv::Rect toCv(const QRect &r)
{
    return cv::Rect(r.x(), r.y(), r.width(), r.height());
}

} // namespace kinetrix::imaging::cvimage
