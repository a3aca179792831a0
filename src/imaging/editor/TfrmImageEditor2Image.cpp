// Region selection, image edits, the magnifier, the icon library, print and export.

#include "imaging/editor/TfrmImageEditor2.h"

#include "GlobalVar.h"
#include "Prompt.h"
#include "RowId.h"
#include "imaging/Renderer.h"
#include "imaging/editor/EditorTexts.h"
#include "imaging/editor/IconStrip.h"
#include "imaging/editor/UpDown.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QToolButton>

#include <cmath>

namespace kinetrix::imaging::editor {

namespace {
const QString kSelect = QStringLiteral("select");
}

// --- Region selection and the magnifier -------------------------------------------------

void TfrmImageEditor2::regionButtonToggled(QAbstractButton *button, bool down)
{
    // The region group is not exclusive, so exclusivity is kept here. When a button goes down,
    // every other checked region button is put up. Then any drawing tool is put up, so neither
    // group keeps a tool down beside the new one.
    if (down) {
        // At most one of the group is down; the others go up quietly.
        for (QAbstractButton *other : m_regionGroup->buttons()) {
            if (other == button || !other->isChecked())
                continue;
            // Blocking the other button's signals keeps its group from reporting the uncheck, so
            // this slot does not run again for it.
            const QSignalBlocker quiet(other);
            other->setChecked(false);
            // Because the magnifier button's own toggle is silenced, its magnifier has to be
            // removed here directly.
            if (other == m_btnMagnify)
                ImageEnVect1->removeMagnifier();
        }
        // An exclusive QButtonGroup ignores unchecking its checked button. Exclusivity is dropped
        // for the uncheck and restored right after.
        m_toolGroup->setExclusive(false);
        if (QAbstractButton *tool = m_toolGroup->checkedButton())
            tool->setChecked(false);
        m_toolGroup->setExclusive(true);
    }
    // The magnifier button is checked before setTool because it carries no "toolId" property; only
    // the buttons built from kRegionTools have one.
    if (button == m_btnMagnify) {
        btnMagnifyDown(down);
        return;
    }
    // A region button going up leaves none down, so the view falls back to the plain select tool.
    if (down)
        ImageEnVect1->setTool(button->property("toolId").toString());
    else
        chooseTool(kSelect);
}

// Going up removes the magnifier and returns to select. Going down clears the object selection and
// shows the magnifier at the udMagnify factor (1 to 10, default 2), but only for a non-empty image
// with exactly one layer. The mouse mode switches to layers in every down case, even when no
// magnifier is shown.
void TfrmImageEditor2::btnMagnifyDown(bool down)
{
    if (!down) {
        ImageEnVect1->removeMagnifier();
        chooseTool(kSelect);
        return;
    }
    ImageEnVect1->unselectAll();
    if (ImageEnVect1->layerCount() == 1 && !ImageEnVect1->isImageEmpty())
        ImageEnVect1->showMagnifier(udMagnify->position());
    ImageEnVect1->setMouseMode(ImageEditorView::MouseMode::Layers);
}

// --- Image edits ----------------------------------------------------------------------------

void TfrmImageEditor2::editImage(const std::function<bool(EditableImage &)> &edit)
{
    ImageEnVect1->editImage(edit);
}

void TfrmImageEditor2::btnCropClick()
{
    // The region is copied before the edit, and the selection is cleared only after the crop has
    // run with it. An empty region skips both.
    const RegionSelection region = ImageEnVect1->region();
    if (region.isEmpty())
        return;
    editImage([&](EditableImage &e) { return e.crop(region); });
    ImageEnVect1->clearRegion();
}

void TfrmImageEditor2::btnPasteClick()
{
    const RegionSelection region = ImageEnVect1->region();
    if (region.isEmpty() || ImageEnVect1->isImageEmpty())
        return;
    Drawing &drawing = ImageEnVect1->drawing();
    // The selected pixels become a bitmap drawing object built on the drawing's object template.
    // The region is cleared only after this copy is taken.
    const DrawObject copy = regionToBitmapObject(ImageEnVect1->image(), region, drawing.objectTemplate());
    ImageEnVect1->clearRegion();
    ImageEnVect1->setTool(kSelect);
    // The tool is set before the object is added and chosen again afterwards. The new object is
    // then the only selection, and the view and selection handler are told, in the same order
    // dropIcon uses.
    const ObjectHandle added = drawing.add(copy);
    chooseTool(kSelect);
    drawing.selectOnly(added);
    ImageEnVect1->layerChanged();
    ImageEnVect1SelectObject();
}

void TfrmImageEditor2::btnImageEffectsClick()
{
    // Effects need a picture and a chooser callback. A chooser returning no value ends the click
    // without touching the image.
    if (ImageEnVect1->isImageEmpty() || !m_effectsChooser)
        return;
    const std::optional<ImageEffects> effects = m_effectsChooser(ImageEnVect1->image());
    if (!effects)
        return;
    const RegionSelection region = ImageEnVect1->region();
    // The comma operator discards whatever applyEffects returns; the lambda reports true only when
    // the chosen effects are not neutral. The current region, empty or not, is passed along as it
    // stands.
    editImage([&](EditableImage &e) { return e.applyEffects(*effects, region), !effects->isNeutral(); });
}

void TfrmImageEditor2::cbbAngleActivated(const QString &text)
{
    const double degrees = parseRotationDegrees(text);
    editImage([degrees](EditableImage &e) { return e.rotate(degrees); });
}

void TfrmImageEditor2::btnExportImageClick()
{
    if (ImageEnVect1->isImageEmpty())
        return;
    const QString fileName = Prompt::instance().saveFileName(QStringLiteral("이미지저장"), gsAppFolder,
                                                             QStringLiteral("JPEG (*.jpg *.jpeg)"));
    if (fileName.isEmpty())
        return;
    // The horizontal DPI is rounded half away from zero, so 96.4 writes 96 and 299.5 writes 300.
    const int dpi = int(std::lround(ImageEnVect1->resolution().dpiX));
    // On failure the error message names the file and nothing else is shown. On success the
    // message is the file name followed by kSaved.
    if (!writeJpegFile(fileName, ImageEnVect1->image(), dpi)) {
        Prompt::instance().message(texts::kExportFailed.arg(fileName), Prompt::Icon::Error);
        return;
    }
    Prompt::instance().message(fileName + texts::kSaved);
}

// --- Print -----------------------------------------------------------------------------------

QImage TfrmImageEditor2::printImage()
{
    // Without "드로잉포함" checked the raw image is printed. Otherwise the objects are drawn onto a
    // copy in the hidden ImageEnVect2, built in buildLayout and never laid out.
    if (!chkIncludeDrawing->isChecked())
        return ImageEnVect1->image();
    // The objects are baked onto a copy in the hidden view; the main view stays editable.
    ImageEnVect2->drawing().clear();
    // The hidden view is emptied of objects first and given the main picture and resolution, so no
    // objects from an earlier print remain.
    ImageEnVect2->setPicture({ImageEnVect1->image(), ImageEnVect1->resolution()});
    ImageEnVect2->drawing().setObjects(ImageEnVect1->drawing().objects());
    RenderOptions options = ImageEnVect1->renderOptions();
    // The options are a local copy, so switching antialiasing off affects only this bake and not
    // the main view.
    options.antialias = false;
    const QImage baked = bakeDrawing(ImageEnVect2->image(), ImageEnVect2->drawing().objects(), options);
    ImageEnVect2->drawing().clear();
    // After baking, the hidden view is left holding the flattened picture with no objects.
    ImageEnVect2->setPicture({baked, ImageEnVect1->resolution()});
    return baked;
}

void TfrmImageEditor2::PrintPreview()
{
    // Nothing happens for an empty image or when no previewer callback is set.
    if (ImageEnVect1->isImageEmpty() || !m_previewer)
        return;
    m_previewer(printImage());
}

// --- Icon library -----------------------------------------------------------------------------

QString TfrmImageEditor2::iconLibraryPath() const
{
    return QDir(gsAppFolder).filePath(IconLibrary::fileName());
}

void TfrmImageEditor2::LoadIconLibrary()
{
    QString error;
    // Only a Damaged result is reported and stops loading. Any other result goes on to list
    // whatever records m_icons holds.
    if (m_icons.load(iconLibraryPath(), &error) == IconLibrary::LoadResult::Damaged) {
        Prompt::instance().message(texts::kIconLibraryDamaged.arg(iconLibraryPath(), error), Prompt::Icon::Warning);
        return;
    }
    for (const IconRecord &r : m_icons.records())
        ImageEnMView1->appendIcon(r.id, r.name, QImage::fromData(r.image));
}

void TfrmImageEditor2::saveIconLibrary()
{
    QString error;
    if (!m_icons.save(iconLibraryPath(), &error))
        Prompt::instance().message(texts::kIconLibraryNotSaved.arg(iconLibraryPath(), error), Prompt::Icon::Error);
}

void TfrmImageEditor2::btnAddImageClick()
{
    const QString fileName = Prompt::instance().openFileName(
        QStringLiteral("아이콘 추가"), gsAppFolder, QStringLiteral("Images (*.png *.jpg *.jpeg *.bmp *.gif)"));
    if (fileName.isEmpty())
        return;
    QFile file(fileName);
    // A file that cannot be opened yields empty bytes, which decode to a null image and take the
    // warning path below.
    const QByteArray bytes = file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    const QImage picture = QImage::fromData(bytes);
    if (picture.isNull()) {
        Prompt::instance().message(texts::kNotAPicture.arg(fileName), Prompt::Icon::Warning);
        return;
    }
    // The raw file bytes are stored, not the decoded image, so the library keeps the file's own
    // format. The name is the file name without its folder.
    IconRecord record{newRowId(), 1, QFileInfo(fileName).fileName(), bytes};
    // The name is truncated before it reaches the strip or the library, so both hold the same
    // shortened name.
    record.name.truncate(IconLibrary::kMaxNameLength);
    ImageEnMView1->appendIcon(record.id, record.name, picture);
    m_icons.add(record);
    // The library is saved after every single add, and after every delete.
    saveIconLibrary();
}

void TfrmImageEditor2::btnDelImageClick()
{
    const QString id = ImageEnMView1->selectedId();
    if (ImageEnMView1->count() == 0 || id.isEmpty())
        return;
    // takeItem hands the row's item out of the strip, so it is deleted here. The row removed is
    // the current row, while the library removal uses selectedId.
    delete ImageEnMView1->takeItem(ImageEnMView1->currentRow());
    m_icons.remove(id);
    saveIconLibrary();
}

void TfrmImageEditor2::dropIcon(const QString &iconId, QPoint viewPoint)
{
    const IconRecord *record = m_icons.find(iconId);
    const QImage picture = record ? QImage::fromData(record->image) : QImage();
    // An unknown id, undecodable bytes or an empty target image all leave the drawing untouched.
    if (picture.isNull() || ImageEnVect1->isImageEmpty())
        return;
    Drawing &drawing = ImageEnVect1->drawing();
    DrawObject icon = drawing.objectTemplate();
    icon.kind = ObjectKind::Bitmap;
    icon.bitmap = picture;
    icon.points.clear();
    const QPointF at = ImageEnVect1->viewToImage(viewPoint);
    // View coordinates are mapped into the image and floored to the pixel holding the drop point.
    // For example, (10.7, 20.2) becomes (10, 20).
    const QPoint topLeft(int(std::floor(at.x())), int(std::floor(at.y())));
    // With "원본사이즈" unchecked every icon is placed at 100×100, whatever its own size.
    const QSize size = chkOriginalSize->isChecked() ? picture.size() : QSize(100, 100);
    // The end point is inclusive. For a top-left of (10, 20) and a 100×100 size it is (109, 119),
    // so the object spans exactly 100 pixels each way.
    icon.setStartEnd(topLeft, topLeft + QPoint(size.width() - 1, size.height() - 1));
    const ObjectHandle added = drawing.add(icon);
    chooseTool(kSelect);
    drawing.selectOnly(added);
    ImageEnVect1->layerChanged();
    ImageEnVect1SelectObject();
}

} // namespace kinetrix::imaging::editor
