/*
 * Adapts a Qt Multimedia QCamera to CameraSource. connectInput builds a camera, video sink and
 * capture session for the chosen device; frameArrived keeps each valid frame while running, and
 * currentFrame turns it into a QImage only when asked. A device-list change without the connected
 * device and a camera error both go through loseDevice, which tears everything down and emits
 * deviceLost. Inputs are listed by description and picked by index and instance, while the
 * connected device is tracked by id.
 */
#include "QtCameraSource.h"

#include "V4l2CameraControl.h"

#include <QCamera>
#include <QMediaCaptureSession>
#include <QVideoFrame>
#include <QVideoSink>
#include <cmath>

namespace {
const QString kExposure = QStringLiteral("exposure");
const QString kZoom = QStringLiteral("zoom");
const QString kTemperature = QStringLiteral("colourTemperature");
} // namespace

QtCameraSource::QtCameraSource(QObject *parent) : CameraSource(parent)
{
    // The lost-device check runs before the new list is announced, so listeners see deviceLost
    // first.
    connect(&m_devices, &QMediaDevices::videoInputsChanged, this, [this] {
        checkDevicePresent();
        emit inputsChanged();
    });
}

QtCameraSource::~QtCameraSource() { disconnectInput(); }

QStringList QtCameraSource::inputs() const
{
    QStringList names;
    for (const QCameraDevice &device : QMediaDevices::videoInputs())
        names << device.description();
    return names;
}

void QtCameraSource::select(int index, int instance)
{
    m_index = index;
    // A negative instance counts as 0; the format choice is cleared, so a new device starts with
    // no chosen format.
    m_instance = std::max(0, instance);
    m_format = -1;
}

// Counts devices that share entry m_index's description, starting at that entry: devices A, B, A
// with index 0 and instance 1 give the third. When fewer share the name, entry m_index itself is
// returned; an index out of range gives a null device.
QCameraDevice QtCameraSource::chosenDevice() const
{
    const QList<QCameraDevice> devices = QMediaDevices::videoInputs();
    if (m_index < 0 || m_index >= devices.size())
        return {};
    const QString name = devices.at(m_index).description();
    int seen = 0;
    for (qsizetype i = m_index; i < devices.size(); ++i) {
        if (devices.at(i).description() != name)
            continue;
        if (seen++ == m_instance)
            return devices.at(i);
    }
    return devices.at(m_index);
}

bool QtCameraSource::connectInput()
{
    // Already connected counts as success, without reopening or switching device.
    if (m_camera)
        return true;
    const QCameraDevice device = chosenDevice();
    if (device.isNull())
        return false;
    m_camera = std::make_unique<QCamera>(device);
    const QList<QCameraFormat> list = device.videoFormats();
    // A format chosen before connecting is applied here; -1 leaves the camera's own.
    if (m_format >= 0 && m_format < list.size())
        m_camera->setCameraFormat(list.at(m_format));
    m_sink = std::make_unique<QVideoSink>();
    m_session = std::make_unique<QMediaCaptureSession>();
    m_session->setCamera(m_camera.get());
    m_session->setVideoSink(m_sink.get());
    connect(m_sink.get(), &QVideoSink::videoFrameChanged, this, &QtCameraSource::frameArrived);
    // Queued: the camera is destroyed in the handling, not inside its own signal.
    connect(m_camera.get(), &QCamera::errorOccurred, this, &QtCameraSource::loseDevice, Qt::QueuedConnection);
    // The id, not the index, is kept so checkDevicePresent still finds the device after the list
    // reorders.
    m_deviceId = device.id();
    emit deviceSelected();
    return true;
}

void QtCameraSource::run()
{
    if (!m_camera)
        return;
    // start is called on each run because disconnectInput stops the camera while pause does not.
    m_camera->start();
    m_running = true;
}

void QtCameraSource::pause()
{
    // The stream keeps flowing from the device; frames are simply not taken while paused.
    m_running = false;
}

void QtCameraSource::disconnectInput()
{
    m_running = false;
    if (m_camera)
        m_camera->stop();
    m_session.reset();
    m_sink.reset();
    m_camera.reset();
    m_control.reset();
    m_deviceId.clear();
    m_videoFrame = QVideoFrame();
    m_frame = QImage();
    // Marked converted so currentFrame returns the empty image instead of converting the dropped
    // frame.
    m_converted = true;
}

QImage QtCameraSource::currentFrame() const
{
    // Changing m_frame and m_converted inside a const call needs them mutable; a frame is
    // converted at most once, however often it is asked for.
    if (!m_converted) {
        m_frame = m_videoFrame.toImage();
        m_converted = true;
    }
    return m_frame;
}

CameraControl *QtCameraSource::cameraControl()
{
    if (!m_camera)
        return nullptr;
    // Built once per connection and cleared by disconnectInput; an id outside /dev/ or a failed
    // open leaves it null, so the next call tries again.
    if (!m_control) {
        // Qt names a Linux camera by its device node.
        const QString id = QString::fromUtf8(chosenDevice().id());
        if (auto device = id.startsWith(QStringLiteral("/dev/")) ? V4l2Device::open(id) : nullptr)
            m_control = std::make_unique<V4l2CameraControl>(std::move(device));
    }
    return m_control.get();
}

QStringList QtCameraSource::formats() const
{
    QStringList list;
    // Lists the chosen device's formats whether or not it is connected, in the order selectFormat
    // counts them.
    for (const QCameraFormat &f : chosenDevice().videoFormats())
        list << QStringLiteral("%1 x %2").arg(f.resolution().width()).arg(f.resolution().height());
    return list;
}

void QtCameraSource::selectFormat(int index)
{
    m_format = index;
    const QList<QCameraFormat> list = chosenDevice().videoFormats();
    // Without a camera the index is only stored for connectInput; an index out of range is stored
    // too but never applied.
    if (m_camera && index >= 0 && index < list.size())
        m_camera->setCameraFormat(list.at(index));
}

QList<CameraProperty> QtCameraSource::properties() const
{
    if (!m_camera)
        return {};
    // Exposure and zoom are scaled by 10 to integers, so zoom 1.5 becomes 15 within 10–40; colour
    // temperature is given in hundreds of kelvin, so 6500 becomes 65.
    return {{kExposure, QStringLiteral("노출 보정"), -20, 20, int(std::lround(m_camera->exposureCompensation() * 10))},
            {kZoom, QStringLiteral("확대"), 10, 40, int(std::lround(m_camera->zoomFactor() * 10))},
            {kTemperature, QStringLiteral("색온도"), 0, 100, m_camera->colorTemperature() / 100}};
}

void QtCameraSource::setPropertyValue(const QString &name, int value)
{
    if (!m_camera)
        return;
    // Unknown names are ignored; each value is scaled back by the factor properties() used.
    if (name == kExposure)
        m_camera->setExposureCompensation(float(value) / 10.0f);
    else if (name == kZoom)
        m_camera->setZoomFactor(float(value) / 10.0f);
    else if (name == kTemperature)
        m_camera->setColorTemperature(value * 100);
}

void QtCameraSource::checkDevicePresent()
{
    if (!m_camera)
        return;
    for (const QCameraDevice &device : QMediaDevices::videoInputs())
        if (device.id() == m_deviceId)
            return;
    // The connected id is no longer among the listed inputs.
    loseDevice();
}

void QtCameraSource::loseDevice()
{
    // Returns at once when nothing is connected, so a queued error that arrives after a disconnect
    // emits no second deviceLost.
    if (!m_camera)
        return;
    disconnectInput();
    emit deviceLost();
}

void QtCameraSource::frameArrived(const QVideoFrame &frame)
{
    // Frames that arrive while paused are dropped, so currentFrame keeps the last frame taken
    // before the pause.
    if (!m_running || !frame.isValid())
        return;
    // Kept as it came: converted only when someone asks for it (currentFrame).
    m_videoFrame = frame;
    m_converted = false;
    emit newFrame();
}
