#pragma once

#include <QImage>
#include <QObject>
#include <array>
#include <memory>

class CameraSource;

// The capture window's three cameras (1 front, 2 side, 3 back) without the widgets: each
// with its rotation, one of them active. Only the active camera's frames reach the large
// view (liveFrame), and only its newest: frames that arrive before the window got round to
// the last one replace it, so a busy machine drops frames instead of queueing them, and a
// frame is converted only when it is shown.
class CaptureCameras : public QObject {
    Q_OBJECT
public:
    static constexpr int kCount = 3;

    explicit CaptureCameras(std::array<std::unique_ptr<CameraSource>, kCount> cameras, QObject *parent = nullptr);
    ~CaptureCameras() override;

    CameraSource &camera(int no) const; // 1 … 3
    int activeCameraNo() const { return m_active; }
    // Makes `no` the active camera; its newest frame is shown at once. 0: none feeds the
    // large view (a photograph or stored picture is shown there).
    void setActive(int no);

    // Clockwise quarter turns (0 … 3 for 0°, 90°, 180°, 270°).
    int rotation(int no) const { return m_rotation.at(index(no)); }
    void setRotation(int no, int quarterTurns);
    // The rotation box's starting value: 90° for the front and side cameras, 0° for the back.
    static int initialRotation(int no) { return no == 3 ? 0 : 1; }

    // A device picked in camera no's list: chosen, made active and previewed.
    void chooseDevice(int no, int index);
    // "미리보기ON": active and previewing.
    void startPreview(int no);
    // "미리보기OFF".
    void stopPreview(int no);
    void stopAll();
    // The lowest-numbered camera other than `except` that is previewing; 0 when none.
    int previewingCamera(int except = 0) const;

    // Shows the pending frame now instead of on the next pass of the event loop.
    void deliverPendingFrame();
    int framesShown() const { return m_shown; }

signals:
    // The active camera's frame as delivered, to be shown turned by quarterTurns.
    void liveFrame(const QImage &frame, int quarterTurns);
    // A new frame of camera no, for its small preview.
    void previewFrame(int no);
    void activeChanged(int no);
    // Camera no lost its device and stopped; when it fed the large view, the next previewing
    // camera (or none) is active already.
    void cameraLost(int no, bool wasActive);

private:
    static std::size_t index(int no) { return std::size_t(no - 1); }
    void frameArrived(int no);
    void deviceLost(int no);

    std::array<std::unique_ptr<CameraSource>, kCount> m_cameras;
    std::array<int, kCount> m_rotation{1, 1, 0};
    int m_active = 0;
    bool m_pending = false;
    int m_shown = 0;
};
