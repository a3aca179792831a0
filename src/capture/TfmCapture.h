#pragma once

#include "CaptureDialogs.h"
#include "Dataset.h"
#include "ShootingStore.h"

#include <QWidget>
#include <memory>

class CameraPanel;
class CaptureCameras;
class CaptureView;
class DataGrid;
class PhotoView;
class QAction;
class QCheckBox;
class QFrame;
class QLabel;
class QMenu;
class QPushButton;
class QSlider;
class TdmDBCommon;
class ThumbnailStrip;

// "사진캡쳐": photographs the current member with up to three cameras (front, side, back)
// into the member's shootings, keeps the selected area of the large view as a new picture
// of the current shooting, manages the shootings and their pictures, imports photographs
// and stores the member's face photo. A tabbed child of the main window.
class TfmCapture : public QWidget {
    Q_OBJECT
public:
    TfmCapture(TdmDBCommon &dm, const CaptureCameraFactory &cameras, CaptureDialogs dialogs, QWidget *parent = nullptr);
    ~TfmCapture() override;

    QString CURRENT_MEMBER_UID;

    CaptureCameras &cameras() const { return *m_cameras; }
    CaptureView *largeView() const { return ImageEnVect2; }
    QMenu *popupMenu() const { return m_popup; }

    // Heights of the thumbnail panel after F9 and F10.
    static constexpr int kSmallStrip = 60;
    static constexpr int kLargeStrip = 190;

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    friend class CaptureProgress;

    void buildControls();
    QWidget *buildMemberBox();
    QWidget *buildCameraColumn();
    QWidget *buildViewArea();
    QWidget *buildShootingColumn();
    QWidget *buildThumbnailPanel();
    void buildProgressPanel();
    void buildPopupMenu();
    void buildShortcuts();
    QAction *addPopupEntry(const QString &text, const char *name, bool enabled);

    void FormActivate();
    void showMember();
    void loadMember();
    void RetrieveThumbnailList();
    void refreshShootings(const QString &focusUid);
    void renumberShootings();
    QString focusedShootingUid() const;
    void reloadPictureList();

    void liveFrame(const QImage &frame, int quarterTurns);
    void cameraSettings(int no);
    void previewStopped(int no);
    // A lost camera that fed the large view leaves it empty unless another took over.
    void cameraLost(int no, bool wasActive);

    void btnCaptureClick();
    void popupCaptureClick();
    bool captureInto(const QString &tempFile);
    void btnFaceCaptureClick();
    void btnImportClick();
    void btnRotateClick();
    void btnClearClick();
    void autoFitToggled(bool on);
    void guideLinesToggled(bool on);
    void memberClick();
    void btnDetailsClick();
    void btnRecordsClick();

    void btnCheckAddClick();
    void btnCheckEditClick();
    void btnCheckDeleteClick();
    void gridCheckFocusChanged();

    void thumbnailClick();
    void btnThumbDeleteClick();
    void refillStripKeepingSelection();
    void setStripHeight(int height);
    // Cells `height` high and a third of that wide.
    void setThumbnailCellHeight(int height);
    // F9/F10 size the cells from the panel, a window resize from the strip's client height.
    void fitThumbnailCells();
    void saveThumbnail();

    void updateGhost();
    QByteArray encodeSelection();
    void showPicture(const QImage &image);
    void showProgress(bool on);

    TdmDBCommon &m_dm;
    ShootingStore m_store;
    CaptureDialogs m_dialogs;
    std::unique_ptr<CaptureCameras> m_cameras;
    Dataset m_numbers; // UID -> running number, for the "No" column
    bool m_gridReloading = false;
    bool m_cellsFollowPanel = true; // the last sizing was F9/F10, not a window resize

    QPushButton *pnlName = nullptr;
    QPushButton *pnlNo = nullptr;
    CaptureView *ImageEnVect2 = nullptr;
    PhotoView *ImageEnVect3 = nullptr;
    ThumbnailStrip *ImageEnMView = nullptr;
    QWidget *pnlThumbnails = nullptr;
    DataGrid *gridCheck = nullptr;
    QLabel *lblImageSize = nullptr;
    QFrame *pnlProcess = nullptr;
    QLabel *lblMessage = nullptr;
    QLabel *lblCount = nullptr;
    QCheckBox *chkAutoFit = nullptr;
    QCheckBox *chkGuideLines = nullptr;
    QCheckBox *chkGhost = nullptr;
    QSlider *sldGhostOpacity = nullptr;
    QMenu *m_popup = nullptr;
    QAction *actAutoFit = nullptr;
    QAction *actGuideLines = nullptr;
};
