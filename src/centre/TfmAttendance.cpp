/*
 * Lists the attendances whose dates fall in the period chosen with the two date controls, in a
 * read-only grid backed by LESSON_ATTENDANCE_SEL, and lets the user register an attendance by hand
 * or delete the focused one. On show, both dates are set to today and requery loads the rows
 * through AttendanceStore and passes them to showList with ID as the key. Adding and deleting both
 * write inside ownWrite. The list is read again after an add only when the dialog is accepted, and
 * after a delete only when ownWrite returns true, so the grid shows what was stored.
 */
#include "TfmAttendance.h"

#include "AttendanceStore.h"
#include "CommonTexts.h"
#include "DataGrid.h"
#include "ErrorBox.h"
#include "GlobalVar.h"
#include "Prompt.h"
#include "TfmAttendanceIn.h"
#include "UdmDBCommon.h"
#include "WaitCursor.h"

#include <QDateEdit>
#include <QHBoxLayout>
#include <QVBoxLayout>

namespace {
const QString kEvent = QStringLiteral("LESSON_ATTENDANCE_AIUD0");
const QString kId = QStringLiteral("ID");
const QString kMember = QStringLiteral("MEMBER_ID");
const QString kDeleteQuestion =
    QStringLiteral("자료를 삭제합니다. 삭제한 후에는 되돌릴 수 없습니다.\r\n그래도 삭제할까요?");

// The hidden ID and MEMBER_ID columns keep those fields in the grid, so deletion and the member
// buttons can read them from the focused row.
QVector<GridColumn> attendanceColumns(const Dataset &centres)
{
    GridColumn centre = GridColumn::make(QStringLiteral("IS_ACTIVE"), QStringLiteral("센터명"), 90);
    // The centre column is bound to IS_ACTIVE, the same field given to the base window, and shows
    // the C_NAME of the centre row whose ID matches it. The lookup keeps the address of the centre
    // dataset, so that dataset must outlive the grid.
    centre.lookup = GridLookup{&centres, QStringLiteral("ID"), QStringLiteral("C_NAME")};
    GridColumn date = GridColumn::make(QStringLiteral("ATT_DATE"), QStringLiteral("출석일자"), 90);
    date.alignment = Qt::AlignCenter;
    GridColumn time = GridColumn::make(QStringLiteral("IN_TIME"), QStringLiteral("시간"), 60);
    time.alignment = Qt::AlignCenter;
    return {GridColumn::hidden(kId),
            centre,
            date,
            GridColumn::hidden(QStringLiteral("LEC_CODE")),
            GridColumn::hidden(kMember),
            time,
            GridColumn::hidden(QStringLiteral("COMPANY_ID")),
            GridColumn::make(QStringLiteral("L_NAME"), QStringLiteral("강좌명"), 140),
            GridColumn::make(QStringLiteral("CNAME"), QStringLiteral("회원명"), 90),
            GridColumn::make(QStringLiteral("SEX"), QStringLiteral("성별"), 50),
            GridColumn::make(QStringLiteral("CTEL"), QStringLiteral("전화번호"), 120),
            GridColumn::make(QStringLiteral("JOBKIND"), QStringLiteral("직업"), 100)};
}
} // namespace

TfmAttendance::TfmAttendance(TdmDBCommon &dm, QWidget *parent)
    : CentreListWindow(dm, kEvent, QStringLiteral("IS_ACTIVE"), parent), gridAttendance(new DataGrid)
{
    setObjectName(QStringLiteral("TfmAttendance"));
    setWindowTitle(QStringLiteral("출석관리"));
    auto *bar = new QHBoxLayout;
    addPeriodControls(bar, QStringLiteral("조회기간"));
    addCommands(bar, {{"btnSearch", QStringLiteral("확인"), [this] { requery(); }},
                      {"btnAdd", QStringLiteral("등록"), [this] { btnAddClick(); }},
                      {"btnDelete", QStringLiteral("삭제"), [this] { btnDeleteClick(); }},
                      {"btnMemberInfo", QStringLiteral("인적사항"), [this] { showMemberInfo(kMember); }},
                      {"btnHistory", QStringLiteral("개인기록"), [this] { showMemberHistory(kMember); }}});
    bar->addStretch();
    gridAttendance->setObjectName(QStringLiteral("gridAttendance"));
    gridAttendance->setReadOnly(true);
    gridAttendance->setColumns(attendanceColumns(m_dm.t_center));
    trackCurrentMember(kMember);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(bar);
    layout->addWidget(gridAttendance, 1);
}

// The attendance list opens on today alone.
void TfmAttendance::FormShow()
{
    WaitCursor wait;
    CentreListWindow::FormShow();
    {
        // Blocking both date controls stops anything connected to their change signals from
        // running while only one date is set. The list is loaded once, by the requery call below.
        const QSignalBlocker a(dtpStart), b(dtpEnd);
        dtpStart->setDate(QDate::currentDate());
        dtpEnd->setDate(QDate::currentDate());
    }
    requery();
}

void TfmAttendance::requery()
{
    runGuarded([this] { showList(AttendanceStore(m_dm.connection()).list(dtpStart->date(), dtpEnd->date()), kId); });
}

void TfmAttendance::btnAddClick()
{
    TfmAttendanceIn dialog(this);
    // An empty chooser leaves the dialog's own default, the member selection dialog, in place.
    if (chooseMember)
        dialog.chooseMember = chooseMember;
    // The save action captures the dialog by reference, which holds because it runs only while the
    // dialog is open inside runDialog. The stored row gets the dialog's date, its trimmed time
    // text, the chosen member's UID and gsCompID.
    dialog.setSaveAction([&] {
        return ownWrite([&] {
            AttendanceStore(m_dm.connection()).addManual(dialog.date(), dialog.time(), dialog.memberUid(), gsCompID);
        });
    });
    if (runDialog(dialog))
        requery();
}

void TfmAttendance::btnDeleteClick()
{
    // A negative record number means no row is focused, and then the question is not asked.
    const int recNo = gridAttendance->currentRecNo();
    if (recNo < 0 ||
        !Prompt::instance().askYesNo(kDeleteQuestion, CommonTexts::deleteCaption, Prompt::Icon::Warning))
        return;
    // The ID is read before requery, because requery replaces the rows.
    const QString id = LESSON_ATTENDANCE_SEL.value(recNo, kId).toString().trimmed();
    if (!ownWrite([&] { AttendanceStore(m_dm.connection()).remove(id); }))
        return;
    requery();
    // This puts focus back on the same row index, clamped to the new end. For example, deleting
    // row 4 of 5 leaves 4 rows, and min(4, 3) focuses row 3. The count check avoids clamping to -1
    // when the list is now empty.
    if (LESSON_ATTENDANCE_SEL.recordCount() > 0)
        gridAttendance->setCurrentRecNo(std::min(recNo, LESSON_ATTENDANCE_SEL.recordCount() - 1));
}
