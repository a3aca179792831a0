#pragma once

#include <QElapsedTimer>
#include <QImage>
#include <QWidget>

class CameraSource;

// A camera's small live picture (boxed, aspect kept). It repaints a few times a second at
// most: three small previews at full rate would cost more than the large view they serve.
class CameraPreview : public QWidget {
    Q_OBJECT
public:
    static constexpr int kMinRepaintMs = 120;

    CameraPreview(CameraSource &camera, QWidget *parent = nullptr);

    // A new frame arrived; repaints when the last repaint is old enough.
    void frameArrived();
    void setQuarterTurns(int turns);

signals:
    void doubleClicked();

protected:
    void paintEvent(QPaintEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;

private:
    CameraSource &m_camera;
    QElapsedTimer m_sinceRepaint;
    int m_turns = 0;
};
