/*
 * Captures a face photo from a camera input or from a picture file. PhotoCapture, built on the
 * owned CameraSource, holds both the live picture and the captured one and signals each change.
 * The large view ImageEnVect2 follows the live picture and the small ImageEnVect3 follows the
 * captured one. The controls only forward device choice, rotation, freezing, preview and capture
 * requests to PhotoCapture. Capturing copies the region selected in the large view, and 저장 종료
 * accepts only once something has been captured, which picture() then returns.
 */
#include "TfmPictureGenerator.h"

#include "CameraSettingsDialog.h"
#include "CameraSource.h"
#include "MemberDialogParts.h"
#include "PhotoCapture.h"
#include "PhotoView.h"
#include "MemberPhoto.h"
#include "PictureFileImport.h"
#include "Prompt.h"
#include "VisualTabOrder.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
const QString kNoCapture = QStringLiteral("저장할 사진을 캡쳐하세요.");
} // namespace

TfmPictureGenerator::TfmPictureGenerator(std::unique_ptr<CameraSource> camera, QWidget *parent)
    : QDialog(parent), m_camera(std::move(camera)), m_capture(std::make_unique<PhotoCapture>(*m_camera))
{
    setObjectName(QStringLiteral("TfmPictureGenerator"));
    setWindowTitle(QStringLiteral("사진촬영"));
    keepVisualTabOrder(this);
    buildControls();
    // The initial device list selects the first input, or none when the list is empty.
    fillDevices(m_camera->inputs());
    connect(m_capture.get(), &PhotoCapture::pictureChanged, this, &TfmPictureGenerator::showPicture);
    connect(m_capture.get(), &PhotoCapture::capturedChanged, this,
            [this] { ImageEnVect3->setImage(m_capture->captured()); });
}

TfmPictureGenerator::~TfmPictureGenerator()
{
    // The capture object listens to the camera; it goes first.
    m_capture.reset();
    if (m_camera)
        m_camera->disconnectInput();
}

// Returns a null QImage until something has been captured.
QImage TfmPictureGenerator::picture() const { return m_capture->captured(); }

void TfmPictureGenerator::buildControls()
{
    ImageEnVect2 = new PhotoView(this);
    ImageEnVect2->setObjectName(QStringLiteral("ImageEnVect2"));
    ImageEnVect2->setMinimumSize(480, 360);
    // The user drags here the region that 사진 캡쳐 copies out of this view.
    ImageEnVect2->setRegionSelectionEnabled(true);
    ImageEnVect3 = new PhotoView(this);
    ImageEnVect3->setObjectName(QStringLiteral("ImageEnVect3"));
    // Captured photos are previewed at this fixed size.
    ImageEnVect3->setFixedSize(150, 180);

    cboVideoDevices = new QComboBox(this);
    cboVideoDevices->setObjectName(QStringLiteral("cboVideoDevices"));
    // Its text is passed with the device number on every setDevice and chooseDevice call.
    edtDeviceIndex = new QLineEdit(QStringLiteral("0"), this);
    edtDeviceIndex->setObjectName(QStringLiteral("edtDeviceIndex"));
    edtDeviceIndex->setMaximumWidth(40);
    chkRotate = new QCheckBox(QStringLiteral("회전"), this);
    chkRotate->setObjectName(QStringLiteral("chkRotate"));
    cbAngle = new QComboBox(this);
    cbAngle->setObjectName(QStringLiteral("cbAngle"));
    // applyRotation turns the chosen text into the angle with toInt, so these items give 90 and
    // -90.
    cbAngle->addItems({QStringLiteral("90"), QStringLiteral("-90")});
    chkFit = new QCheckBox(QStringLiteral("화면맞춤"), this);
    chkFit->setObjectName(QStringLiteral("chkFit"));
    chkFit->setChecked(true);
    chkFreeze = new QCheckBox(QStringLiteral("화면정지"), this);
    chkFreeze->setObjectName(QStringLiteral("chkFreeze"));

    auto *deviceRow = new QHBoxLayout;
    deviceRow->addWidget(new QLabel(QStringLiteral("장치:"), this));
    deviceRow->addWidget(cboVideoDevices, 1);
    deviceRow->addWidget(edtDeviceIndex);
    deviceRow->addWidget(chkRotate);
    deviceRow->addWidget(cbAngle);
    deviceRow->addWidget(new QLabel(QStringLiteral("도"), this));
    deviceRow->addWidget(chkFit);
    deviceRow->addWidget(chkFreeze);

    auto *cameraButtons = new QHBoxLayout;
    connect(namedButton(this, "btnPreview", QStringLiteral("미리보기"), cameraButtons), &QPushButton::clicked, this,
            &TfmPictureGenerator::btnPreviewClick);
    connect(namedButton(this, "btnStop", QStringLiteral("정지"), cameraButtons), &QPushButton::clicked, this,
            &TfmPictureGenerator::btnStopClick);
    connect(namedButton(this, "btnRefresh", QStringLiteral("새로고침"), cameraButtons), &QPushButton::clicked, this,
            &TfmPictureGenerator::btnRefreshClick);
    connect(namedButton(this, "btnSettings", QStringLiteral("설정"), cameraButtons), &QPushButton::clicked, this,
            &TfmPictureGenerator::btnSettingsClick);
    cameraButtons->addStretch();

    auto *side = new QVBoxLayout;
    side->addWidget(ImageEnVect3);
    connect(namedButton(this, "btnCapture", QStringLiteral("사진 캡쳐"), side), &QPushButton::clicked, this,
            &TfmPictureGenerator::btnCaptureClick);
    connect(namedButton(this, "btnOpenFile", QStringLiteral("파일 열기"), side), &QPushButton::clicked, this,
            &TfmPictureGenerator::btnOpenFileClick);
    connect(namedButton(this, "btnRotate", QStringLiteral("사진 회전"), side), &QPushButton::clicked, this,
            &TfmPictureGenerator::btnRotateClick);
    connect(namedButton(this, "btnClear", QStringLiteral("화면 삭제"), side), &QPushButton::clicked, this,
            &TfmPictureGenerator::btnClearClick);
    side->addStretch();
    connect(namedButton(this, "btnSaveClose", QStringLiteral("저장 종료"), side), &QPushButton::clicked, this,
            &TfmPictureGenerator::btnSaveCloseClick);

    auto *grid = new QGridLayout(this);
    // The device row and the camera buttons span both columns; the large view takes the spare
    // width and height.
    grid->addLayout(deviceRow, 0, 0, 1, 2);
    grid->addLayout(cameraButtons, 1, 0, 1, 2);
    grid->addWidget(ImageEnVect2, 2, 0);
    grid->addLayout(side, 2, 1);
    grid->setRowStretch(2, 1);
    grid->setColumnStretch(0, 1);

    // activated fires only on a user's choice, not when fillDevices sets the index.
    connect(cboVideoDevices, &QComboBox::activated, this, &TfmPictureGenerator::cboVideoDevicesChange);
    connect(chkRotate, &QCheckBox::toggled, this, &TfmPictureGenerator::applyRotation);
    connect(cbAngle, &QComboBox::currentIndexChanged, this, &TfmPictureGenerator::applyRotation);
    connect(chkFit, &QCheckBox::toggled, this, &TfmPictureGenerator::chkFitClick);
    connect(chkFreeze, &QCheckBox::toggled, this, &TfmPictureGenerator::chkFreezeClick);
}

void TfmPictureGenerator::fillDevices(const QStringList &inputs)
{
    // Keeps cboVideoDevicesChange from acting while the list is rebuilt; the device is then set
    // once below.
    m_filling = true;
    cboVideoDevices->clear();
    cboVideoDevices->addItems(inputs);
    cboVideoDevices->setCurrentIndex(inputs.isEmpty() ? -1 : 0);
    m_filling = false;
    // An empty list leaves the index at -1, which std::max turns into device 0.
    m_capture->setDevice(std::max(0, cboVideoDevices->currentIndex()), edtDeviceIndex->text());
}

void TfmPictureGenerator::applyRotation()
{
    // Example: with 회전 ticked and -90 chosen this sends (true, -90); unticking sends false with
    // the same angle.
    m_capture->setRotation(chkRotate->isChecked(), cbAngle->currentText().toInt());
}

void TfmPictureGenerator::showPicture() { ImageEnVect2->setImage(m_capture->picture()); }

void TfmPictureGenerator::btnPreviewClick()
{
    // The device is sent again so that a changed index text takes effect on this preview.
    m_capture->setDevice(std::max(0, cboVideoDevices->currentIndex()), edtDeviceIndex->text());
    m_capture->preview();
}

void TfmPictureGenerator::cboVideoDevicesChange(int index)
{
    // Skips the changes fillDevices makes, while a user's pick goes straight to chooseDevice.
    if (!m_filling)
        m_capture->chooseDevice(index, edtDeviceIndex->text());
}

void TfmPictureGenerator::btnStopClick() { m_capture->stop(); }

// The refreshed input list replaces the combo box's items and resets the device to the first
// entry.
void TfmPictureGenerator::btnRefreshClick() { fillDevices(m_capture->refresh()); }

void TfmPictureGenerator::btnSettingsClick()
{
    m_capture->setDevice(std::max(0, cboVideoDevices->currentIndex()), edtDeviceIndex->text());
    // The property pages open only after the input reconnects.
    if (!m_capture->reconnect())
        return;
    CameraSettingsDialog pages(*m_camera, this);
    m_settingsRunner(pages);
}

void TfmPictureGenerator::btnCaptureClick()
{
    // The selection is cleared only after a successful capture, so a failed capture can be retried
    // with the same region.
    if (m_capture->capture(ImageEnVect2->region()))
        ImageEnVect2->clearRegion();
}

void TfmPictureGenerator::btnOpenFileClick()
{
    // The camera stops even when the file dialog is then cancelled.
    m_capture->stop();
    const QString path = Prompt::instance().openFileName(QStringLiteral("사진 열기"), QString(),
                                                         QStringLiteral("그림 파일 (*.jpg *.jpeg *.png *.bmp)"));
    if (path.isEmpty())
        return;
    // A file that cannot be imported gives a null image and leaves the pictures unchanged.
    const QImage image = importPictureFile(path, kFacePhotoSourceSide);
    if (!image.isNull())
        m_capture->openPicture(image);
}

void TfmPictureGenerator::btnRotateClick() { m_capture->rotatePicture(); }

void TfmPictureGenerator::btnClearClick() { m_capture->clearPicture(); }

void TfmPictureGenerator::btnSaveCloseClick()
{
    // Without a capture, the dialog stays open after the message.
    if (m_capture->captured().isNull()) {
        Prompt::instance().message(kNoCapture, Prompt::Icon::Information);
        return;
    }
    accept();
}

// The one checkbox state is passed for both fitting arguments.
void TfmPictureGenerator::chkFitClick(bool checked) { ImageEnVect2->setFitting(checked, checked); }

void TfmPictureGenerator::chkFreezeClick(bool checked) { m_capture->setFrozen(checked); }
