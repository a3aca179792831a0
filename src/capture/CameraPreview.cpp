/*
 * Paints the camera's current frame, scaled to fit and rotated by quarter turns, whenever
 * frameArrived lets a repaint through.
 */
#include "CameraPreview.h"

#include "CameraSource.h"

#include <QMouseEvent>
#include <QPainter>

CameraPreview::CameraPreview(CameraSource &camera, QWidget *parent) : QWidget(parent), m_camera(camera)
{
    setFixedSize(61, 76);
    setAutoFillBackground(true);
    setBackgroundRole(QPalette::Dark);
}

void CameraPreview::frameArrived()
{
    // Frames arriving within kMinRepaintMs of the last repaint are dropped; the first frame always
    // passes because the timer starts invalid.
    if (m_sinceRepaint.isValid() && m_sinceRepaint.elapsed() < kMinRepaintMs)
        return;
    m_sinceRepaint.start();
    update();
}

void CameraPreview::setQuarterTurns(int turns)
{
    m_turns = turns;
    update();
}

void CameraPreview::paintEvent(QPaintEvent *)
{
    const QImage frame = m_camera.currentFrame();
    // With no frame, only the dark background shows.
    if (frame.isNull())
        return;
    QPainter p(this);
    // Odd turns swap width and height before fitting, so a 640×480 frame turned once is fitted as
    // 480×640.
    const QSizeF turned = m_turns % 2 ? QSizeF(frame.size()).transposed() : QSizeF(frame.size());
    const QSizeF shown = turned.scaled(size(), Qt::KeepAspectRatio);
    p.translate(width() / 2.0, height() / 2.0);
    // The painter rotates about the widget's centre, so the image is drawn centred on the origin.
    p.rotate(90.0 * m_turns);
    const QSizeF drawn = m_turns % 2 ? shown.transposed() : shown;
    p.drawImage(QRectF(QPointF(-drawn.width() / 2, -drawn.height() / 2), drawn), frame);
}

void CameraPreview::mouseDoubleClickEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton)
        emit doubleClicked();
}
