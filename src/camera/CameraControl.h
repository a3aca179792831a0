#pragma once

#include <QString>

// The seven standard camera-control properties, in the order the settings dialog numbers
// its rows (pan 0 … focus 6).
enum class ControlProperty { Pan = 0, Tilt, Roll, Zoom, Exposure, Iris, Focus };
inline constexpr int kCameraPropertyCount = 7;

struct CameraControlRange {
    int minimum = 0;
    int maximum = 0;
    int step = 1;
    int defaultValue = 0;
};

// A camera's pan, tilt, roll, zoom, exposure, iris and focus: per property whether it is
// offered, its range and step, its value, whether it runs automatically, and setting it
// (by hand, automatic, or back to the camera's default). Properties a camera does not offer
// take no calls.
class CameraControl {
public:
    virtual ~CameraControl() = default;

    virtual bool isAvailable(ControlProperty property) const = 0;
    virtual CameraControlRange range(ControlProperty property) const = 0;
    virtual int value(ControlProperty property) const = 0;
    virtual bool isAuto(ControlProperty property) const = 0;
    // Whether the property has an automatic mode at all (most have none on a webcam).
    virtual bool hasAuto(ControlProperty property) const = 0;
    // `reset` puts the property back to the camera's default value (keeping `automatic`).
    virtual void set(ControlProperty property, bool automatic, int value, bool reset) = 0;
    // The exposure as the user reads it, e.g. "1/125 초"; empty when there is none.
    virtual QString exposureText() const = 0;
};

// Exposure time in seconds as text: "1/125 초" below a second, "2 초" above.
QString exposureSecondsText(double seconds);
