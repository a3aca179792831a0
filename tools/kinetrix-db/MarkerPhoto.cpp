/*
 * Renders posture test photos whose true sticker centres are known, so that sticker detection can
 * be checked against them. `render` paints the room from SyntheticPhoto, then a flat figure placed
 * in a `FigureBox`, then decoy shapes and one sticker per landmark of the view, and then uneven
 * light. After that it blurs, adds noise and round-trips the picture through JPEG. Every random
 * draw comes from one generator seeded by the options, in a fixed order: room hues, figure
 * position, sticker jitter, then noise. The same options therefore give the same bytes, and any
 * new draw inserted earlier shifts everything after it.
 */
#include "MarkerPhoto.h"

#include "SyntheticPhoto.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <QRandomGenerator>

#include <opencv2/imgproc.hpp>

using kinetrix::imaging::PostureView;

namespace MarkerPhoto {

namespace {

constexpr double kBlurSigma = 1.2;
// Each coordinate moves uniformly within ±0.75 px, so a sticker's centre is off its landmark by at
// most about 1.06 px diagonally.
constexpr double kJitter = 0.75; // pixels: stickers fall anywhere within a pixel, yet the posture stays upright

// The figure's box in the picture, in which landmark positions (0..1) are given.
class FigureBox {
public:
    // The figure is 86% of the picture's height with its top 5% down, and its centre lies between
    // 47% and 53% of the width. At 3000×4000 it is 3440 px tall, centred between x 1410 and 1590.
    FigureBox(int w, int h, QRandomGenerator &rng)
    {
        const double height = h * 0.86, width = height * kinetrix::imaging::kFigureAspect;
        m_box = QRectF(w * (0.47 + 0.06 * rng.generateDouble()) - width / 2, h * 0.05, width, height);
    }
    // Maps figure-relative 0..1 coordinates to pixels; values outside 0..1 land outside the box.
    QPointF at(double x, double y) const { return {m_box.left() + x * m_box.width(), m_box.top() + y * m_box.height()}; }
    QRectF rect(double x0, double y0, double x1, double y1) const { return QRectF(at(x0, y0), at(x1, y1)); }
    double width() const { return m_box.width(); }

private:
    QRectF m_box;
};

// Body parts overlap by a little, with feet reaching into the legs and the torso over the arms'
// inner edges, so no background shows between them. In the side views the foot reaches forward, to
// the left for LeftSide and to the right for RightSide.
void paintBody(QPainter &p, const FigureBox &box, PostureView view)
{
    const QColor skin(224, 172, 140), cloth(62, 70, 118);
    const bool side = view == PostureView::LeftSide || view == PostureView::RightSide;
    p.setPen(Qt::NoPen);
    p.setBrush(skin);
    p.drawEllipse(box.rect(side ? 0.40 : 0.41, 0.0, side ? 0.62 : 0.59, 0.13));
    p.drawRect(box.rect(0.45, 0.11, 0.57, 0.17)); // neck
    if (side) {
        p.drawRect(box.rect(0.43, 0.17, 0.56, 0.52)); // arm along the body
        p.setBrush(cloth);
        p.drawRoundedRect(box.rect(0.36, 0.16, 0.68, 0.55), 20, 20);
        p.setBrush(skin);
        p.drawRect(box.rect(0.42, 0.55, 0.60, 0.97));
        p.drawRect(box.rect(view == PostureView::LeftSide ? 0.32 : 0.42, 0.96, view == PostureView::LeftSide ? 0.60 : 0.68, 1.0));
        return;
    }
    p.drawRect(box.rect(0.22, 0.17, 0.30, 0.52)); // arms
    p.drawRect(box.rect(0.70, 0.17, 0.78, 0.52));
    p.setBrush(cloth);
    p.drawRoundedRect(box.rect(0.28, 0.16, 0.72, 0.55), 20, 20);
    p.setBrush(skin);
    p.drawRect(box.rect(0.35, 0.55, 0.49, 0.97)); // legs
    p.drawRect(box.rect(0.51, 0.55, 0.65, 0.97));
    p.drawRect(box.rect(0.33, 0.96, 0.49, 1.0)); // feet
    p.drawRect(box.rect(0.51, 0.96, 0.67, 1.0));
}

// A tape strip, a square label and a triangle in the sticker's colour on the wall.
QList<QRectF> paintDistractors(QPainter &p, const Options &o)
{
    const double d = o.stickerDiameter;
    const QRectF strip(o.width * 0.04, o.height * 0.30, d * 6, d * 1.3);
    const QRectF square(o.width * 0.86, o.height * 0.22, d * 1.8, d * 1.8);
    const QRectF triangle(o.width * 0.06, o.height * 0.12, d * 2.2, d * 2.0);
    p.setBrush(o.sticker);
    p.drawRect(strip);
    p.drawRect(square);
    QPainterPath path;
    path.moveTo(triangle.bottomLeft());
    path.lineTo(triangle.bottomRight());
    path.lineTo(triangle.center().x(), triangle.top());
    path.closeSubpath();
    p.drawPath(path);
    return {strip, square, triangle};
}

void paintSticker(QPainter &p, QPointF centre, double diameter)
{
    p.drawEllipse(centre, diameter / 2, diameter / 2);
}

// Light falling off from the upper left, as from one lamp beside the camera.
void paintUnevenLight(QPainter &p, int w, int h)
{
    // The gradient runs from white at the lamp point to grey at 1.1 times the longer side.
    // Multiplying darkens the far corner most while leaving colours' ratios alone.
    QRadialGradient light(QPointF(w * 0.2, h * 0.15), std::max(w, h) * 1.1);
    light.setColorAt(0, Qt::white);
    light.setColorAt(1, QColor(140, 140, 140));
    // The mode is put back so that later drawing on this painter is not multiplied too.
    p.setCompositionMode(QPainter::CompositionMode_Multiply);
    p.fillRect(0, 0, w, h, light);
    p.setCompositionMode(QPainter::CompositionMode_SourceOver);
}

void blur(QImage &image)
{
    // The matrix wraps the QImage's own pixels without copying, using its bytes per line as the
    // row step, so the blur is written straight into `image`. Four 8-bit channels match
    // Format_RGB32.
    cv::Mat pixels(image.height(), image.width(), CV_8UC4, image.bits(), size_t(image.bytesPerLine()));
    // A kernel size of zero lets OpenCV derive the kernel from sigma.
    cv::GaussianBlur(pixels, pixels, cv::Size(0, 0), kBlurSigma);
}

} // namespace

Photo render(const Options &o)
{
    QRandomGenerator rng(o.seed);
    QImage image(o.width, o.height, QImage::Format_RGB32);
    Photo photo;
    {
        QPainter p(&image);
        p.setRenderHint(QPainter::Antialiasing);
        SyntheticPhoto::paintRoom(p, o.width, o.height, rng);
        const FigureBox box(o.width, o.height, rng);
        paintBody(p, box, o.view);
        p.setPen(Qt::NoPen);
        // Decoys are painted before the stickers, so a sticker over one of them would cover it.
        photo.distractors = paintDistractors(p, o);
        p.setBrush(o.sticker);
        if (o.stickers) {
            for (const auto &def : kinetrix::imaging::postureLandmarks(o.view)) {
                const QPointF centre = box.at(def.figure.x(), def.figure.y()) +
                                       QPointF(kJitter * (2 * rng.generateDouble() - 1),
                                               kJitter * (2 * rng.generateDouble() - 1));
                // Only landmark stickers are recorded; the touching and edge stickers painted
                // below are extra blobs with no entry.
                photo.stickers.insert(def.key, centre);
                paintSticker(p, centre, o.stickerDiameter);
            }
        }
        // With `stickers` off or an unknown key, nothing is found here and no extra sticker
        // appears. Otherwise the centres lie exactly one diameter apart, so the two circles meet
        // at one point.
        if (photo.stickers.contains(o.touching))
            paintSticker(p, photo.stickers.value(o.touching) + QPointF(o.stickerDiameter, 0), o.stickerDiameter);
        // The centre sits 0.1 diameter inside the left edge, so the circle spans −0.4 d to 0.6 d
        // and the edge cuts it.
        if (o.cutAtEdge)
            paintSticker(p, QPointF(o.stickerDiameter * 0.1, o.height * 0.45), o.stickerDiameter);
        // Light comes after the stickers so they darken with the wall, as real ones would.
        paintUnevenLight(p, o.width, o.height);
    }
    // The painter's scope has closed, so blurring and noise no longer conflict with an open
    // QPainter on the image.
    blur(image);
    SyntheticPhoto::addNoise(image, rng);
    photo.jpeg = SyntheticPhoto::jpeg(image, 80);
    // Decoding the stored JPEG gives a detector the same compression artefacts that the saved
    // bytes hold.
    photo.image = QImage::fromData(photo.jpeg, "JPG").convertToFormat(QImage::Format_RGB32);
    return photo;
}

} // namespace MarkerPhoto
