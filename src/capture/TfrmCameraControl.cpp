/*
 * Shows one column per camera property, each with a vertical slider, an "자동" box and a "기본값"
 * button, taken from kRows in index order. showEvent fills every row from the camera with
 * FInitializing set, so its own slider and box changes are not sent back. After that, each slider
 * move or box toggle goes through sliderOrAutoChanged and each reset through defaultClicked, and
 * both write straight to VideoCamera. Slider positions are mirrored through valueAt. A null
 * camera, or a property it lacks, leaves that column disabled.
 */
#include "TfrmCameraControl.h"

#include "VisualTabOrder.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSlider>
#include <QVBoxLayout>

namespace {
// A row's caption and the Latin name its three controls' object names are built from.
struct RowNames {
    const char *label;
    const char *name; // the controls are tbr<name>, chk<name>, btn<name>
};
// The row order must match ControlProperty, since propertyAt turns a row index straight into that
// enum; the "Exposure" row is the one fillRow and the handlers treat specially.
const std::array<RowNames, kCameraPropertyCount> kRows = {{{"팬", "Pan"},
                                                            {"틸트", "Tilt"},
                                                            {"롤", "Roll"},
                                                            {"확대", "Zoom"},
                                                            {"exposure", "Exposure"},
                                                            {"아이리스", "Iris"},
                                                            {"포커스", "Focus"}}};

// A plain cast with no range check, so callers pass only 0 to kCameraPropertyCount - 1.
ControlProperty propertyAt(int index) { return ControlProperty(index); }
} // namespace

TfrmCameraControl::TfrmCameraControl(CameraControl *camera, QWidget *parent) : QDialog(parent), VideoCamera(camera)
{
    setWindowTitle(QStringLiteral("카메라 콘트롤 설정"));
    auto *grid = new QGridLayout;
    for (int i = 0; i < kCameraPropertyCount; ++i) {
        const QString name = QString::fromLatin1(kRows[std::size_t(i)].name);
        auto *label = new QLabel(QString::fromUtf8(kRows[std::size_t(i)].label), this);
        // Each row's widgets are kept at the same index in FSettingGroup.
        SettingGroup &g = FSettingGroup[std::size_t(i)];
        g.slider = new QSlider(Qt::Vertical, this);
        g.slider->setObjectName(QStringLiteral("tbr") + name);
        g.slider->setTickPosition(QSlider::TicksBothSides);
        // Position grows downwards, so the top (the lowest position) is the maximum value.
        g.slider->setInvertedAppearance(true);
        // The controls are inverted too, so keys and the wheel move the same way the inverted look
        // suggests.
        g.slider->setInvertedControls(true);
        g.slider->setMinimumHeight(140);
        g.automatic = new QCheckBox(QStringLiteral("자동"), this);
        g.automatic->setObjectName(QStringLiteral("chk") + name);
        g.reset = new QPushButton(QStringLiteral("기본값"), this);
        g.reset->setObjectName(QStringLiteral("btn") + name);
        // The row's index travels as the tag, so one handler serves all seven rows.
        for (QObject *o : {static_cast<QObject *>(g.slider), static_cast<QObject *>(g.automatic),
                           static_cast<QObject *>(g.reset)})
            o->setProperty("tag", i);
        // The lambdas capture i by value, so each connection reports its own row.
        connect(g.slider, &QSlider::valueChanged, this, [this, i] { sliderOrAutoChanged(i); });
        connect(g.automatic, &QCheckBox::toggled, this, [this, i] { sliderOrAutoChanged(i); });
        connect(g.reset, &QPushButton::clicked, this, [this, i] { defaultClicked(i); });
        // Column i of the grid holds the caption, slider, box and button in rows 0 to 3.
        grid->addWidget(label, 0, i, Qt::AlignHCenter);
        grid->addWidget(g.slider, 1, i, Qt::AlignHCenter);
        grid->addWidget(g.automatic, 2, i, Qt::AlignHCenter);
        grid->addWidget(g.reset, 3, i, Qt::AlignHCenter);
    }
    edtExposure = new QLineEdit(this);
    edtExposure->setObjectName(QStringLiteral("edtExposure"));
    // Read-only; only refreshExposure fills it.
    edtExposure->setReadOnly(true);
    auto *btnClose = new QPushButton(QStringLiteral("닫기"), this);
    btnClose->setObjectName(QStringLiteral("btnClose"));
    // Closing only accepts the dialog: changes were sent as they were made, and none are undone.
    connect(btnClose, &QPushButton::clicked, this, &QDialog::accept);

    auto *bottom = new QHBoxLayout;
    bottom->addWidget(new QLabel(QStringLiteral("exposure"), this));
    bottom->addWidget(edtExposure);
    bottom->addStretch();
    bottom->addWidget(btnClose);
    auto *layout = new QVBoxLayout(this);
    // For a null camera the note is the only change here; fillRow disables the rows when the
    // dialog is shown.
    if (!camera) {
        auto *note = new QLabel(QStringLiteral("이 카메라에는 바꿀 수 있는 설정이 없습니다."), this);
        note->setObjectName(QStringLiteral("lblNoControls"));
        layout->addWidget(note);
    }
    layout->addLayout(grid);
    layout->addLayout(bottom);
    keepVisualTabOrder(this);
}

void TfrmCameraControl::showEvent(QShowEvent *event)
{
    // Setting ranges, values and check states emits change signals; FInitializing makes sendsTo
    // refuse them, so showing the dialog writes nothing to the camera. Each show refills the rows
    // from the camera.
    FInitializing = true;
    for (int i = 0; i < kCameraPropertyCount; ++i)
        fillRow(i);
    FInitializing = false;
    QDialog::showEvent(event);
}

void TfrmCameraControl::fillRow(int index)
{
    SettingGroup &g = FSettingGroup[std::size_t(index)];
    const ControlProperty property = propertyAt(index);
    // A missing camera or property gets a one-step range, no ticks and every control disabled.
    if (!VideoCamera || !VideoCamera->isAvailable(property)) {
        g.slider->setRange(0, 1);
        g.slider->setValue(1);
        g.slider->setTickPosition(QSlider::NoTicks);
        g.slider->setEnabled(false);
        g.automatic->setEnabled(false);
        g.reset->setEnabled(false);
        return;
    }
    const CameraControlRange range = VideoCamera->range(property);
    // "자동" only where the camera has an automatic mode; elsewhere the box would do nothing.
    g.automatic->setEnabled(VideoCamera->hasAuto(property));
    // Checked only when the property has an automatic mode and it is on.
    g.automatic->setChecked(VideoCamera->hasAuto(property) && VideoCamera->isAuto(property));
    g.slider->setRange(range.minimum, range.maximum);
    g.slider->setTickInterval(range.step);
    g.slider->setSingleStep(range.step);
    // Example: with range 0..100 and a camera value of 30, the position is 100 + 0 - 30 = 70.
    // valueAt is its own inverse, so the same call converts both ways.
    g.slider->setValue(valueAt(range, VideoCamera->value(property)));
    // Called after the box is set, so the slider and reset follow its state.
    enableByAuto(index);
    if (property == ControlProperty::Exposure)
        refreshExposure();
}

void TfrmCameraControl::enableByAuto(int index)
{
    SettingGroup &g = FSettingGroup[std::size_t(index)];
    // In automatic mode the slider and reset are disabled, leaving only the box usable.
    const bool manual = !g.automatic->isChecked();
    g.slider->setEnabled(manual);
    g.reset->setEnabled(manual);
}

// The text is empty when there is no camera.
void TfrmCameraControl::refreshExposure() { edtExposure->setText(VideoCamera ? VideoCamera->exposureText() : QString()); }

bool TfrmCameraControl::sendsTo(int index) const
{
    // FInitializing is set both while showEvent fills the rows and while defaultClicked moves a
    // slider.
    return !FInitializing && VideoCamera && VideoCamera->isAvailable(propertyAt(index));
}

void TfrmCameraControl::sliderOrAutoChanged(int index)
{
    if (!sendsTo(index))
        return;
    const ControlProperty property = propertyAt(index);
    SettingGroup &g = FSettingGroup[std::size_t(index)];
    // Sends the auto flag and the slider position converted back to a value, with false as the
    // last argument. Example: range -10..10 and position -4 give 10 + (-10) - (-4) = 4.
    VideoCamera->set(property, g.automatic->isChecked(), valueAt(VideoCamera->range(property), g.slider->value()), false);
    // Enables or disables the slider and reset to match the new auto state.
    enableByAuto(index);
    if (property == ControlProperty::Exposure)
        refreshExposure();
}

void TfrmCameraControl::defaultClicked(int index)
{
    if (!sendsTo(index))
        return;
    const ControlProperty property = propertyAt(index);
    SettingGroup &g = FSettingGroup[std::size_t(index)];
    const CameraControlRange range = VideoCamera->range(property);
    // The same call as a slider change but with true as the last argument; afterwards the slider
    // shows the value the camera reports.
    VideoCamera->set(property, g.automatic->isChecked(), valueAt(range, g.slider->value()), true);
    // Moving the slider to the camera's value must not send it back as a manual change.
    FInitializing = true;
    g.slider->setValue(valueAt(range, VideoCamera->value(property)));
    // Cleared at once so that later user moves are sent again.
    FInitializing = false;
    if (property == ControlProperty::Exposure)
        refreshExposure();
}
