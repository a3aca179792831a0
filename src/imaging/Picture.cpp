/*
 * Reads and writes pictures with their resolution. decodeJpeg rejects JPEGs that are empty, cut
 * off, too large or undecodable, and reports the reason through PictureError. readImageFile sends
 * JPEGs through that path and then applies the EXIF turn, while other formats get Qt's
 * auto-transform and an assumed resolution. Size checks run on the size to be decoded (after
 * maxSide scaling) against QImageReader's allocation limit, which allowLargePictures raises at
 * start-up.
 */
#include "imaging/Picture.h"

#include "imaging/JpegHeader.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QFile>
#include <QImageReader>
#include <QImageWriter>
#include <QSaveFile>
#include <QTransform>

#include <cmath>

namespace kinetrix::imaging {

namespace {

constexpr double kInchPerMetre = 1.0 / 0.0254;
// Decoded JPEGs are 32-bit pixels (grey ones 8-bit: the larger need decides).
constexpr qint64 kDecodedBytesPerPixel = 4;

std::optional<Picture> failure(PictureError *error, PictureError reason)
{
    if (error)
        *error = reason;
    return std::nullopt;
}

// Cut-off files decode "successfully" with grey padding, so the end-of-image marker must
// follow the first scan (entropy-coded data cannot contain it; trailers after it are fine).
bool hasEndAfterScan(QByteArrayView jpeg, const JpegHeader &header)
{
    // A negative scanStart means no scan was found, so the file counts as damaged. Searching from
    // the end lets a trailer follow the end marker.
    return header.scanStart >= 0 && jpeg.lastIndexOf(QByteArrayView("\xFF\xD9", 2)) > header.scanStart;
}

bool exceedsAllocationLimit(QSize size)
{
    const qint64 limitMb = QImageReader::allocationLimit();
    // The limit is in megabytes, and 0 means no limit. Example: 8000×6000 pixels need 192,000,000
    // bytes, which fails a 128 MB limit (134,217,728 bytes).
    return limitMb > 0 && qint64(size.width()) * size.height() * kDecodedBytesPerPixel > (limitMb << 20);
}

// Mirror and flip first, then the quarter turn clockwise, as EXIF orientations are defined.
QImage upright(QImage image, QImageIOHandler::Transformations turn)
{
    // Mirroring must come before rotating. In the other order, orientations that combine a flip
    // with a turn would come out wrong.
    if (turn & (QImageIOHandler::TransformationMirror | QImageIOHandler::TransformationFlip))
        image = image.mirrored(turn & QImageIOHandler::TransformationMirror,
                               turn & QImageIOHandler::TransformationFlip);
    if (turn & QImageIOHandler::TransformationRotate90)
        image = image.transformed(QTransform().rotate(90));
    return image;
}

} // namespace

bool isPlausible(const Resolution &r)
{
    const auto inRange = [](double dpi) { return std::isfinite(dpi) && dpi >= kMinDpi && dpi <= kMaxDpi; };
    return inRange(r.dpiX) && inRange(r.dpiY);
}

Resolution usableResolution(const Resolution &r)
{
    // An implausible resolution becomes kStoredDpi in both directions, marked as assumed.
    return isPlausible(r) ? r : Resolution{kStoredDpi, kStoredDpi, true};
}

void allowLargePictures()
{
    const int current = QImageReader::allocationLimit();
    // The limit is only ever raised. A current value of 0 (no limit) is kept as it is.
    if (current != 0 && current < kPictureAllocationLimitMb)
        QImageReader::setAllocationLimit(kPictureAllocationLimitMb);
}
// Tests and tools that decode pictures get the limit without a start-up call of their own.
Q_COREAPP_STARTUP_FUNCTION(allowLargePictures)

QString pictureErrorMessage(PictureError error, const QString &source)
{
    QString text;
    switch (error) {
    case PictureError::None:
        return {};
    case PictureError::CannotOpen:
        text = QStringLiteral("그림 파일을 열 수 없습니다.");
        break;
    case PictureError::Empty:
        text = QStringLiteral("그림이 비어 있습니다 (0 바이트).");
        break;
    case PictureError::TooLarge:
        text = QStringLiteral("그림이 너무 커서 열 수 없습니다 (최대 %1 메가픽셀).")
                   .arg((qint64(QImageReader::allocationLimit()) << 20) / kDecodedBytesPerPixel / 1000000);
        break;
    case PictureError::Damaged:
        text = QStringLiteral("그림을 읽을 수 없습니다. 손상되었거나 JPEG 그림이 아닙니다.");
        break;
    case PictureError::Unreadable:
        text = QStringLiteral("그림을 읽을 수 없습니다. 손상되었거나 지원하지 않는 형식입니다.");
        break;
    }
    // The source is appended on its own line after a CRLF.
    return source.isEmpty() ? text : text + QStringLiteral("\r\n") + source;
}

std::optional<Resolution> jpegHeaderResolution(QByteArrayView jpeg)
{
    return readJpegHeader(jpeg).resolution();
}

QByteArray encodeJpeg(const QImage &image, int dpi, int quality)
{
    // An implausible dpi is replaced so that the file never carries a nonsensical density.
    if (!isPlausible({double(dpi), double(dpi), false}))
        dpi = kStoredDpi;
    QImage copy = image;
    // Example: 300 dpi gives 300 / 0.0254 = 11811.02, which rounds to 11811 dots per metre. The
    // density is set on a copy, so the caller's image keeps its own.
    const int dotsPerMetre = int(std::lround(dpi * kInchPerMetre));
    copy.setDotsPerMeterX(dotsPerMetre);
    copy.setDotsPerMeterY(dotsPerMetre);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "jpeg");
    writer.setQuality(quality);
    // A failed encode returns an empty array, which writeJpegFile treats as failure.
    if (!writer.write(copy))
        return {};
    return bytes;
}

namespace {
// The size to decode at: the picture's own, or scaled down to maxSide.
QSize decodedSize(QSize size, int maxSide)
{
    // Example: a 4000×3000 picture with maxSide 2000 decodes at 2000×1500. A maxSide of 0 or less
    // keeps the full size.
    if (maxSide <= 0 || (size.width() <= maxSide && size.height() <= maxSide))
        return size;
    return size.scaled(maxSide, maxSide, Qt::KeepAspectRatio);
}
} // namespace

std::optional<Picture> decodeJpeg(QByteArrayView jpeg, PictureError *error, int maxSide)
{
    // The error is reset first, so a successful decode leaves None.
    if (error)
        *error = PictureError::None;
    if (jpeg.isEmpty())
        return failure(error, PictureError::Empty);
    const JpegHeader header = readJpegHeader(jpeg);
    if (!hasEndAfterScan(jpeg, header))
        return failure(error, PictureError::Damaged);
    QBuffer buffer;
    // fromRawData does not copy, so jpeg must remain valid until the read below finishes, which it
    // does within this call.
    buffer.setData(QByteArray::fromRawData(jpeg.data(), jpeg.size()));
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, "jpeg");
    // The size comes from the header, without decoding any pixels.
    const QSize size = reader.size();
    if (!size.isValid() || size.isEmpty())
        return failure(error, PictureError::Damaged);
    const QSize decoded = decodedSize(size, maxSide);
    // The limit is checked against the decoded size, so a maxSide lets files larger than the limit
    // open.
    if (exceedsAllocationLimit(decoded))
        return failure(error, PictureError::TooLarge);
    if (decoded != size)
        reader.setScaledSize(decoded);
    Picture picture;
    if (!reader.read(&picture.image) || picture.image.isNull())
        return failure(error, PictureError::Damaged);
    // A header without a usable resolution falls back to the assumed kStoredDpi.
    picture.resolution = header.resolution().value_or(Resolution{kStoredDpi, kStoredDpi, true});
    return picture;
}

bool writeJpegFile(const QString &path, const QImage &image, int dpi)
{
    const QByteArray bytes = encodeJpeg(image, dpi);
    if (bytes.isEmpty())
        return false;
    // QSaveFile writes to a temporary file and only replaces path on commit. A failed or short
    // write returns before commit, and the temporary file is discarded, leaving any existing file
    // intact.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        return false;
    return file.commit();
}

std::optional<Picture> readJpegFile(const QString &path, PictureError *error, int maxSide)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return failure(error, PictureError::CannotOpen);
    return decodeJpeg(file.readAll(), error, maxSide);
}

std::optional<Picture> readImageFile(const QString &path, PictureError *error, int maxSide)
{
    if (error)
        *error = PictureError::None;
    QImageReader reader(path);
    // The format is detected from the file's contents.
    if (reader.format() == "jpeg") {
        std::optional<Picture> picture = readJpegFile(path, error, maxSide);
        if (picture) {
            // Phones store the picture as the sensor saw it and the turn in EXIF.
            picture->image = upright(std::move(picture->image), reader.transformation());
        }
        return picture;
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return failure(error, PictureError::CannotOpen);
    if (file.size() == 0)
        return failure(error, PictureError::Empty);
    const QSize size = reader.size();
    // When the header gives no size, both checks are skipped and read() alone decides.
    if (size.isValid() && exceedsAllocationLimit(decodedSize(size, maxSide)))
        return failure(error, PictureError::TooLarge);
    if (size.isValid() && decodedSize(size, maxSide) != size)
        reader.setScaledSize(decodedSize(size, maxSide));
    reader.setAutoTransform(true);
    Picture picture;
    if (!reader.read(&picture.image) || picture.image.isNull())
        return failure(error, PictureError::Unreadable);
    // Formats other than JPEG always get the assumed resolution, whatever the file stores.
    picture.resolution = Resolution{kStoredDpi, kStoredDpi, true};
    return picture;
}

} // namespace kinetrix::imaging
