#pragma once

#include "Dataset.h"
#include "DialogRunner.h"
#include "PictureDrawing.h"
#include "PictureEditor.h"

#include <QDialog>
#include <functional>

class CatalogueTree;
class FindingList;
class QPushButton;
class TdmDBCommon;
namespace kinetrix::imaging::editor {
class ImageEditorView;
class TfrmImageEditor2;
}

// "자세분석" (modal): one stored picture, its findings and their captured details. Catalogue
// points dragged onto the picture become yellow labels, onto the list new findings. The
// opener sets IMAGE_ID before showing it and reads MODIFY_SAVED and the frame's objects after.
class TfmPostureEditor : public QDialog {
    Q_OBJECT
public:
    // Opens the how-to page of a point (caption, page ID).
    using HowToOpener = std::function<void(QWidget *parent, const QString &caption, int imageId)>;

    explicit TfmPostureEditor(TdmDBCommon &dm, QWidget *parent = nullptr);
    ~TfmPostureEditor() override;

    QString IMAGE_ID;
    bool modifySaved() const { return MODIFY_SAVED; }
    // The drawing as its last save stored it (empty before any save).
    const QByteArray &savedDrawing() const { return m_saved; }
    QString dragItemName() const { return DRAG_ITEM_NAME; }

    void setDialogRunner(DialogRunner runner) { m_runDialog = std::move(runner); }
    void setHowToOpener(HowToOpener opener) { m_openHowTo = std::move(opener); }

    kinetrix::imaging::editor::TfrmImageEditor2 *editor() const { return frmImageEditor21; }
    kinetrix::imaging::editor::ImageEditorView *preview() const { return ImageEnVect1; }
    CatalogueTree *catalogue() const { return ItemTreeView; }
    FindingList *findings() const { return gridDescript; }

    // Closing asks first when strokes are not saved ("저장 / 저장 안 함 / 취소").
    void reject() override;

protected:
    void showEvent(QShowEvent *event) override;

private:
    void buildLayout();
    QWidget *buildFindingColumn();
    void connectControls();

    void FormShow();
    void reloadFindings(int focusRow = 0);
    void addFinding(const QString &name);
    void pictureDrop(const QString &name, QPoint viewPoint);
    void btnInsertTextClick();
    void btnListAddClick();
    void btnListEditClick();
    void editFinding(int id, int number, const QString &name);
    void btnListDeleteClick();
    void btnCaptureSelectionClick();
    void btnCaptureDrawingClick();
    void showCapture();
    void btnHelpClick();
    void btnCommentClick();
    void btnSaveDrawClick();
    bool saveDrawing();

    TdmDBCommon &m_dm;
    PictureDrawing m_drawing;
    DialogRunner m_runDialog = execDialog;
    HowToOpener m_openHowTo;
    bool MODIFY_SAVED = false;
    QByteArray m_saved;
    QString DRAG_ITEM_NAME;
    Dataset m_findings;

    CatalogueTree *ItemTreeView;
    FindingList *gridDescript;
    kinetrix::imaging::editor::ImageEditorView *ImageEnVect1; // the capture preview
    kinetrix::imaging::editor::TfrmImageEditor2 *frmImageEditor21;
};

// The multi-photo windows' way of opening a picture: the posture editor, whose last save is
// the result. `run` shows the editor (modally by default; tests work it instead).
using PostureEditRunner = std::function<void(TfmPostureEditor &editor)>;
PictureEditor postureEditorFor(TdmDBCommon &dm, PostureEditRunner run = {});
