/*
 * Runs the window-mode comparison: pictures of the current member are dragged from the member
 * column onto numbered slots, each slot's legend is listed in a tab, and the pictures shown can be
 * kept as named compare sets and printed. Slots are numbered by tag from 1 to kSlotCount, while
 * the per-slot arrays chkWin, BitBtn, gridLegend and m_legends are indexed by tag − 1. A slot's
 * hint() gives the ID of the picture it shows, and sets, legends, comments and reports are built
 * from those IDs. The set list shows q_compare_win, which openSets replaces from the store.
 */
#include "TfmCompareWindow.h"

#include "Compare4Comment.h"
#include "CommonTexts.h"
#include "CompareGrid.h"
#include "CompareReportSource.h"
#include "CompareSetStore.h"
#include "CompareSlotFrame.h"
#include "CompareSlotView.h"
#include "DataGrid.h"
#include "SetTitleEditing.h"
#include "GlobalVar.h"
#include "MultiAnalysisHooks.h"
#include "PictureDialogs.h"
#include "PictureNotesStore.h"
#include "PostureMemberColumn.h"
#include "ProgressBox.h"
#include "LimitedInput.h"
#include "Prompt.h"
#include "ReportCompare.h"
#include "TfmCompareMulti.h"
#include "ThumbnailPanel.h"
#include "ThumbnailStrip.h"
#include "UdmDBCommon.h"
#include "VisualTabOrder.h"
#include "WaitCursor.h"
#include "imaging/Picture.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QMenu>
#include <QPushButton>
#include <QResizeEvent>
#include <QRadioButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace reports = kinetrix::reports;

namespace {
const QString kId = QStringLiteral("ID");
const QString kTitleCaption = QStringLiteral("레이어 제목입력");
const QString kTitlePrompt = QStringLiteral("제목을 입력하세요.");
const QString kDeleteQuestion = QStringLiteral("정말 삭제합니까?");
const QString kResetQuestion = QStringLiteral("모든 윈도우가 삭제됩니다. 초기화를 할까요?");
const QString kResetCaption = QStringLiteral("레이어 초기화");
const QString kExtracting = QStringLiteral("자료 추출중...");
} // namespace

// Fills only the member selection, details, history and report hooks from the shared analysis
// dialogs; every other hook stays as a default Hooks leaves it.
TfmCompareWindow::Hooks TfmCompareWindow::standardHooks(TdmDBCommon &dm)
{
    const MultiAnalysisHooks dialogs = multiAnalysisDialogs(dm);
    Hooks hooks;
    hooks.selectMember = dialogs.selectMember;
    hooks.memberDetails = dialogs.memberDetails;
    hooks.memberHistory = dialogs.memberHistory;
    hooks.showReport = dialogs.showReport;
    return hooks;
}

TfmCompareWindow::TfmCompareWindow(TdmDBCommon &dm, Hooks hooks, QWidget *parent)
    : QWidget(parent), m_dm(dm), m_hooks(std::move(hooks)), m_store(dm.connection()),
      m_column(new PostureMemberColumn(dm, this)), m_grid(new CompareGrid(this))
{
    setObjectName(QStringLiteral("TfmCompareWindow"));
    setWindowTitle(QStringLiteral("비교분석(윈도우)"));
    // Pictures are dragged from the column onto the slots; connectControls tells each slot how to
    // read such a drag.
    m_column->enableThumbnailDrag();
    m_column->btnOpenWindow->hide(); // the picture window belongs to the analysis window
    pnlThumbnail = new ThumbnailPanel(dm, *m_column, this);

    auto *left = new QVBoxLayout;
    left->addWidget(m_column, 3);
    left->addWidget(buildSetList(), 2);
    auto *top = new QHBoxLayout;
    top->addLayout(left);
    top->addWidget(m_grid, 1);
    top->addWidget(buildSideColumn());
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(2, 2, 2, 2);
    layout->addLayout(top, 1);
    layout->addWidget(pnlThumbnail);
    m_column->setFixedWidth(260);
    // gridCompare exists only after buildSetList above, so its width is fixed once the layout is
    // built.
    gridCompare->setFixedWidth(260);

    // Runs after every widget above exists; the progress box and the tab order are set up last,
    // over the finished window.
    connectControls();
    pnlProgress = new ProgressBox(this);
    keepVisualTabOrder(this);
}

TfmCompareWindow::~TfmCompareWindow() = default;

QWidget *TfmCompareWindow::buildSetList()
{
    auto *group = new QGroupBox(QStringLiteral("비교세트"), this);
    gridCompare = new DataGrid(group);
    gridCompare->setObjectName(QStringLiteral("gridCompare"));
    gridCompare->setFilterRowVisible(false);
    gridCompare->setGroupBoxVisible(false);
    GridColumn made = GridColumn::make(QStringLiteral("MAKE_DATE"), QStringLiteral("작성일자"), 90);
    GridColumn title = GridColumn::make(QStringLiteral("COMPARE_NAME"), QStringLiteral("제목"), 150);
    gridCompare->setColumns({GridColumn::hidden(kId), made, title});
    // The grid shows q_compare_win itself, so openSets replaces that dataset and reloads the grid
    // instead of handing it a new one.
    gridCompare->setDataset(&q_compare_win);
    // An in-place rename goes to the store with the row's counter, then openSets reads the list
    // again and selects the edited set.
    SetTitleEditing{[this](const QString &id, const QString &name, int changeNo) { m_store.renameSet(id, name, changeNo); },
                    [this](const QString &id) { openSets(id); }}
        .attach(gridCompare, this);
    gridCompare->view()->setContextMenuPolicy(Qt::CustomContextMenu);

    pmCompare = new QMenu(this);
    pmCompare->setObjectName(QStringLiteral("pmCompare"));
    addMenuAction("actSetAdd", QStringLiteral("세트추가"), &TfmCompareWindow::btnSetAddClick);
    addMenuAction("actSetSave", QStringLiteral("세트변경저장"), &TfmCompareWindow::btnSetSaveClick);
    addMenuAction("actSetDelete", QStringLiteral("세트삭제"), &TfmCompareWindow::btnSetDeleteClick);
    pmCompare->addSeparator();
    addMenuAction("actSetReset", QStringLiteral("세트 초기화"), &TfmCompareWindow::btnSetResetClick);

    auto *layout = new QVBoxLayout(group);
    layout->setContentsMargins(2, 2, 2, 2);
    layout->addWidget(gridCompare);
    return group;
}

QAction *TfmCompareWindow::addMenuAction(const char *name, const QString &text, void (TfmCompareWindow::*action)())
{
    QAction *act = pmCompare->addAction(text);
    act->setObjectName(QString::fromLatin1(name));
    // The member function is connected directly, so triggering the item calls it on this window.
    connect(act, &QAction::triggered, this, action);
    return act;
}

QWidget *TfmCompareWindow::buildSideColumn()
{
    auto *side = new QWidget(this);
    side->setFixedWidth(240);
    auto *split = new QGroupBox(QStringLiteral("화면분할 모드"), side);
    split->setObjectName(QStringLiteral("rgSplitMode"));
    rbFourViews = new QRadioButton(QStringLiteral("4 화면모드"), split);
    rbFourViews->setObjectName(QStringLiteral("rbFourViews"));
    rbTwoViews = new QRadioButton(QStringLiteral("2 화면모드"), split);
    rbTwoViews->setObjectName(QStringLiteral("rbTwoViews"));
    rbFourViews->setChecked(true);
    auto *splitLayout = new QHBoxLayout(split);
    splitLayout->addWidget(rbFourViews);
    splitLayout->addWidget(rbTwoViews);

    auto *fit = new QGroupBox(QStringLiteral("화면 자동맞춤"), side);
    auto *fitLayout = new QGridLayout(fit);
    tabLegend = new QTabWidget(side);
    tabLegend->setObjectName(QStringLiteral("tabLegend"));
    for (int tag = 1; tag <= kSlotCount; ++tag) {
        // Each tag gets an autofit box and, below, its own legend tab, in tag order.
        QCheckBox *box = chkWin[tag - 1] = new QCheckBox(QStringLiteral("비교화면%1").arg(tag), fit);
        box->setObjectName(QStringLiteral("chkWin%1").arg(tag));
        box->setChecked(true);
        // Two check boxes per row: tag 3 goes to row 1, column 0, and tag 4 to row 1, column 1.
        fitLayout->addWidget(box, (tag - 1) / 2, (tag - 1) % 2);
        tabLegend->addTab(buildLegendTab(tag), QStringLiteral("화면%1").arg(tag));
    }
    btnPrintComment = new QPushButton(QStringLiteral("출력(코멘트)"), side);
    btnPrintComment->setObjectName(QStringLiteral("btnPrintComment"));
    btnPrintPicture = new QPushButton(QStringLiteral("출력(사진만)"), side);
    btnPrintPicture->setObjectName(QStringLiteral("btnPrintPicture"));

    auto *layout = new QVBoxLayout(side);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(split);
    layout->addWidget(fit);
    layout->addWidget(btnPrintComment);
    layout->addWidget(btnPrintPicture);
    layout->addWidget(tabLegend, 1);
    return side;
}

QWidget *TfmCompareWindow::buildLegendTab(int tag)
{
    auto *page = new QWidget(this);
    DataGrid *grid = gridLegend[tag - 1] = new DataGrid(page);
    grid->setObjectName(QStringLiteral("gridLegend%1").arg(tag));
    grid->setReadOnly(true);
    grid->setFilterRowVisible(false);
    grid->setGroupBoxVisible(false);
    GridColumn text = GridColumn::make(QStringLiteral("DESCRIPT_NAME"), QStringLiteral("내용"), 150);
    // The text column is looked up in IMAGE_DESCRIPT_LIST through ID and DESCRIPTS.
    text.lookup = GridLookup{&m_dm.IMAGE_DESCRIPT_LIST, kId, QStringLiteral("DESCRIPTS")};
    grid->setColumns({GridColumn::hidden(kId), GridColumn::make(QStringLiteral("ID_NO"), QStringLiteral("번호"), 40), text});
    // Each tab's grid shows its own slot's legend dataset, which reloadLegend replaces.
    grid->setDataset(&m_legends[tag - 1]);
    QPushButton *button = BitBtn[tag - 1] = new QPushButton(QStringLiteral("평가보기"), page);
    button->setObjectName(QStringLiteral("BitBtn%1").arg(tag));
    auto *layout = new QVBoxLayout(page);
    layout->setContentsMargins(2, 2, 2, 2);
    layout->addWidget(grid, 1);
    layout->addWidget(button);
    return page;
}

void TfmCompareWindow::connectControls()
{
    connect(m_column, &PostureMemberColumn::memberPanelClicked, this, &TfmCompareWindow::memberPanelClick);
    connect(m_column->btnRefresh, &QPushButton::clicked, this, &TfmCompareWindow::LoadMember);
    connect(m_column->btnPersonal, &QPushButton::clicked, this, &TfmCompareWindow::personalClick);
    connect(m_column->btnRecord, &QPushButton::clicked, this, &TfmCompareWindow::recordClick);
    connect(gridCompare, &DataGrid::recordDoubleClicked, this, &TfmCompareWindow::loadSet);
    connect(gridCompare->view(), &QWidget::customContextMenuRequested, this,
            [this](QPoint at) { pmCompare->popup(gridCompare->view()->viewport()->mapToGlobal(at)); });
    // toggled fires on both check and uncheck, so choosing four views passes false and leaves
    // two-view mode.
    connect(rbTwoViews, &QRadioButton::toggled, m_grid, &CompareGrid::setTwoViews);
    connect(btnPrintComment, &QPushButton::clicked, this, &TfmCompareWindow::btnPrintCommentClick);
    connect(btnPrintPicture, &QPushButton::clicked, this, &TfmCompareWindow::btnPrintPictureClick);
    for (int tag = 1; tag <= kSlotCount; ++tag) {
        CompareSlotFrame *frame = slotFrame(tag);
        // Each slot reads a drag's data through the member column.
        frame->view()->setPictureOfDrag([this](const QMimeData *mime) { return m_column->draggedPicture(mime); });
        connect(frame->view(), &CompareSlotView::pictureDropped, this,
                [this, tag](const QString &id) { pictureDropped(tag, id); });
        connect(chkWin[tag - 1], &QCheckBox::toggled, frame, &CompareSlotFrame::setAutoFit);
        connect(BitBtn[tag - 1], &QPushButton::clicked, this, [this, tag] { btnCommentClick(tag); });
    }
}

CompareSlotFrame *TfmCompareWindow::slotFrame(int tag) const { return m_grid->slotFrame(tag); }

int TfmCompareWindow::thumbnailPanelHeight() const { return pnlThumbnail->height(); }

// --- Member ------------------------------------------------------------------------------

void TfmCompareWindow::LoadMember()
{
    // Pictures of the member shown before must not end up in this member's sets or reports.
    if (m_column->memberUid() != gsMemberUID)
        for (int tag = 1; tag <= kSlotCount; ++tag)
            clearSlot(tag);
    // The column is loaded even when the slots were kept, and the set list is read afterwards
    // whether or not that load succeeded.
    runGuarded([this] { m_column->LoadMember(); });
    openSets();
}

void TfmCompareWindow::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // Showing the window again reloads only when the current member has changed in the meantime.
    if (m_column->memberChanged())
        LoadMember();
}

void TfmCompareWindow::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // The progress box is placed again on every resize.
    pnlProgress->place();
    // A resize of the window returns to four equal views, and the mode box says so.
    if (event->oldSize().isValid() && event->oldSize() != event->size())
        rbFourViews->setChecked(true);
}

void TfmCompareWindow::memberPanelClick()
{
    WaitCursor wait;
    // No hook, or a selection that returns false, changes nothing; a chosen member is loaded under
    // the progress box.
    if (!m_hooks.selectMember || !m_hooks.selectMember(this))
        return;
    ProgressScope progress(*pnlProgress, kExtracting);
    LoadMember();
}

void TfmCompareWindow::personalClick()
{
    // Like recordClick, this needs a selected member, and without a hook nothing opens.
    if (gsMemberUID.isEmpty())
        Prompt::instance().message(CommonTexts::selectMember);
    else if (m_hooks.memberDetails)
        m_hooks.memberDetails(this);
}

void TfmCompareWindow::recordClick()
{
    if (gsMemberUID.isEmpty())
        Prompt::instance().message(CommonTexts::selectMember);
    else if (m_hooks.memberHistory)
        m_hooks.memberHistory(this, gsMemberUID);
}

// --- Slots -------------------------------------------------------------------------------

void TfmCompareWindow::pictureDropped(int tag, const QString &imageId)
{
    WaitCursor wait;
    QByteArray drawing;
    // The stored drawing is read before the picture, so a failed read leaves the slot as it was.
    if (!runGuarded([&] { drawing = m_store.drawing(imageId); }))
        return;
    MemberPictureCache &pictures = m_column->pictures();
    // The picture comes from the column's cache; a picture that does not decode is ignored.
    const auto picture = kinetrix::imaging::decodeJpeg(pictures.image(imageId));
    if (!picture)
        return;
    QDateTime taken;
    // locate moves the cache's current row, which value then reads; without a matching row the
    // date stays invalid and is passed on as it is.
    if (pictures.locate(kId, imageId))
        taken = pictures.value(QStringLiteral("PICTURE_DATE")).toDateTime();
    slotFrame(tag)->showPicture(*picture, drawing, imageId, TfmCompareMulti::captionDate(taken));
    // The legend follows the slot's new hint, which is the dropped picture's ID.
    reloadLegend(tag);
}

void TfmCompareWindow::reloadLegend(int tag)
{
    const QString imageId = slotFrame(tag)->hint();
    Dataset &legend = m_legends[tag - 1];
    // An empty slot gets an empty legend; a failed read keeps the previous one, and the grid is
    // reloaded in either case.
    if (imageId.isEmpty())
        legend = Dataset();
    else
        runGuarded([&] { legend = PictureNotesStore(m_dm.connection()).legend(imageId); });
    gridLegend[tag - 1]->reload();
}

void TfmCompareWindow::clearSlot(int tag)
{
    // reloadLegend then follows whatever hint() returns after the reset.
    slotFrame(tag)->reset();
    reloadLegend(tag);
}

void TfmCompareWindow::btnCommentClick(int tag)
{
    const QString imageId = slotFrame(tag)->hint();
    // A slot with no hint has no picture whose comment could be edited.
    if (!imageId.isEmpty())
        editPictureComment(this, m_dm.connection(), imageId, m_hooks.runDialog);
}

// --- Compare sets ------------------------------------------------------------------------

void TfmCompareWindow::openSets(const QString &focusId)
{
    const QString memberId = m_column->memberUid();
    Dataset rows;
    // No member gives an empty list; a failed read keeps the list shown before.
    if (!memberId.isEmpty() && !runGuarded([&] { rows = m_store.sets(memberId); }))
        return;
    q_compare_win = std::move(rows);
    if (!focusId.isEmpty())
        q_compare_win.locate(kId, focusId);
    gridCompare->reload();
    // −1 clears the grid's selection when the member has no sets.
    gridCompare->setCurrentRecNo(q_compare_win.isEmpty() ? -1 : q_compare_win.recNo());
}

void TfmCompareWindow::loadSet(int recNo)
{
    // Called with the grid's record number on a double-click.
    if (recNo < 0 || recNo >= q_compare_win.recordCount())
        return;
    WaitCursor wait;
    for (int tag = 1; tag <= kSlotCount; ++tag) {
        // Column IMAGE1_ID belongs to tag 1, IMAGE2_ID to tag 2, and so on.
        const QString imageId = q_compare_win.value(recNo, QStringLiteral("IMAGE%1_ID").arg(tag)).toString().trimmed();
        if (imageId.isEmpty())
            continue; // the slot keeps what it shows
        Dataset row;
        if (!runGuarded([&] { row = m_store.picture(imageId); }))
            return;
        const auto picture = kinetrix::imaging::decodeJpeg(row.value(0, QStringLiteral("IMAGE_DATA")).toByteArray());
        if (row.isEmpty() || !picture) {
            clearSlot(tag); // the picture was deleted since the set was saved
            continue;
        }
        slotFrame(tag)->showPicture(*picture, row.value(0, QStringLiteral("DRAW_DATA")).toByteArray(), imageId,
                                    TfmCompareMulti::captionDate(row.value(0, QStringLiteral("PICTURE_DATE")).toDateTime()));
        reloadLegend(tag);
    }
}

QStringList TfmCompareWindow::shownPictures() const
{
    QStringList ids;
    for (int tag = 1; tag <= kSlotCount; ++tag)
        ids << slotFrame(tag)->hint();
    return ids;
}

bool TfmCompareWindow::askTitle(QString &title)
{
    // The input is capped at kCompareNameLength, the same limit as the in-place editor's.
    return inputLimited(kTitleCaption, kTitlePrompt, title, kCompareNameLength);
}

void TfmCompareWindow::btnSetAddClick()
{
    const QString memberId = m_column->memberUid();
    // A set belongs to the member shown in the column, so none can be added without one.
    if (memberId.isEmpty()) {
        Prompt::instance().message(CommonTexts::selectMember);
        return;
    }
    QString title;
    if (!askTitle(title))
        return;
    QString id;
    // The new set's ID selects it in the reloaded list; a failed add reloads nothing.
    if (runGuarded([&] { id = m_store.addSet(memberId, gsCompID, title, shownPictures()); }))
        openSets(id);
}

void TfmCompareWindow::btnSetSaveClick()
{
    const int recNo = gridCompare->currentRecNo();
    if (recNo < 0)
        return;
    const QString id = q_compare_win.value(recNo, kId).toString();
    // The title dialog opens on the stored title; the counter read with the row is passed to the
    // store with the new title and the shown pictures.
    const int changeNo = q_compare_win.value(recNo, QStringLiteral("CHANGE_NO")).toInt();
    QString title = q_compare_win.value(recNo, QStringLiteral("COMPARE_NAME")).toString();
    // When askTitle returns false, nothing is stored or reloaded.
    if (!askTitle(title))
        return;
    runGuarded([&] { m_store.saveSet(id, title, shownPictures(), changeNo); });
    openSets(id); // also after a refusal: the list shows what is stored now
}

void TfmCompareWindow::btnSetDeleteClick()
{
    const int recNo = gridCompare->currentRecNo();
    if (recNo < 0)
        return;
    if (!Prompt::instance().askYesNo(kDeleteQuestion, CommonTexts::deleteCaption, Prompt::Icon::Warning))
        return;
    const QString id = q_compare_win.value(recNo, kId).toString();
    // The list is read again without a focus ID, even if the delete failed.
    runGuarded([&] { m_store.deleteSet(id); });
    openSets();
}

void TfmCompareWindow::btnSetResetClick()
{
    if (!Prompt::instance().askYesNo(kResetQuestion, kResetCaption, Prompt::Icon::Warning))
        return;
    // Only the slots are cleared; stored sets are not touched.
    for (int tag = 1; tag <= kSlotCount; ++tag)
        clearSlot(tag);
}

// --- Reports -----------------------------------------------------------------------------

void TfmCompareWindow::btnPrintPictureClick()
{
    reports::CompareReportData data;
    {
        // The wait cursor is scoped to the gathering, so it is gone before the report hook runs.
        WaitCursor wait;
        // Pictures are taken from the grid and sized for the report's picture box.
        data = compareReportPictures(*m_grid, reports::ReportCompare::pictureBoxMm());
        data.member_name = gsMemberName;
        data.member_no = gsMemberTel;
    }
    if (m_hooks.showReport)
        m_hooks.showReport(this, reports::ReportCompare(std::move(data)));
}

void TfmCompareWindow::btnPrintCommentClick()
{
    reports::CompareReportData data;
    {
        WaitCursor wait;
        data = compareReportPictures(*m_grid, reports::Compare4Comment::pictureBoxMm());
        data.member_name = gsMemberName;
        data.member_no = gsMemberTel;
        PictureNotesStore notes(m_dm.connection());
        // Legends and comments are added in tag order, one of each per slot, with an empty comment
        // for an empty slot, so entry n of each list matches tag n + 1.
        for (int tag = 1; tag <= kSlotCount; ++tag) {
            data.legends << legendLines(m_legends[tag - 1], m_dm.IMAGE_DESCRIPT_LIST);
            const QString imageId = slotFrame(tag)->hint();
            QString comment;
            // A failed comment read drops the whole report.
            if (!imageId.isEmpty() && !runGuarded([&] { comment = notes.comment(imageId).text; }))
                return;
            data.comments << comment;
        }
    }
    // Without a report hook the gathered data is dropped.
    if (m_hooks.showReport)
        m_hooks.showReport(this, reports::Compare4Comment(std::move(data)));
}
