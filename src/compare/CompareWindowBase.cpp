/*
 * Holds what both compare windows share. The constructor creates the member column and wires it
 * up. The subclass then builds the window through buildLayout and setList, and supplies its set
 * commands through addSetCommands. setList creates the grid that reloadSets and focusedSet use, so
 * it has to run before any member is loaded. Add, save and delete each run the subclass's
 * SetCommands and then re-read the list through the subclass's readSets. The result of runGuarded
 * decides whether the success steps follow.
 */
#include "CompareWindowBase.h"

#include "ScrollingColumn.h"

#include "CommonTexts.h"
#include "CompareSetStore.h"
#include "DataGrid.h"
#include "GlobalVar.h"
#include "PostureMemberColumn.h"
#include "LimitedInput.h"
#include "ProgressBox.h"
#include "Prompt.h"
#include "ScrollingColumn.h"
#include "ThumbnailCommands.h"
#include "ThumbnailPanel.h"
#include "ThumbnailStrip.h"
#include "UdmDBCommon.h"
#include "WaitCursor.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QShortcut>
#include <QVBoxLayout>

namespace {
} // namespace

CompareWindowBase::CompareWindowBase(TdmDBCommon &dm, Hooks hooks, QWidget *parent)
    : QWidget(parent), m_dm(dm), m_hooks(std::move(hooks)), m_column(new PostureMemberColumn(dm, this))
{
    connectColumn();
}

CompareWindowBase::~CompareWindowBase() = default;

void CompareWindowBase::buildLayout(QWidget *canvas, QWidget *rightPanel)
{
    pnlThumbnail = new ThumbnailPanel(m_dm, *m_column, this);

    auto *top = new QHBoxLayout;
    // The side columns have fixed widths; only the canvas stretches with the window.
    m_column->setFixedWidth(260);
    rightPanel->setFixedWidth(240);
    top->addWidget(m_column);
    top->addWidget(canvas, 1);
    top->addWidget(new ScrollingColumn(rightPanel, this)); // its settings are longer than a small screen
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(2, 2, 2, 2);
    layout->addLayout(top, 1);
    layout->addWidget(pnlThumbnail);
    pnlProgress = new ProgressBox(this);
}

QWidget *CompareWindowBase::setList(const QString &dateCaption)
{
    gridCompare = new DataGrid(this);
    gridCompare->setObjectName(QStringLiteral("gridCompare"));
    gridCompare->setReadOnly(true);
    gridCompare->setFilterRowVisible(false);
    gridCompare->setGroupBoxVisible(false);
    gridCompare->setColumns({GridColumn::hidden(QStringLiteral("ID")),
                             GridColumn::make(QStringLiteral("MAKE_DATE"), dateCaption, 80),
                             GridColumn::make(QStringLiteral("COMPARE_NAME"), QStringLiteral("제목"), 130)});
    // The grid shows m_sets by address. reloadSets replaces its rows and then calls reload.
    gridCompare->setDataset(&m_sets);
    connect(gridCompare, &DataGrid::recordDoubleClicked, this, [this](int recNo) { loadSet(recNo); });
    m_setMenu = new QMenu(this);
    m_setMenu->setObjectName(QStringLiteral("pmSet"));
    gridCompare->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(gridCompare, &QWidget::customContextMenuRequested, this,
            [this](const QPoint &at) { m_setMenu->popup(gridCompare->mapToGlobal(at)); });
    return gridCompare;
}

void CompareWindowBase::addMenuCommand(const QString &text, std::function<void()> command)
{
    QAction *action = m_setMenu->addAction(text);
    connect(action, &QAction::triggered, this, std::move(command));
}

void CompareWindowBase::addSetCommands(SetCommands commands)
{
    m_setCommands = std::move(commands);
    // These commands are appended after any menu commands the subclass added earlier.
    addMenuCommand(QStringLiteral("세트추가"), [this] { addSet(); });
    addMenuCommand(QStringLiteral("세트변경저장"), [this] { saveSet(); });
    addMenuCommand(QStringLiteral("세트삭제"), [this] { deleteSet(); });
}

void CompareWindowBase::addSet()
{
    QString title;
    if (!askTitle(title))
        return;
    WaitCursor wait;
    // The view is taken before the database call, so the stored set is the view at the time of the
    // command.
    const QByteArray view = m_setCommands.viewBytes();
    QString id;
    // The list is reloaded, focused on the new set, only when the insert succeeded.
    if (runGuarded([&] { id = m_setCommands.add(title, view); }))
        reloadSets(id);
}

void CompareWindowBase::saveSet()
{
    const int recNo = focusedSet();
    if (recNo < 0)
        return;
    QString title = m_sets.value(recNo, QStringLiteral("COMPARE_NAME")).toString();
    // The dialog starts from the current title. When there is no view to store, nothing is
    // written.
    if (!askTitle(title) || !m_setCommands.hasView())
        return;
    WaitCursor wait;
    const QString id = m_sets.value(recNo, QStringLiteral("ID")).toString();
    // This counter comes from the row as the list read it, and save refuses the change if the
    // stored row has moved on since.
    const int changeNo = m_sets.value(recNo, QStringLiteral("CHANGE_NO")).toInt();
    const QByteArray view = m_setCommands.viewBytes();
    runGuarded([&] { m_setCommands.save(id, title, changeNo, view); });
    reloadSets(id); // also after a refusal: the list shows what is stored now
}

void CompareWindowBase::deleteSet()
{
    const int recNo = focusedSet();
    if (recNo < 0)
        return;
    if (!Prompt::instance().askYesNo(m_setCommands.deleteQuestion, CommonTexts::deleteCaption, Prompt::Icon::Warning))
        return;
    const QString id = m_sets.value(recNo, QStringLiteral("ID")).toString();
    // The removed hook runs only after a successful delete. The list is reloaded either way, with
    // no focus.
    if (runGuarded([&] { m_setCommands.remove(id); }))
        m_setCommands.removed();
    reloadSets();
}

void CompareWindowBase::connectColumn()
{
    connect(m_column, &PostureMemberColumn::memberPanelClicked, this, &CompareWindowBase::memberPanelClick);
    connect(m_column->btnRefresh, &QPushButton::clicked, this, &CompareWindowBase::LoadMember);
    connect(m_column->btnOpenWindow, &QPushButton::clicked, this, &CompareWindowBase::openPictureWindow);
    connect(m_column->btnPersonal, &QPushButton::clicked, this, &CompareWindowBase::personalClick);
    connect(m_column->btnRecord, &QPushButton::clicked, this, &CompareWindowBase::recordClick);
    connect(m_column->ImageEnMView, &QListWidget::itemDoubleClicked, this,
            [this](QListWidgetItem *item) { placeThumbnail(m_column->ImageEnMView->row(item)); });
    addShortcut(QKeySequence(Qt::CTRL | Qt::Key_Delete), [this] { deleteSelectedThumbnail(m_dm, *m_column); });
}

void CompareWindowBase::addShortcut(const QKeySequence &keys, std::function<void()> action)
{
    auto *shortcut = new QShortcut(keys, this);
    // The shortcut fires only while focus is in this window or one of its children.
    shortcut->setContext(Qt::WidgetWithChildrenShortcut);
    connect(shortcut, &QShortcut::activated, this, std::move(action));
}

void CompareWindowBase::LoadMember()
{
    // The canvas is emptied before another member is loaded, so photographs of the previous member
    // are never saved into this member's sets.
    if (m_column->memberUid() != gsMemberUID)
        clearView();
    runGuarded([this] { m_column->LoadMember(); });
    // The current member is taken from the column after the load, whichever way the load ended.
    CURRENT_MEMBER_UID = m_column->memberUid();
    reloadSets();
}

void CompareWindowBase::reloadSets(const QString &focusId)
{
    // m_sets is assigned only when readSets returns.
    runGuarded([this] { m_sets = readSets(CURRENT_MEMBER_UID); });
    // The row is located before reload, so the grid can focus it afterwards through recNo.
    if (!focusId.isEmpty())
        m_sets.locate(QStringLiteral("ID"), focusId);
    gridCompare->reload();
    if (!focusId.isEmpty())
        gridCompare->setCurrentRecNo(m_sets.recNo());
}

int CompareWindowBase::focusedSet() const
{
    return gridCompare->currentRecNo();
}

bool CompareWindowBase::askTitle(QString &title) const
{
    // The input is capped at kCompareNameLength. A blank or whitespace-only title counts as
    // cancelled.
    return inputLimited(QStringLiteral("레이어 제목입력"), QStringLiteral("제목을 입력하세요."), title, kCompareNameLength)
        && !title.trimmed().isEmpty();
}

void CompareWindowBase::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // The window reloads on show only when the column reports that the member changed.
    if (m_column->memberChanged())
        LoadMember();
}

void CompareWindowBase::memberPanelClick()
{
    // Without a selectMember hook, or when the selection is declined, nothing is loaded.
    if (!m_hooks.selectMember || !m_hooks.selectMember(this))
        return;
    ProgressScope progress(*pnlProgress, QStringLiteral("자료 추출중..."));
    LoadMember();
}

void CompareWindowBase::personalClick() { Hooks::forMember(m_hooks.memberDetails, this); }

void CompareWindowBase::recordClick() { Hooks::forMember(m_hooks.memberHistory, this); }

void CompareWindowBase::placeThumbnail(int row)
{
    // A row out of range, e.g. -1, places nothing.
    if (row < 0 || row >= m_column->ImageEnMView->thumbnailCount())
        return;
    WaitCursor wait;
    const QString id = m_column->ImageEnMView->nameAt(row);
    const QImage picture = QImage::fromData(m_column->pictures().image(id));
    // Bytes that do not decode give a null image, and nothing is placed.
    if (!picture.isNull())
        placePicture(picture, id);
}

void CompareWindowBase::openPictureWindow()
{
    placeThumbnail(choosePictureInWindow(this, m_column->pictures(), *m_column->ImageEnMView, m_hooks.runDialog));
}

int CompareWindowBase::thumbnailPanelHeight() const { return pnlThumbnail->height(); }

void CompareWindowBase::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // pnlProgress is null until buildLayout has run, and resize events can arrive before that.
    if (pnlProgress)
        pnlProgress->place();
}
