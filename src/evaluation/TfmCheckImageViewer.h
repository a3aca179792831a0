#pragma once

#include <QByteArray>
#include <QDialog>

namespace kinetrix::imaging::editor {
class ImageEditorView;
}

// "측정자세보기": a finding's picture, fitted to the window, zoomed with the mouse.
class TfmCheckImageViewer : public QDialog {
    Q_OBJECT
public:
    explicit TfmCheckImageViewer(QWidget *parent = nullptr);
    // False when the bytes are no readable JPEG (the view stays empty).
    bool loadJpeg(const QByteArray &jpeg);
    kinetrix::imaging::editor::ImageEditorView *view() const { return ImageEnView1; }

private:
    kinetrix::imaging::editor::ImageEditorView *ImageEnView1;
};
