#include "imaging/Picture.h"

#include <QBuffer>
#include <QFile>
#include <QImageReader>
#include <QImageWriter>
#include <QSaveFile>
#include <QtEndian>

#include <cmath>

namespace kinetrix::imaging {

namespace {

constexpr double kInchPerMetre = 1.0 / 0.0254;
constexpr quint8 kMarker = 0xFF;
constexpr quint8 kSoi = 0xD8;
constexpr quint8 kSos = 0xDA;
constexpr quint8 kApp0 = 0xE0;

quint16 bigEndian16(QByteArrayView bytes, qsizetype at)
{
    return qFromBigEndian<quint16>(bytes.data() + at);
}

// JFIF APP0: "JFIF\0", version (2), units (1), Xdensity (2), Ydensity (2), ...
std::optional<Resolution> jfifResolution(QByteArrayView segment)
{
    if (segment.size() < 12 || !segment.startsWith(QByteArrayView("JFIF\0", 5)))
        return std::nullopt;
    const quint8 units = quint8(segment[7]);
    const double x = bigEndian16(segment, 8), y = bigEndian16(segment, 10);
    if (x <= 0 || y <= 0)
        return std::nullopt;
    if (units == 1)
        return Resolution{x, y, false};
    if (units == 2) // dots per centimetre
        return Resolution{x * 2.54, y * 2.54, false};
    return std::nullopt;
}

} // namespace

std::optional<Resolution> jpegHeaderResolution(QByteArrayView jpeg)
{
    if (jpeg.size() < 4 || quint8(jpeg[0]) != kMarker || quint8(jpeg[1]) != kSoi)
        return std::nullopt;
    qsizetype pos = 2;
    while (pos + 4 <= jpeg.size()) {
        if (quint8(jpeg[pos]) != kMarker)
            return std::nullopt;
        const quint8 marker = quint8(jpeg[pos + 1]);
        if (marker == kMarker) { // fill byte
            ++pos;
            continue;
        }
        if (marker == kSos)
            return std::nullopt;
        const quint16 length = bigEndian16(jpeg, pos + 2);
        if (length < 2 || pos + 2 + length > jpeg.size())
            return std::nullopt;
        if (marker == kApp0) {
            if (auto r = jfifResolution(jpeg.sliced(pos + 4, length - 2)))
                return r;
        }
        pos += 2 + length;
    }
    return std::nullopt;
}

QByteArray encodeJpeg(const QImage &image, int dpi, int quality)
{
    QImage copy = image;
    const int dotsPerMetre = int(std::lround(dpi * kInchPerMetre));
    copy.setDotsPerMeterX(dotsPerMetre);
    copy.setDotsPerMeterY(dotsPerMetre);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "jpeg");
    writer.setQuality(quality);
    if (!writer.write(copy))
        return {};
    return bytes;
}

std::optional<Picture> decodeJpeg(QByteArrayView jpeg)
{
    QByteArray bytes = jpeg.toByteArray();
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, "jpeg");
    Picture picture;
    if (!reader.read(&picture.image) || picture.image.isNull())
        return std::nullopt;
    const auto header = jpegHeaderResolution(jpeg);
    picture.resolution = header ? *header : Resolution{kStoredDpi, kStoredDpi, true};
    return picture;
}

bool writeJpegFile(const QString &path, const QImage &image, int dpi)
{
    const QByteArray bytes = encodeJpeg(image, dpi);
    if (bytes.isEmpty())
        return false;
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        return false;
    return file.commit();
}

std::optional<Picture> readJpegFile(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    return decodeJpeg(file.readAll());
}

} // namespace kinetrix::imaging
