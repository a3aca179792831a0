/*
 * Compares one member's posture pictures side by side. A member column holds a shootings grid and
 * a compare-set grid, and a frame of kPanelCount picture panels sits beside it. LoadMember reads
 * the member's pictures into the data module and into this window's own view. It then numbers the
 * shootings, narrows the view to the first shooting, and fillRow shows that shooting's pictures in
 * the panels. Choosing another shooting narrows the view again and refills the panels. Compare-set
 * buttons change sets through m_sets and reopen the list focused on the set. CURRENT_MEMBER_UID
 * and CURRENT_CHECK_UID record what the window shows, apart from the global gsMemberUID.
 */
#include "TfmCompareList2.h"

#include "AppSettings.h"
#include "CommonTexts.h"
#include "DataGrid.h"
#include "GlobalVar.h"
#include "MultiPictureActions.h"
#include "MultiPictureFrame.h"
#include "MultiPictureTexts.h"
#include "LimitedInput.h"
#include "Prompt.h"
#include "ReportAnalyse.h"
#include "UdmDBCommon.h"
#include "VisualTabOrder.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSplitter>
#include <QVBoxLayout>

namespace {
const QString kId = QStringLiteral("ID");
const QString kUid = QStringLiteral("UID");

// Gives 자세1, 자세2 and so on, up to 자세 followed by kPanelCount: one caption for each panel.
QStringList panelCaptions()
{
    QStringList captions;
    for (int i = 1; i <= TfmCompareList2::kPanelCount; ++i)
        captions << QStringLiteral("자세%1").arg(i);
    return captions;
}

// The shootings with the running number "No" of each row in front.
Dataset numbered(const Dataset &shootings)
{
    QVector<Dataset::Row> rows;
    for (int i = 0; i < shootings.recordCount(); ++i) {
        Dataset::Row row{i + 1};
        for (const QString &field : shootings.fieldNames())
            row << shootings.value(i, field);
        rows << row;
    }
    return Dataset(QStringList{QStringLiteral("NO")} + shootings.fieldNames(), rows);
}

QVector<GridColumn> shootingColumns()
{
    GridColumn no = GridColumn::make(QStringLiteral("NO"), QStringLiteral("No"), 36);
    no.alignment = Qt::AlignCenter;
    GridColumn count = GridColumn::make(QStringLiteral("PIC_CNT"), QStringLiteral("사진"), 40);
    count.alignment = Qt::AlignCenter;
    return {no, GridColumn::make(QStringLiteral("PICTURE_DATE"), QStringLiteral("촬영일자"), 90), count,
            GridColumn::hidden(kUid), GridColumn::hidden(QStringLiteral("CUST_UID"))};
}

// A captioned read-only list under the column's other controls.
DataGrid *addListGrid(QWidget *column, const QString &caption, const QString &name, const QVector<GridColumn> &columns,
                      Dataset *rows)
{
    column->layout()->addWidget(new QLabel(caption, column));
    auto *grid = new DataGrid(column);
    grid->setObjectName(name);
    grid->setColumns(columns);
    grid->setReadOnly(true);
    grid->setFilterRowVisible(false);
    grid->setGroupBoxVisible(false);
    grid->setDataset(rows);
    // The grid takes stretch 1 and the caption none, so the two lists share the column's spare
    // height. The cast relies on the column's layout being the QVBoxLayout that buildMemberColumn
    // gives it.
    static_cast<QVBoxLayout *>(column->layout())->addWidget(grid, 1);
    return grid;
}

QVector<GridColumn> compareColumns()
{
    GridColumn count = GridColumn::make(QStringLiteral("IMAGE_CNT"), QStringLiteral("사진"), 40);
    count.alignment = Qt::AlignCenter;
    return {GridColumn::hidden(kId), GridColumn::make(QStringLiteral("COMPARE_NAME"), QStringLiteral("비교자료 설명"), 130),
            count};
}
} // namespace

TfmCompareList2::TfmCompareList2(TdmDBCommon &dm, MultiAnalysisHooks hooks, QWidget *parent)
    : QWidget(parent), m_dm(dm), m_pictures(dm.pictureView()), m_hooks(std::move(hooks)), m_sets(dm.connection())
{
    dm.followStoredChanges(m_pictures, this);
    setObjectName(QStringLiteral("fmCompareList2"));
    setWindowTitle(QStringLiteral("자세분석(멀티)"));
    m_frame = new MultiPictureFrame(panelCaptions(), this);
    auto *splitter = new QSplitter(this);
    splitter->addWidget(buildMemberColumn());
    splitter->addWidget(m_frame);
    splitter->setStretchFactor(1, 1);
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(splitter);

    connect(m_frame, &MultiPictureFrame::pictureDoubleClicked, this, &TfmCompareList2::editPicture);
    connect(m_frame, &MultiPictureFrame::saveWidthClicked, this, &TfmCompareList2::btnSaveWindowClick);
    connect(m_frame, &MultiPictureFrame::printClicked, this, &TfmCompareList2::btnPrintClick);
    keepVisualTabOrder(this);
    // FormCreate comes last, so the frame already exists when the saved widths are applied.
    FormCreate();
}

QPushButton *TfmCompareList2::addButton(QWidget *parent, const QString &name, const QString &text)
{
    auto *button = new QPushButton(text, parent);
    button->setObjectName(name);
    parent->layout()->addWidget(button);
    return button;
}

QWidget *TfmCompareList2::buildMemberColumn()
{
    auto *column = new QWidget(this);
    column->setMinimumWidth(220);
    auto *layout = new QVBoxLayout(column);
    layout->setContentsMargins(4, 4, 4, 4);

    auto *member = new QWidget(column);
    member->setLayout(new QHBoxLayout);
    member->layout()->setContentsMargins(0, 0, 0, 0);
    // The name and telephone buttons show the member shown; a click on either asks for another
    // member.
    btnMemberName = addButton(member, QStringLiteral("btnMemberName"), CommonTexts::selectMember);
    btnMemberTel = addButton(member, QStringLiteral("btnMemberTel"), QString());
    for (QPushButton *b : {btnMemberName, btnMemberTel}) {
        b->setFlat(true);
        b->setStyleSheet(QStringLiteral("font-weight: bold; color: #1f4e9c;"));
        connect(b, &QPushButton::clicked, this, &TfmCompareList2::memberClick);
    }
    layout->addWidget(member);

    auto *memberButtons = new QWidget(column);
    memberButtons->setLayout(new QHBoxLayout);
    memberButtons->layout()->setContentsMargins(0, 0, 0, 0);
    // 인적사항, 기록사항 and 새로고침 each check for a chosen member first, and prompt when there is none.
    connect(addButton(memberButtons, QStringLiteral("btnMemberInfo"), QStringLiteral("인적사항")), &QPushButton::clicked,
            this, [this] {
                if (needMember())
                    m_hooks.memberDetails(this);
            });
    connect(addButton(memberButtons, QStringLiteral("btnMemberHistory"), QStringLiteral("기록사항")),
            &QPushButton::clicked, this, [this] {
                if (needMember())
                    m_hooks.memberHistory(this, gsMemberUID);
            });
    connect(addButton(memberButtons, QStringLiteral("btnRefresh"), QStringLiteral("새로고침")), &QPushButton::clicked,
            this, [this] {
                if (needMember())
                    LoadMember();
            });
    layout->addWidget(memberButtons);

    gridCheck = addListGrid(column, QStringLiteral("사진데이터"), QStringLiteral("gridCheck"), shootingColumns(),
                            &d_picture_data);
    // A new shooting row narrows the panels to that shooting.
    connect(gridCheck, &DataGrid::currentRecordChanged, this, &TfmCompareList2::gridCheckRecordChanged);
    gridCompare = addListGrid(column, QStringLiteral("비교데이터"), QStringLiteral("gridCompare"), compareColumns(),
                              &q_compare_data);
    // Double-clicking a set does what the 비교분석 button does.
    connect(gridCompare, &DataGrid::recordDoubleClicked, this, &TfmCompareList2::btnCompareAnalyseClick);
    layout->addWidget(buildCompareButtons());
    return column;
}

QWidget *TfmCompareList2::buildCompareButtons()
{
    auto *buttons = new QWidget(this);
    auto *grid = new QVBoxLayout(buttons);
    grid->setContentsMargins(0, 0, 0, 0);
    auto *row = new QWidget(buttons);
    row->setLayout(new QHBoxLayout);
    row->layout()->setContentsMargins(0, 0, 0, 0);
    connect(addButton(row, QStringLiteral("btnCompareInsert"), QStringLiteral("등록")), &QPushButton::clicked, this,
            &TfmCompareList2::btnCompareInsertClick);
    connect(addButton(row, QStringLiteral("btnCompareEdit"), QStringLiteral("수정")), &QPushButton::clicked, this,
            &TfmCompareList2::btnCompareEditClick);
    connect(addButton(row, QStringLiteral("btnCompareDelete"), QStringLiteral("삭제")), &QPushButton::clicked, this,
            &TfmCompareList2::btnCompareDeleteClick);
    grid->addWidget(row);
    connect(addButton(buttons, QStringLiteral("btnAddToCompare"), QStringLiteral("비교데이터에 추가")),
            &QPushButton::clicked, this, &TfmCompareList2::btnAddToCompareClick);
    connect(addButton(buttons, QStringLiteral("btnCompareAnalyse"), QStringLiteral("비교분석")), &QPushButton::clicked,
            this, &TfmCompareList2::btnCompareAnalyseClick);
    return buttons;
}

void TfmCompareList2::FormCreate()
{
    // Without report info, the panels keep their default widths.
    if (!MultiPictureActions::requireReportInfo())
        return;
    m_frame->setAllWidths(AppSettings::ReportInfo::load(settingsFolder()).analysisWidth);
}

void TfmCompareList2::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    FormActivate();
}

void TfmCompareList2::FormActivate()
{
    // Reloads only for a chosen member who differs from the one shown. With no member chosen, the
    // window keeps what it shows.
    if (!gsMemberUID.isEmpty() && gsMemberUID != CURRENT_MEMBER_UID)
        LoadMember();
}

bool TfmCompareList2::needMember()
{
    if (!gsMemberUID.isEmpty())
        return true;
    Prompt::instance().message(CommonTexts::selectMember);
    return false;
}

void TfmCompareList2::memberClick()
{
    if (m_hooks.selectMember(this))
        LoadMember();
}

void TfmCompareList2::LoadMember()
{
    runGuarded([this] {
        // Set before the reads, so FormActivate compares against this member even if a later step
        // fails.
        CURRENT_MEMBER_UID = gsMemberUID;
        btnMemberName->setText(gsMemberName);
        btnMemberTel->setText(gsMemberTel);
        // The data module reads the member's pictures, then fills this window's view from them for
        // the same member.
        m_dm.RetrieveMemberPicture(CURRENT_MEMBER_UID);
        m_dm.CreateMemberLocalPicture(m_pictures, CURRENT_MEMBER_UID);
        // The shootings are copied with a running number, so later reads by the data module leave
        // the grid's rows as they are.
        d_picture_data = numbered(m_dm.PICTURE_DATA_SEL);
        d_picture_data.first();
        CURRENT_CHECK_UID = d_picture_data.value(kUid).toString();
        gridCheck->reload();
        // Compare sets are listed even for a member with no shootings.
        openCompareSets();
        // An empty UID means no shooting, and then every panel stays hidden.
        if (CURRENT_CHECK_UID.isEmpty()) {
            m_frame->hideAll();
            return;
        }
        // The view is narrowed to the first shooting before fillRow reads it.
        TdmDBCommon::SelectLocalPictureByID(m_pictures, CURRENT_CHECK_UID);
        fillRow();
    });
}

void TfmCompareList2::fillRow()
{
    const MultiPictureFrame::Loading loading(*m_frame);
    m_frame->hideAll();
    const MemberPictureCache &cache = m_pictures;
    // When the shooting has more pictures than there are panels, only the first kPanelCount are
    // shown, while setPictureTotal receives the full count.
    const int shown = qMin(cache.recordCount(), kPanelCount);
    for (int j = 0; j < shown; ++j)
        m_frame->showPicture(j, cache.value(j, QStringLiteral("IMAGE_DATA")).toByteArray(),
                             cache.value(j, QStringLiteral("DRAW_DATA")).toByteArray(),
                             cache.value(j, kId).toString());
    m_frame->setPictureTotal(cache.recordCount());
}

void TfmCompareList2::gridCheckRecordChanged(int recNo)
{
    const QString uid = d_picture_data.value(recNo, kUid).toString();
    // A negative row, or the shooting already shown, changes nothing.
    if (recNo < 0 || uid == CURRENT_CHECK_UID)
        return;
    runGuarded([&] {
        TdmDBCommon::SelectLocalPictureByID(m_pictures, uid);
        fillRow();
        // The UIDs are recorded only after the refill, so if the narrowing fails they stay on the
        // old shooting. The global gsCheckID is set as well.
        CURRENT_CHECK_UID = uid;
        gsCheckID = uid;
    });
}

void TfmCompareList2::openCompareSets(int focusId)
{
    // Re-reads the member's sets from the store. A focusId of −1 (the default), or an ID no longer
    // listed, focuses the first set.
    q_compare_data = m_sets.sets(CURRENT_MEMBER_UID);
    if (focusId < 0 || !q_compare_data.locate(kId, focusId))
        q_compare_data.first();
    gridCompare->reload();
}

int TfmCompareList2::focusedSetId() const
{
    const int recNo = gridCompare->currentRecNo();
    // Gives −1 when no compare row is focused, and every caller treats that as no set.
    return recNo < 0 ? -1 : q_compare_data.value(recNo, kId).toInt();
}

void TfmCompareList2::btnCompareInsertClick()
{
    // A set belongs to the member shown. When none is shown, needMember prompts unless a member is
    // chosen globally.
    if (CURRENT_MEMBER_UID.isEmpty() && !needMember())
        return;
    QString name;
    // A 취소 in the input leaves everything as it is. The name is limited to kCompareNameLength
    // characters.
    if (!inputLimited(MultiPictureTexts::registerCaption, MultiPictureTexts::registerPrompt, name, kCompareNameLength))
        return;
    // addSet's result, the new set's ID, focuses the list on that set.
    runGuarded([&] { openCompareSets(m_sets.addSet(CURRENT_MEMBER_UID, name)); });
}

void TfmCompareList2::btnCompareEditClick()
{
    const int id = focusedSetId();
    if (id < 0)
        return;
    runGuarded([&] {
        // The name and counter as stored now, not as the list last showed them.
        openCompareSets(id);
        QString name = q_compare_data.value(QStringLiteral("COMPARE_NAME")).toString();
        const int changeNo = q_compare_data.value(QStringLiteral("CHANGE_NO")).toInt();
        // A 취소 returns from the lambda and leaves the re-read list focused on the set. CHANGE_NO
        // is read with the name and passed to renameSet with it.
        if (!inputLimited(MultiPictureTexts::editCaption, MultiPictureTexts::editPrompt, name, kCompareNameLength))
            return;
        m_sets.renameSet(id, name, changeNo);
        openCompareSets(id);
    });
}

void TfmCompareList2::btnCompareDeleteClick()
{
    const int id = focusedSetId();
    // Asks before deleting. Afterwards the list falls back to its first set.
    if (id < 0 || !Prompt::instance().askOkCancel(CommonTexts::deleteWarning, CommonTexts::deleteCaption))
        return;
    runGuarded([&] {
        m_sets.deleteSet(id);
        openCompareSets();
    });
}

void TfmCompareList2::btnAddToCompareClick()
{
    const int id = focusedSetId();
    if (id < 0) {
        Prompt::instance().message(MultiPictureTexts::createSetFirst);
        return;
    }
    // The picture is the one in the panel selected in the frame. An empty ID means that panel
    // shows no picture.
    const QString imageId = m_frame->imageId(m_frame->selectedPanel());
    if (imageId.isEmpty()) {
        Prompt::instance().message(MultiPictureTexts::noPictureInPanel);
        return;
    }
    runGuarded([&] {
        m_sets.addPicture(id, imageId);
        // The list is reopened on the same set, so its IMAGE_CNT includes the added picture.
        openCompareSets(id);
    });
}

void TfmCompareList2::btnCompareAnalyseClick()
{
    const int id = focusedSetId();
    if (id < 0) {
        Prompt::instance().message(MultiPictureTexts::createSetFirst);
        return;
    }
    // After the compare hook returns, the list is re-read and kept on the same set.
    m_hooks.compareSet(this, id);
    runGuarded([&] { openCompareSets(id); });
}

void TfmCompareList2::btnSaveWindowClick()
{
    // The frame's widths are stored in the analysis section of the report settings.
    MultiPictureActions::saveWidth(*m_frame, AppSettings::ReportInfo::analysisSection());
}

void TfmCompareList2::btnPrintClick()
{
    // Prints the panels with the analysis report design, through the window's report hook.
    MultiPictureActions::print(this, *m_frame, kinetrix::reports::ReportAnalyse::design(), m_hooks.showReport);
}

void TfmCompareList2::editPicture(int index)
{
    // Editing a panel's picture goes through the editPicture hook, with the data module passed
    // along.
    MultiPictureActions::editPicture(this, *m_frame, index, m_hooks.editPicture, m_dm);
}
