/*
 * Declares a camera source backed by Qt Multimedia: a QCamera, a capture session and a video sink
 * held by unique pointers, with the machine's device list kept in a QMediaDevices member. Each
 * incoming video frame is stored as it arrives and is turned into an image only when currentFrame
 * asks for it, so the cached image and its flag are mutable for that const getter. A connection
 * exists exactly while m_camera is set, which is what isConnected reports.
 */
#pragma once

#include "CameraSource.h"

#include <QCameraDevice>
#include <QMediaDevices>
#include <QVideoFrame>
#include <memory>

class QCamera;
class QMediaCaptureSession;
class QVideoSink;
class CameraControl;

// The cameras of the machine through Qt Multimedia.
class QtCameraSource final : public CameraSource {
    Q_OBJECT
public:
    explicit QtCameraSource(QObject *parent = nullptr);
    ~QtCameraSource() override;

    QStringList inputs() const override;
    void select(int index, int instance = 0) override;
    int selectedIndex() const override { return m_index; }
    bool isConnected() const override { return m_camera != nullptr; }
    bool connectInput() override;
    void run() override;
    void pause() override;
    bool isRunning() const override { return m_running; }
    void disconnectInput() override;
    QStringList formats() const override;
    void selectFormat(int index) override;
    QList<CameraProperty> properties() const override;
    void setPropertyValue(const QString &name, int value) override;
    QImage currentFrame() const override;
    CameraControl *cameraControl() override;

private:
    void frameArrived(const QVideoFrame &frame);
    // Closes the input when its device is gone from the machine's list or failed.
    void checkDevicePresent();
    void loseDevice();
    QCameraDevice chosenDevice() const;

    QMediaDevices m_devices;
    std::unique_ptr<QCamera> m_camera;
    std::unique_ptr<QMediaCaptureSession> m_session;
    std::unique_ptr<QVideoSink> m_sink;
    QVideoFrame m_videoFrame;
    mutable QImage m_frame; // m_videoFrame converted, when asked for
    // Tells whether m_frame already holds the conversion of m_videoFrame, so repeated currentFrame
    // calls between frames need not convert again.
    mutable bool m_converted = false;
    std::unique_ptr<CameraControl> m_control;
    QByteArray m_deviceId; // of the open input
    int m_index = 0;
    int m_instance = 0;
    int m_format = -1;
    bool m_running = false;
};
