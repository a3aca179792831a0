/*
 * A dialog that records an attendance by hand. The date starts at today, and the time starts at
 * the current time as formatted by AttendanceStore::timeText. The member comes from chooseMember,
 * and only its UID is kept for saving, while the name and telephone are shown in labels. The
 * caller reads date(), time() and memberUid() after the user confirms, and validate refuses to
 * save until a member is chosen and the time parses as HH:mm.
 */
#include "TfmAttendanceIn.h"

#include "AttendanceStore.h"
#include "CommonTexts.h"
#include "DateEdit.h"
#include "MemberDialogParts.h"
#include "Prompt.h"

#include <QDateEdit>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTime>
#include <QVBoxLayout>

namespace {
const QString kTimeFormat = QStringLiteral("HH:mm");
const QString kBadTime = QStringLiteral("시간을 00:00 형식으로 입력하세요.");
} // namespace

TfmAttendanceIn::TfmAttendanceIn(QWidget *parent)
    : TfmDialogParent(parent), dtpDate(named(new DateEdit(this), "dtpDate")),
      edtTime(named(new QLineEdit(AttendanceStore::timeText(QTime::currentTime()), this), "edtTime")),
      lblName(named(new QLabel(this), "lblName")), lblTel(named(new QLabel(this), "lblTel"))
{
    setObjectName(QStringLiteral("TfmAttendanceIn"));
    setWindowTitle(QStringLiteral("출석등록"));
    dtpDate->setDate(QDate::currentDate());
    edtTime->setMaxLength(5); // the stored arrival time is "hh:nn"
    QPushButton *member = namedButton(this, "btnMember", QStringLiteral("회원검색을 하세요"));
    connect(member, &QPushButton::clicked, this, &TfmAttendanceIn::btnMemberClick);

    auto *form = new QFormLayout;
    form->addRow(QStringLiteral("출석일자"), dtpDate);
    form->addRow(QStringLiteral("시간"), edtTime);
    form->addRow(QString(), member);
    form->addRow(QStringLiteral("회원명"), lblName);
    form->addRow(QStringLiteral("전화번호"), lblTel);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(form);
    addSaveCancel(layout);
    setMinimumWidth(320);
}

QDate TfmAttendanceIn::date() const { return dtpDate->date(); }

QString TfmAttendanceIn::time() const { return edtTime->text().trimmed(); }

void TfmAttendanceIn::btnMemberClick()
{
    // If no chooser is set or the choice is cancelled, the method returns and the earlier member,
    // if any, stays chosen.
    const std::optional<ChosenMember> chosen = chooseMember ? chooseMember(this) : std::nullopt;
    if (!chosen)
        return;
    m_memberUid = chosen->uid;
    lblName->setText(chosen->name);
    lblTel->setText(chosen->tel);
}

// An attendance belongs to a member, and its time is what the lists sort and show.
bool TfmAttendanceIn::validate()
{
    if (m_memberUid.isEmpty()) {
        Prompt::instance().message(CommonTexts::selectMember, Prompt::Icon::Warning);
        return false;
    }
    // The time is trimmed before parsing, so " 09:30 " passes. Text that does not fit HH:mm is
    // refused, as are out-of-range values such as "24:00" or "12:60".
    if (!QTime::fromString(time(), kTimeFormat).isValid()) {
        Prompt::instance().message(kBadTime, Prompt::Icon::Warning);
        edtTime->setFocus();
        return false;
    }
    return true;
}
