#pragma once

#include "CameraSource.h"
#include "ScriptedCameraControl.h"

#include <QTimer>

// A camera without hardware: a moving test picture (colour bars, a sweeping bar and a
// frame counter), so capture dialogs can be tried and tested on machines without a camera.
// Frames depend only on the frame number, never on the clock.
class SyntheticCameraSource final : public CameraSource {
    Q_OBJECT
public:
    explicit SyntheticCameraSource(QObject *parent = nullptr);

    static QString inputName();

    QStringList inputs() const override { return m_present ? QStringList{inputName()} : QStringList(); }
    void select(int index, int instance = 0) override;
    int selectedIndex() const override { return 0; }
    bool isConnected() const override { return m_connected; }
    bool connectInput() override;
    void run() override;
    void pause() override;
    bool isRunning() const override { return m_timer.isActive(); }
    void disconnectInput() override;
    QStringList formats() const override;
    void selectFormat(int index) override;
    QList<CameraProperty> properties() const override;
    void setPropertyValue(const QString &name, int value) override;
    QImage currentFrame() const override { return m_frame; }
    CameraControl *cameraControl() override { return m_connected ? &m_control : nullptr; }
    std::optional<double> levelDegrees() const override { return m_level; }

    // The scripted camera controls (ScriptedCameraControl::standard() at first).
    ScriptedCameraControl &scriptedControl() { return m_control; }
    // The orientation the camera reports; none at first.
    void setLevelDegrees(std::optional<double> degrees) { m_level = degrees; }
    // Delivers `frame` as the next frame (the bench's and tests' own pictures).
    void deliver(const QImage &frame);

    // As when the camera is unplugged (its input goes, a preview stops) or plugged in again.
    void unplug();
    void plugIn();

    // Produces the next frame at once, as the timer does; nothing when not connected.
    void advance();
    // The picture of frame `number` at the given size and brightness offset.
    static QImage makeFrame(QSize size, int number, int brightness = 0);

private:
    QTimer m_timer;
    QImage m_frame;
    QSize m_size{640, 480};
    int m_number = 0;
    int m_brightness = 0;
    bool m_connected = false;
    bool m_present = true;
    ScriptedCameraControl m_control = ScriptedCameraControl::standard();
    std::optional<double> m_level;
};
