#pragma once

#include "CameraControl.h"

#include <QList>
#include <QString>
#include <cstdint>
#include <memory>
#include <optional>

// One control of a V4L2 device as VIDIOC_QUERYCTRL describes it.
struct V4l2ControlInfo {
    std::uint32_t id = 0;
    QString name;
    int minimum = 0;
    int maximum = 0;
    int step = 1;
    int defaultValue = 0;
    bool disabled = false;
};

// The ioctls the camera controls need; the file device does them on /dev/videoN, tests
// answer them from a table.
class V4l2Device {
public:
    virtual ~V4l2Device() = default;
    virtual std::optional<V4l2ControlInfo> query(std::uint32_t id) const = 0; // VIDIOC_QUERYCTRL
    virtual QList<V4l2ControlInfo> enumerate() const = 0;                    // NEXT_CTRL walk
    virtual std::optional<int> get(std::uint32_t id) const = 0;             // VIDIOC_G_CTRL
    virtual bool set(std::uint32_t id, int value) = 0;                      // VIDIOC_S_CTRL

    // The device at `path` (e.g. "/dev/video0"); null where it cannot be opened or this
    // system has no V4L2.
    static std::unique_ptr<V4l2Device> open(const QString &path);
};

// The seven properties on V4L2: the absolute pan, tilt, zoom, exposure, iris and focus
// controls with the exposure and focus auto controls; roll when the driver offers a control
// named for it. Exposure is in units of 100 µs.
class V4l2CameraControl final : public CameraControl {
public:
    explicit V4l2CameraControl(std::unique_ptr<V4l2Device> device);

    bool isAvailable(ControlProperty property) const override;
    CameraControlRange range(ControlProperty property) const override;
    int value(ControlProperty property) const override;
    bool isAuto(ControlProperty property) const override;
    bool hasAuto(ControlProperty property) const override;
    void set(ControlProperty property, bool automatic, int value, bool reset) override;
    QString exposureText() const override;

    // The control ids a property uses: the value and its auto switch (0 = none).
    std::uint32_t valueControl(ControlProperty property) const;
    static std::uint32_t autoControl(ControlProperty property);

private:
    std::optional<V4l2ControlInfo> info(ControlProperty property) const;
    void setAuto(ControlProperty property, bool automatic);

    std::unique_ptr<V4l2Device> m_device;
    std::uint32_t m_rollId = 0;
};
