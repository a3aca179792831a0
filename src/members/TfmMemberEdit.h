#pragma once

#include "DialogRunner.h"
#include "MemberPhoto.h"

#include <QDialog>

class Dataset;
class MemberFields;
class PhotoView;

// "회원정보": the member dialog the member list registers and edits with. It only shows
// and collects values; MemberSequences stores them.
class TfmMemberEdit : public QDialog {
    Q_OBJECT
public:
    explicit TfmMemberEdit(const Dataset &centres, QWidget *parent = nullptr);

    MemberFields &fields() { return *m_fields; }
    MemberPhoto &photo() { return m_photo; }
    void showPhoto();

    // Runs on "저장" while the dialog is open; the dialog closes only when it returns true,
    // so a failed save keeps everything typed and a new photo.
    void setSaveAction(std::function<bool()> save) { m_save = std::move(save); }

    // How "사진" makes its camera and shows the photo dialog (tests replace both).
    void setCameraFactory(CameraFactory factory) { m_cameraFactory = std::move(factory); }
    void setPhotoDialogRunner(DialogRunner runner) { m_photoRunner = std::move(runner); }

private:
    void btnPhotoClick();

    MemberFields *m_fields;
    PhotoView *m_photoView;
    MemberPhoto m_photo;
    CameraFactory m_cameraFactory;
    DialogRunner m_photoRunner = execDialog;
    std::function<bool()> m_save;
};

// The camera of this machine for the photo dialog: its cameras, and the synthetic test
// camera when there is none or when Camera.ini in the application folder says
// "[Camera] SyntheticCamera=1".
CameraFactory defaultCameraFactory();
