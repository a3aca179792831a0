/*
 * Shows a modal dialog of four sliders and a grey-scale check box over a preview of the picture.
 * Each change re-applies all current settings to a copy of the picture, scaled down once, and
 * shows the result. choose() runs the dialog and returns the chosen settings, or nothing when it
 * is cancelled.
 */
#include "imaging/editor/ImageEffectsDialog.h"

#include "VisualTabOrder.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QSlider>
#include <QVBoxLayout>

namespace kinetrix::imaging::editor {

namespace {
constexpr int kPreviewSide = 320;
}

ImageEffectsDialog::ImageEffectsDialog(const QImage &picture, QWidget *parent)
    : QDialog(parent), m_sample(picture.scaled(kPreviewSide, kPreviewSide, Qt::KeepAspectRatio, Qt::SmoothTransformation))
{
    setWindowTitle(QStringLiteral("편집/효과"));
    keepVisualTabOrder(this);
    auto *layout = new QVBoxLayout(this);
    m_preview = new QLabel;
    m_preview->setAlignment(Qt::AlignCenter);
    m_preview->setMinimumSize(kPreviewSide, kPreviewSide);
    layout->addWidget(m_preview);
    auto *form = new QFormLayout;
    layout->addLayout(form);
    m_brightness = addSlider(QStringLiteral("밝기"), -255, 255);
    m_contrast = addSlider(QStringLiteral("대비"), -100, 100);
    m_saturation = addSlider(QStringLiteral("채도"), -100, 100);
    m_sharpen = addSlider(QStringLiteral("선명하게"), 0, 100);
    // Each slider's caption is stored as its object name and read back here as the row label.
    for (QSlider *s : {m_brightness, m_contrast, m_saturation, m_sharpen})
        form->addRow(s->objectName(), s);
    m_greyscale = new QCheckBox(QStringLiteral("흑백"));
    connect(m_greyscale, &QCheckBox::toggled, this, &ImageEffectsDialog::refreshPreview);
    form->addRow(m_greyscale);
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
    // Fills the preview before any control changes, so the label is not empty when the dialog
    // opens.
    refreshPreview();
}

QSlider *ImageEffectsDialog::addSlider(const QString &caption, int minimum, int maximum)
{
    auto *slider = new QSlider(Qt::Horizontal);
    slider->setObjectName(caption);
    slider->setRange(minimum, maximum);
    // Zero is the neutral setting in every range. The signal is connected only after this, so no
    // refresh runs while sliders created later are still null; effects() reads all five controls.
    slider->setValue(0);
    connect(slider, &QSlider::valueChanged, this, &ImageEffectsDialog::refreshPreview);
    return slider;
}

ImageEffects ImageEffectsDialog::effects() const
{
    ImageEffects e;
    e.brightness = m_brightness->value();
    e.contrast = m_contrast->value();
    e.saturation = m_saturation->value();
    e.sharpen = m_sharpen->value();
    e.greyscale = m_greyscale->isChecked();
    return e;
}

void ImageEffectsDialog::refreshPreview()
{
    // Every setting is applied together to the sample, not to the last preview, so the effects
    // never stack.
    m_preview->setPixmap(QPixmap::fromImage(withEffects(m_sample, effects(), RegionSelection())));
}

std::optional<ImageEffects> ImageEffectsDialog::choose(QWidget *parent, const QImage &picture)
{
    ImageEffectsDialog dialog(picture, parent);
    // exec() blocks until the dialog closes. The dialog lives on the stack, so its settings are
    // read before it is destroyed.
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return dialog.effects();
}

} // namespace kinetrix::imaging::editor
