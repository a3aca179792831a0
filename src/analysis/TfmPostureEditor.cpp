/*
 * Posture analysis dialog for the picture given by IMAGE_ID. On the program's own show it loads
 * the check item tree, the picture and drawing into the main editor, and the picture's findings
 * into the list. The findings list, the small capture preview and the main editor all work from
 * IMAGE_ID, m_findings and m_drawing. Findings come from names dropped on the list or from the
 * description dialog, and each can hold a crop of the picture with copied drawing objects. Saving
 * the drawing stores it, updates the local copy and sets MODIFY_SAVED. postureEditorFor wraps the
 * dialog as a PictureEditor that returns the saved drawing.
 */
#include "TfmPostureEditor.h"

#include "CommonTexts.h"
#include "FindingStore.h"
#include "GlobalVar.h"
#include "PictureDialogs.h"
#include "PostureDragViews.h"
#include "PostureText.h"
#include "Prompt.h"
#include "TfmHowToSingle.h"
#include "TfmImageDescEdit.h"
#include "UdmDBCommon.h"
#include "WaitCursor.h"
#include "imaging/Picture.h"
#include "imaging/editor/TfrmImageEditor2.h"

#include <QBuffer>
#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QShowEvent>
#include <QPushButton>
#include <QVBoxLayout>

#include <cmath>

using namespace kinetrix::imaging;
using kinetrix::imaging::editor::ImageEditorView;
using kinetrix::imaging::editor::TfrmImageEditor2;

namespace {
const QString kNoHowTo = QStringLiteral("선택한 항목에는 측정방법 안내가 없습니다.");

QPushButton *namedButton(QWidget *parent, const char *name, const QString &text)
{
    auto *b = new QPushButton(text, parent);
    b->setObjectName(QString::fromLatin1(name));
    return b;
}

// The objects and the image are cleared first, then layerChanged repaints the empty view.
void clearView(ImageEditorView &view)
{
    view.drawing().clear();
    view.clearImage();
    view.layerChanged();
}
} // namespace

TfmPostureEditor::TfmPostureEditor(TdmDBCommon &dm, QWidget *parent) : QDialog(parent), m_dm(dm)
{
    setObjectName(QStringLiteral("TfmPostureEditor"));
    setWindowTitle(QStringLiteral("자세분석"));
    setWindowFlag(Qt::WindowMaximizeButtonHint);
    buildLayout();
    connectControls();
    // Default opener: a modal help page loaded from the program folder's content. The help button
    // uses it only when it is set.
    m_openHowTo = [](QWidget *owner, const QString &caption, int imageId) {
        TfmHowToSingle page(kinetrix::library::ContentSource::load(gsAppFolder), owner);
        page.setWindowTitle(caption);
        page.ImageID = imageId;
        page.exec();
    };
    resize(1280, 820);
}

TfmPostureEditor::~TfmPostureEditor() = default;

void TfmPostureEditor::buildLayout()
{
    ItemTreeView = new CatalogueTree(this);
    auto *treeColumn = new QWidget(this);
    auto *treeLayout = new QVBoxLayout(treeColumn);
    treeLayout->setContentsMargins(0, 0, 0, 0);
    treeLayout->addWidget(new QLabel(QStringLiteral("체형분석 포인트"), treeColumn));
    treeLayout->addWidget(ItemTreeView, 1);
    treeLayout->addWidget(namedButton(treeColumn, "btnHelp", QStringLiteral("도움말")));
    treeColumn->setFixedWidth(230);

    frmImageEditor21 = new TfrmImageEditor2(this);
    frmImageEditor21->setObjectName(QStringLiteral("frmImageEditor21"));
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(2, 2, 2, 2);
    layout->addWidget(treeColumn);
    layout->addWidget(buildFindingColumn());
    layout->addWidget(frmImageEditor21, 1);
}

QWidget *TfmPostureEditor::buildFindingColumn()
{
    auto *column = new QWidget(this);
    column->setFixedWidth(260);
    gridDescript = new FindingList(column);
    ImageEnVect1 = new ImageEditorView(column);
    ImageEnVect1->setObjectName(QStringLiteral("ImageEnVect1"));
    ImageEnVect1->setFitToView(true);
    ImageEnVect1->setFixedHeight(220);
    ImageEnVect1->setAcceptDrops(false);
    // The preview refuses drops on both the widget and its viewport, since drops arrive at the
    // viewport.
    ImageEnVect1->viewport()->setAcceptDrops(false);

    auto *listButtons = new QHBoxLayout;
    listButtons->addWidget(namedButton(column, "btnListAdd", QStringLiteral("리스트등록")));
    listButtons->addWidget(namedButton(column, "btnListEdit", QStringLiteral("리스트수정")));
    listButtons->addWidget(namedButton(column, "btnListDelete", QStringLiteral("리스트삭제")));
    auto *captureButtons = new QHBoxLayout;
    captureButtons->addWidget(namedButton(column, "btnCaptureSelection", QStringLiteral("선택캡쳐")));
    captureButtons->addWidget(namedButton(column, "btnCaptureDrawing", QStringLiteral("드로잉 캡쳐")));
    auto *layout = new QVBoxLayout(column);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(new QLabel(QStringLiteral("체형변형 리스트"), column));
    layout->addWidget(gridDescript, 1);
    layout->addLayout(listButtons);
    layout->addWidget(namedButton(column, "btnInsertText", QStringLiteral("텍스트 넣기")));
    layout->addWidget(ImageEnVect1);
    layout->addLayout(captureButtons);
    layout->addWidget(namedButton(column, "btnComment", QStringLiteral("종합분석 코멘트")));
    return column;
}

void TfmPostureEditor::connectControls()
{
    // Buttons are found by object name, so each name here must match one given to namedButton in
    // the layout code.
    const auto onClick = [this](const char *name, void (TfmPostureEditor::*slot)()) {
        connect(findChild<QPushButton *>(QString::fromLatin1(name)), &QPushButton::clicked, this, slot);
    };
    onClick("btnHelp", &TfmPostureEditor::btnHelpClick);
    onClick("btnListAdd", &TfmPostureEditor::btnListAddClick);
    onClick("btnListEdit", &TfmPostureEditor::btnListEditClick);
    onClick("btnListDelete", &TfmPostureEditor::btnListDeleteClick);
    onClick("btnInsertText", &TfmPostureEditor::btnInsertTextClick);
    onClick("btnCaptureSelection", &TfmPostureEditor::btnCaptureSelectionClick);
    onClick("btnCaptureDrawing", &TfmPostureEditor::btnCaptureDrawingClick);
    onClick("btnComment", &TfmPostureEditor::btnCommentClick);
    connect(frmImageEditor21->btnSaveDraw, &QPushButton::clicked, this, &TfmPostureEditor::btnSaveDrawClick);
    connect(ItemTreeView, &QTreeWidget::itemDoubleClicked, this, &TfmPostureEditor::btnHelpClick);
    connect(gridDescript, &FindingList::nameDropped, this, &TfmPostureEditor::addFinding);
    // Only a change of row reloads the preview. Moving between columns of the same row does not.
    connect(gridDescript, &QTableWidget::currentCellChanged, this, [this](int row, int, int previousRow, int) {
        if (row != previousRow)
            showCapture();
    });
    connect(frmImageEditor21->ImageEnVect1, &ImageEditorView::textDropped, this, &TfmPostureEditor::pictureDrop);
}

// --- Showing -----------------------------------------------------------------------------

void TfmPostureEditor::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Spontaneous shows, such as restoring the window, do not reload the data and so do not
    // discard edits.
    if (!event->spontaneous())
        FormShow();
}

void TfmPostureEditor::FormShow()
{
    // Cleared on every show, so the value read after exec covers only this session.
    MODIFY_SAVED = false;
    m_drawing.clear();
    frmImageEditor21->CheckBox1->hide();
    WaitCursor wait;
    runGuarded([this] {
        ItemTreeView->fill(m_dm.connection().select(QStringLiteral("select * from check_item_tree order by id")));
        const FindingStore::Capture picture = FindingStore(m_dm.connection()).picture(IMAGE_ID);
        // Without a stored image the editor is left as it was and m_drawing is not loaded.
        if (!picture.image.isEmpty()) {
            QBuffer image, drawing;
            image.setData(picture.image);
            drawing.setData(picture.drawing);
            image.open(QIODevice::ReadOnly);
            drawing.open(QIODevice::ReadOnly);
            frmImageEditor21->OpenImageStream(image, drawing);
            // m_drawing remembers the stored drawing for this picture. saveDrawing saves through
            // it and reject asks it for unsaved changes.
            m_drawing.loaded(IMAGE_ID, picture.drawing);
            const QSize size = frmImageEditor21->ImageEnVect1->image().size();
            frmImageEditor21->lblImageWidth->setText(QString::number(size.width()));
            frmImageEditor21->lblImageHeight->setText(QString::number(size.height()));
        }
    });
    reloadFindings();
}

void TfmPostureEditor::reloadFindings(int focusRow)
{
    // If the read fails, m_findings keeps its previous rows and the list is refilled from them.
    runGuarded([this] { m_findings = FindingStore(m_dm.connection()).findings(IMAGE_ID); });
    // The blocker stops currentCellChanged from loading a capture for each row as the list is
    // filled. showCapture then runs once for the final focus.
    const QSignalBlocker quiet(gridDescript);
    gridDescript->fill(m_findings, focusRow);
    showCapture();
}

// --- Drops -------------------------------------------------------------------------------

void TfmPostureEditor::addFinding(const QString &name)
{
    DRAG_ITEM_NAME = name;
    // The new finding gets the next number, and focus goes to the row at the old count. With 3
    // findings the new one is number 4 and row 3 is focused.
    if (runGuarded([&] { FindingStore(m_dm.connection()).add(IMAGE_ID, m_findings.recordCount() + 1, name); }))
        reloadFindings(m_findings.recordCount());
}

void TfmPostureEditor::pictureDrop(const QString &name, QPoint viewPoint)
{
    ImageEditorView *view = frmImageEditor21->ImageEnVect1;
    // A drop on an editor without a picture is ignored.
    if (view->isImageEmpty())
        return;
    DRAG_ITEM_NAME = name;
    ObjectFont font = frmImageEditor21->dialogFont();
    font.color = Qt::yellow;
    // The label's font height follows the picture height, so labels keep their size relative to
    // pictures of different sizes.
    font.height = PostureText::fontHeightForPoints(PostureText::pointSize(view->image().height()));
    frmImageEditor21->setDialogFont(font);
    const QPointF at = view->viewToImage(viewPoint);
    // The drop point is floored to the pixel that contains it.
    const QPoint topLeft(int(std::floor(at.x())), int(std::floor(at.y())));
    Drawing &drawing = view->drawing();
    const ObjectHandle added = drawing.add(PostureText::droppedLabel(drawing.objectTemplate(), font, name, topLeft));
    // The controls reach the template and what was selected before; the label stays yellow.
    frmImageEditor21->colorLinePropertiesChange();
    drawing.selectOnly(added);
    view->layerChanged();
}

void TfmPostureEditor::btnInsertTextClick()
{
    ImageEditorView *view = frmImageEditor21->ImageEnVect1;
    const QString name = gridDescript->focusedName();
    if (view->isImageEmpty() || name.isEmpty())
        return;
    Drawing &drawing = view->drawing();
    drawing.add(PostureText::centredLabel(drawing.objectTemplate(), name, view->image().size()));
    frmImageEditor21->chkTextStretch->setChecked(true);
    ObjectFont font = frmImageEditor21->dialogFont();
    // Font height 0 is set together with the stretch box checked just before it, for the centred
    // label.
    font.height = 0;
    frmImageEditor21->setDialogFont(font);
    frmImageEditor21->colorLinePropertiesChange();
    view->layerChanged();
}

// --- Finding list ------------------------------------------------------------------------

void TfmPostureEditor::btnListAddClick()
{
    // A new finding starts with the next number and no description.
    editFinding(0, m_findings.recordCount() + 1, QString());
}

void TfmPostureEditor::btnListEditClick()
{
    const int id = gridDescript->focusedId();
    // An ID of 0 or less means no finding has focus, so nothing is edited.
    if (id > 0)
        editFinding(id, gridDescript->focusedNumber(), gridDescript->focusedName());
}

// The finding dialog; its description box stores the chosen or typed text. `id` 0 adds.
void TfmPostureEditor::editFinding(int id, int number, const QString &name)
{
    TfmImageDescEdit dialog(m_dm.IMAGE_DESCRIPT_LIST, this);
    // Findings store the description text itself, so any typed text is accepted.
    dialog.allowFreeText();
    dialog.setNumber(number);
    if (!name.isEmpty())
        dialog.setDescriptionText(name);
    // The action captures the dialog and id by reference, which is valid because both live until
    // this function returns.
    dialog.setSaveAction([&] {
        const QString text = dialog.descriptionText();
        return dialog.number() > 0 && !text.isEmpty() && runGuarded([&] {
            FindingStore store(m_dm.connection());
            if (id > 0)
                store.update(id, dialog.number(), text);
            else
                store.add(IMAGE_ID, dialog.number(), text);
        });
    });
    // The focus row is taken before the dialog runs: the current row for an edit, the old count
    // for an add.
    const int row = id > 0 ? gridDescript->currentRow() : int(m_findings.recordCount());
    // The list is reloaded only when the dialog runner reports success.
    if (m_runDialog(dialog))
        reloadFindings(row);
}

void TfmPostureEditor::btnListDeleteClick()
{
    const int id = gridDescript->focusedId();
    // Nothing happens when no finding has focus or the user cancels the confirmation.
    if (id <= 0 || !Prompt::instance().askOkCancel(CommonTexts::deleteWarning, CommonTexts::deleteCaption))
        return;
    const int row = gridDescript->currentRow();
    if (runGuarded([&] { FindingStore(m_dm.connection()).remove(id); }))
        reloadFindings(row);
}

// --- Captures ----------------------------------------------------------------------------

void TfmPostureEditor::showCapture()
{
    // The preview is cleared first, so a finding without a capture, or a failed read, leaves it
    // empty.
    clearView(*ImageEnVect1);
    const int id = gridDescript->focusedId();
    if (id <= 0)
        return;
    FindingStore::Capture capture;
    if (!runGuarded([&] { capture = FindingStore(m_dm.connection()).capture(id); }))
        return;
    // A capture image that cannot be decoded leaves the preview without a picture, but its drawing
    // is still loaded.
    if (std::optional<Picture> picture = decodeJpeg(capture.image))
        ImageEnVect1->setPicture(*picture);
    ImageEnVect1->loadDrawing(capture.drawing);
}

void TfmPostureEditor::btnCaptureDrawingClick()
{
    const Drawing &source = frmImageEditor21->ImageEnVect1->drawing();
    // Selected objects of the main editor are added to the preview's drawing; nothing is removed
    // from it.
    for (ObjectHandle h : source.selection())
        ImageEnVect1->drawing().add(*source.object(h));
    ImageEnVect1->layerChanged();
}

void TfmPostureEditor::btnCaptureSelectionClick()
{
    ImageEditorView *view = frmImageEditor21->ImageEnVect1;
    const int id = gridDescript->focusedId();
    if (view->isImageEmpty() || id <= 0)
        return;
    // The selection is copied into the preview first, so it belongs to the capture. The preview's
    // objects are taken aside before setPicture and put back after it.
    btnCaptureDrawingClick();
    // The area goes straight to the preview: the user's clipboard is left as it was.
    const QRect area = view->region().isEmpty() ? view->image().rect()
                                                : view->region().bounds().intersected(view->image().rect());
    const QList<DrawObject> objects = ImageEnVect1->drawing().objects();
    ImageEnVect1->setPicture({view->image().copy(area), view->resolution()});
    ImageEnVect1->drawing().setObjects(objects);
    ImageEnVect1->layerChanged();
    // The cropped image is stored as JPEG, together with the preview's drawing bytes, against the
    // finding and IMAGE_ID.
    const FindingStore::Capture capture{encodeJpeg(ImageEnVect1->image()), ImageEnVect1->drawing().toBytes()};
    runGuarded([&] { FindingStore(m_dm.connection()).storeCapture(id, IMAGE_ID, capture); });
}

// --- Help, comment, save -----------------------------------------------------------------

void TfmPostureEditor::btnHelpClick()
{
    // A page of 0 or less means the item has no how-to, which is reported instead.
    const int page = ItemTreeView->focusedHowTo();
    if (page <= 0) {
        Prompt::instance().message(kNoHowTo);
        return;
    }
    if (m_openHowTo)
        m_openHowTo(this, QStringLiteral("측정방법 - ") + ItemTreeView->focusedName(), page);
}

void TfmPostureEditor::btnCommentClick() { editPictureComment(this, m_dm.connection(), IMAGE_ID, m_runDialog); }

void TfmPostureEditor::btnSaveDrawClick() { saveDrawing(); }

bool TfmPostureEditor::saveDrawing()
{
    ImageEditorView *view = frmImageEditor21->ImageEnVect1;
    // With no picture nothing is saved and false is returned.
    if (view->isImageEmpty())
        return false;
    WaitCursor wait;
    const QByteArray drawing = view->drawing().toBytes();
    // Refused when the picture was deleted elsewhere: "저장완료." only for a stored drawing.
    if (!runGuarded([&] { m_drawing.save(m_dm.connection(), drawing); }))
        return false;
    // A picture of the member shown elsewhere shows the new drawing too.
    m_dm.updateLocalDrawing(IMAGE_ID, drawing);
    // m_saved keeps the bytes just stored, for the caller to read after the dialog closes.
    m_saved = drawing;
    Prompt::instance().message(QStringLiteral("저장완료."));
    MODIFY_SAVED = true;
    return true;
}

void TfmPostureEditor::reject()
{
    // The dialog closes only once unsaved drawing changes are saved or dropped, as
    // settleUnsavedDrawing decides.
    if (settleUnsavedDrawing(m_drawing.unsaved(frmImageEditor21->ImageEnVect1->drawing()), [this] { return saveDrawing(); }))
        QDialog::reject();
}

PictureEditor postureEditorFor(TdmDBCommon &dm, PostureEditRunner run)
{
    // Without a runner the editor simply runs modally.
    if (!run)
        run = [](TfmPostureEditor &editor) { editor.exec(); };
    // dm is captured by reference and must outlive the returned editor. A drawing is returned only
    // when it was saved during that run, otherwise nullopt.
    return [&dm, run](QWidget *parent, const QString &imageId) -> std::optional<QByteArray> {
        TfmPostureEditor editor(dm, parent);
        editor.IMAGE_ID = imageId;
        run(editor);
        return editor.modifySaved() ? std::optional<QByteArray>(editor.savedDrawing()) : std::nullopt;
    };
}
