#pragma once

#include "CameraControl.h"

#include <QDialog>
#include <array>

class QCheckBox;
class QLineEdit;
class QPushButton;
class QSlider;

// "카메라 콘트롤 설정": pan, tilt, roll, zoom, exposure, iris and focus of one camera, each
// with a vertical slider (its top is the maximum), "자동" and "기본값". Changes go to the
// camera at once; there is no cancel.
class TfrmCameraControl : public QDialog {
    Q_OBJECT
public:
    // `camera` may be null (a camera without controls): every row is then disabled.
    explicit TfrmCameraControl(CameraControl *camera, QWidget *parent = nullptr);

    CameraControl *VideoCamera = nullptr;

    // The value a slider position means, and the position that shows a value.
    static int valueAt(const CameraControlRange &range, int position) { return range.maximum + range.minimum - position; }

protected:
    void showEvent(QShowEvent *event) override;

private:
    struct SettingGroup {
        QSlider *slider = nullptr;
        QCheckBox *automatic = nullptr;
        QPushButton *reset = nullptr;
    };

    void fillRow(int index);
    // Not while filling, and never for a property the camera lacks.
    bool sendsTo(int index) const;
    void sliderOrAutoChanged(int index);
    void defaultClicked(int index);
    void enableByAuto(int index);
    void refreshExposure();

    std::array<SettingGroup, kCameraPropertyCount> FSettingGroup;
    QLineEdit *edtExposure = nullptr;
    bool FInitializing = false;
};
