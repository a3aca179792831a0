/*
 * Maps the seven abstract camera properties onto V4L2 controls. Each property resolves to a
 * value-control id and, for exposure and focus, an auto-switch id, with 0 meaning none. Every
 * query or set then goes through the V4l2Device interface, so tests can substitute a table for the
 * ioctl-backed device node. A property counts as available only when its value control exists on
 * the device and is not disabled. Roll is found once, at construction, by searching the driver's
 * control names.
 */
#include "V4l2CameraControl.h"

#ifdef __linux__
#include <fcntl.h>
#include <linux/videodev2.h>
#include <sys/ioctl.h>
#include <unistd.h>
#endif

namespace {
#ifdef __linux__
constexpr std::uint32_t kPan = V4L2_CID_PAN_ABSOLUTE;
constexpr std::uint32_t kTilt = V4L2_CID_TILT_ABSOLUTE;
constexpr std::uint32_t kZoom = V4L2_CID_ZOOM_ABSOLUTE;
constexpr std::uint32_t kExposure = V4L2_CID_EXPOSURE_ABSOLUTE;
constexpr std::uint32_t kExposureAuto = V4L2_CID_EXPOSURE_AUTO;
constexpr std::uint32_t kIris = V4L2_CID_IRIS_ABSOLUTE;
constexpr std::uint32_t kFocus = V4L2_CID_FOCUS_ABSOLUTE;
constexpr std::uint32_t kFocusAuto = V4L2_CID_FOCUS_AUTO;
constexpr int kExposureManual = V4L2_EXPOSURE_MANUAL;
// Most webcams offer only manual and aperture priority (automatic exposure time).
constexpr int kExposureAutomatic = V4L2_EXPOSURE_APERTURE_PRIORITY;

// A V4L2 device node, opened for the life of the object.
class V4l2FileDevice final : public V4l2Device {
public:
    explicit V4l2FileDevice(int fd) : m_fd(fd) {}
    // The object owns the descriptor, so it is closed exactly once, when the device is destroyed.
    ~V4l2FileDevice() override { ::close(m_fd); }

    std::optional<V4l2ControlInfo> query(std::uint32_t id) const override
    {
        v4l2_queryctrl q{};
        q.id = id;
        // A failing query means the driver has no such control.
        if (::ioctl(m_fd, VIDIOC_QUERYCTRL, &q) != 0)
            return std::nullopt;
        return toInfo(q);
    }
    QList<V4l2ControlInfo> enumerate() const override
    {
        QList<V4l2ControlInfo> list;
        v4l2_queryctrl q{};
        // The NEXT_CTRL flag asks the driver for the first control after the given id. ORing it
        // onto each returned id walks the whole list, and the loop ends when the ioctl fails past
        // the last control.
        q.id = V4L2_CTRL_FLAG_NEXT_CTRL;
        while (::ioctl(m_fd, VIDIOC_QUERYCTRL, &q) == 0) {
            list << toInfo(q);
            q.id |= V4L2_CTRL_FLAG_NEXT_CTRL;
        }
        return list;
    }
    std::optional<int> get(std::uint32_t id) const override
    {
        v4l2_control c{};
        c.id = id;
        if (::ioctl(m_fd, VIDIOC_G_CTRL, &c) != 0)
            return std::nullopt;
        return c.value;
    }
    bool set(std::uint32_t id, int value) override
    {
        v4l2_control c{};
        c.id = id;
        c.value = value;
        return ::ioctl(m_fd, VIDIOC_S_CTRL, &c) == 0;
    }

private:
    static V4l2ControlInfo toInfo(const v4l2_queryctrl &q)
    {
        // The step is raised to at least 1, so callers never see a zero step.
        return {q.id,
                QString::fromUtf8(reinterpret_cast<const char *>(q.name)),
                q.minimum,
                q.maximum,
                std::max(1, q.step),
                q.default_value,
                (q.flags & V4L2_CTRL_FLAG_DISABLED) != 0};
    }
    int m_fd;
};
#else
// Without V4L2, every id is 0, the "none" value that valueControl and autoControl callers check
// for.
constexpr std::uint32_t kPan = 0, kTilt = 0, kZoom = 0, kExposure = 0, kExposureAuto = 0, kIris = 0, kFocus = 0,
                        kFocusAuto = 0;
constexpr int kExposureManual = 0, kExposureAutomatic = 1;
#endif
} // namespace

std::unique_ptr<V4l2Device> V4l2Device::open(const QString &path)
{
#ifdef __linux__
    // O_CLOEXEC keeps the descriptor out of child processes; a failed open yields null rather than
    // a device.
    const int fd = ::open(path.toLocal8Bit().constData(), O_RDWR | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return nullptr;
    return std::make_unique<V4l2FileDevice>(fd);
#else
    Q_UNUSED(path);
    return nullptr;
#endif
}

V4l2CameraControl::V4l2CameraControl(std::unique_ptr<V4l2Device> device) : m_device(std::move(device))
{
    // Roll has no standard control; some drivers offer one of their own by that name.
    for (const V4l2ControlInfo &c : m_device->enumerate())
        if (!c.disabled && c.name.contains(QStringLiteral("roll"), Qt::CaseInsensitive)) {
            // The first enabled control whose name contains "roll" in any case wins; if none
            // matches, m_rollId stays 0 and Roll is unavailable.
            m_rollId = c.id;
            break;
        }
}

std::uint32_t V4l2CameraControl::valueControl(ControlProperty property) const
{
    switch (property) {
    case ControlProperty::Pan: return kPan;
    case ControlProperty::Tilt: return kTilt;
    case ControlProperty::Roll: return m_rollId;
    case ControlProperty::Zoom: return kZoom;
    case ControlProperty::Exposure: return kExposure;
    case ControlProperty::Iris: return kIris;
    case ControlProperty::Focus: return kFocus;
    }
    // Reached only for values outside the listed properties, which then count as having no
    // control.
    return 0;
}

std::uint32_t V4l2CameraControl::autoControl(ControlProperty property)
{
    if (property == ControlProperty::Exposure)
        return kExposureAuto;
    if (property == ControlProperty::Focus)
        return kFocusAuto;
    return 0;
}

std::optional<V4l2ControlInfo> V4l2CameraControl::info(ControlProperty property) const
{
    const std::uint32_t id = valueControl(property);
    if (id == 0)
        return std::nullopt;
    const auto q = m_device->query(id);
    // A disabled control is treated like an absent one.
    if (!q || q->disabled)
        return std::nullopt;
    return q;
}

bool V4l2CameraControl::isAvailable(ControlProperty property) const { return info(property).has_value(); }

CameraControlRange V4l2CameraControl::range(ControlProperty property) const
{
    const auto q = info(property);
    // An unavailable property reports a default-constructed range.
    return q ? CameraControlRange{q->minimum, q->maximum, q->step, q->defaultValue} : CameraControlRange{};
}

int V4l2CameraControl::value(ControlProperty property) const
{
    const std::uint32_t id = valueControl(property);
    // A failed read, like a missing control, reads as 0.
    return id ? m_device->get(id).value_or(0) : 0;
}

bool V4l2CameraControl::isAuto(ControlProperty property) const
{
    const std::uint32_t id = autoControl(property);
    const auto v = id ? m_device->get(id) : std::nullopt;
    if (!v)
        return false;
    // Exposure auto is a mode menu, so any mode other than manual counts as automatic. The focus
    // switch is on/off, so any non-zero value counts.
    return property == ControlProperty::Exposure ? *v != kExposureManual : *v != 0;
}

bool V4l2CameraControl::hasAuto(ControlProperty property) const
{
    const std::uint32_t id = autoControl(property);
    const auto q = id ? m_device->query(id) : std::nullopt;
    return q && !q->disabled;
}

void V4l2CameraControl::setAuto(ControlProperty property, bool automatic)
{
    // Properties without a usable auto switch are left untouched, whatever `automatic` asks for.
    if (!hasAuto(property))
        return;
    const std::uint32_t id = autoControl(property);
    if (property == ControlProperty::Exposure)
        m_device->set(id, automatic ? kExposureAutomatic : kExposureManual);
    else
        m_device->set(id, automatic ? 1 : 0);
}

void V4l2CameraControl::set(ControlProperty property, bool automatic, int value, bool reset)
{
    const auto q = info(property);
    if (!q)
        return;
    setAuto(property, automatic);
    // While automatic the driver owns the value (and refuses it); only a reset is sent.
    if (automatic && autoControl(property) != 0 && !reset)
        return;
    // A reset sends the default the driver reported for this control.
    m_device->set(q->id, reset ? q->defaultValue : value);
}

QString V4l2CameraControl::exposureText() const
{
    if (!isAvailable(ControlProperty::Exposure))
        return {};
    // The driver's value is in 100 µs units, so 156 becomes 0.0156 s.
    return exposureSecondsText(value(ControlProperty::Exposure) * 0.0001);
}
