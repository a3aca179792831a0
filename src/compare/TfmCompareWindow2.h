#pragma once

#include "CanvasSetStore.h"
#include "CompareWindowBase.h"
#include "MultiPictureReport.h"

class QCheckBox;
class QLabel;
class QPushButton;
class QSlider;
namespace kinetrix::imaging::editor {
class ImageEditorView;
}

// "사전/사후비교": photographs of the current member laid side by side on one canvas as
// picture objects that can be moved, laid over each other and made transparent, kept as
// named sets whose whole canvas is one blob.
class TfmCompareWindow2 : public CompareWindowBase {
    Q_OBJECT
public:
    TfmCompareWindow2(TdmDBCommon &dm, Hooks hooks, QWidget *parent = nullptr);

    kinetrix::imaging::editor::ImageEditorView *canvas() const { return ImageEnVect1; }
    // What "비교결과출력" prints: the canvas as it looks.
    QImage canvasPicture() const;
    ReportShower showReport; // the preview; tests write the PDF

protected:
    Dataset readSets(const QString &memberUid) override;
    void placePicture(const QImage &picture, const QString &pictureId) override;
    void loadSet(int recNo) override;
    void clearView() override;

private:
    QWidget *buildRightPanel();
    void tbTransparencyChange(int position);
    void btnDeleteSelectedClick();
    void btnDeleteAllClick();
    void btnPrintClick();
    void actSetReset();
    void fitCanvas();

    CanvasSetStore m_store;
    kinetrix::imaging::editor::ImageEditorView *ImageEnVect1;
    QLabel *lblWidth;
    QLabel *lblHeight;
    QCheckBox *chkAutoFit;
    QSlider *tbTransparency;
    QPushButton *btnDeleteSelected;
    QPushButton *btnDeleteAll;
    QPushButton *btnPrint;
};
