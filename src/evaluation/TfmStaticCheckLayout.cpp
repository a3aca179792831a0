// The controls of the static evaluation window and how they are laid out.
#include "TfmStaticCheck.h"

#include "DataGrid.h"
#include "EvaluationWidgets.h"
#include "EvaluationTexts.h"
#include "PostureDragViews.h"
#include "PostureMemberColumn.h"
#include "SideIcons.h"
#include "ThumbnailStrip.h"
#include "imaging/editor/ImageEditorView.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QVBoxLayout>

using kinetrix::imaging::editor::ImageEditorView;
using EvaluationWidgets::button;
using EvaluationWidgets::lookupColumn;
using EvaluationWidgets::plainGrid;

namespace {
// Gives seven posture tabs, labelled from 1 to 7.
constexpr int kPostureTabs = 7;



// Grade buttons and cells: 경미 yellow, 중등 green and 심각 red with white text.
CellColors gradeColors(int grade)
{
    if (grade == 1)
        return {QColor(Qt::yellow), QColor(Qt::black)};
    if (grade == 2)
        return {QColor(0, 160, 0), QColor(Qt::white)};
    // Grade 3 ends here; callers pass only grades 1 to 3, since the grid's colour function filters
    // out other values.
    return {QColor(Qt::red), QColor(Qt::white)};
}
} // namespace


void TfmStaticCheck::buildLayout()
{
    // The evaluation grid and its button are parented to the member column, not to this window.
    gridData = new DataGrid(m_column);
    plainGrid(gridData, "gridData");
    gridData->setColumns({GridColumn::hidden(QStringLiteral("ID")),
                          GridColumn::make(QStringLiteral("C_IDX"), QStringLiteral("평가차수"), 70),
                          GridColumn::make(QStringLiteral("C_DATE"), QStringLiteral("평가일자"), 100)});
    gridData->setDataset(&q_NSTATIC_CHECK_DATA);
    btnNewData = button(m_column, "btnNewData", QStringLiteral("측정데이터생성"));
    // The evaluations sit above the shootings in the member column.
    if (auto *columnLayout = qobject_cast<QVBoxLayout *>(m_column->layout())) {
        columnLayout->insertWidget(1, btnNewData);
        columnLayout->insertWidget(2, new QLabel(QStringLiteral("평가/사진 데이터"), m_column));
        columnLayout->insertWidget(3, gridData, 1);
    }
    m_column->btnOpenWindow->hide();
    m_column->ImageEnMView->hide(); // the photographs are reached through the tabs
    // The member column is fixed at 240 pixels, the catalogue at 260 and the finding column at
    // 370, so the picture column's stretch of 1 takes all the remaining width.
    m_column->setFixedWidth(240);

    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(2, 2, 2, 2);
    layout->addWidget(m_column);
    layout->addWidget(buildPictureColumn(), 1);
    layout->addWidget(buildCatalogueColumn());
    layout->addWidget(buildFindingColumn());
}

QWidget *TfmStaticCheck::buildPictureColumn()
{
    auto *panel = new QWidget(this);
    auto *toolbar = new QHBoxLayout;
    toolbar->addWidget(new QLabel(QStringLiteral("정적 자세평가"), panel));
    chkFit = new QCheckBox(QStringLiteral("화면맞춤"), panel);
    chkFit->setObjectName(QStringLiteral("chkFit"));
    // Starts checked to match setFitToView(true) below, so the box and the view agree when the
    // window opens.
    chkFit->setChecked(true);
    btnOpenAnalysis = button(panel, "btnOpenAnalysis", QStringLiteral("분석창 열기"));
    toolbar->addWidget(chkFit);
    toolbar->addWidget(btnOpenAnalysis);
    toolbar->addStretch();
    tabPosture = new QTabBar(panel);
    tabPosture->setObjectName(QStringLiteral("tabPosture"));
    for (int i = 1; i <= kPostureTabs; ++i)
        tabPosture->addTab(QStringLiteral("자세%1").arg(i));
    ImageEnView1 = new ImageEditorView(panel);
    ImageEnView1->setObjectName(QStringLiteral("ImageEnView1"));
    ImageEnView1->setFitToView(true);
    auto *layout = new QVBoxLayout(panel);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addLayout(toolbar);
    layout->addWidget(tabPosture);
    layout->addWidget(ImageEnView1, 1);
    return panel;
}

QWidget *TfmStaticCheck::buildCatalogueColumn()
{
    auto *panel = new QWidget(this);
    panel->setFixedWidth(260);
    ItemTreeView = new CatalogueTree(panel);
    ItemTreeView->setDragEnabled(false);
    ItemTreeView->setMouseTracking(true); // hot tracking
    ItemTreeView->setIndentation(22);
    btnHelp = button(panel, "btnHelp", QStringLiteral("도움말"));
    btnLevel1 = button(panel, "btnLevel1", EvaluationTexts::gradeText(1));
    btnLevel2 = button(panel, "btnLevel2", EvaluationTexts::gradeText(2));
    btnLevel3 = button(panel, "btnLevel3", EvaluationTexts::gradeText(3));
    int grade = 1;
    for (QPushButton *b : {btnLevel1, btnLevel2, btnLevel3}) {
        // The post-increment hands 1, 2, 3 to the three buttons in order; for example, grade 2
        // gives background #00a000 and text #ffffff in the style sheet.
        const CellColors colours = gradeColors(grade++);
        b->setStyleSheet(QStringLiteral("QPushButton { background: %1; color: %2; font-weight: bold; }")
                             .arg(colours.background.name(), colours.foreground.name()));
    }
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(btnHelp);
    buttons->addWidget(btnLevel1);
    buttons->addWidget(btnLevel2);
    buttons->addWidget(btnLevel3);
    auto *layout = new QVBoxLayout(panel);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(ItemTreeView, 1);
    layout->addLayout(buttons);
    return panel;
}

void TfmStaticCheck::buildFindingGrid()
{
    // Stored side and grade codes are shown through names looked up in m_sideNames and
    // m_gradeNames by their NAME field.
    GridColumn side = lookupColumn(QStringLiteral("DIRECTION_KIND"), QStringLiteral("좌/우"), 60, &m_sideNames,
                                   QStringLiteral("NAME"));
    // Side codes 1–3 also get an icon, keyed by the code's text form.
    for (int s = 1; s <= 3; ++s)
        side.icons.insert(QString::number(s), sideIcon(s));
    GridColumn grade = lookupColumn(QStringLiteral("RESULT_LEVEL"), QStringLiteral("구분"), 50, &m_gradeNames,
                                    QStringLiteral("NAME"));
    // Values outside 1–3 return nullopt and keep the grid's default colours; for example, a grade
    // of 0 is left uncoloured.
    grade.colors = [](const QVariant &value) -> std::optional<CellColors> {
        const int g = value.toInt();
        return g >= 1 && g <= 3 ? std::optional<CellColors>(gradeColors(g)) : std::nullopt;
    };
    // The body part and result codes are named from the catalogue lookup tables, so those must be
    // loaded before the names show.
    gridResult->setColumns({GridColumn::hidden(QStringLiteral("ID")),
                            lookupColumn(QStringLiteral("ITEM_MAIN"), QStringLiteral("측정부위"), 80,
                                         &CHECK_ITEM_TREE_BODY_SEL, QStringLiteral("ITEM_NAME")),
                            side,
                            lookupColumn(QStringLiteral("RESULT_VALUE"), QStringLiteral("측정결과"), 160,
                                         &CHECK_ITEM_TREE_RESULT_SEL, QStringLiteral("ITEM_NAME")),
                            grade});
    gridResult->setDataset(&q_NSTATIC_CHECK_RESULT);
}

void TfmStaticCheck::buildPrescriptionGrid()
{
    GridColumn selected = lookupColumn(QStringLiteral("IS_SELECTED"), QStringLiteral("선택"), 40, &m_selectedMarks,
                                       QStringLiteral("NAME"));
    // The selected mark is a name looked up in m_selectedMarks, centred in a narrow column.
    selected.alignment = Qt::AlignCenter;
    gridPractice->setColumns({GridColumn::hidden(QStringLiteral("ID")), selected,
                              lookupColumn(QStringLiteral("PRACTICE_ID"), QStringLiteral("운동명"), 220,
                                           &t_NPRACTICE_look, QStringLiteral("P_NAME"))});
    gridPractice->setDataset(&NSTATIC_RESULT_PRACTICE_SEL);
}

QWidget *TfmStaticCheck::buildFindingColumn()
{
    auto *panel = new QWidget(this);
    panel->setFixedWidth(370);
    btnResult = button(panel, "btnResult", QStringLiteral("평가결과조회"));
    btnTakePicture = button(panel, "btnTakePicture", QStringLiteral("사진찍기"));
    btnViewPicture = button(panel, "btnViewPicture", QStringLiteral("사진보기"));
    btnComments = button(panel, "btnComments", QStringLiteral("평가의견"));
    btnLeft = button(panel, "btnLeft", EvaluationTexts::sideText(1));
    btnRight = button(panel, "btnRight", EvaluationTexts::sideText(2));
    btnBoth = button(panel, "btnBoth", EvaluationTexts::sideText(3));
    btnLandmarkFindings = button(panel, "btnLandmarkFindings", QStringLiteral("기준점 소견 제안"));
    // Two rows of four: report, picture and opinion buttons on top, the three sides and landmark
    // suggestions below.
    auto *toolbar = new QGridLayout;
    toolbar->addWidget(btnResult, 0, 0);
    toolbar->addWidget(btnTakePicture, 0, 1);
    toolbar->addWidget(btnViewPicture, 0, 2);
    toolbar->addWidget(btnComments, 0, 3);
    toolbar->addWidget(btnLeft, 1, 0);
    toolbar->addWidget(btnRight, 1, 1);
    toolbar->addWidget(btnBoth, 1, 2);
    toolbar->addWidget(btnLandmarkFindings, 1, 3);

    // Each grid is created before its build function runs, because buildFindingGrid and
    // buildPrescriptionGrid set columns on these members.
    gridResult = new DataGrid(panel);
    plainGrid(gridResult, "gridResult");
    buildFindingGrid();

    gridPractice = new DataGrid(panel);
    plainGrid(gridPractice, "gridPractice");
    buildPrescriptionGrid();
    btnSelect = button(panel, "btnSelect", QStringLiteral("선택/해제(더블클릭)"));
    btnPracticeContent = button(panel, "btnPracticeContent", QStringLiteral("운동처방내용"));
    btnVideo = button(panel, "btnVideo", QStringLiteral("영상보기"));
    rbSelected = new QRadioButton(QStringLiteral("선택"), panel);
    rbSelected->setObjectName(QStringLiteral("rbSelected"));
    rbAll = new QRadioButton(QStringLiteral("전체"), panel);
    rbAll->setObjectName(QStringLiteral("rbAll"));
    // rbSelected and rbAll share the panel as parent, so as auto-exclusive radio buttons they form
    // one group and the list starts on the "all" choice.
    rbAll->setChecked(true);
    auto *practiceButtons = new QHBoxLayout;
    practiceButtons->addWidget(btnSelect);
    practiceButtons->addWidget(btnPracticeContent);
    practiceButtons->addWidget(btnVideo);
    auto *filter = new QHBoxLayout;
    filter->addWidget(rbSelected);
    filter->addWidget(rbAll);
    filter->addStretch();

    auto *layout = new QVBoxLayout(panel);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addLayout(toolbar);
    // The stretches 3 and 2 give the findings grid three fifths of the spare height and the
    // prescriptions grid two fifths.
    layout->addWidget(gridResult, 3);
    layout->addWidget(new QLabel(QStringLiteral("운동처방:"), panel));
    layout->addWidget(gridPractice, 2);
    layout->addLayout(practiceButtons);
    layout->addLayout(filter);
    return panel;
}
