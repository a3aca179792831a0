#pragma once

#include <QImage>
#include <QObject>
#include <QRect>

class CameraSource;

// What the member photo dialog does with its camera and pictures, without the widgets:
// live frames (optionally turned by ±90°) into the large picture, a region of it captured
// into the preview, files, freeze and the device choice.
class PhotoCapture : public QObject {
    Q_OBJECT
public:
    explicit PhotoCapture(CameraSource &camera, QObject *parent = nullptr);

    CameraSource &camera() { return m_camera; }

    // The device box's entry and the instance number as typed (not a number counts as 0).
    void setDevice(int index, const QString &instanceText);
    // Turns every live frame when on; positive degrees are counter-clockwise.
    void setRotation(bool on, int degrees);

    // "미리보기": clears the picture, connects when needed and runs.
    void preview();
    // A device chosen in the box: disconnects (blanking the picture) and previews it.
    void chooseDevice(int index, const QString &instanceText);
    // "정지": disconnects and blanks the picture.
    void stop();
    // "새로고침": disconnects, clears and returns the inputs afresh; the first is chosen.
    QStringList refresh();
    // "설정": disconnects when connected and connects again, ready for the settings pages.
    bool reconnect();
    // "화면정지": pauses or runs the stream.
    void setFrozen(bool frozen);

    // "파일 열기": disconnects and shows the picture as loaded.
    void openPicture(const QImage &image);
    // "사진 회전": turns the picture 90° counter-clockwise.
    void rotatePicture();
    // "화면 삭제".
    void clearPicture();
    // "사진 캡쳐": copies `region` (the whole picture when empty) into the preview.
    // Returns false and changes nothing when there is no picture.
    bool capture(const QRect &region);

    const QImage &picture() const { return m_picture; }
    const QImage &captured() const { return m_captured; }

signals:
    void pictureChanged();
    void capturedChanged();

private:
    void frameArrived();
    void connectIfNeeded();
    void setPicture(const QImage &image);

    CameraSource &m_camera;
    QImage m_picture;
    QImage m_captured;
    int m_index = 0;
    int m_instance = 0;
    bool m_rotate = false;
    int m_degrees = 90;
};
