#pragma once

#include <QDialog>
#include <functional>
#include <memory>

class CameraSource;

// Shows a prepared dialog modally and says whether it closed with OK. Windows take one so
// that tests can fill a child dialog instead of waiting on a real modal loop.
using DialogRunner = std::function<bool(QDialog &)>;

inline bool execDialog(QDialog &dialog) { return dialog.exec() == QDialog::Accepted; }

// Makes the camera the photo dialog uses; one per dialog.
using CameraFactory = std::function<std::unique_ptr<CameraSource>()>;
