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

QDateEdit *datePicker(const QString &name)
{
    auto *edit = new QDateEdit;
    edit->setObjectName(name);
    edit->setCalendarPopup(true);
    edit->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
    return edit;
}
} // namespace

TfmLecture::TfmLecture(TdmDBCommon &dm, QWidget *parent)
    : QWidget(parent), m_dm(dm), m_kinds(CentreCodes::lookup(CentreCodes::memberKinds())),
      m_states(CentreCodes::lookup(CentreCodes::doneStates())), m_pays(CentreCodes::lookup(CentreCodes::payKinds())),
      m_newOrRenew(CentreCodes::lookup(CentreCodes::newOrRenew()))
{
    setObjectName(QStringLiteral("TfmLecture"));
    setWindowTitle(kCaption);
    keepVisualTabOrder(this);
    setAttribute(Qt::WA_DeleteOnClose);
    buildControls();
    connect(&m_dm, &TdmDBCommon::serverEvent, this, &TfmLecture::onServerEvent);
}

TfmLecture::~TfmLecture() = default;

bool TfmLecture::endsSoon(const QVariant &endDate, const QDate &today, int days)
{
    const QDate end = endDate.toDate();
    return !endDate.isNull() && end.isValid() && end <= today.addDays(days);
}

QLayout *TfmLecture::buildToolbar()
{
    dtpStart = datePicker(QStringLiteral("dtpStart"));
    dtpEnd = datePicker(QStringLiteral("dtpEnd"));
    cbbCenter = new QComboBox;
    cbbCenter->setObjectName(QStringLiteral("cbbCenter"));
    edtEndDays = new QSpinBox;
    edtEndDays->setObjectName(QStringLiteral("edtEndDays"));
    edtEndDays->setRange(1, 31);
    edtEndDays->setValue(5);
    chkFilter = new QCheckBox(QStringLiteral("필터"));
    chkFilter->setObjectName(QStringLiteral("chkFilter"));

    auto *bar = new QHBoxLayout;
    bar->addWidget(new QLabel(QStringLiteral("조회기간")));
    bar->addWidget(dtpStart);
    bar->addWidget(new QLabel(QStringLiteral("~")));
    bar->addWidget(dtpEnd);
    bar->addWidget(new QLabel(QStringLiteral("센터")));
    bar->addWidget(cbbCenter);
    bar->addWidget(new QLabel(QStringLiteral("종료일")));
    bar->addWidget(edtEndDays);
    bar->addWidget(chkFilter);
    struct Command {
        const char *name;
        QString caption;
        void (TfmLecture::*handler)();
    };
    const QList<Command> commands = {
        {"btnSearch", QStringLiteral("조회"), &TfmLecture::btnSearchClick},
        {"btnLecture", QStringLiteral("강좌관리"), &TfmLecture::btnLectureClick},
        {"btnMemberInfo", QStringLiteral("인적사항"), &TfmLecture::btnMemberInfoClick},
        {"btnHistory", QStringLiteral("개인기록"), &TfmLecture::btnHistoryClick},
        {"btnAdd", QStringLiteral("등록"), &TfmLecture::btnAddClick},
        {"btnEdit", QStringLiteral("수정"), &TfmLecture::btnEditClick},
        {"btnDelete", QStringLiteral("삭제"), &TfmLecture::btnDeleteClick},
        {"btnRefund", QStringLiteral("환불처리"), &TfmLecture::btnRefundClick},
        {"btnRefundCancel", QStringLiteral("환불취소"), &TfmLecture::btnRefundCancelClick},
        {"btnCountDown", QStringLiteral("1회차감"), &TfmLecture::btnCountDownClick},
        {"btnCountUp", QStringLiteral("1회추가"), &TfmLecture::btnCountUpClick},
        {"btnExcel", QStringLiteral("엑셀저장"), &TfmLecture::btnExcelClick}};
    for (const Command &command : commands) {
        auto *button = new QPushButton(command.caption);
        button->setObjectName(QString::fromLatin1(command.name));
        button->setToolTip(command.caption);
        connect(button, &QPushButton::clicked, this, command.handler);
        bar->addWidget(button);
    }
    bar->addStretch();
    return bar;
}

void TfmLecture::buildControls()
{
    QLayout *bar = buildToolbar();
    gridLecture = new DataGrid;
    gridLecture->setObjectName(QStringLiteral("gridLecture"));
    gridLecture->setColumns(
        lectureColumns({m_dm.t_center, m_dm.LESSON_SEL_LOOK, m_kinds, m_states, m_pays, m_newOrRenew}));
    gridLecture->setReadOnly(true);
    gridLecture->setMultiSelect(true);
    gridLecture->setFilterPrompt(kFilterPrompt);
    gridLecture->model()->setGroupCountFormat(QStringLiteral("#, (명)"));
    gridLecture->model()->setRowColors([this](int recNo) -> std::optional<CellColors> {
        if (endsSoon(LESSON_CUSTOMER_MIXSEL.value(recNo, QStringLiteral("END_DATE")), QDate::currentDate(),
                     edtEndDays->value()))
            return CellColors{QColor(), Qt::red};
        return std::nullopt;
    });
    connect(chkFilter, &QCheckBox::toggled, gridLecture, &DataGrid::setFilterRowVisible);
    connect(edtEndDays, &QSpinBox::valueChanged, gridLecture->view()->viewport(),
            qOverload<>(&QWidget::update));
    connect(gridLecture, &DataGrid::recordDoubleClicked, this, &TfmLecture::btnEditClick);
    connect(gridLecture, &DataGrid::currentRecordChanged, this, [this](int recNo) {
        const QString uid = recNo < 0 ? QString() : LESSON_CUSTOMER_MIXSEL.value(recNo, QStringLiteral("MEMBER_UID")).toString();
        if (!uid.isEmpty())
            gsMemberUID = uid;
    });
    connect(cbbCenter, &QComboBox::activated, this, &TfmLecture::centerClosed);
    for (QDateEdit *picker : {dtpStart, dtpEnd})
        connect(picker, &QDateEdit::dateChanged, this, &TfmLecture::btnSearchClick);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(bar);
    layout->addWidget(gridLecture, 1);
}

void TfmLecture::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    if (!m_shown) {
        m_shown = true;
        FormShow();
    }
}

void TfmLecture::FormShow()
{
    IsMyAction = false;
    WaitCursor wait;
    const QDate today = QDate::currentDate();
    {
        const QSignalBlocker a(dtpStart), b(dtpEnd);
        const auto [from, to] = CentreCodes::defaultPeriod(today);
        dtpStart->setDate(from);
        dtpEnd->setDate(to);
    }
    m_dm.SetCenter(cbbCenter);
    LESSON_CUSTOMER_MIXSEL.setFilter(QString());
    LESSON_CUSTOMER_MIXSEL.setFiltered(true);
    runGuarded([&] {
        m_dm.LESSON_SEL_LOOK.replaceRows(m_dm.connection().selectProc(QStringLiteral("LESSON_SEL_LOOK")), kId);
        // Run-out enrolments are closed before the list is read.
        m_dm.connection().execProc(QStringLiteral("LESSON_CUSTOMER_END_UPD"), {today});
    });
    requery();
}

void TfmLecture::requery()
{
    runGuarded([this] {
        LESSON_CUSTOMER_MIXSEL.replaceRows(m_dm.connection().selectProc(QStringLiteral("LESSON_CUSTOMER_MIXSEL"),
                                                                        {dtpStart->date(), dtpEnd->date()}),
                                           kId);
        if (gridLecture->model()->dataset() != &LESSON_CUSTOMER_MIXSEL)
            gridLecture->setDataset(&LESSON_CUSTOMER_MIXSEL);
        else
            gridLecture->reload();
        emit listRefreshed();
    });
}

void TfmLecture::btnSearchClick() { requery(); }

void TfmLecture::centerClosed()
{
    const int centre = cbbCenter->currentData().toInt();
    LESSON_CUSTOMER_MIXSEL.setFilter(centre > 0 ? QStringLiteral("IS_ACTIVE = %1").arg(centre) : QString());
    LESSON_CUSTOMER_MIXSEL.setFiltered(true);
    gridLecture->reload();
}

void TfmLecture::onServerEvent(const QString &name)
{
    if (name != kEvent)
        return;
    if (IsMyAction) {
        IsMyAction = false;
        return;
    }
    requery();
}

QString TfmLecture::focusedId() const
{
    const int recNo = gridLecture->currentRecNo();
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
    if (LESSON_CUSTOMER_MIXSEL.locate(kId, id))
        gridLecture->setCurrentRecNo(LESSON_CUSTOMER_MIXSEL.recNo());
}

bool TfmLecture::ownWrite(const std::function<void()> &write)
{
    IsMyAction = true;
    if (runGuarded(write))
        return true;
    IsMyAction = false; // nothing was committed: no echo is coming
    return false;
}

void TfmLecture::btnLectureClick()
{
    TfmViewLecture dialog(m_dm, this);
    runDialog(dialog);
    gridLecture->reload(); // lecture names may have changed
}

void TfmLecture::btnMemberInfoClick()
{
    const int recNo = gridLecture->currentRecNo();
    const QString uid = recNo < 0 ? QString() : LESSON_CUSTOMER_MIXSEL.value(recNo, QStringLiteral("MEMBER_UID")).toString();
    if (uid.isEmpty()) {
        Prompt::instance().message(CommonTexts::selectMember, Prompt::Icon::Warning);
        return;
    }
    if (memberHooks.editMember)
        memberHooks.editMember(this, uid, [] {});
}

void TfmLecture::btnHistoryClick()
{
    const int recNo = gridLecture->currentRecNo();
    const QString uid = recNo < 0 ? QString() : LESSON_CUSTOMER_MIXSEL.value(recNo, QStringLiteral("MEMBER_UID")).toString();
    if (uid.isEmpty()) {
        Prompt::instance().message(CommonTexts::selectMember, Prompt::Icon::Warning);
        return;
    }
    if (memberHooks.personalRecord)
        memberHooks.personalRecord(this, uid);
}

void TfmLecture::openEnrolmentDialog(TfmLectureCustomerRegist &dialog, const std::function<void()> &save)
{
    if (chooseMember)
        dialog.chooseMember = chooseMember;
    dialog.runDialog = runDialog;
    dialog.setSaveAction([this, save] { return ownWrite(save); });
}

void TfmLecture::btnAddClick()
{
    runGuarded([&] {
        m_dm.LESSON_SEL_LOOK.replaceRows(m_dm.connection().selectProc(QStringLiteral("LESSON_SEL_LOOK")), kId);
    });
    TfmLectureCustomerRegist dialog(m_dm.connection(), m_dm.LESSON_SEL_LOOK, this);
    QString id;
    openEnrolmentDialog(dialog, [&] { id = EnrolmentStore(m_dm.connection()).add(dialog.values(), gsCompID); });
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
    const int position = gridLecture->currentRecNo();
    if (!ownWrite([&] { EnrolmentStore(m_dm.connection()).remove(id); }))
        return;
    requery();
    if (LESSON_CUSTOMER_MIXSEL.recordCount() > 0)
        gridLecture->setCurrentRecNo(std::min(position, LESSON_CUSTOMER_MIXSEL.recordCount() - 1));
}

void TfmLecture::btnRefundClick()
{
    const QString id = focusedIdOrAsk();
    if (id.isEmpty())
        return;
    std::optional<Enrolment> stored;
    if (!runGuarded([&] { stored = EnrolmentStore(m_dm.connection()).read(id); }) || !stored)
        return;
    TfmLessonOut dialog(this);
    if (stored->outPrice.toDouble() > 0)
        dialog.setRefund({EnrolmentStore::dateFromText(stored->outDate), stored->outPrice.toDouble(),
                          stored->outKind.toInt(), stored->outReason});
    dialog.setSaveAction([&] { return ownWrite([&] { EnrolmentStore(m_dm.connection()).refund(id, dialog.refund()); }); });
    if (!runDialog(dialog))
        return;
    requery();
    focusId(id);
}

void TfmLecture::btnRefundCancelClick()
{
    const QString id = focusedIdOrAsk();
    if (id.isEmpty() || !Prompt::instance().askYesNo(kCancelQuestion, QStringLiteral("환불취소"), Prompt::Icon::Warning))
        return;
    if (!ownWrite([&] { EnrolmentStore(m_dm.connection()).cancelRefund(id); }))
        return;
    requery();
    focusId(id);
}

void TfmLecture::stepCount(bool up)
{
    const QString id = focusedIdOrAsk();
    if (id.isEmpty())
        return;
    const int position = gridLecture->currentRecNo();
    EnrolmentStore::Step step = EnrolmentStore::Step::Missing;
    if (!ownWrite([&] { step = EnrolmentStore(m_dm.connection()).stepCount(id, up); }))
        return;
    if (step != EnrolmentStore::Step::Done)
        IsMyAction = false; // nothing was written
    if (step == EnrolmentStore::Step::NotCountKind)
        Prompt::instance().message(kCountOnly, Prompt::Icon::Information);
    else if (step == EnrolmentStore::Step::UsedUp)
        Prompt::instance().message(kUsedUp, Prompt::Icon::Information);
    if (step != EnrolmentStore::Step::Done)
        return;
    requery();
    gridLecture->setCurrentRecNo(position);
}

void TfmLecture::btnCountDownClick() { stepCount(false); }

void TfmLecture::btnCountUpClick() { stepCount(true); }

void TfmLecture::btnExcelClick() { GridActions::exportWithDialog(*gridLecture, gsAppFolder); }
