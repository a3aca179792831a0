/*
 * Lecture catalogue window: a read-only grid of LESSON_SEL with register, edit and delete buttons,
 * where each write goes through LectureStore inside runGuarded. After every accepted dialog or
 * delete, refresh reads the catalogue and the shared LESSON_SEL_LOOK again, so lecture columns
 * elsewhere show the change. It then puts the cursor back on the lecture concerned. Lecture IDs
 * are strings, and an empty one means no row.
 */
#include "TfmViewLecture.h"

#include "CommonTexts.h"
#include "DataGrid.h"
#include "ErrorBox.h"
#include "GlobalVar.h"
#include "LectureStore.h"
#include "MemberDialogParts.h"
#include "Prompt.h"
#include "TfmLectureRegist.h"
#include "UdmDBCommon.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace {
const QString kId = QStringLiteral("ID");
}

TfmViewLecture::TfmViewLecture(TdmDBCommon &dm, QWidget *parent)
    : TfmDialogParent(parent), m_dm(dm), gridLecture(new DataGrid(this))
{
    setObjectName(QStringLiteral("TfmViewLecture"));
    setWindowTitle(QStringLiteral("강좌관리"));
    gridLecture->setObjectName(QStringLiteral("gridLecture"));
    gridLecture->setReadOnly(true);
    gridLecture->setColumns({GridColumn::hidden(kId),
                             GridColumn::make(QStringLiteral("L_NAME"), QStringLiteral("강좌명"), 160),
                             GridColumn::make(QStringLiteral("L_DESC"), QStringLiteral("강좌설명"), 260)});
    connect(gridLecture, &DataGrid::recordDoubleClicked, this, &TfmViewLecture::btnEditClick);
    auto *buttons = new QHBoxLayout;
    connect(namedButton(this, "btnAdd", QStringLiteral("등록"), buttons), &QPushButton::clicked, this,
            &TfmViewLecture::btnAddClick);
    connect(namedButton(this, "btnEdit", QStringLiteral("수정"), buttons), &QPushButton::clicked, this,
            &TfmViewLecture::btnEditClick);
    connect(namedButton(this, "btnDelete", QStringLiteral("삭제"), buttons), &QPushButton::clicked, this,
            &TfmViewLecture::btnDeleteClick);
    buttons->addStretch();
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(buttons);
    layout->addWidget(gridLecture, 1);
    setMinimumSize(500, 400);
    refresh();
}

// The ID is empty when the grid has no current record.
QString TfmViewLecture::focusedId() const
{
    const int recNo = gridLecture->currentRecNo();
    return recNo < 0 ? QString() : LESSON_SEL.value(recNo, kId).toString();
}

// The catalogue and the lookup every lecture column shows; the grid goes back to `focusId`.
void TfmViewLecture::refresh(const QString &focusId)
{
    // Attaching, reloading and refocusing the grid all happen inside the guard. If either read
    // throws, the grid is neither reloaded nor refocused.
    runGuarded([&] {
        LESSON_SEL.replaceRows(LectureStore(m_dm.connection()).list(), kId);
        m_dm.LESSON_SEL_LOOK.replaceRows(m_dm.connection().selectProc(QStringLiteral("LESSON_SEL_LOOK")), kId);
        if (gridLecture->model()->dataset() != &LESSON_SEL)
            gridLecture->setDataset(&LESSON_SEL);
        else
            gridLecture->reload();
        if (!focusId.isEmpty() && LESSON_SEL.locate(kId, focusId))
            gridLecture->setCurrentRecNo(LESSON_SEL.recNo());
    });
}

void TfmViewLecture::btnAddClick()
{
    TfmLectureRegist dialog(this);
    // The save action fills this with the ID that LectureStore::add returns, so refresh can put
    // the cursor on the new lecture.
    QString id;
    dialog.setSaveAction([&] {
        return runGuarded(
            [&] { id = LectureStore(m_dm.connection()).add(dialog.name(), dialog.description(), gsCompID); });
    });
    if (runDialog(dialog))
        refresh(id);
}

void TfmViewLecture::btnEditClick()
{
    const QString id = focusedId();
    if (id.isEmpty())
        return;
    TfmLectureRegist dialog(this);
    // The dialog starts with the current row's name and description for editing.
    dialog.setLecture(LESSON_SEL.value(gridLecture->currentRecNo(), QStringLiteral("L_NAME")).toString(),
                      LESSON_SEL.value(gridLecture->currentRecNo(), QStringLiteral("L_DESC")).toString());
    dialog.setSaveAction([&] {
        return runGuarded([&] { LectureStore(m_dm.connection()).edit(id, dialog.name(), dialog.description()); });
    });
    if (runDialog(dialog))
        refresh(id);
}

void TfmViewLecture::btnDeleteClick()
{
    const QString id = focusedId();
    if (id.isEmpty() ||
        !Prompt::instance().askYesNo(CommonTexts::deleteQuestion, CommonTexts::deleteCaption, Prompt::Icon::Warning))
        return;
    // The row number is taken before deleting, so the cursor moves to the next row or to the last
    // one. Example: deleting row 2 of 3 leaves 2 rows, and min(2, 1) = 1.
    const int position = gridLecture->currentRecNo();
    if (!runGuarded([&] { LectureStore(m_dm.connection()).remove(id); }))
        return;
    refresh();
    if (LESSON_SEL.recordCount() > 0)
        gridLecture->setCurrentRecNo(std::min(position, LESSON_SEL.recordCount() - 1));
}
