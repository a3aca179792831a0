#include "CameraSettingsDialog.h"

#include "CameraSource.h"
#include "VisualTabOrder.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QSlider>

// Builds a form with one slider per property the camera reports. Each slider takes its range and
// starting value from the property and writes every new value back to the camera by property name.
// When the camera reports no properties, a single notice row shows instead. The lambdas hold a
// reference to camera, so the camera must outlive the dialog. Close rejects the dialog.
CameraSettingsDialog::CameraSettingsDialog(CameraSource &camera, QWidget *parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("카메라 설정"));
    keepVisualTabOrder(this);
    auto *form = new QFormLayout(this);
    const QList<CameraProperty> properties = camera.properties();
    if (properties.isEmpty())
        form->addRow(new QLabel(QStringLiteral("조정할 수 있는 설정이 없습니다."), this));
    for (const CameraProperty &property : properties) {
        auto *slider = new QSlider(Qt::Horizontal, this);
        slider->setObjectName(property.name);
        slider->setRange(property.minimum, property.maximum);
        slider->setValue(property.value);
        // The connection is made after setValue, so the starting value is not written back. After
        // that, every step, whether by drag or by keyboard, applies at once.
        connect(slider, &QSlider::valueChanged, this,
                [&camera, name = property.name](int value) { camera.setPropertyValue(name, value); });
        form->addRow(property.caption, slider);
    }
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    form->addRow(buttons);
}
