/*
 * Owns the three camera sources and decides which one is active. Every new frame is announced to
 * the panels. For the active camera, frames are coalesced into one liveFrame per event-loop pass,
 * carrying that camera's rotation. When a camera's device is lost, the active role passes to
 * another connected camera, or to none.
 */
#include "CaptureCameras.h"

#include "CameraSource.h"

CaptureCameras::CaptureCameras(std::array<std::unique_ptr<CameraSource>, kCount> cameras, QObject *parent)
    : QObject(parent), m_cameras(std::move(cameras))
{
    for (int no = 1; no <= kCount; ++no) {
        m_rotation[index(no)] = initialRotation(no);
        connect(&camera(no), &CameraSource::newFrame, this, [this, no] { frameArrived(no); });
        connect(&camera(no), &CameraSource::deviceLost, this, [this, no] { deviceLost(no); });
    }
}

CaptureCameras::~CaptureCameras() { stopAll(); }

CameraSource &CaptureCameras::camera(int no) const { return *m_cameras.at(index(no)); }

void CaptureCameras::setActive(int no)
{
    // Zero means no active camera; negative numbers and numbers above kCount are ignored.
    if (no < 0 || no > kCount)
        return;
    m_active = no;
    // A delivery queued for the old camera is cancelled by clearing the pending flag.
    m_pending = false;
    emit activeChanged(no);
    if (no == 0)
        return;
    // The new active camera's latest frame is shown at once, without waiting for its next frame.
    const QImage frame = camera(no).currentFrame();
    if (!frame.isNull()) {
        ++m_shown;
        emit liveFrame(frame, rotation(no));
    }
}

// The result is kept in 0–3 even for negative input: -1 becomes 3 and 5 becomes 1.
void CaptureCameras::setRotation(int no, int quarterTurns) { m_rotation[index(no)] = ((quarterTurns % 4) + 4) % 4; }

void CaptureCameras::chooseDevice(int no, int deviceIndex)
{
    CameraSource &source = camera(no);
    // The old input is closed before a new device is selected and opened.
    if (source.isConnected())
        source.disconnectInput();
    source.select(deviceIndex);
    startPreview(no);
}

void CaptureCameras::startPreview(int no)
{
    CameraSource &source = camera(no);
    if (!source.isConnected())
        source.connectInput();
    source.run();
    setActive(no);
}

void CaptureCameras::stopPreview(int no) { camera(no).disconnectInput(); }

void CaptureCameras::stopAll()
{
    for (int no = 1; no <= kCount; ++no)
        if (camera(no).isConnected())
            camera(no).disconnectInput();
}

int CaptureCameras::previewingCamera(int except) const
{
    for (int no = 1; no <= kCount; ++no)
        if (no != except && camera(no).isConnected()) // "미리보기OFF" disconnects
            return no;
    return 0;
}

void CaptureCameras::deviceLost(int no)
{
    const bool wasActive = no == m_active;
    // The role passes to the first other connected camera, or to 0 if there is none.
    if (wasActive)
        setActive(previewingCamera(no));
    emit cameraLost(no, wasActive);
}

void CaptureCameras::frameArrived(int no)
{
    emit previewFrame(no);
    // Frames arriving while a delivery is queued are not queued again; the delivery reads whatever
    // frame is current when it runs.
    if (no != m_active || m_pending)
        return;
    // One delivery per pass of the event loop; later frames replace the waiting one.
    m_pending = true;
    QMetaObject::invokeMethod(this, &CaptureCameras::deliverPendingFrame, Qt::QueuedConnection);
}

void CaptureCameras::deliverPendingFrame()
{
    // Also stops a delivery that was cancelled by setActive after it was queued.
    if (!m_pending || m_active == 0)
        return;
    m_pending = false;
    const QImage frame = camera(m_active).currentFrame();
    if (frame.isNull())
        return;
    ++m_shown;
    emit liveFrame(frame, rotation(m_active));
}
