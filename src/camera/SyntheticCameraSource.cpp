/*
 * Implements the hardware-free camera. A timer calls advance about fifteen times a second while
 * running, and deliver lets callers push their own pictures. Both paths store the frame and emit
 * newFrame only while connected. unplug and plugIn toggle presence, which decides whether the
 * single input is listed and whether connectInput can succeed. Losing a connection emits
 * deviceLost before inputsChanged.
 */
#include "SyntheticCameraSource.h"

#include <QPainter>
#include <algorithm>
#include <array>

namespace {
// Format index i picks kSizes[i]; the first entry matches the default m_size, so format 0 is the
// starting picture.
const std::array<QSize, 4> kSizes = {QSize(640, 480), QSize(320, 240), QSize(1280, 720), QSize(1920, 1080)};
constexpr int kFrameIntervalMs = 66; // about 15 frames a second
const QString kBrightness = QStringLiteral("brightness");
} // namespace

SyntheticCameraSource::SyntheticCameraSource(QObject *parent) : CameraSource(parent)
{
    m_timer.setInterval(kFrameIntervalMs);
    connect(&m_timer, &QTimer::timeout, this, &SyntheticCameraSource::advance);
}

QString SyntheticCameraSource::inputName() { return QStringLiteral("가상 카메라 (테스트 화면)"); }

// There is only one input, so any index and instance are accepted and ignored.
void SyntheticCameraSource::select(int, int) {}

bool SyntheticCameraSource::connectInput()
{
    // An unplugged camera cannot be opened; the caller sees false.
    if (!m_present)
        return false;
    // deviceSelected is emitted only on the transition to connected, so repeated calls do not make
    // listeners refill their lists.
    if (!m_connected) {
        m_connected = true;
        emit deviceSelected();
    }
    return true;
}

void SyntheticCameraSource::unplug()
{
    m_present = false;
    // Only a connected camera reports a loss; the input list changes either way.
    if (m_connected) {
        disconnectInput();
        emit deviceLost();
    }
    emit inputsChanged();
}

void SyntheticCameraSource::plugIn()
{
    m_present = true;
    emit inputsChanged();
}

void SyntheticCameraSource::run()
{
    // Running before connecting does nothing; the timer never starts without an open input.
    if (m_connected)
        m_timer.start();
}

void SyntheticCameraSource::pause() { m_timer.stop(); }

void SyntheticCameraSource::disconnectInput()
{
    m_timer.stop();
    m_connected = false;
    m_frame = QImage();
}

QStringList SyntheticCameraSource::formats() const
{
    QStringList list;
    for (const QSize &s : kSizes)
        list << QStringLiteral("%1 x %2").arg(s.width()).arg(s.height());
    return list;
}

void SyntheticCameraSource::selectFormat(int index)
{
    // Out-of-range indices are ignored. The new size shows from the next generated frame, and
    // delivered frames keep their own size.
    if (index >= 0 && index < int(kSizes.size()))
        m_size = kSizes[std::size_t(index)];
}

QList<CameraProperty> SyntheticCameraSource::properties() const
{
    return {{kBrightness, QStringLiteral("밝기"), -100, 100, m_brightness}};
}

void SyntheticCameraSource::setPropertyValue(const QString &name, int value)
{
    if (name == kBrightness)
        m_brightness = std::clamp(value, -100, 100);
}

void SyntheticCameraSource::advance()
{
    // Guards direct calls as well as a timer tick that is already queued after a disconnect.
    if (!m_connected)
        return;
    m_frame = makeFrame(m_size, m_number++, m_brightness);
    emit newFrame();
}

void SyntheticCameraSource::deliver(const QImage &frame)
{
    if (!m_connected)
        return;
    m_frame = frame;
    // Delivered frames still advance the counter, so generated frames resume numbering after them.
    ++m_number;
    emit newFrame();
}

QImage SyntheticCameraSource::makeFrame(QSize size, int number, int brightness)
{
    static const std::array<QColor, 7> bars = {Qt::white, Qt::yellow, Qt::cyan, Qt::green,
                                               Qt::magenta, Qt::red, Qt::blue};
    QImage image(size, QImage::Format_RGB32);
    QPainter p(&image);
    const int w = size.width();
    const int h = size.height();
    for (std::size_t i = 0; i < bars.size(); ++i) {
        // Integer edges make the seven bars cover the width exactly. For w = 640, bar 0 spans
        // 0–91, and the last bar ends at 7 × 640 / 7 = 640.
        const int x0 = int(i) * w / int(bars.size());
        const int x1 = int(i + 1) * w / int(bars.size());
        // A factor of 100 leaves the colour unchanged; a positive brightness lightens the bars and
        // a negative one darkens them.
        p.fillRect(x0, 0, x1 - x0, h * 2 / 3, bars[i].lighter(100 + brightness));
    }
    // The lower band's height is taken as h minus the top band's height, so rounding leaves no
    // gap. For h = 480, the top band is 320 rows and the lower one 160.
    p.fillRect(0, h * 2 / 3, w, h - h * 2 / 3, QColor(40, 40, 40));
    // A bar sweeping across the lower band shows that the picture is live.
    const int barWidth = std::max(8, w / 16);
    // The bar moves 8 pixels per frame and wraps. For w = 640 the bar is 40 wide, and frame 80
    // puts it at 640 % 600 = 40. The max(1, …) keeps the modulus above zero when the picture is no
    // wider than the bar.
    const int x = (number * 8) % std::max(1, w - barWidth);
    p.fillRect(x, h * 2 / 3, barWidth, h - h * 2 / 3, QColor(255, 128, 0));
    p.setPen(Qt::white);
    QFont font = p.font();
    font.setPixelSize(std::max(10, h / 12));
    p.setFont(font);
    p.drawText(QRect(0, h * 2 / 3, w, h - h * 2 / 3), Qt::AlignCenter, QString::number(number));
    return image;
}
