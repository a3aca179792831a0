#pragma once

#include <QImage>
#include <QObject>
#include <QStringList>
#include <optional>

class CameraControl;

// A camera's tunable value (brightness, exposure ...), shown as a slider in settings pages.
struct CameraProperty {
    QString name;    // key for setPropertyValue
    QString caption; // shown to the user
    int minimum = 0;
    int maximum = 100;
    int value = 0;
};

// A video input as the capture windows use it: a list of inputs, one chosen at a time,
// connect, run, pause, disconnect, settings, the current frame and a signal per new frame.
// Frames arrive on the UI thread.
class CameraSource : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    // One entry per input, in the order select() counts them.
    virtual QStringList inputs() const = 0;
    // Chooses the input for the next connectInput(). `instance` picks among inputs that
    // share the name of entry `index` (0 = that entry itself).
    virtual void select(int index, int instance = 0) = 0;
    virtual int selectedIndex() const = 0;

    virtual bool isConnected() const = 0;
    // Opens the chosen input without streaming yet; false when it cannot be opened.
    virtual bool connectInput() = 0;
    virtual void run() = 0;
    virtual void pause() = 0;
    virtual bool isRunning() const = 0;
    // Closes the input; the current frame becomes empty.
    virtual void disconnectInput() = 0;

    // Frame sizes the chosen input offers, e.g. "640 x 480", and the one in use.
    virtual QStringList formats() const { return {}; }
    virtual void selectFormat(int) {}

    virtual QList<CameraProperty> properties() const { return {}; }
    virtual void setPropertyValue(const QString &, int) {}

    // Pan, tilt, roll, zoom, exposure, iris and focus of the connected input; null when it
    // offers no such controls.
    virtual CameraControl *cameraControl() { return nullptr; }
    // How far the camera is tilted from level, in degrees, when it reports its orientation.
    virtual std::optional<double> levelDegrees() const { return std::nullopt; }

    // The newest frame, empty when not connected or nothing has arrived yet. Sources that
    // receive frames in another form convert here, once per frame asked for, so frames
    // nobody looks at cost nothing.
    virtual QImage currentFrame() const = 0;

signals:
    void newFrame();
    void inputsChanged();
    // The chosen input was opened and is in use.
    void deviceSelected();
    // The input in use went away (unplugged, failed); the source has already closed it.
    void deviceLost();
};
