#pragma once

#include <QGroupBox>

class CameraPreview;
class CaptureCameras;
class QComboBox;
class QLabel;
class QPushButton;

// One camera's panel ("카메라1" …): the small preview, device and format lists, "미리보기ON",
// "미리보기OFF", "카메라설정" and "회전:". Every control carries the camera number as its tag.
// Collapses by unchecking its title.
class CameraPanel : public QGroupBox {
    Q_OBJECT
public:
    CameraPanel(CaptureCameras &cameras, int no, QWidget *parent = nullptr);

    int cameraNo() const { return m_no; }
    // Refills the device list from the camera (its current device chosen).
    void fillDevices();
    void fillFormats();

signals:
    void previewStopped(int no);
    void settingsRequested(int no);

private:
    void devicePicked(int index);
    void formatPicked(int index);
    void rotationPicked(int index);
    void previewOnClick();
    void previewOffClick();
    void collapse(bool open);
    // The camera opened its device: the list shows it, the formats are its own.
    void deviceSelected();
    void cameraLost(int no);

    CaptureCameras &m_cameras;
    int m_no;
    bool m_filling = false;
    CameraPreview *m_preview;
    QComboBox *m_devices;
    QComboBox *m_formats;
    QComboBox *m_rotation;
    QLabel *m_state;
    QWidget *m_body;
};
