/*
 * The static evaluation screen: a member column with photographs, the member's evaluations, the
 * findings of the current evaluation and the prescription of the current finding. Changes cascade
 * down the lists. Moving in the evaluation grid reopens the findings (evaluationMoved,
 * openFindings), moving in the findings reopens the prescription (findingMoved,
 * openPrescriptions), and prescriptionMoved sets the exercise buttons. Each write goes through
 * m_store inside runGuarded, and then the affected list is reloaded from the server with its
 * cursor on the written row. Member selection, editors, the library, the report and dialogs are
 * reached through Hooks, which standardHooks wires to the data module.
 */
#include "TfmStaticCheck.h"

#include "LandmarkFindings.h"

#include "CommonTexts.h"
#include "DataGrid.h"
#include "EvaluationResult.h"
#include "EvaluationTexts.h"
#include "FindingSnapshot.h"
#include "GlobalVar.h"
#include "MemberSequences.h"
#include "PostureDragViews.h"
#include "PostureMemberColumn.h"
#include "ProgressBox.h"
#include "Prompt.h"
#include "TfmCheckCommennts.h"
#include "TfmCheckImageViewer.h"
#include "TfmCustomerHistory.h"
#include "TfmMemberSelect.h"
#include "TfmPostureEditor.h"
#include "TfmStaticResultView.h"
#include "UdmDBCommon.h"
#include "WaitCursor.h"
#include "imaging/Picture.h"
#include "imaging/editor/ImageEditorView.h"

#include <QCheckBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>

using kinetrix::evaluation::ExerciseFilter;
using kinetrix::imaging::editor::ImageEditorView;

namespace {
const QString kId = QStringLiteral("ID");
// Raised by the server whenever an exercise of the catalogue is added, renamed or deleted.
const QString kExercisesEvent = QStringLiteral("NPRACTICE_AIUD0");

// ID -> NAME rows for the grids' lookups of small fixed code lists.
Dataset namesTable(const QList<QPair<int, QString>> &names)
{
    // Starts with the two columns and no rows.
    Dataset rows({kId, QStringLiteral("NAME")}, {});
    for (const auto &[id, name] : names)
        rows.appendRow({id, name});
    return rows;
}

// Names the codes 0 to 3 with the given text function; this feeds the grade and side lookups.
Dataset codeNames(QString (*text)(int))
{
    QList<QPair<int, QString>> names;
    for (int code = 0; code <= 3; ++code)
        names.append({code, text(code)});
    return namesTable(names);
}

// Besides the image and drawing, this clears the tooltip. The tooltip holds the shown photograph's
// ID, which showPhoto sets and openAnalysis reads, so an empty tooltip blocks openAnalysis.
void clearView(ImageEditorView &view)
{
    view.drawing().clear();
    view.clearImage();
    view.layerChanged();
    view.setToolTip(QString());
}

// 0 when the rows are empty or the cursor is past the last row; otherwise the ID of the current
// row.
int focusedId(const Dataset &rows) { return rows.isEmpty() || rows.eof() ? 0 : rows.value(kId).toInt(); }
} // namespace

TfmStaticCheck::Hooks TfmStaticCheck::standardHooks(TdmDBCommon &dm)
{
    Hooks hooks;
    // The lambdas capture the data module by reference, so it must outlive the hooks.
    hooks.selectMember = [&dm](QWidget *parent) { return selectMember(parent, dm.connection(), dm.t_center); };
    hooks.memberDetails = [&dm](QWidget *parent) { showMemberDetails(parent, dm.connection(), dm.t_center); };
    hooks.memberHistory = [&dm](QWidget *parent) { showCustomerHistory(parent, dm.connection(), gsMemberUID); };
    hooks.editPicture = postureEditorFor(dm);
    hooks.library = LibraryOpeners::standard(dm.connection());
    hooks.showReport = defaultReportShower();
    return hooks;
}

TfmStaticCheck::TfmStaticCheck(TdmDBCommon &dm, Hooks hooks, QWidget *parent)
    : QWidget(parent), m_dm(dm), m_hooks(std::move(hooks)), m_store(dm.connection()),
      m_gradeNames(codeNames(EvaluationTexts::gradeText)), m_sideNames(codeNames(EvaluationTexts::sideText)),
      m_selectedMarks(namesTable({{0, QString()}, {1, QStringLiteral("✔")}})), m_column(new PostureMemberColumn(dm, this))
{
    setObjectName(QStringLiteral("TfmStaticCheck"));
    setWindowTitle(QStringLiteral("정적평가"));
    buildLayout();
    connectControls();
    // Once the layout exists, FormCreate loads the catalogue, and findingMoved with no findings
    // yet disables the finding buttons.
    pnlProgress = new ProgressBox(this);
    FormCreate();
    findingMoved();
    btnComments->setEnabled(false); // until an evaluation is listed
    btnResult->setEnabled(false);
}

TfmStaticCheck::~TfmStaticCheck() = default;

void TfmStaticCheck::FormCreate()
{
    runGuarded([this] {
        t_NPRACTICE_look = m_store.exercises();
        CHECK_ITEM_TREE_BODY_SEL = m_store.bodyNames();
        CHECK_ITEM_TREE_RESULT_SEL = m_store.resultNames();
        check_item_tree = m_store.catalogue();
    });
    // The tree is filled from whatever check_item_tree holds, even when the guarded load did not
    // complete.
    ItemTreeView->fill(check_item_tree);
    clearView(*ImageEnView1);
}

void TfmStaticCheck::connectControls()
{
    connect(m_column, &PostureMemberColumn::memberPanelClicked, this, &TfmStaticCheck::memberPanelClick);
    connect(m_column->btnRefresh, &QPushButton::clicked, this, &TfmStaticCheck::LoadMember);
    connect(m_column->btnPersonal, &QPushButton::clicked, this, [this] {
        if (gsMemberUID.isEmpty())
            Prompt::instance().message(CommonTexts::selectMember);
        else if (m_hooks.memberDetails)
            m_hooks.memberDetails(this);
    });
    connect(m_column->btnRecord, &QPushButton::clicked, this, [this] {
        if (gsMemberUID.isEmpty())
            Prompt::instance().message(CommonTexts::selectMember);
        else if (m_hooks.memberHistory)
            m_hooks.memberHistory(this);
    });
    // The column narrows the cache first (it connected first), then the first photograph shows.
    connect(m_column->gridCheck, &DataGrid::currentRecordChanged, this, &TfmStaticCheck::shootingChanged);
    connect(chkFit, &QCheckBox::toggled, ImageEnView1, &ImageEditorView::setFitToView);
    connect(btnOpenAnalysis, &QPushButton::clicked, this, &TfmStaticCheck::openAnalysis);
    connect(ImageEnView1, &ImageEditorView::viewDoubleClicked, this, &TfmStaticCheck::openAnalysis);
    // Switching tabs shows the photograph at the new index of the picture cache.
    connect(tabPosture, &QTabBar::currentChanged, this, &TfmStaticCheck::showPhoto);

    connect(btnNewData, &QPushButton::clicked, this, &TfmStaticCheck::btnNewDataClick);
    // This connection drives the whole cascade: every move in the evaluation list reopens the
    // findings.
    connect(gridData, &DataGrid::currentRecordChanged, this, &TfmStaticCheck::evaluationMoved);
    connect(btnLevel1, &QPushButton::clicked, this, [this] { recordFinding(1); });
    connect(btnLevel2, &QPushButton::clicked, this, [this] { recordFinding(2); });
    connect(btnLevel3, &QPushButton::clicked, this, [this] { recordFinding(3); });
    connect(btnHelp, &QPushButton::clicked, this, &TfmStaticCheck::btnHelpClick);
    connect(ItemTreeView, &QTreeWidget::itemDoubleClicked, this, &TfmStaticCheck::btnHelpClick);

    connect(gridResult, &DataGrid::currentRecordChanged, this, &TfmStaticCheck::findingMoved);
    connect(gridResult, &DataGrid::recordDoubleClicked, this, &TfmStaticCheck::cycleGrade);
    connect(btnLeft, &QPushButton::clicked, this, [this] { changeSide(1); });
    connect(btnRight, &QPushButton::clicked, this, [this] { changeSide(2); });
    connect(btnBoth, &QPushButton::clicked, this, [this] { changeSide(3); });
    connect(btnResult, &QPushButton::clicked, this, &TfmStaticCheck::btnResultClick);
    connect(btnLandmarkFindings, &QPushButton::clicked, this, &TfmStaticCheck::btnLandmarkFindingsClick);
    connect(btnTakePicture, &QPushButton::clicked, this, &TfmStaticCheck::btnTakePictureClick);
    connect(btnViewPicture, &QPushButton::clicked, this, &TfmStaticCheck::btnViewPictureClick);
    connect(btnComments, &QPushButton::clicked, this, &TfmStaticCheck::btnCommentsClick);

    // Among server events, only the exercise catalogue event causes a reload.
    connect(&m_dm, &TdmDBCommon::serverEvent, this, [this](const QString &name) {
        if (name == kExercisesEvent)
            exercisesChanged();
    });
    connect(gridPractice, &DataGrid::currentRecordChanged, this, &TfmStaticCheck::prescriptionMoved);
    connect(gridPractice, &DataGrid::recordDoubleClicked, this, &TfmStaticCheck::toggleSelected);
    connect(btnSelect, &QPushButton::clicked, this, &TfmStaticCheck::toggleSelected);
    connect(btnPracticeContent, &QPushButton::clicked, this, &TfmStaticCheck::btnPracticeContentClick);
    connect(btnVideo, &QPushButton::clicked, this, &TfmStaticCheck::btnVideoClick);
}

// --- Member and photographs --------------------------------------------------------------

void TfmStaticCheck::showEvent(QShowEvent *event)
{
    // Without a member nothing loads. A member changed elsewhere is loaded in full; otherwise only
    // the labels and the first photograph are refreshed.
    QWidget::showEvent(event);
    if (gsMemberUID.isEmpty())
        return;
    if (m_column->memberChanged())
        LoadMember();
    else
        sameMemberShown();
}

void TfmStaticCheck::LoadMember()
{
    // The order matters: the column loads first, so that shootingChanged reads the newly focused
    // shooting before the evaluations open.
    clearView(*ImageEnView1);
    runGuarded([this] { m_column->LoadMember(); });
    shootingChanged();
    openEvaluations();
}

void TfmStaticCheck::sameMemberShown()
{
    m_column->lblName->setText(gsMemberName);
    m_column->lblTel->setText(gsMemberTel);
    m_column->showShooting(0);
    shootingChanged();
}

void TfmStaticCheck::memberPanelClick()
{
    // The wait cursor lasts only while a member is chosen. A missing hook counts as no choice.
    bool chosen = false;
    {
        WaitCursor wait;
        chosen = m_hooks.selectMember && m_hooks.selectMember(this);
    }
    if (!chosen)
        return;
    ProgressScope progress(*pnlProgress, QStringLiteral("자료 추출중..."));
    LoadMember();
}

void TfmStaticCheck::shootingChanged()
{
    PictureDataID = m_column->focusedShootingUid();
    // Setting the index while signals are blocked avoids a second showPhoto through
    // currentChanged. showPhoto(0) is then called directly, because the index may already be 0 and
    // emit nothing.
    const QSignalBlocker quiet(tabPosture);
    tabPosture->setCurrentIndex(0);
    showPhoto(0);
}

void TfmStaticCheck::showPhoto(int index)
{
    clearView(*ImageEnView1);
    const MemberPictureCache &cache = m_column->pictures();
    // With no shooting, or an index outside the cache, the view stays cleared.
    if (PictureDataID.isEmpty() || index < 0 || cache.recordCount() <= index)
        return;
    const QString id = cache.value(index, kId).toString();
    // A photograph that does not decode leaves the view empty, with no tooltip.
    if (std::optional<kinetrix::imaging::Picture> picture = kinetrix::imaging::decodeJpeg(cache.image(id))) {
        ImageEnView1->setPicture(*picture);
        ImageEnView1->loadDrawing(cache.drawing(id));
        ImageEnView1->setToolTip(id);
    }
    // Repaints whether or not a photograph was set.
    ImageEnView1->viewport()->update();
}

void TfmStaticCheck::openAnalysis()
{
    const QString pictureId = ImageEnView1->toolTip();
    // Needs a shown image, its ID in the tooltip, and an editor hook.
    if (ImageEnView1->isImageEmpty() || pictureId.isEmpty() || !m_hooks.editPicture)
        return;
    // When the editor reports a save, the same tab is reloaded to show the saved drawing.
    if (m_hooks.editPicture(this, pictureId))
        showPhoto(tabPosture->currentIndex()); // the saved drawing
}

// --- Evaluations and findings --------------------------------------------------------------

void TfmStaticCheck::openEvaluations()
{
    Dataset rows;
    // A failed read keeps the current lists unchanged.
    if (!runGuarded([&] { rows = m_store.evaluations(m_column->memberUid()); }))
        return;
    rows.first();
    q_NSTATIC_CHECK_DATA = std::move(rows);
    gridData->reload(); // opens the findings of the current row
    // An empty list has no current row, so the findings are cleared directly with openFindings(0).
    if (q_NSTATIC_CHECK_DATA.isEmpty())
        openFindings(0);
}

int TfmStaticCheck::currentEvaluationId() const { return focusedId(q_NSTATIC_CHECK_DATA); }

int TfmStaticCheck::currentFindingId() const { return focusedId(q_NSTATIC_CHECK_RESULT); }

// The findings follow the evaluation row the list is on, however it was reached, so a
// finding is always recorded into the evaluation whose findings are shown.
void TfmStaticCheck::evaluationMoved(int recNo)
{
    // The result also prints an evaluation without findings: its progress against the last one.
    btnComments->setEnabled(!q_NSTATIC_CHECK_DATA.isEmpty());
    btnResult->setEnabled(!q_NSTATIC_CHECK_DATA.isEmpty());
    // A negative record number means no row, which is treated as evaluation 0.
    const int id = recNo < 0 ? 0 : q_NSTATIC_CHECK_DATA.value(recNo, kId).toInt();
    // Landing again on the evaluation already shown does not refetch its findings; ID 0 always
    // clears them.
    if (id != CheckDataID || id == 0)
        openFindings(id);
}

void TfmStaticCheck::openFindings(int dataId, int focusFindingId)
{
    // CheckDataID records whose findings are shown; evaluationMoved, changeSide and cycleGrade
    // rely on it.
    CheckDataID = dataId;
    Dataset rows;
    // dataId 0 skips the query and leaves an empty list.
    if (dataId > 0 && !runGuarded([&] { rows = m_store.findings(dataId); }))
        return;
    rows.first();
    // The cursor is placed on the requested finding before the grid reloads, so the grid opens on
    // that finding.
    if (focusFindingId > 0)
        rows.locate(kId, focusFindingId);
    q_NSTATIC_CHECK_RESULT = std::move(rows);
    gridResult->reload(); // moves to the finding, which opens its prescription
    // Without a row to move to, the finding buttons and prescription are reset directly.
    if (q_NSTATIC_CHECK_RESULT.isEmpty())
        findingMoved();
}

void TfmStaticCheck::findingMoved()
{
    const int id = currentFindingId();
    // A finding counts only when it has an ID and a RESULT_VALUE above 0; otherwise there is no
    // prescription and the picture and side buttons are disabled.
    const bool valid = id > 0 && q_NSTATIC_CHECK_RESULT.value(QStringLiteral("RESULT_VALUE")).toInt() > 0;
    bool hasPicture = false;
    if (valid)
        runGuarded([&] { hasPicture = m_store.pictureId(id) > 0; });
    openPrescriptions(valid ? id : 0);
    // The view button is enabled only when the finding already has a stored picture.
    btnViewPicture->setEnabled(hasPicture);
    for (QPushButton *b : {btnTakePicture, btnLeft, btnRight, btnBoth})
        b->setEnabled(valid);
}

void TfmStaticCheck::openPrescriptions(int findingId, int focusId)
{
    Dataset rows;
    // findingId 0 skips the query and shows an empty prescription.
    if (findingId > 0 && !runGuarded([&] { rows = m_store.prescriptions(findingId); }))
        return;
    rows.first();
    if (focusId > 0)
        rows.locate(kId, focusId);
    NSTATIC_RESULT_PRACTICE_SEL = std::move(rows);
    gridPractice->reload();
    // Called directly so the buttons follow the list even when the reload does not move the
    // cursor.
    prescriptionMoved();
}

void TfmStaticCheck::prescriptionMoved()
{
    const bool any = !NSTATIC_RESULT_PRACTICE_SEL.isEmpty();
    for (QPushButton *b : {btnPracticeContent, btnVideo, btnSelect})
        b->setEnabled(any);
}

void TfmStaticCheck::btnNewDataClick()
{
    // Both the global member and the column's member must be set.
    if (gsMemberUID.isEmpty() || m_column->memberUid().isEmpty()) {
        Prompt::instance().message(CommonTexts::selectMember);
        return;
    }
    int id = 0;
    Dataset rows;
    // The evaluation is added and the list re-read in one guarded block; if the add throws,
    // nothing is re-read.
    if (!runGuarded([&] {
            id = m_store.addEvaluation(m_column->memberUid(), QDate::currentDate());
            rows = m_store.evaluations(m_column->memberUid());
        }))
        return;
    // The cursor goes to the new evaluation. Its ID differs from CheckDataID, so the reload opens
    // its still-empty findings.
    rows.locate(kId, id);
    q_NSTATIC_CHECK_DATA = std::move(rows);
    gridData->reload();
}

void TfmStaticCheck::recordFinding(int grade)
{
    if (q_NSTATIC_CHECK_DATA.isEmpty()) {
        Prompt::instance().message(EvaluationTexts::noEvaluation);
        return;
    }
    const QTreeWidgetItem *node = ItemTreeView->currentItem();
    // Only leaf items, those with no children, can be recorded as findings.
    if (!node || node->childCount() > 0)
        return;
    const int nodeId = node->data(0, CatalogueTree::kIdRole).toInt();
    // The node must exist in the loaded catalogue.
    if (nodeId <= 0 || !check_item_tree.locate(kId, nodeId))
        return;
    const int dataId = currentEvaluationId();
    int findingId = 0;
    // If the add fails, findingId stays 0 and the findings reopen without a focus.
    runGuarded([&] { findingId = m_store.addFinding(dataId, nodeId, grade); });
    // The findings reopen on the new finding, which also opens its prescription.
    openFindings(dataId, findingId);
}

// Measures of the member's landmark sets outside their normal ranges suggest catalogue
// findings; the trainer accepts them all into the evaluation or none.
void TfmStaticCheck::btnLandmarkFindingsClick()
{
    using namespace kinetrix::analysis;
    if (q_NSTATIC_CHECK_DATA.isEmpty()) {
        Prompt::instance().message(EvaluationTexts::noEvaluation);
        return;
    }
    QList<MeasureRange> ranges;
    QList<kinetrix::evaluation::FindingSuggestion> suggestions;
    // The ranges and the member's latest measures are read together; a failure stops before
    // anything is suggested.
    if (!runGuarded([&] {
            LandmarkStore landmarks(m_dm.connection());
            ranges = landmarks.ranges();
            suggestions = kinetrix::evaluation::suggestFindings(
                kinetrix::evaluation::latestMeasures(landmarks.memberSets(m_column->memberUid())), ranges);
        }))
        return;
    if (suggestions.isEmpty()) {
        Prompt::instance().message(QStringLiteral("정상범위를 벗어난 기준점 측정값이 없습니다."));
        return;
    }
    QStringList lines;
    QList<int> nodes;
    for (const auto &suggestion : suggestions) {
        // A node missing from the catalogue is shown by its number. A successful locate also moves
        // the catalogue cursor.
        const QString name = check_item_tree.locate(kId, suggestion.node)
                                 ? check_item_tree.value(QStringLiteral("ITEM_NAME")).toString()
                                 : QString::number(suggestion.node);
        lines << QStringLiteral("- %1: %2").arg(name, kinetrix::evaluation::suggestionReason(suggestion, ranges));
        nodes << suggestion.node;
    }
    if (!Prompt::instance().askYesNo(QStringLiteral("기준점 측정값이 정상범위를 벗어나 다음 소견을 제안합니다. 평가에 "
                                                    "추가할까요?\n") + lines.join(u'\n'),
                                     btnLandmarkFindings->text()))
        return;
    const int dataId = currentEvaluationId();
    QList<int> ids;
    // Every suggestion is recorded at grade 1 in a single transaction. ids.value(0) is 0 when
    // nothing came back, which leaves the findings unfocused.
    runGuarded([&] { ids = m_store.addFindings(dataId, nodes, 1); });
    openFindings(dataId, ids.value(0));
}

// The finding and its prescription change together on the server; either way the lists
// show what is stored afterwards.
void TfmStaticCheck::changeSide(int side)
{
    const int id = currentFindingId();
    if (id <= 0)
        return;
    // The returned side is not used, because the reload below shows the stored one whether the
    // call succeeded or not.
    runGuarded([&] { m_store.toggleSide(id, side); });
    // The findings reopen for CheckDataID, the evaluation whose findings are on screen, with the
    // cursor kept on the same finding.
    openFindings(CheckDataID, id);
}

void TfmStaticCheck::cycleGrade()
{
    const int id = currentFindingId();
    if (id <= 0)
        return;
    // Same pattern as changeSide: the new grade is shown by the reload, not taken from the return
    // value.
    runGuarded([&] { m_store.cycleGrade(id); });
    openFindings(CheckDataID, id);
}

// --- Prescription ------------------------------------------------------------------------

// The names of the prescribed exercises follow the catalogue as it is edited, here or elsewhere.
void TfmStaticCheck::exercisesChanged()
{
    Dataset names;
    if (!runGuarded([&] { names = m_store.exercises(); }))
        return;
    // Only the name lookup is replaced; the prescription rows themselves are not fetched again.
    t_NPRACTICE_look = std::move(names);
    gridPractice->reload();
}

void TfmStaticCheck::toggleSelected()
{
    const int finding = currentFindingId();
    const int row = focusedId(NSTATIC_RESULT_PRACTICE_SEL);
    // Needs both a current finding and a current prescription row; row is the prescription row's
    // ID.
    if (finding <= 0 || row <= 0 || !runGuarded([&] { m_store.toggleSelected(finding, row); }))
        return;
    // The list reopens on the same prescription so the cursor stays in place.
    openPrescriptions(finding, row);
}

void TfmStaticCheck::btnPracticeContentClick()
{
    if (NSTATIC_RESULT_PRACTICE_SEL.isEmpty())
        return;
    // The caption takes the grid's third column in the current row; nothing opens without a
    // positive PRACTICE_ID.
    const int practice = NSTATIC_RESULT_PRACTICE_SEL.value(QStringLiteral("PRACTICE_ID")).toInt();
    if (practice > 0 && m_hooks.library.practice)
        m_hooks.library.practice(this, EvaluationTexts::howToCaption + gridPractice->model()->displayText(
                                                                           gridPractice->currentRecNo(), 2),
                                 practice);
}

void TfmStaticCheck::btnVideoClick()
{
    if (NSTATIC_RESULT_PRACTICE_SEL.isEmpty() || !m_hooks.library.video)
        return;
    const int practice = NSTATIC_RESULT_PRACTICE_SEL.value(QStringLiteral("PRACTICE_ID")).toInt();
    m_hooks.library.video(this,
                          EvaluationTexts::videoCaption +
                              gridPractice->model()->displayText(gridPractice->currentRecNo(), 2),
                          practice);
}

// --- Finding picture, opinion, help, result ------------------------------------------------

void TfmStaticCheck::btnTakePictureClick()
{
    const int id = currentFindingId();
    if (id <= 0) {
        Prompt::instance().message(EvaluationTexts::noFinding);
        return;
    }
    // A null image means there is nothing to store.
    const QImage shown = visiblePicture(*ImageEnView1);
    if (shown.isNull())
        return;
    // The view button is enabled only after the picture has been stored.
    if (runGuarded([&] { m_store.storePicture(id, kinetrix::imaging::encodeJpeg(shown)); }))
        btnViewPicture->setEnabled(true);
}

void TfmStaticCheck::btnViewPictureClick()
{
    const int id = currentFindingId();
    if (id <= 0) {
        Prompt::instance().message(EvaluationTexts::noFinding);
        return;
    }
    QByteArray jpeg;
    if (!runGuarded([&] { jpeg = m_store.picture(id); }))
        return;
    TfmCheckImageViewer viewer(this);
    // The result of loadJpeg is ignored, so an unreadable picture opens an empty viewer.
    viewer.loadJpeg(jpeg);
    m_hooks.runDialog(viewer);
}

void TfmStaticCheck::btnCommentsClick()
{
    const int id = currentEvaluationId();
    if (id <= 0)
        return;
    Dataset row;
    // The evaluation is read fresh from the server, so the text shown and its CHANGE_NO are
    // current.
    if (!runGuarded([&] { row = m_store.evaluation(id); }) || row.isEmpty())
        return;
    TfmCheckCommennts dialog(this);
    dialog.setText(row.value(0, QStringLiteral("C_COMMENTS")).toString());
    if (!m_hooks.runDialog(dialog))
        return;
    // The CHANGE_NO read before the dialog opened is sent back with the edited text.
    const int changeNo = row.value(0, QStringLiteral("CHANGE_NO")).toInt();
    Dataset rows;
    if (!runGuarded([&] {
            m_store.saveComments(id, dialog.text(), changeNo);
            rows = m_store.evaluations(m_column->memberUid());
        }))
        return;
    // The cursor returns to the same evaluation; evaluationMoved sees an unchanged ID and does not
    // refetch the findings.
    rows.locate(kId, id);
    q_NSTATIC_CHECK_DATA = std::move(rows);
    gridData->reload();
}

void TfmStaticCheck::btnHelpClick()
{
    // Only a positive help page opens the library.
    const int page = ItemTreeView->focusedHowTo();
    if (page > 0 && m_hooks.library.howTo)
        m_hooks.library.howTo(this, EvaluationTexts::howToCaption + ItemTreeView->focusedName(), page);
}

void TfmStaticCheck::btnResultClick()
{
    const int id = currentEvaluationId();
    if (id <= 0)
        return;
    QVector<kinetrix::evaluation::FindingSummary> summaries;
    QList<kinetrix::evaluation::MeasureLine> measures;
    if (!runGuarded([&] {
            // The summaries and measures load in one guarded block; a failure opens no view.
            summaries = kinetrix::evaluation::loadFindingSummaries(m_store, id);
            kinetrix::analysis::LandmarkStore landmarks(m_dm.connection());
            measures = kinetrix::evaluation::measureLines(
                kinetrix::evaluation::latestMeasures(landmarks.memberSets(m_column->memberUid())), landmarks.ranges());
        }))
        return;
    TfmStaticResultView view(m_hooks.library, m_hooks.showReport, this);
    view.CustomerName = m_column->lblName->text();
    view.CustomerTel = m_column->lblTel->text();
    // The date and C_IDX come from the current evaluation row, the same row that gave id.
    view.CheckDate = EvaluationTexts::dateFromText(q_NSTATIC_CHECK_DATA.value(QStringLiteral("C_DATE")).toString());
    view.CheckChasoo = q_NSTATIC_CHECK_DATA.value(QStringLiteral("C_IDX")).toInt();
    view.setComments(q_NSTATIC_CHECK_DATA.value(QStringLiteral("C_COMMENTS")).toString());
    view.setMeasures(measures);
    // The radio button chooses whether only the selected exercises or all of them get rows.
    view.setRows(kinetrix::evaluation::resultRows(summaries, rbSelected->isChecked() ? ExerciseFilter::Selected
                                                                                      : ExerciseFilter::All));
    // The optional hook sees the filled view before it runs.
    if (m_hooks.resultShown)
        m_hooks.resultShown(view);
    m_hooks.runDialog(view);
}
