#include "SyntheticPhoto.h"

#include <QBuffer>
#include <QImageWriter>
#include <QLinearGradient>
#include <QPainter>
#include <QRandomGenerator>

namespace SyntheticPhoto {

void paintRoom(QPainter &p, int w, int h, QRandomGenerator &rng)
{
    // The wall takes the top three quarters; at a height of 4000 that is rows 0 to 2999. Two
    // random hues make the colour vary with the seed.
    QLinearGradient wall(0, 0, w, h * 0.75);
    wall.setColorAt(0, QColor::fromHsv(int(rng.bounded(360)), 30, 235));
    wall.setColorAt(1, QColor::fromHsv(int(rng.bounded(360)), 40, 170));
    p.fillRect(0, 0, w, int(h * 0.75), wall);
    QLinearGradient floor(0, h * 0.75, 0, h);
    floor.setColorAt(0, QColor(150, 120, 90));
    floor.setColorAt(1, QColor(95, 70, 50));
    // The floor height is taken as `h` minus the wall's rounded height, so the two fills cover
    // every row even when `h * 0.75` is fractional.
    p.fillRect(0, int(h * 0.75), w, h - int(h * 0.75), floor);
    // A grid on the wall, as posture boards have.
    p.setPen(QPen(QColor(60, 60, 60, 90), std::max(1, w / 800)));
    // Both directions use a spacing derived from the width, so cells are square. At a width of
    // 3000 that is 125 px, drawn with 3 px lines. The minimum of 8 px keeps small pictures from
    // turning solid.
    for (int x = 0; x < w; x += std::max(8, w / 24))
        p.drawLine(x, 0, x, int(h * 0.75));
    for (int y = 0; y < h * 0.75; y += std::max(8, w / 24))
        p.drawLine(0, y, w, y);
}

namespace {
void paintScene(QImage &image, QRandomGenerator &rng)
{
    const int w = image.width(), h = image.height();
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    paintRoom(p, w, h, rng);
    // The figure.
    const double cx = w * (0.45 + rng.generateDouble() * 0.1), unit = h / 9.0;
    const QColor skin(224, 172, 140), cloth = QColor::fromHsv(int(rng.bounded(360)), 120, 120);
    p.setPen(Qt::NoPen);
    p.setBrush(skin);
    p.drawEllipse(QPointF(cx, unit * 1.3), unit * 0.45, unit * 0.55);
    p.setBrush(cloth);
    p.drawRoundedRect(QRectF(cx - unit * 0.9, unit * 2.0, unit * 1.8, unit * 2.8), unit * 0.3, unit * 0.3);
    p.drawRect(QRectF(cx - unit * 0.8, unit * 4.7, unit * 0.7, unit * 3.6));
    p.drawRect(QRectF(cx + unit * 0.1, unit * 4.7, unit * 0.7, unit * 3.6));
    p.setBrush(skin);
    p.drawRect(QRectF(cx - unit * 1.25, unit * 2.2, unit * 0.35, unit * 2.5));
    p.drawRect(QRectF(cx + unit * 0.9, unit * 2.2, unit * 0.35, unit * 2.5));
}
} // namespace

void addNoise(QImage &image, QRandomGenerator &rng)
{
    for (int y = 0; y < image.height(); ++y) {
        // Treating each line as QRgb needs a 32-bit-per-pixel format such as Format_RGB32, which
        // both callers create.
        auto *line = reinterpret_cast<QRgb *>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            // sensor noise: strong in brightness, weaker in colour
            const quint32 r = rng.generate();
            // One 32-bit draw per pixel: `r % 29 − 14` gives a brightness shift of −14..14 shared
            // by all channels. Three bits each at shifts 8, 12 and 16 add −4..3 per channel, and
            // the result is clamped to 0..255.
            const int luma = int(r % 29) - 14;
            const auto channel = [&](int value, int shift) {
                return std::clamp(value + luma + int((r >> shift) & 7) - 4, 0, 255);
            };
            const QRgb c = line[x];
            line[x] = qRgb(channel(qRed(c), 8), channel(qGreen(c), 12), channel(qBlue(c), 16));
        }
    }
}

QImage make(int width, int height, quint32 seed)
{
    QRandomGenerator rng(seed);
    QImage image(width, height, QImage::Format_RGB32);
    paintScene(image, rng);
    addNoise(image, rng);
    return image;
}

QByteArray jpeg(const QImage &image, int quality)
{
    // The dots-per-metre change is applied to a copy, so the caller's image keeps its own
    // resolution.
    QImage copy = image;
    // 300 dpi is 300 / 0.0254 ≈ 11811 dots per metre.
    const int dotsPerMeter = qRound(300 / 0.0254);
    copy.setDotsPerMeterX(dotsPerMeter);
    copy.setDotsPerMeterY(dotsPerMeter);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "jpeg");
    writer.setQuality(quality);
    writer.write(copy);
    return bytes;
}

} // namespace SyntheticPhoto
