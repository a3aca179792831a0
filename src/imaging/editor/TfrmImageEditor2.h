#pragma once

#include "imaging/ImageEdits.h"
#include "imaging/ObjectStyles.h"
#include "imaging/PictureScale.h"
#include "imaging/editor/IconLibrary.h"
#include "imaging/editor/ImageEditorView.h"

#include <QWidget>

#include <functional>
#include <optional>

class QAbstractButton;
class QAction;
class QButtonGroup;
class QCheckBox;
class QComboBox;
class QIODevice;
class QLabel;
class QLineEdit;
class QPushButton;
class QSlider;
class QTabWidget;
class QToolButton;

namespace kinetrix::imaging::editor {

class ColorButton;
class IconStrip;
class UpDown;

// The image editor frame: a photograph in an image view with its vector layer, the bar
// above it and the collapsible tool panel with the drawing tools, property controls,
// image edits and the icon library. Hosts load and save pictures and drawings through the
// view and the operations below; the frame itself never talks to the database.
class TfrmImageEditor2 : public QWidget
{
    Q_OBJECT
public:
    static constexpr int kToolPanelWidth = 182;
    static constexpr int kHandleWidth = 6;

    explicit TfrmImageEditor2(QWidget *parent = nullptr);
    ~TfrmImageEditor2() override;

    // Public operations (streams belong to the caller).
    bool OpenImageFile(const QString &fileName);
    bool OpenImageStream(QIODevice &imgStream);
    bool OpenImageStream(QIODevice &imgStream, QIODevice &drawStream);
    void SaveImageStream(QIODevice &mStream) const;
    void SaveDrawStream(QIODevice &mStream) const;
    void GetImageStream(QIODevice &mStream, QIODevice &dStream) const;
    bool SaveFileAll(const QString &fileName) const;
    void OpenToolsMode(bool onOff);

    // Applies the property controls to the template and the selected objects.
    void colorLinePropertiesChange();

    // Dialogs the frame opens, replaceable (tests, hosts with their own).
    using FontChooser = std::function<bool(ObjectFont &font)>;
    using EffectsChooser = std::function<std::optional<ImageEffects>(const QImage &picture)>;
    using Previewer = std::function<void(const QImage &page)>;
    void setFontChooser(FontChooser chooser) { m_fontChooser = std::move(chooser); }
    void setEffectsChooser(EffectsChooser chooser) { m_effectsChooser = std::move(chooser); }
    void setPreviewer(Previewer previewer) { m_previewer = std::move(previewer); }

    // The picture the print preview shows: with the drawing baked in when "드로잉포함" is on.
    QImage printImage();
    void PrintPreview();

    const IconLibrary &iconLibrary() const { return m_icons; }
    QString iconLibraryPath() const;
    // The font of the font dialog (dlgFont1): hosts that insert texts set it, then call
    // colorLinePropertiesChange.
    const ObjectFont &dialogFont() const { return m_font; }
    void setDialogFont(const ObjectFont &font) { m_font = font; }
    bool ctrlch() const { return m_ctrlch; }
    int hideState() const;

    // Controls that hosts use, under their given names.
    ImageEditorView *ImageEnVect1 = nullptr;
    ImageEditorView *ImageEnVect2 = nullptr; // hidden: prints with the drawing
    QPushButton *btnSaveDraw = nullptr;
    QCheckBox *CheckBox1 = nullptr;
    QCheckBox *chkStaticFit = nullptr;
    QCheckBox *chkIncludeDrawing = nullptr;
    QPushButton *btnPrint = nullptr;
    QLabel *lblImageWidth = nullptr;
    QLabel *lblImageHeight = nullptr;
    QCheckBox *chkTextStretch = nullptr;
    QCheckBox *chkKeepDraw = nullptr;
    ColorButton *colorLine = nullptr;
    ColorButton *colorBrush = nullptr;
    QComboBox *cbbPenStyle = nullptr;
    QComboBox *cbbBrushStyle = nullptr;
    QComboBox *cbbStartShape = nullptr;
    QComboBox *cbbEndShape = nullptr;
    QComboBox *cbbTextAlign = nullptr;
    QComboBox *cbbAngle = nullptr;
    QLineEdit *edtLineThick = nullptr;
    UpDown *udLineThick = nullptr;
    QSlider *trkTransfer = nullptr;
    QLineEdit *edtMScale = nullptr;
    UpDown *ud1 = nullptr;
    QLineEdit *edtHLineCount = nullptr;
    QLineEdit *edtLineText = nullptr;
    QLineEdit *edtMagnify = nullptr;
    UpDown *udMagnify = nullptr;
    QTabWidget *pcTools = nullptr;
    QWidget *pnlTools = nullptr;
    QPushButton *pnlHandle = nullptr;
    IconStrip *ImageEnMView1 = nullptr;
    QCheckBox *chkOriginalSize = nullptr;
    QAction *actPrintPreview = nullptr;

private:
    // Layout (TfrmImageEditor2Layout.cpp).
    void buildLayout();
    QWidget *buildTopBar();
    QWidget *buildToolPanel();
    QWidget *buildToolsPage();
    QWidget *buildDrawingGroup();
    QWidget *buildPropertyControls();
    QWidget *buildImageGroup();
    QWidget *buildIconsPage();
    QToolButton *toolButton(const char *name, const QString &symbol, bool checkable = false);
    void connectControls();

    // Clears the view and shows the picture, or says why there is none.
    bool showPicture(std::optional<Picture> picture, PictureError error, const QString &source);

    // Drawing tools and objects.
    void chooseTool(const QString &toolId);
    void prepareTemplateFor(const QString &toolId);
    void releaseRegionButtons();
    void ImageEnVect1NewObject(int handle);
    void ImageEnVect1ObjectMoveResize(int handle);
    void ImageEnVect1SelectObject();
    // New objects' line width and text grow with the picture's height.
    void fitDefaultsToPicture();
    ObjectProperties controlValues() const;
    void showProperties(const ObjectProperties &props);
    void edtLineTextChange(const QString &text);
    void btnFontClick();
    void chkTextStretchClick(bool checked);
    void btnHideClick();
    void btnCopyObjectsClick();
    void btnPasteObjectsClick();
    void btnRotateClick();
    void addGuideLines(Qt::Orientation orientation);
    void edtHLineCountChange(const QString &text);
    void edtMScaleChange();

    // Region selection and image edits (TfrmImageEditor2Image.cpp).
    void regionButtonToggled(QAbstractButton *button, bool down);
    void btnMagnifyDown(bool down);
    void btnCropClick();
    void btnPasteClick();
    void btnImageEffectsClick();
    void cbbAngleActivated(const QString &text);
    void editImage(const std::function<bool(EditableImage &)> &edit);
    void btnExportImageClick();
    void showImageSize();

    // Icon library.
    void LoadIconLibrary();
    void saveIconLibrary();
    void btnAddImageClick();
    void btnDelImageClick();
    void dropIcon(const QString &iconId, QPoint viewPoint);

    QButtonGroup *m_toolGroup = nullptr;
    QButtonGroup *m_regionGroup = nullptr;
    QToolButton *m_btnHide = nullptr;
    QToolButton *m_btnTempOn = nullptr;
    QToolButton *m_btnTempOff = nullptr;
    QToolButton *m_btnMagnify = nullptr;

    bool m_ctrlch = false;
    PictureDefaults m_pictureDefaults;
    ObjectFont m_font;
    IconLibrary m_icons;
    FontChooser m_fontChooser;
    EffectsChooser m_effectsChooser;
    Previewer m_previewer;
};

} // namespace kinetrix::imaging::editor

using kinetrix::imaging::editor::TfrmImageEditor2;
