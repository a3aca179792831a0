/*
 * Drives the camera for the photo dialog and keeps two images. Device choice and connection go
 * through CameraSource. Each new frame is read, optionally turned, and becomes the current
 * picture. capture() copies part of that picture into the captured image. Each change to either
 * image emits its own signal, so widgets redraw from picture() and captured(). Stop, chooseDevice,
 * refresh and openPicture all disconnect the camera before anything else.
 */
#include "PhotoCapture.h"

#include "CameraSource.h"
#include "imaging/ImageEdits.h"

namespace {
QImage turned(const QImage &image, int degrees)
{
    return kinetrix::imaging::rotatedCounterClockwise(image, degrees, Qt::black);
}
} // namespace

PhotoCapture::PhotoCapture(CameraSource &camera, QObject *parent) : QObject(parent), m_camera(camera)
{
    connect(&m_camera, &CameraSource::newFrame, this, &PhotoCapture::frameArrived);
}

void PhotoCapture::setDevice(int index, const QString &instanceText)
{
    m_index = index;
    bool ok = false;
    // Example: " 2 " trims to "2" and gives 2, while "abc" or "" fails toInt and gives 0.
    const int instance = instanceText.trimmed().toInt(&ok);
    m_instance = ok ? instance : 0;
}

void PhotoCapture::setRotation(bool on, int degrees)
{
    m_rotate = on;
    m_degrees = degrees;
}

void PhotoCapture::connectIfNeeded()
{
    // select() and connectInput() run only on an unconnected camera, so a connected stream keeps
    // its device even when setDevice changed m_index. chooseDevice and reconnect disconnect first
    // so that the new choice takes effect.
    if (m_camera.isConnected())
        return;
    m_camera.select(m_index, m_instance);
    m_camera.connectInput();
}

void PhotoCapture::preview()
{
    clearPicture();
    connectIfNeeded();
    m_camera.run();
}

void PhotoCapture::chooseDevice(int index, const QString &instanceText)
{
    if (m_camera.isConnected())
        stop();
    setDevice(index, instanceText);
    preview();
}

void PhotoCapture::stop()
{
    m_camera.disconnectInput();
    clearPicture();
}

QStringList PhotoCapture::refresh()
{
    stop();
    // The index goes back to 0 so the next connection uses the first entry of the freshly read
    // input list.
    m_index = 0;
    return m_camera.inputs();
}

bool PhotoCapture::reconnect()
{
    if (m_camera.isConnected())
        m_camera.disconnectInput();
    connectIfNeeded();
    return m_camera.isConnected();
}

void PhotoCapture::setFrozen(bool frozen)
{
    if (frozen)
        m_camera.pause();
    else
        m_camera.run();
}

void PhotoCapture::openPicture(const QImage &image)
{
    // stop() blanks the picture and disconnects, and only then is the file's picture set, so the
    // loaded image is what remains shown.
    stop();
    setPicture(image);
}

void PhotoCapture::rotatePicture()
{
    if (!m_picture.isNull())
        setPicture(turned(m_picture, 90));
}

void PhotoCapture::clearPicture() { setPicture({}); }

bool PhotoCapture::capture(const QRect &region)
{
    if (m_picture.isNull())
        return false;
    // An empty region means the whole picture; any other region is clipped to it. Example:
    // (600,400,200,200) on a 640×480 picture gives (600,400,40,80). A region wholly outside gives
    // an empty area and false, and m_captured keeps its old value.
    const QRect area = region.isEmpty() ? m_picture.rect() : (region & m_picture.rect());
    if (area.isEmpty())
        return false;
    m_captured = m_picture.copy(area);
    emit capturedChanged();
    return true;
}

void PhotoCapture::setPicture(const QImage &image)
{
    m_picture = image;
    emit pictureChanged();
}

void PhotoCapture::frameArrived()
{
    const QImage frame = m_camera.currentFrame();
    // A null frame is skipped, so the last picture stays. With rotation on, every frame is turned
    // by m_degrees with black fill.
    if (frame.isNull())
        return;
    setPicture(m_rotate ? turned(frame, m_degrees) : frame);
}
