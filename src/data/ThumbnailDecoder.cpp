/*
 * Decodes JPEG bytes to bounded-size images and re-encodes stored thumbnails. decodeAtMost rejects
 * bytes that lack a JPEG start marker and a nearby end marker. It then gives QImageReader a scaled
 * size, so scaling happens while decoding; decode allows enlarging and storedThumbnail does not.
 * decodeAll runs decode over a list in parallel, and undecodable pictures are represented by a
 * drawn placeholder card.
 */
#include "ThumbnailDecoder.h"

#include <QBuffer>
#include <QImageReader>
#include <QImageWriter>
#include <QPainter>
#include <QtConcurrent/QtConcurrentMap>

namespace {
// The decoder pads a truncated picture with grey and reports success, so a picture must
// start with SOI and carry EOI near its end (some cameras append a few bytes after it).
bool looksComplete(const QByteArray &jpeg)
{
    if (jpeg.size() < 4 || uchar(jpeg[0]) != 0xFF || uchar(jpeg[1]) != 0xD8)
        return false;
    // EOI must lie within the last 4096 bytes and not before offset 2: a 10000-byte picture needs
    // FF D9 at offset 5904 or later.
    const qsizetype from = std::max<qsizetype>(2, jpeg.size() - 4096);
    return jpeg.lastIndexOf(QByteArrayView("\xFF\xD9", 2)) >= from;
}

QImage decodeAtMost(const QByteArray &jpeg, int side, bool enlarge)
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
    // Small pictures keep their size unless enlarging is asked for, and the aspect ratio is kept:
    // 3000x4000 at side 480 is read as 360x480.
    if (enlarge || full.width() > side || full.height() > side)
        reader.setScaledSize(full.scaled(side, side, Qt::KeepAspectRatio));
    QImage image;
    if (!reader.read(&image))
        return {};
    return image;
}

QByteArray encode(const QImage &image)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "jpeg");
    writer.setQuality(80);
    if (!writer.write(image))
        return {};
    return bytes;
}
} // namespace

namespace ThumbnailDecoder {

QImage decode(const QByteArray &jpeg, int side) { return decodeAtMost(jpeg, side, true); }

QList<QImage> decodeAll(const QList<QByteArray> &jpegs, int side)
{
    return QtConcurrent::blockingMapped(jpegs, [side](const QByteArray &bytes) { return decode(bytes, side); });
}

QByteArray storedThumbnail(const QByteArray &jpeg)
{
    if (jpeg.isEmpty())
        return {};
    const QImage image = decodeAtMost(jpeg, kStoredSide, false);
    return encode(image.isNull() ? placeholder(kStoredSide) : image);
}

QImage placeholder(int side)
{
    // Portrait, like the posture photographs beside it.
    const int height = std::max(8, side);
    // Width is three quarters of the height, with floors of 6 and 8 px, so side 160 gives a
    // 120x160 card.
    const int width = std::max(6, height * 3 / 4);
    QImage card(width, height, QImage::Format_RGB32);
    card.fill(QColor(0xd0, 0xd0, 0xd0));
    QPainter p(&card);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(0x80, 0x80, 0x80), std::max(2, side / 40)));
    // The frame is inset by 20% of the width and 30% of the height on each side, and the red cross
    // runs corner to corner inside it; pen widths grow with side but never drop below 2 px.
    const QRectF inner = QRectF(card.rect()).adjusted(width * 0.2, height * 0.3, -width * 0.2, -height * 0.3);
    p.drawRect(inner);
    p.setPen(QPen(QColor(0xc0, 0x30, 0x30), std::max(2, side / 30)));
    p.drawLine(inner.topLeft(), inner.bottomRight());
    p.drawLine(inner.topRight(), inner.bottomLeft());
    return card;
}

} // namespace ThumbnailDecoder
