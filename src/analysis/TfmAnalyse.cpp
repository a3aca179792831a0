/*
 * Shows one member's photographs in the image editor, with a fixed member column and legend column
 * on the left and a thumbnail panel below. Data takes this path: LoadMember fills the column, then
 * a thumbnail choice passes settleDrawing and reaches showPicture. showPicture opens the image and
 * its stored drawing, records that drawing in m_drawing, and re-reads the legend.
 * SELECTED_IMAGE_ID is the state all of these share: the legend read, the note buttons, printing
 * and the landmark window all key on it. m_drawing is the baseline that settling and saving
 * compare the editor's strokes against. Outside windows are reached through Hooks, so they can be
 * replaced.
 */
#include "TfmAnalyse.h"

#include "AnalysisPrint.h"
#include "CommonTexts.h"
#include "CompareSetStore.h"
#include "DataGrid.h"
#include "GlobalVar.h"
#include "MemberSequences.h"
#include "PictureDialogs.h"
#include "PictureNotesStore.h"
#include "PostureMemberColumn.h"
#include "ProgressBox.h"
#include "Prompt.h"
#include "TfmCompareMulti.h"
#include "TfmCustomerHistory.h"
#include "TfmMemberPicture.h"
#include "TfmMemberSelect.h"
#include "ThumbnailCommands.h"
#include "ThumbnailPanel.h"
#include "ThumbnailStrip.h"
#include "TfmLandmarks.h"
#include "UdmDBCommon.h"
#include "WaitCursor.h"
#include "imaging/editor/TfrmImageEditor2.h"

#include <QBuffer>
#include <QCheckBox>
#include <QCloseEvent>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QShortcut>
#include <QSplitter>
#include <QVBoxLayout>

using kinetrix::imaging::editor::TfrmImageEditor2;

// Each hook captures dm by reference, so the data module must outlive any window holding these
// hooks. selectMember, memberDetails and measureLandmarks use the data module's connection.
// memberHistory reads the global gsMemberUID when it runs, not when the hooks are made. runDialog
// and showReport keep the defaults declared in Hooks.
TfmAnalyse::Hooks TfmAnalyse::standardHooks(TdmDBCommon &dm)
{
    Hooks hooks;
    hooks.selectMember = [&dm](QWidget *parent) { return selectMember(parent, dm.connection(), dm.t_center); };
    hooks.memberDetails = [&dm](QWidget *parent) { showMemberDetails(parent, dm.connection(), dm.t_center); };
    hooks.memberHistory = [&dm](QWidget *parent) { showCustomerHistory(parent, dm.connection(), gsMemberUID); };
    hooks.measureLandmarks = [&dm](QWidget *parent, const QString &imageId, const QByteArray &jpeg) {
        showLandmarkWindow(parent, dm.connection(), imageId, jpeg);
    };
    return hooks;
}

// The column is made in the initializer list because buildLayout and connectControls both use it.
// Printing from the editor is routed to printPicture. SELECTED_IMAGE_ID starts empty, so
// enableNotes begins with the four note buttons disabled.
TfmAnalyse::TfmAnalyse(TdmDBCommon &dm, Hooks hooks, QWidget *parent)
    : QWidget(parent), m_dm(dm), m_hooks(std::move(hooks)), m_column(new PostureMemberColumn(dm, this))
{
    setObjectName(QStringLiteral("TfmAnalyse"));
    setWindowTitle(QStringLiteral("자세분석"));
    // buildLayout creates every widget that connectControls wires, including the editor's check
    // box and the legend column, so it must come first.
    buildLayout();
    connectControls();
    pnlProgress = new ProgressBox(this);
    frmImageEditor21->setPreviewer([this](const QImage &page) { printPicture(page); });
    enableNotes();
}

// Legend and comment belong to the picture shown: without one there is nothing to note.
void TfmAnalyse::enableNotes()
{
    for (QPushButton *button : {btnLegendAdd, btnLegendEdit, btnComment, btnLandmarks})
        button->setEnabled(!SELECTED_IMAGE_ID.isEmpty());
}

TfmAnalyse::~TfmAnalyse() = default;

void TfmAnalyse::buildLayout()
{
    frmImageEditor21 = new TfrmImageEditor2(this);
    frmImageEditor21->setObjectName(QStringLiteral("frmImageEditor21"));
    pnlLegend = buildLegendColumn();

    // The thumbnail panel works on the same member column, so it acts on this window's picture
    // view and strip.
    pnlThumbnail = new ThumbnailPanel(m_dm, *m_column, this);

    auto *top = new QHBoxLayout;
    m_column->setFixedWidth(260);
    top->addWidget(m_column);
    top->addWidget(pnlLegend);
    // Only the editor stretches: the member column (260 pixels) and the legend column (220 pixels)
    // keep fixed widths.
    top->addWidget(frmImageEditor21, 1);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(2, 2, 2, 2);
    layout->addLayout(top, 1);
    layout->addWidget(pnlThumbnail);
}

QWidget *TfmAnalyse::buildLegendColumn()
{
    auto *panel = new QWidget(this);
    panel->setObjectName(QStringLiteral("pnlLegend"));
    panel->setFixedWidth(220);
    auto *title = new QLabel(QStringLiteral("체형변형 범례"), panel);
    gridDescript = new DataGrid(panel);
    gridDescript->setObjectName(QStringLiteral("gridDescript"));
    gridDescript->setReadOnly(true);
    gridDescript->setFilterRowVisible(false);
    gridDescript->setGroupBoxVisible(false);
    GridColumn description = GridColumn::make(QStringLiteral("DESCRIPT_NAME"), QStringLiteral("설명"), 140);
    // The description column takes its text from the data module's IMAGE_DESCRIPT_LIST through its
    // ID and DESCRIPTS fields.
    description.lookup = GridLookup{&m_dm.IMAGE_DESCRIPT_LIST, QStringLiteral("ID"), QStringLiteral("DESCRIPTS")};
    gridDescript->setColumns({GridColumn::hidden(QStringLiteral("ID")),
                              GridColumn::make(QStringLiteral("ID_NO"), QStringLiteral("No"), 40), description});
    // The grid shows the member CUSTOMER_IMAGE_DESCRIPT_SEL. reloadLegend replaces that dataset's
    // contents and then reloads the grid.
    gridDescript->setDataset(&CUSTOMER_IMAGE_DESCRIPT_SEL);
    auto *note = new QLabel(QStringLiteral("범례는 최대 15개 까지..."), panel);
    note->setStyleSheet(QStringLiteral("color: red;"));
    const auto makeButton = [panel](const char *name, const QString &text) {
        auto *b = new QPushButton(text, panel);
        b->setObjectName(QString::fromLatin1(name));
        return b;
    };
    btnLegendAdd = makeButton("btnLegendAdd", QStringLiteral("범례등록"));
    btnLegendEdit = makeButton("btnLegendEdit", QStringLiteral("범례수정"));
    btnComment = makeButton("btnComment", QStringLiteral("종합분석 코멘트"));
    btnLandmarks = makeButton("btnLandmarks", QStringLiteral("자세 기준점 측정"));
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(btnLegendAdd);
    buttons->addWidget(btnLegendEdit);
    auto *layout = new QVBoxLayout(panel);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(title);
    layout->addWidget(gridDescript, 1);
    layout->addWidget(note);
    layout->addLayout(buttons);
    layout->addWidget(btnComment);
    layout->addWidget(btnLandmarks);
    return panel;
}

void TfmAnalyse::addShortcut(const QKeySequence &keys, void (TfmAnalyse::*action)())
{
    auto *shortcut = new QShortcut(keys, this);
    // WidgetWithChildrenShortcut makes the keys act only while focus is inside this window, so
    // Ctrl+Delete in another window deletes nothing here.
    shortcut->setContext(Qt::WidgetWithChildrenShortcut);
    connect(shortcut, &QShortcut::activated, this, action);
}

void TfmAnalyse::connectControls()
{
    connect(m_column, &PostureMemberColumn::memberPanelClicked, this, &TfmAnalyse::memberPanelClick);
    connect(m_column, &PostureMemberColumn::shootingDoubleClicked, this, &TfmAnalyse::openPictureWindow);
    connect(m_column->btnRefresh, &QPushButton::clicked, this, &TfmAnalyse::LoadMember);
    connect(m_column->btnOpenWindow, &QPushButton::clicked, this, &TfmAnalyse::openPictureWindow);
    connect(m_column->btnPersonal, &QPushButton::clicked, this, &TfmAnalyse::personalClick);
    connect(m_column->btnRecord, &QPushButton::clicked, this, &TfmAnalyse::recordClick);
    // currentRowChanged fires for row changes made in code as well. For that reason,
    // thumbnailChosen skips the row already shown and restores a row under a signal blocker.
    connect(m_column->ImageEnMView, &QListWidget::currentRowChanged, this, &TfmAnalyse::thumbnailChosen);
    connect(frmImageEditor21->btnSaveDraw, &QPushButton::clicked, this, &TfmAnalyse::btnSaveDrawClick);
    // "범례사용" shows and hides the legend column.
    connect(frmImageEditor21->CheckBox1, &QCheckBox::toggled, pnlLegend, &QWidget::setVisible);
    connect(btnLegendAdd, &QPushButton::clicked, this, &TfmAnalyse::btnLegendAddClick);
    connect(btnLegendEdit, &QPushButton::clicked, this, &TfmAnalyse::btnLegendEditClick);
    connect(btnComment, &QPushButton::clicked, this, &TfmAnalyse::btnCommentClick);
    connect(btnLandmarks, &QPushButton::clicked, this, &TfmAnalyse::btnLandmarksClick);
    addShortcut(QKeySequence(Qt::CTRL | Qt::Key_Delete), &TfmAnalyse::deleteThumbnail);
}

// --- Member ------------------------------------------------------------------------------

void TfmAnalyse::LoadMember()
{
    // Another member replaces the picture: its strokes are the old member's to keep. On 취소
    // the window stays on the old member's picture until it is shown again.
    if (!settleDrawing())
        return;
    // thumbnailChosen compares each row against this ID. With it cleared, any row the refill
    // selects counts as a new choice, and an empty strip leaves no picture ID behind.
    SELECTED_IMAGE_ID.clear();
    runGuarded([this] { m_column->LoadMember(); });
    // With no thumbnails, no choice would replace the old member's picture in the editor, so the
    // editor is emptied explicitly.
    if (m_column->ImageEnMView->thumbnailCount() == 0)
        showNoPicture();
}

void TfmAnalyse::showNoPicture()
{
    SELECTED_IMAGE_ID.clear();
    m_drawing.clear();
    // An empty, open buffer is passed in place of a picture, so the editor is left with no image.
    QBuffer none;
    none.open(QIODevice::ReadOnly);
    frmImageEditor21->OpenImageStream(none);
    reloadLegend();
    enableNotes();
}

void TfmAnalyse::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // The window reloads only when another member was chosen, so coming back to it keeps the
    // picture and strokes as they were.
    if (m_column->memberChanged())
        LoadMember();
}

void TfmAnalyse::closeEvent(QCloseEvent *event)
{
    // A 취소 while settling the drawing keeps the window open, because the ignored event stops the
    // close.
    if (!settleDrawing()) {
        event->ignore();
        return;
    }
    QWidget::closeEvent(event);
}

void TfmAnalyse::memberPanelClick()
{
    // With no hook, or when no member is chosen, the current member stays.
    if (!m_hooks.selectMember || !m_hooks.selectMember(this))
        return;
    // The progress box stays up through the whole LoadMember, because the scope lasts until
    // return.
    ProgressScope progress(*pnlProgress, QStringLiteral("자료 추출중..."));
    LoadMember();
}

void TfmAnalyse::Hooks::forMember(const std::function<void(QWidget *parent)> &hook, QWidget *parent)
{
    // Reads the global gsMemberUID at click time. A missing member gets the prompt, while a
    // missing hook does nothing.
    if (gsMemberUID.isEmpty())
        Prompt::instance().message(CommonTexts::selectMember);
    else if (hook)
        hook(parent);
}

void TfmAnalyse::personalClick() { Hooks::forMember(m_hooks.memberDetails, this); }

void TfmAnalyse::recordClick() { Hooks::forMember(m_hooks.memberHistory, this); }

// --- Picture and drawing -----------------------------------------------------------------

void TfmAnalyse::thumbnailChosen(int row)
{
    ThumbnailStrip *strip = m_column->ImageEnMView;
    // A negative row comes from an emptied strip. Reopening the picture already shown would reload
    // its stored drawing over the strokes in the editor, so that row is skipped too.
    if (row < 0 || strip->nameAt(row) == SELECTED_IMAGE_ID)
        return;
    if (!settleDrawing()) {
        // Back to the picture whose strokes the user keeps.
        const QSignalBlocker quiet(strip);
        // The signal blocker above keeps this row change from calling thumbnailChosen again and
        // asking a second time.
        strip->setCurrentRow(strip->indexOfName(SELECTED_IMAGE_ID));
        return;
    }
    showPicture(strip->nameAt(row));
}

bool TfmAnalyse::settleDrawing()
{
    // Compares the editor's current drawing with the one m_drawing recorded when the picture was
    // loaded. If the user chooses to save, the save goes through saveDrawing, with the same
    // server-first order as the save button.
    return settleUnsavedDrawing(m_drawing.unsaved(frmImageEditor21->ImageEnVect1->drawing()),
                                [this] { return saveDrawing(); });
}

void TfmAnalyse::showPicture(const QString &imageId)
{
    WaitCursor wait;
    // Set first, because reloadLegend, enableNotes and the landmark button all read
    // SELECTED_IMAGE_ID.
    SELECTED_IMAGE_ID = imageId;
    const MemberPictureCache &pictures = m_column->pictures();
    QBuffer image;
    image.setData(pictures.image(imageId));
    image.open(QIODevice::ReadOnly);
    frmImageEditor21->OpenImageStream(image);
    // By ID among all the member's pictures: what other windows show does not matter.
    TdmDBCommon::RetrieveLocalDrawings(pictures, *frmImageEditor21->ImageEnVect1, imageId);
    // The stored drawing becomes the baseline that settleDrawing compares against. Its ID is the
    // one saveDrawing stores under, even if SELECTED_IMAGE_ID changes later.
    m_drawing.loaded(imageId, pictures.drawing(imageId));
    reloadLegend();
    enableNotes();
}

void TfmAnalyse::reloadLegend()
{
    // The legend follows SELECTED_IMAGE_ID. After showNoPicture it is read for an empty ID, and
    // the grid is reloaded in every case.
    runGuarded([this] { CUSTOMER_IMAGE_DESCRIPT_SEL = PictureNotesStore(m_dm.connection()).legend(SELECTED_IMAGE_ID); });
    gridDescript->reload();
}

void TfmAnalyse::btnSaveDrawClick() { saveDrawing(); }

bool TfmAnalyse::saveDrawing()
{
    // Without an image in the editor, or without a loaded picture ID, nothing is sent and the
    // result is false, as for a refused save.
    if (frmImageEditor21->ImageEnVect1->isImageEmpty() || m_drawing.imageId().isEmpty())
        return false;
    WaitCursor wait;
    // The ID comes from m_drawing, the picture the strokes were loaded on, not from
    // SELECTED_IMAGE_ID.
    const QString id = m_drawing.imageId();
    const QByteArray drawing = frmImageEditor21->ImageEnVect1->drawing().toBytes();
    // The server first: no view shows a drawing that was not stored.
    DbError::Kind refused = DbError::Kind::Other;
    // refused takes the error kind when the save fails. It starts as Other, so a failure that
    // reports no kind is never handled as a stale row.
    if (!runGuarded([&] { m_drawing.save(m_dm.connection(), drawing); }, &refused)) {
        // Saved elsewhere first: the views show what is stored when the picture is opened again.
        if (refused == DbError::Kind::StaleRow)
            runGuarded([&] { m_dm.updateLocalDrawing(id, m_drawing.stored(m_dm.connection())); });
        return false;
    }
    // The local copy takes the new bytes only after the server accepted them, keeping the shared
    // picture data in step with the store.
    m_dm.updateLocalDrawing(id, drawing);
    return true;
}

void TfmAnalyse::printPicture(const QImage &page)
{
    // Without a report hook the editor's 출력 does nothing.
    if (!m_hooks.showReport)
        return;
    WaitCursor wait;
    // The picture's date as stored, read by its key.
    QString date;
    // An unknown picture ID leaves the date empty. The report still goes out with the name and
    // telephone shown in the column.
    runGuarded([&] {
        const Dataset row = CompareSetStore(m_dm.connection()).picture(SELECTED_IMAGE_ID);
        if (!row.isEmpty())
            date = TfmCompareMulti::captionDate(row.value(0, QStringLiteral("PICTURE_DATE")).toDateTime());
    });
    const kinetrix::reports::PictureRowReport report(
        singleAnalysisDesign(),
        singleAnalysisData(page, m_column->lblName->text(), m_column->lblTel->text(), date, settingsFolder()));
    m_hooks.showReport(this, report);
}

// --- Legend and comment ------------------------------------------------------------------

void TfmAnalyse::btnLegendAddClick()
{
    // The legend is re-read only when the dialog reports a new entry.
    if (addLegendEntry(this, m_dm.connection(), m_dm.IMAGE_DESCRIPT_LIST, SELECTED_IMAGE_ID, m_hooks.runDialog))
        reloadLegend();
}

void TfmAnalyse::btnLegendEditClick()
{
    // The entry edited is the legend row focused in the grid. Its row number indexes
    // CUSTOMER_IMAGE_DESCRIPT_SEL, the grid's own dataset.
    if (editLegendEntry(this, m_dm.connection(), m_dm.IMAGE_DESCRIPT_LIST, CUSTOMER_IMAGE_DESCRIPT_SEL,
                        gridDescript->currentRecNo(), m_hooks.runDialog))
        reloadLegend();
}

void TfmAnalyse::btnCommentClick() { editPictureComment(this, m_dm.connection(), SELECTED_IMAGE_ID, m_hooks.runDialog); }

void TfmAnalyse::btnLandmarksClick()
{
    // The photograph bytes come from this window's picture cache by ID, so the landmark window
    // gets the same image the editor opened.
    if (!SELECTED_IMAGE_ID.isEmpty() && m_hooks.measureLandmarks)
        m_hooks.measureLandmarks(this, SELECTED_IMAGE_ID, m_column->pictures().image(SELECTED_IMAGE_ID));
}

// --- Thumbnails --------------------------------------------------------------------------

int TfmAnalyse::thumbnailPanelHeight() const { return pnlThumbnail->height(); }

void TfmAnalyse::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // The progress box is placed again to fit the new size.
    pnlProgress->place();
}

void TfmAnalyse::deleteThumbnail()
{
    // Emptying the editor and legend happens only after a delete that leaves the strip with no
    // thumbnails.
    if (deleteSelectedThumbnail(m_dm, *m_column) && m_column->ImageEnMView->thumbnailCount() == 0)
        showNoPicture();
}

void TfmAnalyse::openPictureWindow()
{
    ThumbnailStrip *strip = m_column->ImageEnMView;
    // A negative index means the picture window closed without a choice.
    const int index = choosePictureInWindow(this, m_column->pictures(), *strip, m_hooks.runDialog);
    if (index < 0)
        return;
    // setCurrentRow on the row already current emits no currentRowChanged, so that case opens the
    // picture directly.
    if (strip->currentRow() == index)
        showPicture(strip->nameAt(index)); // shown afresh, as a new choice is
    else
        strip->setCurrentRow(index);
}
