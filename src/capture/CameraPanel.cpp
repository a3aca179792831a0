/*
 * Builds one camera's collapsible panel and wires it both ways. User choices in the combo boxes
 * and buttons go to CaptureCameras or straight to the camera source. Signals from the source and
 * from CaptureCameras refill the lists, show a lost-camera notice or repaint the small preview.
 * Every control's object name is its prefix followed by the camera number, and the number is also
 * stored as a "tag" property. The m_filling flag keeps list rebuilding from being mistaken for a
 * user's pick.
 */
#include "CameraPanel.h"

#include "CameraPreview.h"
#include "CameraSource.h"
#include "CaptureCameras.h"
#include "CaptureTexts.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
// For example, ("cboVideoDevices", 2) gives "cboVideoDevices2".
QString nameOf(const char *prefix, int no) { return QString::fromLatin1(prefix) + QString::number(no); }

template <typename T> T *tagged(T *widget, const char *prefix, int no)
{
    widget->setObjectName(nameOf(prefix, no));
    widget->setProperty("tag", no);
    return widget;
}

const QStringList &cameraTitles()
{
    // Indexed by camera number minus one; QStringList::value returns an empty string for numbers
    // past three, which leaves the tooltip empty.
    static const QStringList titles{QStringLiteral("카메라1(정면)"), QStringLiteral("카메라2(측면)"),
                                    QStringLiteral("카메라3(후면)")};
    return titles;
}
} // namespace

CameraPanel::CameraPanel(CaptureCameras &cameras, int no, QWidget *parent)
    : QGroupBox(QStringLiteral("카메라") + QString::number(no), parent), m_cameras(cameras), m_no(no)
{
    setObjectName(nameOf("pnlCamera", no));
    setCheckable(true);
    setChecked(true);
    m_body = new QWidget(this);
    m_preview = tagged(new CameraPreview(cameras.camera(no), m_body), "RecorderCAM", no);
    m_preview->setToolTip(cameraTitles().value(no - 1));
    m_devices = tagged(new QComboBox(m_body), "cboVideoDevices", no);
    m_formats = tagged(new QComboBox(m_body), "cboVideoFormats", no);
    m_rotation = tagged(new QComboBox(m_body), "cboRotation", no);
    m_rotation->addItems({QStringLiteral("0°"), QStringLiteral("90°"), QStringLiteral("180°"), QStringLiteral("270°")});
    m_rotation->setCurrentIndex(CaptureCameras::initialRotation(no));
    auto *on = tagged(new QPushButton(QStringLiteral("미리보기ON"), m_body), "btnPreviewOn", no);
    auto *off = tagged(new QPushButton(QStringLiteral("미리보기OFF"), m_body), "btnPreviewOff", no);
    auto *settings = tagged(new QPushButton(QStringLiteral("카메라설정"), m_body), "btnCameraSettings", no);
    m_state = tagged(new QLabel(m_body), "lblCameraState", no);
    m_state->setWordWrap(true);
    m_state->setStyleSheet(QStringLiteral("color: #c00000;"));
    m_state->hide();

    auto *form = new QFormLayout;
    form->addRow(m_devices);
    form->addRow(m_formats);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(on);
    buttons->addWidget(off);
    form->addRow(buttons);
    auto *rotationRow = new QHBoxLayout;
    rotationRow->addWidget(settings);
    rotationRow->addWidget(new QLabel(QStringLiteral("회전:"), m_body));
    rotationRow->addWidget(m_rotation);
    form->addRow(rotationRow);
    form->addRow(m_state);
    auto *bodyLayout = new QHBoxLayout(m_body);
    bodyLayout->setContentsMargins(0, 0, 0, 0);
    bodyLayout->addWidget(m_preview, 0, Qt::AlignTop);
    bodyLayout->addLayout(form, 1);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_body);

    fillDevices();
    // activated fires only on user choices, not on the programmatic setCurrentIndex in
    // fillDevices.
    connect(m_devices, &QComboBox::activated, this, &CameraPanel::devicePicked);
    connect(m_formats, &QComboBox::activated, this, &CameraPanel::formatPicked);
    // currentIndexChanged also fires on programmatic changes, so any rotation change reaches the
    // cameras and the preview.
    connect(m_rotation, &QComboBox::currentIndexChanged, this, &CameraPanel::rotationPicked);
    connect(on, &QPushButton::clicked, this, &CameraPanel::previewOnClick);
    connect(off, &QPushButton::clicked, this, &CameraPanel::previewOffClick);
    connect(settings, &QPushButton::clicked, this, [this] { emit settingsRequested(m_no); });
    connect(m_preview, &CameraPreview::doubleClicked, this, [this] { m_cameras.setActive(m_no); });
    // The signal is shared by all panels, so each panel keeps only its own camera's frames.
    connect(&cameras, &CaptureCameras::previewFrame, this, [this](int n) {
        if (n == m_no)
            m_preview->frameArrived();
    });
    connect(&cameras.camera(no), &CameraSource::inputsChanged, this, &CameraPanel::fillDevices);
    connect(&cameras.camera(no), &CameraSource::deviceSelected, this, &CameraPanel::deviceSelected);
    connect(&cameras, &CaptureCameras::cameraLost, this, &CameraPanel::cameraLost);
    connect(this, &QGroupBox::toggled, this, &CameraPanel::collapse);
    // The initial index was set before the connection existed, so it is applied by hand once, to
    // both the cameras and the preview.
    rotationPicked(m_rotation->currentIndex());
}

void CameraPanel::collapse(bool open) { m_body->setVisible(open); }

void CameraPanel::fillDevices()
{
    // Clearing and refilling the combo box can change its index; the flag makes devicePicked
    // ignore anything during the rebuild.
    m_filling = true;
    const CameraSource &camera = m_cameras.camera(m_no);
    m_devices->clear();
    m_devices->addItems(camera.inputs());
    // The camera's selection is clamped to the last entry, so a shrunken list still shows a valid
    // item.
    if (m_devices->count() > 0 && camera.selectedIndex() >= 0)
        m_devices->setCurrentIndex(std::min(camera.selectedIndex(), m_devices->count() - 1));
    m_filling = false;
    // The formats are refilled after every device refill, because they depend on the device now
    // open.
    fillFormats();
}

void CameraPanel::fillFormats()
{
    m_formats->clear();
    m_formats->addItems(m_cameras.camera(m_no).formats());
}

void CameraPanel::devicePicked(int index)
{
    if (m_filling || index < 0)
        return;
    // The list is not updated here; it follows when the camera emits deviceSelected.
    m_cameras.chooseDevice(m_no, index); // the camera reports the device it opened
}

void CameraPanel::deviceSelected()
{
    m_state->hide();
    fillDevices();
}

void CameraPanel::cameraLost(int no)
{
    if (no != m_no)
        return;
    // The notice stays visible until the camera next opens a device.
    m_state->setText(CaptureTexts::cameraLost);
    m_state->show();
    fillDevices();
}

void CameraPanel::formatPicked(int index)
{
    if (index >= 0)
        m_cameras.camera(m_no).selectFormat(index);
}

void CameraPanel::rotationPicked(int index)
{
    m_cameras.setRotation(m_no, index);
    m_preview->setQuarterTurns(index);
}

void CameraPanel::previewOnClick() { m_cameras.startPreview(m_no); }

void CameraPanel::previewOffClick()
{
    m_cameras.stopPreview(m_no);
    // Listeners are told only after the preview has been stopped.
    emit previewStopped(m_no);
}
