/*
 * Prepares pictures for reports: it picks a pixel size that fills a printed box at a given dpi
 * without enlarging, resamples the picture, paints its drawing objects scaled from the original's
 * coordinates, and encodes the result as JPEG. One path starts from a decoded picture; the other
 * decodes a stored JPEG directly at the reduced size and reads its drawing and resolution.
 */
#include "ReportPictures.h"

#include "imaging/DrawingFormat.h"
#include "imaging/Measurements.h"
#include "imaging/Renderer.h"

#include <QBuffer>
#include <QImageReader>
#include <QPainter>

namespace kinetrix::reports {

namespace {
constexpr int kReportJpegQuality = 90;

imaging::RenderOptions printOptions(const imaging::Resolution &resolution)
{
    imaging::RenderOptions options;
    options.antialias = true;
    options.measure.resolution = resolution; // the editor's length scale stays its default
    return options;
}

// Draws the objects of a picture of originalSize onto its resampled copy.
QImage bakeScaled(QImage scaled, QSize originalSize, const QList<imaging::DrawObject> &objects,
                  const imaging::Resolution &resolution)
{
    scaled = std::move(scaled).convertToFormat(QImage::Format_RGB32);
    // Without objects, or without an original size to scale from, the picture is only converted to
    // RGB32.
    if (objects.isEmpty() || originalSize.isEmpty())
        return scaled;
    QPainter painter(&scaled);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    // The objects are in original pixel coordinates, so the painter is scaled by the resample
    // ratio; a picture reduced from 4000 to 1000 pixels wide gives 0.25.
    painter.scale(double(scaled.width()) / originalSize.width(), double(scaled.height()) / originalSize.height());
    imaging::paintObjects(painter, objects, printOptions(resolution));
    painter.end();
    return scaled;
}
} // namespace

QSize printPixelSize(QSize pictureSize, QSizeF boxMm, int dpi)
{
    if (pictureSize.isEmpty() || boxMm.isEmpty())
        return {};
    // The box in printer dots: a 37.9 by 144 mm box at 300 dpi is 448 by 1701 dots.
    const QSize box(qMax(1, qRound(boxMm.width() / 25.4 * dpi)), qMax(1, qRound(boxMm.height() / 25.4 * dpi)));
    const QSize fitted = pictureSize.scaled(box, Qt::KeepAspectRatio);
    // A picture no larger than the box keeps its own size, so it is never enlarged.
    if (fitted.width() >= pictureSize.width())
        return pictureSize;
    // expandedTo keeps a very thin picture from rounding to zero pixels.
    return fitted.expandedTo(QSize(1, 1));
}

QImage bakeForPrint(const imaging::Picture &picture, const QList<imaging::DrawObject> &objects, QSizeF boxMm, int dpi)
{
    const QSize size = printPixelSize(picture.image.size(), boxMm, dpi);
    if (size.isEmpty())
        return {};
    // At its own size the image is shared rather than resampled.
    QImage scaled = size == picture.image.size()
                        ? picture.image
                        : picture.image.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    return bakeScaled(std::move(scaled), picture.image.size(), objects, picture.resolution);
}

QImage bakeForPrint(const QByteArray &jpeg, const QByteArray &drawing, QSizeF boxMm, int dpi)
{
    QBuffer buffer;
    buffer.setData(jpeg);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, "jpeg");
    const QSize original = reader.size();
    const QSize size = printPixelSize(original, boxMm, dpi);
    if (size.isEmpty())
        return {};
    reader.setScaledSize(size); // libjpeg decodes at a fraction of the size directly
    const QImage scaled = reader.read();
    if (scaled.isNull())
        return {};
    QList<imaging::DrawObject> objects;
    imaging::readDrawing(drawing, objects); // an unreadable drawing leaves the picture bare
    // The JPEG header's resolution is used when it has one, and the stored default dpi otherwise.
    const imaging::Resolution resolution = imaging::usableResolution(imaging::jpegHeaderResolution(jpeg).value_or(
        imaging::Resolution{imaging::kStoredDpi, imaging::kStoredDpi, true}));
    return bakeScaled(scaled, original, objects, resolution);
}

QByteArray reportJpeg(const QImage &baked, int dpi)
{
    if (baked.isNull())
        return {};
    return imaging::encodeJpeg(baked, dpi, kReportJpegQuality);
}

} // namespace kinetrix::reports
