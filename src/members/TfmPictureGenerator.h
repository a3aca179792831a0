#pragma once

#include "DialogRunner.h"

#include <QDialog>
#include <memory>

class CameraSource;
class PhotoCapture;
class PhotoView;
class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;

// "사진촬영": takes a member's face photo from a camera or a file. A region of the large
// view is captured into the preview; "저장 종료" closes with OK only when there is one.
class TfmPictureGenerator : public QDialog {
    Q_OBJECT
public:
    explicit TfmPictureGenerator(std::unique_ptr<CameraSource> camera, QWidget *parent = nullptr);
    ~TfmPictureGenerator() override;

    // The captured photo (the preview's picture); empty until "사진 캡쳐".
    QImage picture() const;

    // How the input's property pages are shown (tests replace the modal dialog).
    void setSettingsRunner(DialogRunner runner) { m_settingsRunner = std::move(runner); }

private:
    void buildControls();
    void fillDevices(const QStringList &inputs);
    void applyRotation();
    void showPicture();

    void btnPreviewClick();
    void btnStopClick();
    void btnRefreshClick();
    void btnSettingsClick();
    void btnCaptureClick();
    void btnOpenFileClick();
    void btnRotateClick();
    void btnClearClick();
    void btnSaveCloseClick();
    void cboVideoDevicesChange(int index);
    void chkFitClick(bool checked);
    void chkFreezeClick(bool checked);

    std::unique_ptr<CameraSource> m_camera;
    std::unique_ptr<PhotoCapture> m_capture;
    DialogRunner m_settingsRunner = execDialog;

    PhotoView *ImageEnVect2 = nullptr;
    PhotoView *ImageEnVect3 = nullptr;
    QComboBox *cboVideoDevices = nullptr;
    QLineEdit *edtDeviceIndex = nullptr;
    QCheckBox *chkRotate = nullptr;
    QComboBox *cbAngle = nullptr;
    QCheckBox *chkFit = nullptr;
    QCheckBox *chkFreeze = nullptr;
    bool m_filling = false;
};
