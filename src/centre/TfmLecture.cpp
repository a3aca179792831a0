/*
 * Lists the enrolments of a date period and runs the enrolment operations on the focused row.
 * FormShow loads the lecture lookup and closes run-out enrolments before the first requery.
 * requery reads LESSON_CUSTOMER_MIXSEL for the dtpStart to dtpEnd period and hands it to showList.
 * Writes go through EnrolmentStore inside ownWrite. After a write the list is re-read, and focus
 * is put back by enrolment ID or by row number. Edit and refund start from the stored row, so a
 * save refused as stale can show what is stored now and keep the dialog open for another try.
 */
#include "TfmLecture.h"

#include "CentreCodes.h"
#include "CommonTexts.h"
#include "DataGrid.h"
#include "EnrolmentStore.h"
#include "ErrorBox.h"
#include "GlobalVar.h"
#include "GridActions.h"
#include "LectureColumns.h"
#include "Prompt.h"
#include "TfmLessonOut.h"
#include "TfmViewLecture.h"
#include "UdmDBCommon.h"
#include "VisualTabOrder.h"
#include "WaitCursor.h"

#include <QCalendarWidget>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

namespace {
const QString kCaption = QStringLiteral("강의/수강");
const QString kEvent = QStringLiteral("LESSON_CUSTOMER_AIUD0");
const QString kId = QStringLiteral("ID");
const QString kFilterPrompt = QStringLiteral("검색할 컬럼에 값을 입력하세요");
const QString kCountOnly = QStringLiteral("구분이 횟수인 회원에게만 적용됩니다.");
const QString kUsedUp = QStringLiteral("횟수가 완료되었습니다.");
const QString kCancelQuestion =
    QStringLiteral("선택한 자료의 환불내용을 취소합니다.\r\n환불내용만 삭제됩니다.\r\n취소 할까요?");
} // namespace

TfmLecture::TfmLecture(TdmDBCommon &dm, QWidget *parent)
    : CentreListWindow(dm, kEvent, QStringLiteral("IS_ACTIVE"), parent),
      m_kinds(CentreCodes::lookup(CentreCodes::memberKinds())),
      m_states(CentreCodes::lookup(CentreCodes::doneStates())), m_pays(CentreCodes::lookup(CentreCodes::payKinds())),
      m_newOrRenew(CentreCodes::lookup(CentreCodes::newOrRenew()))
{
    setObjectName(QStringLiteral("TfmLecture"));
    setWindowTitle(kCaption);
    buildControls();
}

TfmLecture::~TfmLecture() = default;

// A null or invalid end date never counts. An end date already past always counts. For example,
// with a window of 5 days, an end date 5 days from today is drawn red and one 6 days away is not.
bool TfmLecture::endsSoon(const QVariant &endDate, const QDate &today, int days)
{
    const QDate end = endDate.toDate();
    return !endDate.isNull() && end.isValid() && end <= today.addDays(days);
}

QLayout *TfmLecture::buildToolbar()
{
    // The red-row window runs from 1 to 31 days and starts at 5.
    edtEndDays = new QSpinBox;
    edtEndDays->setObjectName(QStringLiteral("edtEndDays"));
    edtEndDays->setRange(1, 31);
    edtEndDays->setValue(5);
    chkFilter = new QCheckBox(QStringLiteral("필터"));
    chkFilter->setObjectName(QStringLiteral("chkFilter"));

    // Two rows: what the list shows, then what is done to the focused enrolment.
    auto *search = new QHBoxLayout;
    addPeriodControls(search, QStringLiteral("조회기간"));
    search->addWidget(new QLabel(QStringLiteral("종료일")));
    search->addWidget(edtEndDays);
    search->addWidget(chkFilter);
    addCommands(search, {{"btnSearch", QStringLiteral("조회"), [this] { requery(); }},
                         {"btnExcel", QStringLiteral("엑셀저장"), [this] { btnExcelClick(); }},
                         {"btnLecture", QStringLiteral("강좌관리"), [this] { btnLectureClick(); }}});
    search->addStretch();
    auto *commands = new QHBoxLayout;
    addCommands(commands, {{"btnMemberInfo", QStringLiteral("인적사항"), [this] { btnMemberInfoClick(); }},
                           {"btnHistory", QStringLiteral("개인기록"), [this] { btnHistoryClick(); }},
                           {"btnAdd", QStringLiteral("등록"), [this] { btnAddClick(); }},
                           {"btnEdit", QStringLiteral("수정"), [this] { btnEditClick(); }},
                           {"btnDelete", QStringLiteral("삭제"), [this] { btnDeleteClick(); }},
                           {"btnRefund", QStringLiteral("환불처리"), [this] { btnRefundClick(); }},
                           {"btnRefundCancel", QStringLiteral("환불취소"), [this] { btnRefundCancelClick(); }},
                           {"btnCountDown", QStringLiteral("1회차감"), [this] { btnCountDownClick(); }},
                           {"btnCountUp", QStringLiteral("1회추가"), [this] { btnCountUpClick(); }}});
    commands->addStretch();
    auto *bar = new QVBoxLayout;
    bar->addLayout(search);
    bar->addLayout(commands);
    return bar;
}

void TfmLecture::buildControls()
{
    QLayout *bar = buildToolbar();
    gridLecture = new DataGrid;
    gridLecture->setObjectName(QStringLiteral("gridLecture"));
    // The columns get the centre table, the lecture lookup and the four code lookups to show names
    // instead of stored codes.
    gridLecture->setColumns(
        lectureColumns({m_dm.t_center, m_dm.LESSON_SEL_LOOK, m_kinds, m_states, m_pays, m_newOrRenew}));
    gridLecture->setReadOnly(true);
    gridLecture->setMultiSelect(true);
    gridLecture->setFilterPrompt(kFilterPrompt);
    gridLecture->model()->setGroupCountFormat(QStringLiteral("#, (명)"));
    // The colour is worked out at paint time from today's date and the spin box value. Because of
    // this, only a repaint is needed when the day count changes.
    gridLecture->model()->setRowColors([this](int recNo) -> std::optional<CellColors> {
        if (endsSoon(LESSON_CUSTOMER_MIXSEL.value(recNo, QStringLiteral("END_DATE")), QDate::currentDate(),
                     edtEndDays->value()))
            return CellColors{QColor(), Qt::red};
        return std::nullopt;
    });
    connect(chkFilter, &QCheckBox::toggled, gridLecture, &DataGrid::setFilterRowVisible);
    // Changing the day count repaints the grid's viewport without re-querying the list.
    connect(edtEndDays, &QSpinBox::valueChanged, gridLecture->view()->viewport(), qOverload<>(&QWidget::update));
    connect(gridLecture, &DataGrid::recordDoubleClicked, this, &TfmLecture::btnEditClick);

    trackCurrentMember(QStringLiteral("MEMBER_UID"));

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(bar);
    layout->addWidget(gridLecture, 1);
}

void TfmLecture::FormShow()
{
    // The wait cursor stays for the whole method, including the final requery.
    WaitCursor wait;
    CentreListWindow::FormShow();
    const QDate today = QDate::currentDate();
    runGuarded([&] {
        // The lookup reload and the closing of run-out enrolments share one guarded block. requery
        // below runs whatever that block returns.
        m_dm.LESSON_SEL_LOOK.replaceRows(m_dm.connection().selectProc(QStringLiteral("LESSON_SEL_LOOK")), kId);
        // Run-out enrolments are closed before the list is read.
        m_dm.connection().execProc(QStringLiteral("LESSON_CUSTOMER_END_UPD"), {today});
    });
    requery();
}

void TfmLecture::requery()
{
    runGuarded([this] {
        showList(
            m_dm.connection().selectProc(QStringLiteral("LESSON_CUSTOMER_MIXSEL"), {dtpStart->date(), dtpEnd->date()}),
            kId);
    });
}

QString TfmLecture::focusedId() const
{
    const int recNo = gridLecture->currentRecNo();
    // Gives an empty ID when no row is focused. Enrolment IDs are handled as text here.
    return recNo < 0 ? QString() : LESSON_CUSTOMER_MIXSEL.value(recNo, kId).toString();
}

QString TfmLecture::focusedIdOrAsk() const
{
    const QString id = focusedId();
    if (id.isEmpty())
        Prompt::instance().message(CommonTexts::selectMember, Prompt::Icon::Warning);
    return id;
}

void TfmLecture::focusId(const QString &id)
{
    // If the ID is not in the re-read list, for example because it falls outside the period, focus
    // is left unchanged.
    if (LESSON_CUSTOMER_MIXSEL.locate(kId, id))
        gridLecture->setCurrentRecNo(LESSON_CUSTOMER_MIXSEL.recNo());
}

void TfmLecture::btnLectureClick()
{
    TfmViewLecture dialog(m_dm, this);
    runDialog(dialog);
    // The grid is only redrawn against the refreshed lookups. The list itself is not re-queried.
    gridLecture->reload(); // lecture names may have changed
}

void TfmLecture::btnMemberInfoClick() { showMemberInfo(QStringLiteral("MEMBER_UID")); }

void TfmLecture::btnHistoryClick() { showMemberHistory(QStringLiteral("MEMBER_UID")); }

void TfmLecture::openEnrolmentDialog(TfmLectureCustomerRegist &dialog, const std::function<void()> &save)
{
    // Only a chooser set on this window replaces the dialog's default member selection.
    if (chooseMember)
        dialog.chooseMember = chooseMember;
    // The dialog runs its locker chooser through the same runDialog as this window.
    dialog.runDialog = runDialog;
    // ownWrite reports why a write failed. Only a stale row in edit mode reloads the stored
    // enrolment. Any failure returns false, so the dialog stays open. Capturing the dialog by
    // reference holds because the action runs only while the caller's dialog is running.
    dialog.setSaveAction([this, save, &dialog] {
        DbError::Kind failure = DbError::Kind::Other;
        if (ownWrite(save, &failure))
            return true;
        if (failure == DbError::Kind::StaleRow && dialog.IsEditMode)
            reloadEnrolment(dialog);
        return false;
    });
}

// After a refused stale save the dialog shows what is stored now, to be saved on top of it.
void TfmLecture::reloadEnrolment(TfmLectureCustomerRegist &dialog)
{
    // If the read fails or the row is gone, the dialog keeps the user's values. Otherwise
    // setEnrolment replaces every field the user had changed.
    std::optional<Enrolment> stored;
    if (runGuarded([&] { stored = EnrolmentStore(m_dm.connection()).read(dialog.values().id); }) && stored)
        dialog.setEnrolment(*stored);
}

void TfmLecture::btnAddClick()
{
    runGuarded([&] {
        // The lookup is re-read before the dialog opens, so its lecture list is current. A failed
        // read leaves the previous lookup in place.
        m_dm.LESSON_SEL_LOOK.replaceRows(m_dm.connection().selectProc(QStringLiteral("LESSON_SEL_LOOK")), kId);
    });
    TfmLectureCustomerRegist dialog(m_dm.connection(), m_dm.LESSON_SEL_LOOK, this);
    QString id;
    // id is set only by a successful add. It is then used to focus the new row after the re-read.
    openEnrolmentDialog(dialog, [&] { id = EnrolmentStore(m_dm.connection()).add(dialog.values(), gsCompID); });
    // A cancelled dialog leaves the list as it was, with no requery.
    if (!runDialog(dialog))
        return;
    requery();
    focusId(id);
}

void TfmLecture::btnEditClick()
{
    const QString id = focusedIdOrAsk();
    if (id.isEmpty())
        return;
    std::optional<Enrolment> stored;
    // A failed read opens nothing. A read that finds no row re-queries the list instead.
    if (!runGuarded([&] { stored = EnrolmentStore(m_dm.connection()).read(id); }))
        return;
    if (!stored) {
        requery(); // deleted on another workstation
        return;
    }
    TfmLectureCustomerRegist dialog(m_dm.connection(), m_dm.LESSON_SEL_LOOK, this);
    dialog.setEnrolment(*stored);
    openEnrolmentDialog(dialog, [&] { EnrolmentStore(m_dm.connection()).edit(dialog.values()); });
    const bool saved = runDialog(dialog);
    // The row number is taken before the re-read so an unsaved edit can return to the same
    // position. It is used only if it still falls within the re-read list.
    const int top = gridLecture->currentRecNo();
    requery(); // also after a refused save: the list then shows the other workstation's change
    if (saved)
        focusId(id);
    else if (top >= 0 && top < LESSON_CUSTOMER_MIXSEL.recordCount())
        gridLecture->setCurrentRecNo(top);
}

void TfmLecture::btnDeleteClick()
{
    const QString id = focusedIdOrAsk();
    if (id.isEmpty() ||
        !Prompt::instance().askYesNo(CommonTexts::deleteQuestion, CommonTexts::deleteCaption, Prompt::Icon::Warning))
        return;
    // The row number is kept so focus lands on the row that moves up into the deleted one's place,
    // or on the new last row.
    const int position = gridLecture->currentRecNo();
    if (!ownWrite([&] { EnrolmentStore(m_dm.connection()).remove(id); }))
        return;
    requery();
    if (LESSON_CUSTOMER_MIXSEL.recordCount() > 0)
        gridLecture->setCurrentRecNo(std::min(position, LESSON_CUSTOMER_MIXSEL.recordCount() - 1));
}

Refund TfmLecture::refundShown(const Enrolment &stored)
{
    // A positive stored refund amount means a refund exists and is shown for editing. Otherwise
    // the dialog proposes today, an amount of 0 and card payment.
    if (stored.outPrice.toDouble() > 0)
        return {EnrolmentStore::dateFromText(stored.outDate), stored.outPrice.toDouble(), stored.outKind.toInt(),
                stored.outReason};
    return {QDate::currentDate(), 0, CentreCodes::kPayCard, QString()};
}

void TfmLecture::btnRefundClick()
{
    const QString id = focusedIdOrAsk();
    if (id.isEmpty())
        return;
    std::optional<Enrolment> stored;
    // readStored is true only when the read ran and found the row. It overwrites stored and is
    // used again after a stale refusal.
    const auto readStored = [&] {
        return runGuarded([&] { stored = EnrolmentStore(m_dm.connection()).read(id); }) && stored;
    };
    if (!readStored())
        return;
    TfmLessonOut dialog(this);
    dialog.showEnrolment(*stored, m_dm.LESSON_SEL_LOOK);
    dialog.setRefund(refundShown(*stored));
    // changeNo is a local copy captured by reference. It moves to the stored change number after a
    // stale refusal, so the next save is checked against the newer change.
    int changeNo = stored->changeNo;
    dialog.setSaveAction([&] {
        DbError::Kind failure = DbError::Kind::Other;
        if (ownWrite([&] { EnrolmentStore(m_dm.connection()).refund(id, changeNo, dialog.refund()); }, &failure))
            return true;
        // Another workstation changed the enrolment: its refund is shown, to be saved on top.
        if (failure == DbError::Kind::StaleRow && readStored()) {
            dialog.setRefund(refundShown(*stored));
            changeNo = stored->changeNo;
        }
        return false;
    });
    const bool saved = runDialog(dialog);
    requery(); // also after a refused save: the list then shows the other workstation's change
    if (saved)
        focusId(id);
}

void TfmLecture::btnRefundCancelClick()
{
    const QString id = focusedIdOrAsk();
    if (id.isEmpty())
        return;
    // The refund the user sees in the list is the one cancelled, not a newer one.
    const int changeNo =
        LESSON_CUSTOMER_MIXSEL.value(gridLecture->currentRecNo(), QStringLiteral("CHANGE_NO")).toInt();
    if (!Prompt::instance().askYesNo(kCancelQuestion, QStringLiteral("환불취소"), Prompt::Icon::Warning))
        return;
    // The list is re-read and the enrolment refocused whether or not the cancellation was written.
    ownWrite([&] { EnrolmentStore(m_dm.connection()).cancelRefund(id, changeNo); });
    requery();
    focusId(id);
}

void TfmLecture::stepCount(bool up)
{
    const QString id = focusedIdOrAsk();
    if (id.isEmpty())
        return;
    const int position = gridLecture->currentRecNo();
    // Done here is only a starting value. It is read only after ownWrite reports success.
    EnrolmentStore::Step step = EnrolmentStore::Step::Done;
    if (!ownWrite([&] { step = EnrolmentStore(m_dm.connection()).stepCount(id, up); }))
        return;
    if (step != EnrolmentStore::Step::Done)
        IsMyAction = false; // nothing was written
    // Only a count-kind enrolment can be stepped. An enrolment with no sessions left gets its own
    // message, and in both cases the list is not re-read.
    if (step == EnrolmentStore::Step::NotCountKind)
        Prompt::instance().message(kCountOnly, Prompt::Icon::Information);
    else if (step == EnrolmentStore::Step::UsedUp)
        Prompt::instance().message(kUsedUp, Prompt::Icon::Information);
    if (step != EnrolmentStore::Step::Done)
        return;
    requery();
    // Focus goes back to the same row number, not the same ID, after the re-read.
    gridLecture->setCurrentRecNo(position);
}

void TfmLecture::btnCountDownClick() { stepCount(false); }

void TfmLecture::btnCountUpClick() { stepCount(true); }

// The grid is exported as shown, with gsAppFolder passed to the export dialog.
void TfmLecture::btnExcelClick() { GridActions::exportWithDialog(*gridLecture, gsAppFolder); }
