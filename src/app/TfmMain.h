#pragma once

#include <QMainWindow>

class QLabel;

// The application frame shown after login.
class TfmMain : public QMainWindow {
    Q_OBJECT
public:
    explicit TfmMain(QWidget *parent = nullptr);

    // Called once the data module is up: shows what it loaded.
    void showDataModuleState();

private:
    QLabel *lblUser;
    QLabel *lblCenters;
};
