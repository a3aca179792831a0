/*
 * Wires the editor frame's buttons, fields and combo boxes to an ImageEditorView and its Drawing.
 * The constructor installs the replaceable dialog callbacks, builds the widgets, connects them,
 * and then pushes the controls' starting values into the object template. Loading clears the
 * drawing and the picture before showing the new one. Saving writes JPEG bytes and drawing bytes
 * only when there is a picture. Tool, property and object commands change the drawing's template
 * or selection and then call layerChanged. m_ctrlch stops controls from writing back while the
 * selection is copied into them.
 */
#include "imaging/editor/TfrmImageEditor2.h"

#include "Prompt.h"
#include "imaging/DrawingFormat.h"
#include "imaging/Measurements.h"
#include "imaging/ShapeTools.h"
#include "imaging/editor/ColorButton.h"
#include "imaging/editor/EditorPrinting.h"
#include "imaging/editor/EditorTexts.h"
#include "imaging/editor/IconStrip.h"
#include "imaging/editor/ImageEffectsDialog.h"
#include "imaging/editor/UpDown.h"

#include <QAction>
#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QFontDialog>
#include <QIODevice>
#include <QLineEdit>
#include <QMimeData>
#include <QPushButton>
#include <QSaveFile>
#include <QSlider>
#include <QTabWidget>
#include <QToolButton>

#include <cmath>

namespace kinetrix::imaging::editor {

namespace {

// The tool id that chooseTool falls back to after drawing, after adding guide lines and on the
// first tab.
const QString kSelect = QStringLiteral("select");

// The font dialog keeps heights as pixels: negative ObjectFont heights are pixel heights.
bool chooseFontWithDialog(QWidget *parent, ObjectFont &font)
{
    QFont current(font.face);
    // A stored height of 0 (text stretched with its box) still gives the dialog a valid size of 1
    // pixel.
    current.setPixelSize(std::max(1, std::abs(font.height)));
    current.setBold(font.bold);
    current.setItalic(font.italic);
    current.setUnderline(font.underline);
    current.setStrikeOut(font.strikeOut);
    bool ok = false;
    // If the dialog is cancelled, this returns false and leaves font untouched.
    const QFont chosen = QFontDialog::getFont(&ok, current, parent, QString(), QFontDialog::ScalableFonts);
    if (!ok)
        return false;
    font.face = chosen.family();
    // A point-sized choice has no pixel size and is converted at 96 dpi: 12 pt gives 16 px, stored
    // as -16.
    const int pixels = chosen.pixelSize() > 0 ? chosen.pixelSize() : int(std::lround(chosen.pointSizeF() * 96 / 72));
    font.height = -pixels;
    font.bold = chosen.bold();
    font.italic = chosen.italic();
    font.underline = chosen.underline();
    font.strikeOut = chosen.strikeOut();
    return true;
}

} // namespace

TfrmImageEditor2::TfrmImageEditor2(QWidget *parent) : QWidget(parent)
{
    // showProperties keeps this colour when it copies fonts from objects.
    m_font.color = palette().color(QPalette::WindowText);
    // Each default dialog captures this frame; the public setters can replace them.
    m_fontChooser = [this](ObjectFont &font) { return chooseFontWithDialog(this, font); };
    m_effectsChooser = [this](const QImage &picture) { return ImageEffectsDialog::choose(this, picture); };
    m_previewer = [this](const QImage &page) { showPrintPreview(this, page); };

    m_ctrlch = false;
    // The layout must exist before connectControls, which looks buttons up by object name and uses
    // the member pointers.
    buildLayout();
    connectControls();
    // Runs with m_ctrlch false, so the template takes the controls' starting values.
    colorLinePropertiesChange();
    pcTools->setCurrentIndex(0);
    ImageEnVect1->setFitToView(true);
    ImageEnVect1->clearImage();
    edtMScaleChange();
    ImageEnVect1->setMouseMode(ImageEditorView::MouseMode::ZoomScroll);
    LoadIconLibrary();
    chooseTool(kSelect);
}

TfrmImageEditor2::~TfrmImageEditor2() = default;

void TfrmImageEditor2::connectControls()
{
    // Each tool button carries its tool id in the "toolId" property.
    connect(m_toolGroup, &QButtonGroup::buttonClicked, this,
            [this](QAbstractButton *b) { chooseTool(b->property("toolId").toString()); });
    connect(m_regionGroup, &QButtonGroup::buttonToggled, this, &TfrmImageEditor2::regionButtonToggled);

    // Buttons are found by object name, so these names must match the ones the layout gives.
    const auto onClick = [this](const char *name, void (TfrmImageEditor2::*slot)()) {
        auto *b = findChild<QAbstractButton *>(QString::fromLatin1(name));
        connect(b, &QAbstractButton::clicked, this, slot);
    };
    onClick("btnRotate", &TfrmImageEditor2::btnRotateClick);
    onClick("btnHide", &TfrmImageEditor2::btnHideClick);
    onClick("btnCopyObjects", &TfrmImageEditor2::btnCopyObjectsClick);
    onClick("btnPasteObjects", &TfrmImageEditor2::btnPasteObjectsClick);
    onClick("btnFont", &TfrmImageEditor2::btnFontClick);
    onClick("btnCrop", &TfrmImageEditor2::btnCropClick);
    onClick("btnPaste", &TfrmImageEditor2::btnPasteClick);
    onClick("btnImageEffects", &TfrmImageEditor2::btnImageEffectsClick);
    onClick("btnExportImage", &TfrmImageEditor2::btnExportImageClick);
    onClick("btnAddImage", &TfrmImageEditor2::btnAddImageClick);
    onClick("btnDelImage", &TfrmImageEditor2::btnDelImageClick);
    onClick("btnPrint", &TfrmImageEditor2::PrintPreview);
    const auto onClickDo = [this](const char *name, std::function<void()> action) {
        auto *b = findChild<QAbstractButton *>(QString::fromLatin1(name));
        connect(b, &QAbstractButton::clicked, this, [action] { action(); });
    };
    onClickDo("btnHLines", [this] { addGuideLines(Qt::Horizontal); });
    onClickDo("btnVLines", [this] { addGuideLines(Qt::Vertical); });
    onClickDo("btnSelectAll", [this] {
        ImageEnVect1->drawing().selectAll();
        ImageEnVect1->layerChanged();
        ImageEnVect1SelectObject();
    });
    onClickDo("btnDeselectAll", [this] { ImageEnVect1->unselectAll(); });
    onClickDo("btnDelete", [this] { ImageEnVect1->deleteSelected(); });
    // Each edit returns whether it changed the image. Blur and the flips always report true
    // through the comma operator; undo and redo pass on their own result.
    onClickDo("btnBlur", [this] { editImage([this](EditableImage &e) { return e.blur(ImageEnVect1->region()), true; }); });
    onClickDo("btnFlipH", [this] { editImage([](EditableImage &e) { return e.mirrorLeftRight(), true; }); });
    onClickDo("btnFlipV", [this] { editImage([](EditableImage &e) { return e.mirrorTopBottom(), true; }); });
    onClickDo("btnUndo", [this] { editImage([](EditableImage &e) { return e.undo(); }); });
    onClickDo("btnRedo", [this] { editImage([](EditableImage &e) { return e.redo(); }); });

    // Property controls.
    const auto apply = [this] { colorLinePropertiesChange(); };
    connect(colorLine, &ColorButton::colorChanged, this, apply);
    connect(colorBrush, &ColorButton::colorChanged, this, apply);
    // Any of these controls reapplies the whole set of properties, not just the one that changed.
    for (QComboBox *combo : {cbbPenStyle, cbbBrushStyle, cbbStartShape, cbbEndShape, cbbTextAlign})
        connect(combo, &QComboBox::currentIndexChanged, this, apply);
    connect(trkTransfer, &QSlider::valueChanged, this, apply);
    connect(edtLineThick, &QLineEdit::textChanged, this, apply);
    connect(chkTextStretch, &QCheckBox::toggled, this, &TfrmImageEditor2::chkTextStretchClick);
    connect(edtLineText, &QLineEdit::textChanged, this, &TfrmImageEditor2::edtLineTextChange);
    connect(edtHLineCount, &QLineEdit::textChanged, this, &TfrmImageEditor2::edtHLineCountChange);
    connect(edtMScale, &QLineEdit::textChanged, this, &TfrmImageEditor2::edtMScaleChange);
    connect(edtMagnify, &QLineEdit::textChanged, this, &TfrmImageEditor2::edtMScaleChange);
    connect(udMagnify, &UpDown::clicked, ImageEnVect1, &ImageEditorView::setMagnifierRate);
    connect(cbbAngle, &QComboBox::textActivated, this, &TfrmImageEditor2::cbbAngleActivated);
    // Handles Enter in the editable angle box, in addition to textActivated above.
    connect(cbbAngle->lineEdit(), &QLineEdit::returnPressed, this, [this] {
        // Enter turns the picture even when the text is already the current item (so "90"
        // twice turns twice); making a listed text current first keeps the combo box from
        // activating it a second time when editing finishes.
        const QString text = cbbAngle->currentText();
        const int listed = cbbAngle->findText(text);
        if (listed >= 0)
            cbbAngle->setCurrentIndex(listed);
        cbbAngleActivated(text);
    });
    connect(chkStaticFit, &QCheckBox::toggled, ImageEnVect1, &ImageEditorView::setFitToView);
    connect(actPrintPreview, &QAction::triggered, this, &TfrmImageEditor2::PrintPreview);
    // A panel no wider than the handle counts as closed, so a click opens it; otherwise it closes.
    connect(pnlHandle, &QPushButton::clicked, this, [this] { OpenToolsMode(pnlTools->width() <= kHandleWidth); });
    // Going back to the first tab always returns to the select tool.
    connect(pcTools, &QTabWidget::currentChanged, this, [this](int page) {
        if (page == 0)
            chooseTool(kSelect);
    });

    // The view.
    connect(ImageEnVect1, &ImageEditorView::objectCreated, this, &TfrmImageEditor2::ImageEnVect1NewObject);
    connect(ImageEnVect1, &ImageEditorView::objectMovedOrResized, this,
            &TfrmImageEditor2::ImageEnVect1ObjectMoveResize);
    connect(ImageEnVect1, &ImageEditorView::selectionChanged, this, &TfrmImageEditor2::ImageEnVect1SelectObject);
    connect(ImageEnVect1, &ImageEditorView::iconDropped, this, &TfrmImageEditor2::dropIcon);
    // A new picture refits the template's line width and font height.
    connect(ImageEnVect1, &ImageEditorView::imageChanged, this, &TfrmImageEditor2::fitDefaultsToPicture);
}

// --- Public operations ---------------------------------------------------------------

bool TfrmImageEditor2::OpenImageFile(const QString &fileName)
{
    PictureError error = PictureError::None;
    std::optional<Picture> picture = readJpegFile(fileName, &error);
    return showPicture(std::move(picture), error, fileName);
}

bool TfrmImageEditor2::OpenImageStream(QIODevice &imgStream)
{
    PictureError error = PictureError::None;
    // The whole device is read from its current position.
    std::optional<Picture> picture = decodeJpeg(imgStream.readAll(), &error);
    // Empty bytes are a record without a picture, not an unreadable one.
    return showPicture(std::move(picture), error == PictureError::Empty ? PictureError::None : error, {});
}

bool TfrmImageEditor2::showPicture(std::optional<Picture> picture, PictureError error, const QString &source)
{
    // The drawing and the image are cleared even when decoding failed, so a failed load leaves an
    // empty view.
    ImageEnVect1->drawing().clear();
    ImageEnVect1->clearImage();
    if (picture)
        ImageEnVect1->setPicture(*picture);
    ImageEnVect1->layerChanged();
    if (error != PictureError::None)
        Prompt::instance().message(pictureErrorMessage(error, source), Prompt::Icon::Warning);
    // The result depends only on whether a picture was decoded; a warning alone does not make it
    // fail.
    return picture.has_value();
}

bool TfrmImageEditor2::OpenImageStream(QIODevice &imgStream, QIODevice &drawStream)
{
    // The picture is read first, and the drawing is loaded even if the picture failed. The result
    // is true only when both succeed.
    const bool pictureRead = OpenImageStream(imgStream);
    return ImageEnVect1->loadDrawing(drawStream.readAll()) && pictureRead;
}

void TfrmImageEditor2::SaveImageStream(QIODevice &mStream) const
{
    // With no picture, nothing is written and the stream position is left as it is.
    if (ImageEnVect1->isImageEmpty())
        return;
    // The X resolution is rounded, so 299.6 dpi is stored as 300.
    const int dpi = int(std::lround(ImageEnVect1->resolution().dpiX));
    mStream.write(encodeJpeg(ImageEnVect1->image(), dpi));
    // Rewinds so the caller can read the bytes back at once.
    mStream.seek(0);
}

void TfrmImageEditor2::SaveDrawStream(QIODevice &mStream) const
{
    if (ImageEnVect1->isImageEmpty())
        return;
    mStream.write(ImageEnVect1->drawing().toBytes());
    mStream.seek(0);
}

void TfrmImageEditor2::GetImageStream(QIODevice &mStream, QIODevice &dStream) const
{
    SaveImageStream(mStream);
    SaveDrawStream(dStream);
}

bool TfrmImageEditor2::SaveFileAll(const QString &fileName) const
{
    if (ImageEnVect1->isImageEmpty())
        return false;
    // QSaveFile replaces the target only on commit, so a failed open or write leaves any existing
    // file unchanged.
    QSaveFile file(fileName);
    return file.open(QIODevice::WriteOnly)
        && file.write(writeCanvas({ImageEnVect1->image(), ImageEnVect1->drawing().objects()})) >= 0 && file.commit();
}

void TfrmImageEditor2::OpenToolsMode(bool onOff)
{
    pnlTools->setFixedWidth(onOff ? kToolPanelWidth : kHandleWidth);
    pcTools->setVisible(onOff);
    pnlHandle->setText(onOff ? QStringLiteral("▶") : QStringLiteral("◀"));
}

int TfrmImageEditor2::hideState() const
{
    // The hide state lives in the button's "tag" property: 0 shows the objects, 1 hides them.
    return m_btnHide->property("tag").toInt();
}

// --- Drawing tools ---------------------------------------------------------------------

void TfrmImageEditor2::releaseRegionButtons()
{
    for (QAbstractButton *b : m_regionGroup->buttons()) {
        if (b != m_btnMagnify) {
            // The blocker keeps regionButtonToggled from running for each unchecked button. The
            // magnifier button keeps its state.
            const QSignalBlocker quiet(b);
            b->setChecked(false);
        }
    }
}

void TfrmImageEditor2::prepareTemplateFor(const QString &toolId)
{
    // Only the callout tool needs its template prepared: fill taken from the line colour and text
    // from the line-text field.
    if (toolId != QStringLiteral("callout"))
        return;
    DrawObject &t = ImageEnVect1->drawing().objectTemplate();
    t.fillColor = colorLine->color();
    t.text = calloutText(edtLineText->text());
}

void TfrmImageEditor2::chooseTool(const QString &toolId)
{
    releaseRegionButtons();
    // The view is reset to selection before any other tool is set, and the template is prepared
    // before setTool so the new tool draws with it.
    ImageEnVect1->setTool(kSelect);
    for (QAbstractButton *b : m_toolGroup->buttons()) {
        if (b->property("toolId").toString() == toolId)
            b->setChecked(true);
    }
    if (toolId != kSelect) {
        prepareTemplateFor(toolId);
        ImageEnVect1->setTool(toolId);
    }
    ImageEnVect1->clearRegion();
}

void TfrmImageEditor2::ImageEnVect1NewObject(int handle)
{
    const DrawObject *o = ImageEnVect1->drawing().object(handle);
    // Angle lines get their label refreshed as soon as they are created.
    if (o && o->name == kLineAngleName)
        RefreshAngleLabel(ImageEnVect1->drawing(), handle);
    ImageEnVect1->layerChanged();
    // Without "keep drawing", each finished object returns the editor to selection. Text objects
    // then open for editing.
    if (!chkKeepDraw->isChecked())
        chooseTool(kSelect);
    if (o && o->kind == ObjectKind::Text)
        ImageEnVect1->editText(handle);
}

void TfrmImageEditor2::fitDefaultsToPicture()
{
    DrawObject &t = ImageEnVect1->drawing().objectTemplate();
    // follow scales the current line width and font height from the picture's height, and the
    // result replaces both template values.
    const ObjectDefaults fitted = m_pictureDefaults.follow({t.penWidth, t.font.height}, ImageEnVect1->image().height());
    t.penWidth = fitted.penWidth;
    t.font.height = fitted.fontHeight;
    ImageEnVect1SelectObject(); // the controls show the template (or the selection) again
}

void TfrmImageEditor2::ImageEnVect1ObjectMoveResize(int handle)
{
    Drawing &drawing = ImageEnVect1->drawing();
    const DrawObject *o = drawing.object(handle);
    if (!o)
        return;
    if (o->name == kLineAngleName)
        RefreshAngleLabel(drawing, handle);
    // Runs for every moved object, not only angle lines.
    SnapGuideLine(drawing, handle, ImageEnVect1->image().size());
    ImageEnVect1->layerChanged();
}

// --- Property controls -----------------------------------------------------------------

ObjectProperties TfrmImageEditor2::controlValues() const
{
    ObjectProperties p;
    p.font = m_font;
    p.penColor = colorLine->color();
    p.fillColor = colorBrush->color();
    p.fillStyleIndex = cbbBrushStyle->currentIndex();
    p.penStyleIndex = cbbPenStyle->currentIndex();
    p.beginShapeIndex = cbbStartShape->currentIndex();
    p.endShapeIndex = cbbEndShape->currentIndex();
    p.penWidth = udLineThick->position();
    p.transparency = trkTransfer->value();
    p.textAlignIndex = cbbTextAlign->currentIndex();
    return p;
}

void TfrmImageEditor2::colorLinePropertiesChange()
{
    // Set while ImageEnVect1SelectObject fills the controls; without it, their change signals
    // would write the shown values back into every selected object.
    if (m_ctrlch)
        return;
    const ObjectProperties props = controlValues();
    Drawing &drawing = ImageEnVect1->drawing();
    applyProperties(drawing.objectTemplate(), props);
    // The same values go to the template and to every selected object.
    for (ObjectHandle h : drawing.selection())
        applyProperties(*drawing.object(h), props);
    ImageEnVect1->layerChanged();
}

void TfrmImageEditor2::showProperties(const ObjectProperties &p)
{
    colorLine->setColor(p.penColor);
    colorBrush->setColor(p.fillColor);
    udLineThick->setPosition(p.penWidth);
    cbbBrushStyle->setCurrentIndex(p.fillStyleIndex);
    cbbPenStyle->setCurrentIndex(p.penStyleIndex);
    cbbStartShape->setCurrentIndex(p.beginShapeIndex);
    cbbEndShape->setCurrentIndex(p.endShapeIndex);
    trkTransfer->setValue(p.transparency);
    const QColor fontColour = m_font.color;
    m_font = p.font;
    // The font colour stays as set in the frame; only face, size and style come from the object.
    m_font.color = fontColour;
    cbbTextAlign->setCurrentIndex(p.textAlignIndex);
}

void TfrmImageEditor2::ImageEnVect1SelectObject()
{
    m_ctrlch = true;
    const Drawing &drawing = ImageEnVect1->drawing();
    // The template is shown first, then each selected object in turn, so the controls end up
    // showing the last selected object.
    showProperties(readProperties(drawing.objectTemplate()));
    for (ObjectHandle h : drawing.selection())
        showProperties(readProperties(*drawing.object(h)));
    m_ctrlch = false;
}

void TfrmImageEditor2::edtLineTextChange(const QString &text)
{
    Drawing &drawing = ImageEnVect1->drawing();
    drawing.objectTemplate().text = calloutText(text);
    // Only the first selected object takes the text, and only when it is a line-text object. The
    // template always takes it.
    if (!drawing.selection().isEmpty()) {
        DrawObject *first = drawing.object(drawing.selection().first());
        if (first->name == kLineTextName)
            first->text = calloutText(text);
    }
    ImageEnVect1->layerChanged();
}

void TfrmImageEditor2::btnFontClick()
{
    ObjectFont font = m_font;
    // With no chooser set, the font is left as it is.
    if (m_fontChooser && m_fontChooser(font)) {
        m_font = font;
        colorLinePropertiesChange();
    }
    // Stretching is switched off whether or not a font was chosen, since a chosen font has a fixed
    // height.
    chkTextStretch->setChecked(false);
}

void TfrmImageEditor2::chkTextStretchClick(bool checked)
{
    if (!checked)
        return;
    m_font.height = 0; // the text is scaled with its box
    colorLinePropertiesChange();
}

// --- Object commands ---------------------------------------------------------------------

void TfrmImageEditor2::btnRotateClick()
{
    Drawing &drawing = ImageEnVect1->drawing();
    // Does nothing when there is no selection to turn.
    if (!drawing.rotateFirstSelected())
        return;
    const ObjectHandle first = drawing.selection().first();
    if (drawing.object(first)->name == kLineAngleName)
        RefreshAngleLabel(drawing, first); // the turned line has another tilt
    ImageEnVect1->layerChanged();
}

void TfrmImageEditor2::btnHideClick()
{
    // Toggles on each click: from state 0 it hides all objects and switches the icon and tooltip
    // to "show".
    const bool hide = hideState() == 0;
    ImageEnVect1->drawing().setAllVisible(!hide);
    m_btnHide->setProperty("tag", hide ? 1 : 0);
    m_btnHide->setIcon(hide ? m_btnTempOn->icon() : m_btnTempOff->icon());
    m_btnHide->setToolTip(hide ? texts::kShowAll : texts::kHideAll);
    ImageEnVect1->layerChanged();
}

void TfrmImageEditor2::btnCopyObjectsClick()
{
    const Drawing &drawing = ImageEnVect1->drawing();
    if (drawing.selection().isEmpty())
        return;
    auto *mime = new QMimeData;
    putObjectsInMimeData(*mime, drawing.copySelected());
    // The clipboard takes ownership of the mime data.
    QApplication::clipboard()->setMimeData(mime);
}

void TfrmImageEditor2::btnPasteObjectsClick()
{
    const QMimeData *mime = QApplication::clipboard()->mimeData();
    const QByteArray bytes = mime ? objectsFromMimeData(*mime) : QByteArray();
    // Nothing repaints when the clipboard holds no objects or none could be pasted. Otherwise the
    // pasted objects are shown in the controls.
    if (bytes.isEmpty() || ImageEnVect1->drawing().paste(bytes).isEmpty())
        return;
    ImageEnVect1->layerChanged();
    ImageEnVect1SelectObject();
}

// --- Measuring aids ----------------------------------------------------------------------

void TfrmImageEditor2::addGuideLines(Qt::Orientation orientation)
{
    const GuideLineCount count = parseGuideLineCount(edtHLineCount->text());
    if (!count.valid) {
        Prompt::instance().message(texts::kNotAnInteger.arg(edtHLineCount->text()), Prompt::Icon::Error);
        return;
    }
    Drawing &drawing = ImageEnVect1->drawing();
    // The lines take their style from the template and their colour from the line-colour button.
    const QList<DrawObject> lines = MakeGuideLines(orientation, count.count, ImageEnVect1->image().size(),
                                                   drawing.objectTemplate(), colorLine->color());
    for (const DrawObject &line : lines)
        drawing.add(line);
    chooseTool(kSelect);
    ImageEnVect1->layerChanged();
}

void TfrmImageEditor2::edtHLineCountChange(const QString &text)
{
    const GuideLineCount count = parseGuideLineCount(text);
    if (!count.valid) {
        Prompt::instance().message(texts::kNotAnInteger.arg(text), Prompt::Icon::Error);
    } else if (count.limited) {
        Prompt::instance().message(kGuideLineLimitMessage, Prompt::Icon::Warning);
        edtHLineCount->setText(QString::number(kMaxGuideLines));
    }
}

void TfrmImageEditor2::edtMScaleChange()
{
    const std::optional<double> scale = parseLengthScale(edtMScale->text());
    // On bad input the view keeps its previous scale.
    if (!scale) {
        Prompt::instance().message(texts::kNotANumber.arg(edtMScale->text()), Prompt::Icon::Error);
        return;
    }
    ImageEnVect1->setScale(*scale);
}

} // namespace kinetrix::imaging::editor
