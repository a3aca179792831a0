/*
 * Runs the capture window: a member's shootings in a grid, the focused shooting's pictures in a
 * thumbnail strip, and a large view fed by the active camera or by a stored or imported picture.
 * Frames come through CaptureCameras' liveFrame. A capture encodes the view's selected area as
 * JPEG, stores it via ShootingStore under gsCheckID, then reloads the lists and the ghost. The
 * member is taken from the globals gsMemberUID and CURRENT_MEMBER_UID. Database work runs inside
 * runGuarded, whose result tells callers whether it got through. Grid reloads are bracketed by
 * m_gridReloading so they do not refetch thumbnails.
 */
#include "TfmCapture.h"

#include "CameraSource.h"
#include "CaptureCameras.h"
#include "CaptureSelection.h"
#include "CaptureTexts.h"
#include "CaptureView.h"
#include "CommonTexts.h"
#include "DataGrid.h"
#include "GhostPicture.h"
#include "GlobalVar.h"
#include "MemberStore.h"
#include "PictureFileImport.h"
#include "FileSaving.h"
#include "Prompt.h"
#include "TfmDateSelector.h"
#include "TfrmCameraControl.h"
#include "ThumbnailStrip.h"
#include "UdmDBCommon.h"
#include "WaitCursor.h"
#include "imaging/ImageEdits.h"
#include "imaging/Picture.h"

#include <QCheckBox>
#include <QFile>
#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QSlider>

namespace {
const QString kUid = QStringLiteral("UID");
const QString kId = QStringLiteral("ID");
const QString kImage = QStringLiteral("IMAGE_DATA");

// A braced list evaluates left to right, so the first factory call becomes camera 1 (front) and
// the third camera 3 (back).
std::array<std::unique_ptr<CameraSource>, CaptureCameras::kCount> makeCameras(const CaptureCameraFactory &factory)
{
    return {factory(), factory(), factory()};
}
} // namespace

// The progress panel and the hourglass while saving; both go however the save ends.
class CaptureProgress {
public:
    // The panel is shown on construction and hidden in the destructor, so an early return or an
    // exception during the save still removes it. The WaitCursor member holds the hourglass for
    // the same span.
    explicit CaptureProgress(TfmCapture &window) : m_window(window) { m_window.showProgress(true); }
    ~CaptureProgress() { m_window.showProgress(false); }
    CaptureProgress(const CaptureProgress &) = delete;
    CaptureProgress &operator=(const CaptureProgress &) = delete;

private:
    TfmCapture &m_window;
    WaitCursor m_cursor;
};

TfmCapture::TfmCapture(TdmDBCommon &dm, const CaptureCameraFactory &cameras, CaptureDialogs dialogs, QWidget *parent)
    : QWidget(parent), m_dm(dm), m_store(dm.connection()), m_dialogs(std::move(dialogs)),
      m_cameras(std::make_unique<CaptureCameras>(makeCameras(cameras)))
{
    // Controls exist before the camera signals are connected, so a first liveFrame finds the large
    // view in place.
    buildControls();
    showMember();
    connect(m_cameras.get(), &CaptureCameras::liveFrame, this, &TfmCapture::liveFrame);
    connect(m_cameras.get(), &CaptureCameras::cameraLost, this, &TfmCapture::cameraLost);
    // A picture replaced on another workstation: the strip shows its new thumbnail.
    connect(&m_dm, &TdmDBCommon::picturesReplaced, this, [this] {
        // Without a shooting loaded there is no strip to refresh.
        if (m_dm.PICTURE_DATA_SEL.isEmpty())
            return;
        runGuarded([this] {
            reloadPictureList();
            ImageEnMView->refillKeepingSelection([this] { m_dm.RetrieveThumbnails(*ImageEnMView); });
        });
    });
}

// Cameras are stopped here as well as in closeEvent.
TfmCapture::~TfmCapture() { m_cameras->stopAll(); }

void TfmCapture::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // Runs on every show, so a member chosen in another window is picked up when this one
    // reappears.
    FormActivate();
}

void TfmCapture::closeEvent(QCloseEvent *event)
{
    m_cameras->stopAll();
    QWidget::closeEvent(event);
}

void TfmCapture::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // Centres the progress panel horizontally, a quarter of the way down: an 800×600 window with a
    // 300-wide panel puts it at (250, 150).
    pnlProcess->move((width() - pnlProcess->width()) / 2, height() / 4);
    // The strip's client height, which its scroll bar may have taken from.
    m_cellsFollowPanel = false;
    fitThumbnailCells();
}

bool TfmCapture::eventFilter(QObject *watched, QEvent *event)
{
    // The window's own resize comes before its children are laid out (on the first show, or a
    // tab maximised while another was in front): read there, the strip is still at its
    // initial size. Its client area's own resize gives the real height.
    if (watched == ImageEnMView->viewport() && event->type() == QEvent::Resize)
        fitThumbnailCells();
    return QWidget::eventFilter(watched, event);
}

void TfmCapture::fitThumbnailCells()
{
    // Panel height minus 24 after setStripHeight, otherwise the strip's client height minus 20. A
    // 320-pixel client gives cells 300 high and 100 wide.
    setThumbnailCellHeight(m_cellsFollowPanel ? pnlThumbnails->height() - 24 : ImageEnMView->viewport()->height() - 20);
}

// ---- member and shootings ----

void TfmCapture::FormActivate()
{
    // Nothing to load until a member has been chosen somewhere.
    if (gsMemberUID.isEmpty())
        return;
    runGuarded([this] {
        // Only a change of member reloads the shootings; for the same member, just the name and
        // the thumbnails are refreshed.
        if (gsMemberUID != CURRENT_MEMBER_UID) {
            CURRENT_MEMBER_UID = gsMemberUID;
            showMember();
            loadMember();
        } else {
            showMember();
        }
        RetrieveThumbnailList();
    });
}

void TfmCapture::showMember()
{
    // Without a member the box says how to choose one (a click on it).
    pnlName->setText(CURRENT_MEMBER_UID.isEmpty() ? CommonTexts::selectMember : gsMemberName);
    pnlNo->setText(CURRENT_MEMBER_UID.isEmpty() ? QString() : gsMemberTel);
}

void TfmCapture::loadMember()
{
    m_dm.RetrieveMemberPicture(CURRENT_MEMBER_UID);
    renumberShootings();
    // The flag makes gridCheckFocusChanged ignore the focus moves the reload causes; the caller
    // fetches thumbnails once afterwards.
    m_gridReloading = true;
    gridCheck->reload();
    m_gridReloading = false;
}

void TfmCapture::renumberShootings()
{
    QVector<Dataset::Row> rows;
    for (int i = 0; i < m_dm.PICTURE_DATA_SEL.recordCount(); ++i)
        rows.append({m_dm.PICTURE_DATA_SEL.value(i, kUid), i + 1});
    m_numbers = Dataset({kUid, QStringLiteral("NO")}, rows);
}

void TfmCapture::RetrieveThumbnailList()
{
    m_dm.RetrieveThumbnailList(*ImageEnMView);
    updateGhost();
}

QString TfmCapture::focusedShootingUid() const { return m_dm.PICTURE_DATA_SEL.value(kUid).toString(); }

void TfmCapture::refreshShootings(const QString &focusUid)
{
    Dataset fresh = m_dm.connection().selectProc(QStringLiteral("PICTURE_DATA_SEL"), {CURRENT_MEMBER_UID});
    // Fresh rows replace the dataset's rows, matched by UID. Focus returns to focusUid when one is
    // given, otherwise it stays where replaceRows leaves it.
    m_dm.PICTURE_DATA_SEL.replaceRows(fresh, kUid);
    if (!focusUid.isEmpty())
        m_dm.PICTURE_DATA_SEL.locate(kUid, focusUid);
    renumberShootings();
    m_gridReloading = true;
    gridCheck->reload();
    m_gridReloading = false;
}

void TfmCapture::reloadPictureList() { m_dm.reloadPictureList(); }

void TfmCapture::gridCheckFocusChanged()
{
    if (m_gridReloading)
        return;
    runGuarded([this] { RetrieveThumbnailList(); });
}

void TfmCapture::memberClick()
{
    // A missing or cancelled selection keeps the current member.
    if (!m_dialogs.selectMember || !m_dialogs.selectMember(this))
        return;
    runGuarded([this] {
        // The member the dialog put in the globals becomes the window's member.
        CURRENT_MEMBER_UID = gsMemberUID;
        showMember();
        loadMember();
        RetrieveThumbnailList();
    });
}

void TfmCapture::btnDetailsClick()
{
    if (m_dialogs.memberDetails)
        m_dialogs.memberDetails(this);
}

void TfmCapture::btnRecordsClick()
{
    if (CURRENT_MEMBER_UID.isEmpty()) {
        Prompt::instance().message(CommonTexts::selectMember);
        return;
    }
    if (m_dialogs.memberRecords)
        m_dialogs.memberRecords(this, CURRENT_MEMBER_UID);
}

void TfmCapture::btnCheckAddClick()
{
    if (CURRENT_MEMBER_UID.isEmpty()) {
        Prompt::instance().message(CommonTexts::selectMember);
        return;
    }
    // The new shooting is dated today by default; cancelling writes nothing.
    TfmDateSelector dialog(QDate::currentDate(), this);
    if (!m_dialogs.runDialog(dialog))
        return;
    runGuarded([&] {
        m_store.addShooting(CURRENT_MEMBER_UID, dialog.date());
        refreshShootings({});
        // Moves focus to the last row, then reloads the grid so it follows that focus before the
        // strip is filled for it.
        m_dm.PICTURE_DATA_SEL.last();
        m_gridReloading = true;
        gridCheck->reload();
        m_gridReloading = false;
        RetrieveThumbnailList();
    });
}

void TfmCapture::btnCheckEditClick()
{
    const QString uid = focusedShootingUid();
    if (uid.isEmpty())
        return;
    // The dialog starts at the focused shooting's date.
    TfmDateSelector dialog(m_dm.PICTURE_DATA_SEL.value(QStringLiteral("PICTURE_DATE")).toDate(), this);
    if (!m_dialogs.runDialog(dialog))
        return;
    runGuarded([&] {
        m_store.redateShooting(uid, dialog.date());
        // Refreshing with the same uid keeps the focus on the redated shooting.
        refreshShootings(uid);
    });
}

void TfmCapture::btnCheckDeleteClick()
{
    const QString uid = focusedShootingUid();
    if (uid.isEmpty())
        return;
    // Deleting removes the shooting with all its pictures, so it is confirmed first.
    if (!Prompt::instance().askYesNo(CommonTexts::deleteQuestion, CommonTexts::deleteCaption, Prompt::Icon::Warning))
        return;
    runGuarded([&] {
        m_store.deleteShooting(uid);
        // Focus is left where replaceRows puts it, and the strip is refilled for that shooting.
        refreshShootings({});
        RetrieveThumbnailList();
    });
}

// ---- cameras and the large view ----

void TfmCapture::liveFrame(const QImage &frame, int quarterTurns)
{
    ImageEnVect2->setFrame(frame, quarterTurns);
    const int active = m_cameras->activeCameraNo();
    // A level is shown only while a camera feeds the view; active 0 means a still picture.
    ImageEnVect2->setLevel(active ? m_cameras->camera(active).levelDegrees() : std::nullopt);
}

void TfmCapture::cameraSettings(int no)
{
    // Before a preview no device is open and every row would only show disabled.
    if (!m_cameras->camera(no).isConnected()) {
        Prompt::instance().message(CaptureTexts::startPreviewFirst);
        return;
    }
    TfrmCameraControl dialog(m_cameras->camera(no).cameraControl(), this);
    m_dialogs.runDialog(dialog);
}

// Stopping a preview empties the large view.
void TfmCapture::previewStopped(int) { btnClearClick(); }

void TfmCapture::cameraLost(int, bool wasActive)
{
    // Clears only when the lost camera fed the view and no other previewing camera took over
    // (active is then 0). Otherwise the next camera's frames replace the picture anyway.
    if (wasActive && m_cameras->activeCameraNo() == 0)
        btnClearClick();
}

void TfmCapture::showPicture(const QImage &image)
{
    ImageEnVect2->setImage(image);
    // Stills carry no level readout.
    ImageEnVect2->setLevel(std::nullopt);
}

void TfmCapture::btnRotateClick()
{
    if (!ImageEnVect2->isEmpty())
        showPicture(kinetrix::imaging::rotatedCounterClockwise(ImageEnVect2->image(), 90, palette().color(QPalette::Dark)));
}

void TfmCapture::btnClearClick() { ImageEnVect2->clear(); }

void TfmCapture::autoFitToggled(bool on)
{
    // On: large pictures shrink to the view, small ones keep their size; off the reverse.
    ImageEnVect2->setFitting(on, !on);
}

void TfmCapture::guideLinesToggled(bool on) { ImageEnVect2->setGuideLines(on); }

void TfmCapture::btnImportClick()
{
    // The import belongs to the focused shooting, because captureInto stores under gsCheckID.
    gsCheckID = focusedShootingUid();
    ImageEnVect2->clear();
    const QString path = Prompt::instance().openFileName(
        QStringLiteral("사진가져오기"), gsAppFolder, QStringLiteral("그림 파일 (*.jpg *.jpeg *.png *.bmp *.tif *.tiff)"));
    if (path.isEmpty())
        return;
    const QImage image = importPictureFile(path);
    if (image.isNull())
        return;
    // The camera would paint over the photograph with its next frame.
    m_cameras->setActive(0);
    showPicture(image);
    // Preselects the centre band, so a capture keeps that band unless the user selects another
    // area.
    ImageEnVect2->setRegion(centreBand(image.size()));
}

// ---- capture ----

QByteArray TfmCapture::encodeSelection()
{
    // The area goes through the hidden view, so what is stored is a plain picture: the
    // guide lines and the ghost belong to the large view's screen only.
    ImageEnVect3->setImage(selectedArea(ImageEnVect2->image(), ImageEnVect2->region()));
    const QByteArray jpeg = kinetrix::imaging::encodeJpeg(ImageEnVect3->image());
    // The region is cleared after encoding, so the next capture starts from the whole picture.
    ImageEnVect2->clearRegion();
    ImageEnVect3->clear();
    return jpeg;
}

void TfmCapture::showProgress(bool on)
{
    lblMessage->setText(CaptureTexts::saving);
    // Repositioned on every show, so it sits centred even after resizes made while it was hidden.
    pnlProcess->move((width() - pnlProcess->width()) / 2, height() / 4);
    pnlProcess->setVisible(on);
    if (on)
        pnlProcess->raise();
}

bool TfmCapture::captureInto(const QString &tempFile)
{
    // Without a shooting there is nothing to store under, and no progress is shown.
    if (m_dm.PICTURE_DATA_SEL.isEmpty()) {
        Prompt::instance().message(CaptureTexts::noShooting);
        return false;
    }
    CaptureProgress progress(*this);
    // An empty view saves nothing; the progress guard hides the panel on this return.
    if (ImageEnVect2->isEmpty())
        return false;
    // Read once here, before the save, so everything below uses the same shooting.
    const QString checkId = gsCheckID;
    // Where the area lies in the frame, for the ghost of the next visit.
    const ShootingStore::FramePlace place{selectedRect(ImageEnVect2->image(), ImageEnVect2->region()),
                                          ImageEnVect2->image().size()};
    // The place above must be taken before this call, which clears the region; afterwards
    // selectedRect would give the whole picture.
    const QByteArray jpeg = encodeSelection();
    // The copy to tempFile is best effort: a file that cannot be opened is skipped and the picture
    // still goes to the database.
    if (!tempFile.isEmpty()) {
        QFile file(tempFile);
        if (file.open(QIODevice::WriteOnly))
            file.write(jpeg);
    }
    // Returns runGuarded's result. After storing, it reloads the picture list, the grid (focus
    // kept on checkId), the strip and the ghost, since the new picture changes both PIC_CNT and
    // the ghost's IMAGE_IDX.
    return runGuarded([&] {
        m_store.addPicture(checkId, jpeg, place);
        reloadPictureList();
        refreshShootings(checkId);
        m_dm.RetrieveThumbnails(*ImageEnMView);
        updateGhost();
    });
}

void TfmCapture::btnCaptureClick() { captureInto({}); }

void TfmCapture::popupCaptureClick()
{
    gsCheckID = focusedShootingUid();
    // Like a plain capture, but under the focused shooting and with the JPEG also written to the
    // app folder.
    captureInto(gsAppFolder + CaptureTexts::tempImageFile);
}

void TfmCapture::btnFaceCaptureClick()
{
    // A face capture needs a member but no shooting; the selection becomes the member's photo.
    if (CURRENT_MEMBER_UID.isEmpty()) {
        Prompt::instance().message(CaptureTexts::noMember);
        return;
    }
    CaptureProgress progress(*this);
    if (ImageEnVect2->isEmpty())
        return;
    const QByteArray jpeg = encodeSelection();
    runGuarded([&] { MemberStore(m_dm.connection()).storePhoto(CURRENT_MEMBER_UID, jpeg); });
}

// ---- pictures of the shooting ----

void TfmCapture::thumbnailClick()
{
    const QString id = ImageEnMView->selectedName();
    // Nothing happens when no thumbnail is chosen or its row is not in CUSTOMER_IMAGE3_SEL.
    if (id.isEmpty() || !m_dm.CUSTOMER_IMAGE3_SEL.locate(kId, id))
        return;
    // All cameras stop and none stays active, so no frame replaces the stored picture.
    m_cameras->stopAll();
    m_cameras->setActive(0);
    std::optional<kinetrix::imaging::Picture> picture;
    // A failed read or an undecodable JPEG leaves the view empty of camera frames but otherwise
    // unchanged.
    if (!runGuarded([&] { picture = kinetrix::imaging::decodeJpeg(m_dm.pictureImage(id)); }) || !picture)
        return;
    showPicture(picture->image);
    lblImageSize->setText(QStringLiteral("%1(W) X %2(H)").arg(picture->image.width()).arg(picture->image.height()));
}

void TfmCapture::btnThumbDeleteClick()
{
    const QString id = ImageEnMView->selectedName();
    if (id.isEmpty())
        return;
    // The picture is removed from the shooting held in gsCheckID, and the count is recomputed for
    // it.
    const QString checkId = gsCheckID;
    runGuarded([&] {
        m_store.deletePicture(checkId, id);
        reloadPictureList();
        refreshShootings(checkId);
        m_dm.RetrieveThumbnails(*ImageEnMView);
        updateGhost();
    });
}

void TfmCapture::refillStripKeepingSelection()
{
    // Refilling selects the first picture; the one the user chose stays chosen.
    const QString selected = ImageEnMView->selectedName();
    m_dm.RetrieveThumbnails(*ImageEnMView);
    // Matches by name. The loop continues past a match, so with duplicate names the last one ends
    // up current.
    for (int i = 0; i < ImageEnMView->thumbnailCount(); ++i)
        if (ImageEnMView->nameAt(i) == selected)
            ImageEnMView->setCurrentRow(i);
}

void TfmCapture::setStripHeight(int height)
{
    pnlThumbnails->setFixedHeight(height);
    // Cells follow the panel until the window's next resize switches back to the strip's client
    // height.
    m_cellsFollowPanel = true;
    fitThumbnailCells();
}

void TfmCapture::setThumbnailCellHeight(int height)
{
    // Icons are a third as wide as they are tall. Heights below 3 become 3, so a height of 2 gives
    // a 1×3 cell.
    const int cell = std::max(3, height);
    ImageEnMView->setIconSize(QSize(cell / 3, cell));
}

void TfmCapture::saveThumbnail()
{
    const QString id = ImageEnMView->selectedName();
    if (id.isEmpty() || !m_dm.CUSTOMER_IMAGE3_SEL.locate(kId, id))
        return;
    const QString path =
        Prompt::instance().saveFileName(QStringLiteral("썸네일 저장"), gsAppFolder, QStringLiteral("JPEG (*.jpg)"));
    if (path.isEmpty())
        return;
    QByteArray stored;
    // The stored picture's bytes are written as read, and only when the read succeeded.
    if (runGuarded([&] { stored = m_dm.pictureImage(id); }))
        saveBytesToFile(path, stored);
}

// ---- the ghost of the last visit ----

void TfmCapture::updateGhost()
{
    // Ghost off or no member: the overlay is removed.
    if (!chkGhost->isChecked() || CURRENT_MEMBER_UID.isEmpty()) {
        ImageEnVect2->setGhost({});
        return;
    }
    runGuarded([this] {
        // Computes the IMAGE_IDX the next capture in this shooting will get. The ghost is then the
        // earlier picture at that same position: with 0 and 1 taken, it is picture 2 of the
        // previous shooting.
        QList<int> used;
        for (int i = 0; i < m_dm.CUSTOMER_IMAGE3_SEL.recordCount(); ++i)
            used << m_dm.CUSTOMER_IMAGE3_SEL.value(i, QStringLiteral("IMAGE_IDX")).toInt();
        Database &db = m_dm.connection();
        const Dataset pictures = db.selectProc(QStringLiteral("CUSTOMER_IMAGE3_SEL_CUSTID_HEAD"), {CURRENT_MEMBER_UID});
        const QString id = ghostPictureId(m_dm.PICTURE_DATA_SEL, pictures, gsCheckID, ShootingStore::firstFreeIndex(used));
        QImage ghost;
        ShootingStore::FramePlace place;
        if (!id.isEmpty()) {
            const Dataset row = db.selectProc(QStringLiteral("CUSTOMER_IMAGE3_SEL_UID"), {id});
            if (const auto picture = kinetrix::imaging::decodeJpeg(row.value(0, kImage).toByteArray()))
                ghost = picture->image;
            // The place is read even when decoding fails; an invalid place stretches the ghost
            // over the whole picture.
            place = m_store.placeOf(id);
        }
        // An empty id leaves the ghost null, which removes the overlay.
        ImageEnVect2->setGhost(ghost, place.area, place.frame);
    });
}
