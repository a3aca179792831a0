/*
 * Pure picture edits, most of them done with OpenCV on a BGRA copy of the input. Region-aware
 * edits go through applyInRegion: the region's bounds plus a margin are cut from the copy, the
 * operation writes a fresh matrix for that area, and only the pixels the region's mask marks are
 * copied back (the whole area when the region is empty). Rotation uses an exact cv::rotate for
 * whole quarter turns and an affine warp onto a larger canvas for any other angle.
 */
#include "imaging/ImageEdits.h"

#include "imaging/CvImage.h"

#include <opencv2/imgproc.hpp>

#include <cmath>

namespace kinetrix::imaging {

namespace {

using namespace cvimage;

QRect regionArea(const QImage &image, const RegionSelection &region, int margin)
{
    if (region.isEmpty())
        return image.rect();
    // e.g. bounds (10, 10, 20×20) with margin 4 become (6, 6, 28×28), then are clipped to the
    // picture so a region near an edge loses the part outside.
    return region.bounds().adjusted(-margin, -margin, margin, margin) & image.rect();
}

// Runs op on the region's neighbourhood (margin pixels around it, so filters see real
// neighbours) and writes back only the pixels inside the region.
template<typename Op>
QImage applyInRegion(const QImage &image, const RegionSelection &region, int margin, Op op)
{
    const QImage source = asBgra(image);
    QImage result = source.copy();
    const QRect area = regionArea(source, region, margin);
    // A region lying wholly outside the picture gives back the unchanged copy.
    if (area.isEmpty())
        return result;
    cv::Mat processed;
    // processed must come out with the area's size and four channels; otherwise copyTo would
    // allocate a new target instead of writing into result.
    op(wrapConst(source)(toCv(area)), processed);
    cv::Mat target = wrap(result)(toCv(area));
    if (region.isEmpty()) {
        processed.copyTo(target);
    } else {
        // The mask is made at full picture size and then cut to the same area, so its pixels line
        // up with processed.
        const QImage mask = region.mask(source.size());
        processed.copyTo(target, wrapMask(mask)(toCv(area)));
    }
    return result;
}

void adjustBrightnessContrast(cv::Mat &bgr, int brightness, int contrast)
{
    if (brightness == 0 && contrast == 0)
        return;
    // Contrast pivots on mid-grey: contrast 50 gives gain 1.5 and offset -64 + brightness, so 128
    // stays 128 and 200 becomes 236; contrast -100 or below makes every pixel 128 + brightness.
    // convertTo saturates the results to 0..255.
    const double gain = std::max(0.0, (100.0 + contrast) / 100.0);
    bgr.convertTo(bgr, -1, gain, 128.0 * (1.0 - gain) + brightness);
}

void adjustSaturation(cv::Mat &bgr, int saturation)
{
    if (saturation == 0)
        return;
    cv::Mat hsv;
    cv::cvtColor(bgr, hsv, cv::COLOR_BGR2HSV);
    std::vector<cv::Mat> channels;
    cv::split(hsv, channels);
    // Only the S channel is scaled: +100 doubles it, -100 removes all colour, and the result is
    // saturated at 255.
    channels[1].convertTo(channels[1], -1, std::max(0.0, (100.0 + saturation) / 100.0), 0);
    cv::merge(channels, hsv);
    cv::cvtColor(hsv, bgr, cv::COLOR_HSV2BGR);
}

void sharpen(cv::Mat &bgr, int amount)
{
    if (amount <= 0)
        return;
    cv::Mat blurred;
    // Unsharp mask: the result is bgr × (1 + a) − blurred × a; amount 50 gives a = 1, that is 2 ×
    // bgr − blurred.
    cv::GaussianBlur(bgr, blurred, cv::Size(0, 0), 1.5);
    const double a = amount / 100.0 * 2.0;
    cv::addWeighted(bgr, 1.0 + a, blurred, -a, 0, bgr);
}

void toGreyscale(cv::Mat &bgr)
{
    cv::Mat grey;
    cv::cvtColor(bgr, grey, cv::COLOR_BGR2GRAY);
    // Converting back to three equal channels keeps the BGR layout that the final BGRA conversion
    // expects.
    cv::cvtColor(grey, bgr, cv::COLOR_GRAY2BGR);
}

QImage rotatedByQuarterTurns(const QImage &image, int quarterTurns)
{
    const QImage source = asBgra(image);
    // Odd quarter turns swap width and height.
    QImage result(quarterTurns % 2 ? source.height() : source.width(),
                  quarterTurns % 2 ? source.width() : source.height(), source.format());
    cv::Mat target = wrap(result);
    // quarterTurns must be 0..3; the caller returns the picture itself for 0, so entry 0 is not
    // used from there.
    static constexpr int codes[] = {0, cv::ROTATE_90_COUNTERCLOCKWISE, cv::ROTATE_180, cv::ROTATE_90_CLOCKWISE};
    cv::rotate(wrapConst(source), target, codes[quarterTurns]);
    return result;
}

QImage rotatedFreely(const QImage &image, double degrees, const QColor &background)
{
    const QImage source = asBgra(image);
    const cv::Point2f centre(source.width() / 2.0f, source.height() / 2.0f);
    cv::Mat m = cv::getRotationMatrix2D(centre, degrees, 1.0); // positive: counter-clockwise
    // The canvas is the bounding box of the turned picture; e.g. 100×50 turned 45° gives about
    // 106.07 square, so 107×107 pixels.
    const cv::Rect2f box = cv::RotatedRect(cv::Point2f(), cv::Size2f(source.width(), source.height()), float(degrees))
                               .boundingRect2f();
    // The shift moves the rotation centre to the middle of the canvas, so the turned content is
    // centred with no part cut off.
    m.at<double>(0, 2) += box.width / 2.0 - centre.x;
    m.at<double>(1, 2) += box.height / 2.0 - centre.y;
    QImage result(int(std::ceil(box.width)), int(std::ceil(box.height)), source.format());
    cv::Mat target = wrap(result);
    // The fill is given in BGRA order and is fully opaque.
    const cv::Scalar fill(background.blue(), background.green(), background.red(), 255);
    cv::warpAffine(wrapConst(source), target, m, target.size(), cv::INTER_NEAREST, cv::BORDER_CONSTANT, fill);
    return result;
}

} // namespace

QImage croppedToRegion(const QImage &image, const RegionSelection &region)
{
    if (region.isEmpty())
        return image;
    // The crop is clipped to the picture; an empty region returns the picture unchanged.
    return image.copy(region.bounds() & image.rect());
}

DrawObject regionToBitmapObject(const QImage &image, const RegionSelection &region, const DrawObject &objectTemplate)
{
    DrawObject object = objectTemplate;
    object.kind = ObjectKind::Bitmap;
    // With an empty region the area is the whole picture, so the object covers it all.
    const QRect area = regionArea(image, region, 0);
    object.setStartEnd(area.topLeft(), area.bottomRight());
    QImage bitmap = image.copy(area).convertToFormat(QImage::Format_ARGB32);
    // Rectangular regions keep every pixel; for other shapes each pixel whose mask byte is zero
    // (the mask is read one byte per pixel) becomes fully transparent.
    if (!region.isEmpty() && region.shape() != RegionSelection::Shape::Rectangle) {
        const QImage mask = region.mask(image.size()).copy(area);
        for (int y = 0; y < bitmap.height(); ++y) {
            auto *row = reinterpret_cast<QRgb *>(bitmap.scanLine(y));
            const uchar *inside = mask.constScanLine(y);
            for (int x = 0; x < bitmap.width(); ++x) {
                if (!inside[x])
                    row[x] = qRgba(0, 0, 0, 0);
            }
        }
    }
    object.bitmap = bitmap;
    return object;
}

QImage gaussianBlurred(const QImage &image, const RegionSelection &region, int radius)
{
    if (image.isNull())
        return image;
    // e.g. radius 3 gives kernel 7 and margin 21; radius 0 or less counts as 1, giving kernel 3.
    // BORDER_REFLECT then applies only at the picture's own edges.
    const int kernel = 2 * std::max(radius, 1) + 1;
    return applyInRegion(image, region, 3 * kernel, [&](const cv::Mat &in, cv::Mat &out) {
        cv::GaussianBlur(in, out, cv::Size(kernel, kernel), 0, 0, cv::BORDER_REFLECT);
    });
}

QImage mirroredLeftRight(const QImage &image)
{
    return image.mirrored(true, false);
}

QImage mirroredTopBottom(const QImage &image)
{
    return image.mirrored(false, true);
}

QImage rotatedCounterClockwise(const QImage &image, double degrees, const QColor &background)
{
    if (image.isNull() || !std::isfinite(degrees))
        return image;
    const double turns = degrees / 90.0;
    if (turns == std::round(turns)) {
        // The double fmod maps negative turns into 0..3: -90° is turns -1, which becomes 3
        // (clockwise quarter turn); 450° becomes 1.
        const int quarterTurns = int(std::fmod(std::fmod(turns, 4.0) + 4.0, 4.0));
        return quarterTurns == 0 ? image : rotatedByQuarterTurns(image, quarterTurns);
    }
    return rotatedFreely(image, degrees, background);
}

double parseRotationDegrees(const QString &text)
{
    bool ok = false;
    const double v = text.trimmed().toDouble(&ok);
    // e.g. " 12.5 " gives 12.5; "abc", an empty box or an infinite value gives 0.
    return ok && std::isfinite(v) ? v : 0.0;
}

QImage withEffects(const QImage &image, const ImageEffects &fx, const RegionSelection &region)
{
    if (image.isNull() || fx.isNeutral())
        return image;
    // A margin of 4 gives the sharpen blur real neighbours at the region's edge.
    return applyInRegion(image, region, 4, [&](const cv::Mat &in, cv::Mat &out) {
        cv::Mat bgr;
        // Alpha is dropped for the adjustments, and the final conversion puts back full opacity.
        // The steps run in a fixed order: brightness and contrast, then saturation, then sharpen,
        // then greyscale.
        cv::cvtColor(in, bgr, cv::COLOR_BGRA2BGR);
        adjustBrightnessContrast(bgr, fx.brightness, fx.contrast);
        adjustSaturation(bgr, fx.saturation);
        sharpen(bgr, fx.sharpen);
        if (fx.greyscale)
            toGreyscale(bgr);
        cv::cvtColor(bgr, out, cv::COLOR_BGR2BGRA);
    });
}

} // namespace kinetrix::imaging
