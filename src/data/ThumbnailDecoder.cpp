#include "ThumbnailDecoder.h"

#include <QBuffer>
#include <QImageReader>
#include <QtConcurrent/QtConcurrentMap>

namespace {
// The decoder pads a truncated picture with grey and reports success, so a picture must
// start with SOI and carry EOI near its end (some cameras append a few bytes after it).
bool looksComplete(const QByteArray &jpeg)
{
    if (jpeg.size() < 4 || uchar(jpeg[0]) != 0xFF || uchar(jpeg[1]) != 0xD8)
        return false;
    const qsizetype from = std::max<qsizetype>(2, jpeg.size() - 4096);
    return jpeg.lastIndexOf(QByteArrayView("\xFF\xD9", 2)) >= from;
}
} // namespace

namespace ThumbnailDecoder {

QImage decode(const QByteArray &jpeg, int side)
{
    if (!looksComplete(jpeg))
        return {};
    QBuffer buffer;
    buffer.setData(jpeg);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    reader.setDecideFormatFromContent(true);
    const QSize full = reader.size();
    if (!full.isValid() || full.isEmpty())
        return {};
    reader.setScaledSize(full.scaled(side, side, Qt::KeepAspectRatio));
    QImage image;
    if (!reader.read(&image))
        return {};
    return image;
}

QList<QImage> decodeAll(const QList<QByteArray> &jpegs, int side)
{
    return QtConcurrent::blockingMapped(jpegs, [side](const QByteArray &bytes) { return decode(bytes, side); });
}

} // namespace ThumbnailDecoder
