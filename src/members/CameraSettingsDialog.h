#pragma once

#include <QDialog>

class CameraSource;

// The chosen input's property pages: one slider per camera property, applied as it moves.
class CameraSettingsDialog : public QDialog {
    Q_OBJECT
public:
    explicit CameraSettingsDialog(CameraSource &camera, QWidget *parent = nullptr);
};
