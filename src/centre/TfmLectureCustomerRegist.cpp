/*
 * Builds the enrolment form and moves an Enrolment into and out of it. A new enrolment starts with
 * today's dates, no lecture selected and a proposed end date, and its member comes from
 * chooseMember. setEnrolment switches to edit mode, fills every field and locks the member, while
 * m_loading keeps proposeEndDate from rewriting the stored end date. values() starts from the
 * stored enrolment and overwrites only the fields the form shows, so the rest pass through
 * unchanged. validate runs on "저장" before the save action set by the caller.
 */
#include "TfmLectureCustomerRegist.h"

#include "CentreCodes.h"
#include "CommonTexts.h"
#include "Dataset.h"
#include "GlobalVar.h"
#include "MemberDialogParts.h"
#include "NullableDateEdit.h"
#include "Prompt.h"
#include "TfmLockerSelect.h"
#include "TfmMemberSelect.h"
#include "UdmDBCommon.h"

#include <QComboBox>
#include <QDoubleSpinBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSpinBox>
#include <QVBoxLayout>

namespace {
const QString kNewHint = QStringLiteral("회원선택 버튼으로 회원선택...");
const QString kEditHint = QStringLiteral("회원명은 수정할 수 없음!");
// What LESSON_CUSTOMER_INS and LESSON_CUSTOMER_UPD keep of the remarks.
constexpr int kRemarksOnRegister = 200;
constexpr int kRemarksOnEdit = 1024;

// Code values are combo indices. The list is filled from texts, and `value` selects that index.
// values() reads each one back with currentIndex.
QComboBox *codeList(QWidget *parent, const char *name, const QStringList &texts, int value)
{
    auto *box = named(new QComboBox(parent), name);
    CentreCodes::fill(box, texts);
    box->setCurrentIndex(value);
    return box;
}

NullableDateEdit *dateBox(QWidget *parent, const char *name) { return named(new NullableDateEdit(parent), name); }

} // namespace

TfmLectureCustomerRegist::TfmLectureCustomerRegist(Database &db, const Dataset &lectures, QWidget *parent)
    : TfmDialogParent(parent), chooseMember(memberFromSelection), m_db(db), m_lectures(lectures)
{
    setObjectName(QStringLiteral("TfmLectureCustomerRegist"));
    setWindowTitle(QStringLiteral("수강등록/수정"));
    buildForm();
}

void TfmLectureCustomerRegist::buildForm()
{
    const QDate today = QDate::currentDate();
    REG_DATE = dateBox(this, "REG_DATE");
    REG_DATE->setDate(today);
    edtMember = named(new QLineEdit(this), "edtMember");
    edtMember->setReadOnly(true);
    edtMember->setFocusPolicy(Qt::NoFocus);
    btnMember = namedButton(this, "btnMember", QStringLiteral("회원선택"));
    lblHint = named(new QLabel(kNewHint, this), "lblHint");
    edtLectureName = named(new QComboBox(this), "edtLectureName");
    // Each lecture shows its L_NAME and carries its ID as item data. findData and currentData map
    // between the two.
    for (int i = 0; i < m_lectures.recordCount(); ++i)
        edtLectureName->addItem(m_lectures.value(i, QStringLiteral("L_NAME")).toString(),
                                m_lectures.value(i, QStringLiteral("ID")));
    // No lecture is selected at first, and validate refuses to save until one is chosen.
    edtLectureName->setCurrentIndex(-1);
    s_date = dateBox(this, "s_date");
    s_date->setDate(today);
    M_MONTH = named(new QSpinBox(this), "M_MONTH");
    // The month or session count runs from 0 to 9999 and starts at 3.
    M_MONTH->setRange(0, 9999);
    M_MONTH->setValue(3);
    e_date = dateBox(this, "e_date");
    // The end date starts empty. The proposeEndDate call below fills it from the start date and
    // months.
    e_date->setDateOrNull(QDate());
    M_KIND = codeList(this, "M_KIND", CentreCodes::memberKindsLong(), 0);
    NEW_OR_RENEW = codeList(this, "NEW_OR_RENEW", CentreCodes::newOrRenew(), 0);
    LOCKER_NO = named(new QLineEdit(this), "LOCKER_NO");
    LOCKER_NO->setReadOnly(true);
    LOCKER_NO->setFocusPolicy(Qt::NoFocus);
    auto *btnLocker = namedButton(this, "btnLocker", QStringLiteral("락커조회"));
    // Gives the locker back when the enrolment is saved (a member who left, a refund).
    auto *btnLockerFree = namedButton(this, "btnLockerFree", QStringLiteral("락커해제"));
    PAY_KIND = codeList(this, "PAY_KIND", CentreCodes::payKinds(), CentreCodes::kPayCard);
    IS_DONE = codeList(this, "IS_DONE", CentreCodes::doneStates(), CentreCodes::kDoneAttending);
    LEC_PRICE = named(new QDoubleSpinBox(this), "LEC_PRICE");
    LEC_PRICE->setDecimals(0);
    // The price is a whole number from 0 to 1e12, with group separators and no spin buttons.
    LEC_PRICE->setRange(0, 1e12);
    LEC_PRICE->setGroupSeparatorShown(true);
    LEC_PRICE->setButtonSymbols(QAbstractSpinBox::NoButtons);
    LEC_PRICE->setAlignment(Qt::AlignRight);
    mmoLEC_DESC = named(new QPlainTextEdit(this), "mmoLEC_DESC");
    mmoLEC_DESC->setMaximumHeight(90);
    // Changing the start date, the month count or the member kind each proposes the end date
    // again.
    connect(s_date, &QDateEdit::dateChanged, this, &TfmLectureCustomerRegist::proposeEndDate);
    connect(M_MONTH, &QSpinBox::valueChanged, this, &TfmLectureCustomerRegist::proposeEndDate);
    connect(M_KIND, &QComboBox::currentIndexChanged, this, &TfmLectureCustomerRegist::proposeEndDate);
    proposeEndDate();
    connect(btnMember, &QPushButton::clicked, this, &TfmLectureCustomerRegist::btnMemberClick);
    connect(btnLocker, &QPushButton::clicked, this, &TfmLectureCustomerRegist::btnLockerClick);
    connect(btnLockerFree, &QPushButton::clicked, LOCKER_NO, &QLineEdit::clear);

    auto *grid = new QGridLayout;
    int row = 0;
    // Each row has a label in column 0. A widget without a partner spans columns 1 and 2. With a
    // partner, it takes column 1 and the partner takes column 2.
    const auto addRow = [&](const QString &caption, QWidget *a, QWidget *b = nullptr) {
        grid->addWidget(new QLabel(caption, this), row, 0);
        grid->addWidget(a, row, 1, 1, b ? 1 : 2);
        if (b)
            grid->addWidget(b, row, 2);
        ++row;
    };
    addRow(QStringLiteral("등록일자"), REG_DATE);
    addRow(QStringLiteral("회원명"), edtMember, btnMember);
    // The hint row has no label and spans both input columns.
    grid->addWidget(lblHint, row++, 1, 1, 2);
    addRow(QStringLiteral("강좌명"), edtLectureName);
    addRow(QStringLiteral("시작일자"), s_date);
    addRow(QStringLiteral("(월/회)"), M_MONTH);
    addRow(QStringLiteral("종료일자"), e_date);
    addRow(QStringLiteral("회원구분"), M_KIND, NEW_OR_RENEW);
    auto *lockerButtons = new QWidget(this);
    auto *lockerRow = new QHBoxLayout(lockerButtons);
    lockerRow->setContentsMargins(0, 0, 0, 0);
    lockerRow->addWidget(btnLocker);
    lockerRow->addWidget(btnLockerFree);
    addRow(QStringLiteral("락커번호"), LOCKER_NO, lockerButtons);
    addRow(QStringLiteral("결재방법"), PAY_KIND);
    addRow(QStringLiteral("완료여부"), IS_DONE);
    addRow(QStringLiteral("수강료"), LEC_PRICE);
    // The remarks box spans all three columns, label column included.
    grid->addWidget(mmoLEC_DESC, row++, 0, 1, 3);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    addSaveCancel(layout);
    setMinimumWidth(420);
}

void TfmLectureCustomerRegist::showMember()
{
    // Shows "name(tel)", or nothing when both parts are empty. If only one part is empty, the
    // other still shows with its brackets.
    edtMember->setText(
        memberName.isEmpty() && memberTel.isEmpty() ? QString() : QStringLiteral("%1(%2)").arg(memberName, memberTel));
}

void TfmLectureCustomerRegist::proposeEndDate()
{
    // An end date the user typed stays; only an empty or proposed one follows the start.
    const QDate shown = e_date->dateOrNull();
    // An end date counts as typed when it is valid and differs from the last proposal, so it is
    // kept. An empty date, or one equal to the last proposal, is replaced.
    if (m_loading || (shown.isValid() && shown != m_proposedEnd))
        return;
    const int kind = M_KIND->currentIndex();
    // For the count kind, the end date is neither proposed nor cleared.
    if (kind == CentreCodes::kKindCount)
        return; // a count of sessions says nothing about the end
    const QDate start = s_date->dateOrNull();
    const int months = M_MONTH->value();
    // The end date is the start plus the months, minus one day. For example, a start on the 15th
    // with 3 months gives the 14th three months later. The lifetime kind, a missing start or zero
    // months give an empty end date.
    m_proposedEnd = kind != CentreCodes::kKindLifetime && start.isValid() && months > 0
                        ? start.addMonths(months).addDays(-1)
                        : QDate();
    e_date->setDateOrNull(m_proposedEnd);
}

void TfmLectureCustomerRegist::setEnrolment(const Enrolment &stored)
{
    // Edit mode drops the member check in validate and raises the remarks limit to kRemarksOnEdit.
    IsEditMode = true;
    // m_loading is set before any field changes. Setting s_date, M_MONTH and M_KIND fires the
    // signals wired to proposeEndDate.
    m_loading = true;
    m_start = stored;
    memberUID = stored.memberUid;
    memberName = stored.cname;
    memberTel = stored.ctel;
    showMember();
    // The member of a stored enrolment cannot be changed.
    btnMember->setEnabled(false);
    lblHint->setText(kEditHint);
    REG_DATE->setDate(stored.regDate);
    // A lecture code missing from the lookup gives index -1, so no lecture is selected and
    // validate refuses to save.
    edtLectureName->setCurrentIndex(edtLectureName->findData(stored.lecCode));
    s_date->setDateOrNull(stored.startDate);
    M_MONTH->setValue(stored.lecMonth);
    e_date->setDateOrNull(stored.endDate);
    M_KIND->setCurrentIndex(stored.mKind);
    NEW_OR_RENEW->setCurrentIndex(stored.newOrRenew);
    LOCKER_NO->setText(stored.lockerNo);
    PAY_KIND->setCurrentIndex(stored.payKind);
    IS_DONE->setCurrentIndex(stored.isDone);
    LEC_PRICE->setValue(stored.lecPrice);
    mmoLEC_DESC->setPlainText(stored.lecDesc);
    // With no proposal on record, a stored end date counts as typed and stays when the start or
    // months change. An empty stored end date still takes proposals.
    m_proposedEnd = QDate();
    m_loading = false;
}

Enrolment TfmLectureCustomerRegist::values() const
{
    // Starting from m_start carries over the enrolment fields the form does not show. For a new
    // enrolment, m_start is never set by setEnrolment.
    Enrolment e = m_start;
    e.memberUid = memberUID;
    e.cname = memberName;
    e.ctel = memberTel;
    e.regDate = REG_DATE->date();
    // With no lecture selected, the code is empty.
    e.lecCode = edtLectureName->currentData().toString();
    e.startDate = s_date->dateOrNull();
    e.lecMonth = M_MONTH->value();
    e.endDate = e_date->dateOrNull();
    e.mKind = M_KIND->currentIndex();
    e.newOrRenew = NEW_OR_RENEW->currentIndex();
    e.lockerNo = LOCKER_NO->text();
    e.payKind = PAY_KIND->currentIndex();
    e.isDone = IS_DONE->currentIndex();
    e.lecPrice = LEC_PRICE->value();
    e.lecDesc = mmoLEC_DESC->toPlainText();
    return e;
}

void TfmLectureCustomerRegist::btnMemberClick()
{
    // With no chooser set, or a cancelled choice, the member stays as it was.
    const std::optional<Member> chosen = chooseMember ? chooseMember(this) : std::nullopt;
    if (!chosen)
        return;
    memberUID = chosen->uid;
    memberName = chosen->name;
    memberTel = chosen->tel;
    showMember();
}

void TfmLectureCustomerRegist::btnLockerClick()
{
    TfmLockerSelect chooser(m_db, this);
    // The chooser starts from the current locker number. Only an accepted chooser replaces it.
    chooser.LockerNo = LOCKER_NO->text();
    if (runDialog(chooser))
        LOCKER_NO->setText(chooser.chosenNumber());
}

bool TfmLectureCustomerRegist::validate()
{
    const auto refuse = [](const QString &text, QWidget *focus) {
        Prompt::instance().message(text, Prompt::Icon::Warning);
        if (focus)
            focus->setFocus();
        return false;
    };
    // The checks run in this order. The first one that fails shows its message, focuses its field
    // if it has one, and keeps the dialog open.
    if (!IsEditMode && memberUID.isEmpty())
        return refuse(CommonTexts::selectMember, nullptr);
    if (!s_date->dateOrNull().isValid())
        return refuse(QStringLiteral("시작일자를 입력하세요."), s_date);
    if (edtLectureName->currentIndex() < 0)
        return refuse(QStringLiteral("강좌명을 선택하세요."), edtLectureName);
    // Only the lifetime kind may be saved without an end date.
    if (M_KIND->currentIndex() != CentreCodes::kKindLifetime && !e_date->dateOrNull().isValid())
        return refuse(QStringLiteral("종료일자를 입력하세요."), e_date);
    // For example, remarks of 300 characters pass when editing, with a limit of 1024, but are
    // refused when registering, with a limit of 200.
    const int limit = IsEditMode ? kRemarksOnEdit : kRemarksOnRegister;
    if (mmoLEC_DESC->toPlainText().size() > limit)
        return refuse(QStringLiteral("비고사항은 %1자까지 입력할 수 있습니다.").arg(limit), mmoLEC_DESC);
    return true;
}
