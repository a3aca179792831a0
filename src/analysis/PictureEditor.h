#pragma once

#include <QByteArray>
#include <QString>

#include <functional>
#include <optional>

class Database;
class PictureEditDialog;
class QWidget;

// How the multi-photo windows open one of their pictures "in the posture editor": modally,
// for the picture's ID. The result is the drawing as it was saved on the server when the
// editor saved it (its last save), nullopt when the editor closed without saving; the
// windows then show exactly what is stored, never unsaved strokes drawn after a save.
using PictureEditor = std::function<std::optional<QByteArray>(QWidget *parent, const QString &imageId)>;

// The editor the windows use: the image editor frame in a dialog of its own (PictureEditDialog).
// The posture editor (TfmPostureEditor) takes this place by binding it here.
// `run` shows the dialog (modally by default; tests work it instead).
using PictureEditRunner = std::function<void(PictureEditDialog &dialog)>;
PictureEditor defaultPictureEditor(Database &db, PictureEditRunner run = {});
