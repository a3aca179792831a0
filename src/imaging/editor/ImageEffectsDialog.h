#pragma once

#include "imaging/ImageEdits.h"

#include <QDialog>

#include <optional>

class QCheckBox;
class QLabel;
class QSlider;

namespace kinetrix::imaging::editor {

// "편집/효과": brightness, contrast, saturation, sharpening and grey scale with a live preview.
class ImageEffectsDialog : public QDialog
{
    Q_OBJECT
public:
    ImageEffectsDialog(const QImage &picture, QWidget *parent = nullptr);
    ImageEffects effects() const;

    static std::optional<ImageEffects> choose(QWidget *parent, const QImage &picture);

private:
    QSlider *addSlider(const QString &caption, int minimum, int maximum);
    void refreshPreview();

    QImage m_sample; // the picture scaled down for the preview
    QLabel *m_preview = nullptr;
    QSlider *m_brightness = nullptr;
    QSlider *m_contrast = nullptr;
    QSlider *m_saturation = nullptr;
    QSlider *m_sharpen = nullptr;
    QCheckBox *m_greyscale = nullptr;
};

} // namespace kinetrix::imaging::editor
