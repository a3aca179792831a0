/*
 * Builds the full member dialog: the photo area with its "사진" button on the left, the shared
 * member fields on the right and the save/cancel row below. "사진" makes a camera through the
 * factory and runs the picture dialog through the runner. Only an accepted picture replaces the
 * held photo, which is then redrawn.
 */
#include "TfmMemberEdit.h"

#include "CameraInputs.h"
#include "GlobalVar.h"
#include "AppSettings.h"
#include "MemberDialogParts.h"
#include "MemberFields.h"
#include "PhotoView.h"
#include "TfmPictureGenerator.h"
#include "VisualTabOrder.h"

#include <QGridLayout>
#include <QPushButton>

TfmMemberEdit::TfmMemberEdit(const Dataset &centres, QWidget *parent)
    : QDialog(parent), m_fields(new MemberFields(centres, this)), m_photoView(new PhotoView(this)),
      m_cameraFactory(defaultCameraFactory())
{
    setObjectName(QStringLiteral("TfmMemberEdit"));
    setWindowTitle(QStringLiteral("회원정보"));
    keepVisualTabOrder(this);
    m_photoView->setObjectName(QStringLiteral("imgPhoto"));
    m_photoView->setFixedSize(150, 180);
    QPushButton *btnPhoto = namedButton(this, "btnPhoto", QStringLiteral("사진"));
    connect(btnPhoto, &QPushButton::clicked, this, &TfmMemberEdit::btnPhotoClick);

    auto *grid = new QGridLayout(this);
    grid->addWidget(m_photoView, 0, 0, Qt::AlignTop);
    grid->addWidget(btnPhoto, 1, 0, Qt::AlignTop);
    grid->addWidget(m_fields, 0, 1, 3, 1);
    // With no save action set, the lambda reports success, so "저장" closes the dialog without
    // storing anything.
    grid->addWidget(saveCancelButtons(this, [this] { return !m_save || m_save(); }), 3, 0, 1, 2);
    grid->setRowStretch(2, 1);
    grid->setSizeConstraint(QLayout::SetFixedSize);
}

void TfmMemberEdit::showPhoto() { m_photoView->setImage(m_photo.image()); }

void TfmMemberEdit::btnPhotoClick()
{
    TfmPictureGenerator generator(m_cameraFactory(), this);
    // A refused or cancelled picture dialog leaves the earlier photo as it was.
    if (!m_photoRunner(generator))
        return;
    m_photo.setImage(generator.picture());
    showPhoto();
}

CameraFactory defaultCameraFactory()
{
    return [] {
        // The setting is read on each call of the factory, which happens on each "사진" click, so a
        // changed setting applies to the next click.
        const bool synthetic = AppSettings::CameraSettings::syntheticCamera(settingsFolder());
        // Ownership passes from the returned pointer into a unique_ptr of the base CameraSource
        // type.
        return std::unique_ptr<CameraSource>(CameraInputs::forThisMachine(synthetic).release());
    };
}
