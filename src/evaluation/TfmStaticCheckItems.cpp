/*
 * Runs the static check item admin window, which has three columns: the catalogue tree, the
 * exercises assigned to the current tree node for the chosen side, and the exercise list. The
 * constructor reads the catalogue and result names once, then loads the exercises. Assignments are
 * refetched whenever the tree node or the side radio changes. Each edit goes to m_store inside
 * runGuarded and is followed by a reload of the affected Dataset; the grids hold pointers to these
 * member Datasets, so refreshing a grid shows the new rows. Dragging exercises onto the assignment
 * grid takes the same path as the Apply button.
 */
#include "TfmStaticCheckItems.h"

#include "CommonTexts.h"
#include "DataGrid.h"
#include "EvaluationWidgets.h"
#include "EvaluationTexts.h"
#include "ExerciseDrag.h"
#include "PostureDragViews.h"
#include "Prompt.h"
#include "SideIcons.h"
#include "StaticCheckStore.h"

#include <QButtonGroup>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

using EvaluationWidgets::button;
using EvaluationWidgets::lookupColumn;
using EvaluationWidgets::plainGrid;

namespace {
// Field names shared by exercise rows, assignment rows and the exercise-name lookup.
const QString kId = QStringLiteral("ID");
const QString kName = QStringLiteral("P_NAME");

// Asks until the name can be stored whole or the user cancels; a refused name is offered
// again for correction.
bool askExerciseName(const QString &caption, const QString &label, QString &name)
{
    // Each pass hands the prompt the name as it now stands; a false return from the prompt ends
    // with false, and the name is accepted only when exerciseNameProblem reports nothing.
    while (Prompt::instance().input(caption, label, name)) {
        const QString problem = EvaluationTexts::exerciseNameProblem(name);
        if (problem.isEmpty())
            return true;
        Prompt::instance().message(problem, Prompt::Icon::Warning);
    }
    return false;
}
} // namespace

TfmStaticCheckItems::TfmStaticCheckItems(Database &db, LibraryOpeners library, QWidget *parent)
    : QWidget(parent), m_db(db), m_store(db), m_library(std::move(library))
{
    setObjectName(QStringLiteral("TfmStaticCheckItems"));
    setWindowTitle(QStringLiteral("정적평가항목관리"));
    buildLayout();
    connectControls();
    // Both lists come from a StaticCheckStore made just for this read; if the read fails, both
    // Datasets stay empty and the tree is filled from empty data.
    runGuarded([this] {
        kinetrix::evaluation::StaticCheckStore catalogue(m_db);
        check_item_tree = catalogue.catalogue();
        CHECK_ITEM_TREE_RESULT_SEL = catalogue.resultNames();
    });
    ItemTreeView->fill(check_item_tree);
    // Runs after the tree and result names are loaded, because it also repaints the assignment
    // grid, whose item column looks names up in CHECK_ITEM_TREE_RESULT_SEL.
    reloadExercises();
}


void TfmStaticCheckItems::buildLayout()
{
    auto *layout = new QHBoxLayout(this);
    layout->addWidget(buildTreeColumn());
    // A stretch of 1 on each of these columns makes them split the leftover width evenly beside
    // the 280-pixel tree column.
    layout->addWidget(buildAssignmentColumn(), 1);
    layout->addWidget(buildExerciseColumn(), 1);
}

QWidget *TfmStaticCheckItems::buildTreeColumn()
{
    auto *box = new QGroupBox(QStringLiteral("측정항목"), this);
    box->setFixedWidth(280);
    ItemTreeView = new CatalogueTree(box);
    ItemTreeView->setMouseTracking(true);
    btnHowTo = button(box, "btnHowTo", QStringLiteral("?"));
    btnHowTo->setToolTip(QStringLiteral("측정방법"));
    auto *layout = new QVBoxLayout(box);
    layout->addWidget(btnHowTo, 0, Qt::AlignRight);
    layout->addWidget(ItemTreeView, 1);
    return box;
}

QWidget *TfmStaticCheckItems::buildAssignmentColumn()
{
    auto *box = new QGroupBox(QStringLiteral("처방운동"), this);
    auto *sides = new QGroupBox(QStringLiteral("좌/우 방향선택"), box);
    auto *sideLayout = new QHBoxLayout(sides);
    rgDirection = new QButtonGroup(this);
    // Button ids follow this array order, so id 0 is the no-side choice and ids 1–3 are the side
    // codes that sideText and sideIcon take.
    const QString names[] = {QStringLiteral("없음"), EvaluationTexts::sideText(1), EvaluationTexts::sideText(2),
                             EvaluationTexts::sideText(3)};
    for (int side = 0; side < 4; ++side) {
        auto *radio = new QRadioButton(names[side], sides);
        radio->setObjectName(QStringLiteral("rbSide%1").arg(side));
        rgDirection->addButton(radio, side);
        sideLayout->addWidget(radio);
    }
    // Starting on id 0 means the first assignment query uses side 0.
    rgDirection->button(0)->setChecked(true);
    btnAssignDelete = button(box, "btnAssignDelete", QStringLiteral("선택운동삭제"));
    btnAssignMethod = button(box, "btnAssignMethod", QStringLiteral("운동법보기"));
    btnAssignVideo = button(box, "btnAssignVideo", QStringLiteral("영상보기"));
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(btnAssignDelete);
    buttons->addWidget(btnAssignMethod);
    buttons->addWidget(btnAssignVideo);
    gridAssign = new DataGrid(box);
    plainGrid(gridAssign, "gridAssign");
    // Icons are keyed by the text form of the code; for example, a stored DIRECTION_KIND of 2
    // shows sideIcon(2), and codes outside 1–3 get no icon.
    GridColumn side = GridColumn::make(QStringLiteral("DIRECTION_KIND"), QString(), 30);
    for (int s = 1; s <= 3; ++s)
        side.icons.insert(QString::number(s), sideIcon(s));
    // The item and exercise columns show names looked up through pointers to
    // CHECK_ITEM_TREE_RESULT_SEL and q_NPRACTICE, so replacing those Datasets changes the names
    // after a grid reload.
    gridAssign->setColumns({GridColumn::hidden(kId),
                            lookupColumn(QStringLiteral("RESULT_ID"), QStringLiteral("항목ID"), 160,
                                         &CHECK_ITEM_TREE_RESULT_SEL, QStringLiteral("ITEM_NAME")),
                            side,
                            lookupColumn(QStringLiteral("PRACTICE_ID"), QStringLiteral("운동명"), 200, &q_NPRACTICE,
                                         kName)});
    gridAssign->setDataset(&q_NPRACTICE_ASSIGN);
    auto *layout = new QVBoxLayout(box);
    layout->addWidget(sides);
    layout->addLayout(buttons);
    layout->addWidget(gridAssign, 1);
    return box;
}

QWidget *TfmStaticCheckItems::buildExerciseColumn()
{
    auto *box = new QGroupBox(QStringLiteral("처방운동 리스트"), this);
    btnApply = button(box, "btnApply", QStringLiteral("처방운동적용"));
    btnAdd = button(box, "btnAdd", QStringLiteral("추가"));
    btnEdit = button(box, "btnEdit", QStringLiteral("수정"));
    btnDelete = button(box, "btnDelete", QStringLiteral("삭제"));
    btnPracticeMethod = button(box, "btnPracticeMethod", QStringLiteral("운동법보기"));
    btnPracticeVideo = button(box, "btnPracticeVideo", QStringLiteral("영상보기"));
    auto *buttons = new QGridLayout;
    int i = 0;
    // i/3 and i%3 place three buttons per row; for example, btnDelete at i = 3 lands in row 1,
    // column 0.
    for (QPushButton *b : {btnApply, btnAdd, btnEdit, btnDelete, btnPracticeMethod, btnPracticeVideo}) {
        buttons->addWidget(b, i / 3, i % 3);
        ++i;
    }
    gridPractice = new DataGrid(box);
    plainGrid(gridPractice, "gridPractice");
    // Multi-select lets Apply and dragging pass several exercise ids at once.
    gridPractice->setMultiSelect(true);
    gridPractice->setColumns({GridColumn::make(kId, QStringLiteral("운동ID"), 60),
                              GridColumn::make(kName, QStringLiteral("운동명"), 220)});
    gridPractice->setDataset(&q_NPRACTICE);
    auto *layout = new QVBoxLayout(box);
    layout->addLayout(buttons);
    layout->addWidget(gridPractice, 1);
    return box;
}

void TfmStaticCheckItems::connectControls()
{
    // A node change and a side click both refetch, so the assignment grid follows the pair of
    // current node and checked side.
    connect(ItemTreeView, &QTreeWidget::currentItemChanged, this, &TfmStaticCheckItems::reloadAssignments);
    connect(ItemTreeView, &QTreeWidget::itemDoubleClicked, this, &TfmStaticCheckItems::btnHowToClick);
    connect(btnHowTo, &QPushButton::clicked, this, &TfmStaticCheckItems::btnHowToClick);
    connect(rgDirection, &QButtonGroup::idClicked, this, &TfmStaticCheckItems::reloadAssignments);
    connect(btnAssignDelete, &QPushButton::clicked, this, &TfmStaticCheckItems::btnAssignDeleteClick);
    // Assignment rows carry only PRACTICE_ID, so these two buttons pass an empty name and the
    // caption is just its prefix.
    connect(btnAssignMethod, &QPushButton::clicked, this, [this] {
        if (!q_NPRACTICE_ASSIGN.isEmpty())
            showPracticeMethod(q_NPRACTICE_ASSIGN.value(QStringLiteral("PRACTICE_ID")).toInt(), QString());
    });
    connect(btnAssignVideo, &QPushButton::clicked, this, [this] {
        if (!q_NPRACTICE_ASSIGN.isEmpty())
            playVideo(q_NPRACTICE_ASSIGN.value(QStringLiteral("PRACTICE_ID")).toInt(), QString());
    });
    connect(btnApply, &QPushButton::clicked, this, &TfmStaticCheckItems::btnApplyClick);
    connect(btnAdd, &QPushButton::clicked, this, &TfmStaticCheckItems::btnAddClick);
    connect(btnEdit, &QPushButton::clicked, this, &TfmStaticCheckItems::btnEditClick);
    connect(btnDelete, &QPushButton::clicked, this, &TfmStaticCheckItems::btnDeleteClick);
    connect(btnPracticeMethod, &QPushButton::clicked, this, [this] {
        if (!q_NPRACTICE.isEmpty())
            showPracticeMethod(q_NPRACTICE.value(kId).toInt(), q_NPRACTICE.value(kName).toString());
    });
    connect(btnPracticeVideo, &QPushButton::clicked, this, [this] {
        if (!q_NPRACTICE.isEmpty())
            playVideo(q_NPRACTICE.value(kId).toInt(), q_NPRACTICE.value(kName).toString());
    });
    // The first callback supplies the selected exercise ids when a drag starts; the second
    // receives the dropped ids and assigns them like the Apply button.
    new ExerciseDrag(gridPractice, [this] { return selectedExerciseIds(); }, gridAssign,
                     [this](const QVector<int> &ids) { applyExercises(ids); });
}

// checkedId() is -1 when no button is checked, and max turns that into side 0.
int TfmStaticCheckItems::selectedSide() const { return std::max(rgDirection->checkedId(), 0); }

int TfmStaticCheckItems::currentNode() const
{
    const QTreeWidgetItem *item = ItemTreeView->currentItem();
    // Yields 0 when no item is current; callers treat only ids above 0 as a node.
    return item ? item->data(0, CatalogueTree::kIdRole).toInt() : 0;
}

void TfmStaticCheckItems::reloadAssignments()
{
    Dataset rows;
    // With no node, the query is skipped and the empty rows clear the grid; if the query fails,
    // the old rows stay shown.
    if (currentNode() > 0 && !runGuarded([&] { rows = m_store.assignments(currentNode(), selectedSide()); }))
        return;
    // Puts the cursor on the first row, because value() calls without a record number read the row
    // under the cursor.
    rows.first();
    q_NPRACTICE_ASSIGN = std::move(rows);
    gridAssign->reload();
}

void TfmStaticCheckItems::reloadExercises(int focusId)
{
    Dataset rows;
    if (!runGuarded([&] { rows = m_store.exercises(); }))
        return;
    rows.first();
    // Moves the cursor to the added or renamed exercise so it becomes the current grid row.
    if (focusId > 0)
        rows.locate(kId, focusId);
    q_NPRACTICE = std::move(rows);
    gridPractice->reload();
    gridAssign->reload(); // the exercise names it shows
}

QVector<int> TfmStaticCheckItems::selectedExerciseIds() const
{
    QVector<int> ids;
    // Ids come out in the order selectedRecNos() lists the rows.
    for (int recNo : gridPractice->selectedRecNos())
        ids.append(q_NPRACTICE.value(recNo, kId).toInt());
    return ids;
}

void TfmStaticCheckItems::applyExercises(const QVector<int> &practiceIds)
{
    const int node = currentNode();
    // Nothing is written without a tree node or without ids.
    if (node <= 0 || practiceIds.isEmpty())
        return;
    // The assignment is stored with whichever side is checked, 0 included; the reload happens
    // whether or not the write succeeded.
    runGuarded([&] { m_store.assign(node, selectedSide(), practiceIds); });
    reloadAssignments();
}

void TfmStaticCheckItems::btnApplyClick() { applyExercises(selectedExerciseIds()); }

void TfmStaticCheckItems::btnAssignDeleteClick()
{
    if (q_NPRACTICE_ASSIGN.isEmpty())
        return;
    if (!Prompt::instance().askYesNo(CommonTexts::deleteQuestion, CommonTexts::deleteCaption, Prompt::Icon::Warning))
        return;
    // Deletes only the assignment row under the cursor, after the user confirms.
    const int id = q_NPRACTICE_ASSIGN.value(kId).toInt();
    runGuarded([&] { m_store.removeAssignment(id); });
    reloadAssignments();
}

void TfmStaticCheckItems::btnAddClick()
{
    QString name;
    if (!askExerciseName(QStringLiteral("신규자료 등록"), QStringLiteral("신체부위를 입력하세요."), name))
        return;
    int id = 0;
    // The new id returned by addExercise focuses the new row; a failed insert leaves the list as
    // it was.
    if (runGuarded([&] { id = m_store.addExercise(name); }))
        reloadExercises(id);
}

void TfmStaticCheckItems::btnEditClick()
{
    if (q_NPRACTICE.isEmpty())
        return;
    const int id = q_NPRACTICE.value(kId).toInt();
    // name starts as the row's current name, and askExerciseName writes the accepted text back
    // into it.
    QString name = q_NPRACTICE.value(kName).toString();
    if (!askExerciseName(QStringLiteral("선택자료 수정"), QStringLiteral("변경내용을 입력하세요."), name))
        return;
    if (runGuarded([&] { m_store.renameExercise(id, name); }))
        reloadExercises(id);
}

void TfmStaticCheckItems::btnDeleteClick()
{
    if (q_NPRACTICE.isEmpty())
        return;
    if (!Prompt::instance().askYesNo(CommonTexts::deleteQuestion, CommonTexts::deleteCaption, Prompt::Icon::Warning))
        return;
    const int id = q_NPRACTICE.value(kId).toInt();
    runGuarded([&] { m_store.deleteExercise(id); });
    // Assignments are refetched too, since the deleted exercise may have been assigned to the
    // current node.
    reloadExercises();
    reloadAssignments();
}

void TfmStaticCheckItems::btnHowToClick()
{
    // Only a how-to page above 0 with a library opener set opens anything; the caption gets the
    // focused item's name.
    const int page = ItemTreeView->focusedHowTo();
    if (page > 0 && m_library.howToLibrary)
        m_library.howToLibrary(this, EvaluationTexts::howToCaption + ItemTreeView->focusedName(), page);
}

void TfmStaticCheckItems::showPracticeMethod(int practiceId, const QString &name)
{
    if (practiceId > 0 && m_library.practiceLibrary)
        m_library.practiceLibrary(this, EvaluationTexts::howToCaption + name, practiceId);
}

void TfmStaticCheckItems::playVideo(int practiceId, const QString &name)
{
    // Only a positive exercise id with a video opener set plays anything.
    if (practiceId > 0 && m_library.video)
        m_library.video(this, EvaluationTexts::videoCaption + name, practiceId);
}
