/*
 * Shows a refund form for one enrolment: read-only labels give the member, lecture and fee paid,
 * and edits below take the refund's date, amount, pay kind and remark. showEnrolment fills the
 * labels from the enrolment and the lectures dataset. setRefund and refund() move a Refund into
 * and out of the edits in the same field order. The constructor starts the form with today, a zero
 * amount and the card kind.
 */
#include "TfmLessonOut.h"

#include "CentreCodes.h"
#include "Dataset.h"
#include "DateEdit.h"
#include "DisplayFormat.h"

#include <QComboBox>
#include <QDateEdit>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

TfmLessonOut::TfmLessonOut(QWidget *parent)
    : TfmDialogParent(parent), lblMember(new QLabel(this)), lblLecture(new QLabel(this)), lblPaid(new QLabel(this)),
      OUT_DATE(new DateEdit(this)), OUT_PRICE(new QDoubleSpinBox(this)),
      OUT_KIND(new QComboBox(this)), OUT_REASON(new QLineEdit(this))
{
    setObjectName(QStringLiteral("TfmLessonOut"));
    setWindowTitle(QStringLiteral("퇴강(환불처리)"));
    OUT_DATE->setObjectName(QStringLiteral("OUT_DATE"));
    OUT_PRICE->setObjectName(QStringLiteral("OUT_PRICE"));
    OUT_PRICE->setDecimals(0);
    // Whole amounts only, from zero up to 1e12, with thousands separators and no spin arrows.
    OUT_PRICE->setRange(0, 1e12);
    OUT_PRICE->setGroupSeparatorShown(true);
    OUT_PRICE->setButtonSymbols(QAbstractSpinBox::NoButtons);
    OUT_PRICE->setAlignment(Qt::AlignRight);
    OUT_KIND->setObjectName(QStringLiteral("OUT_KIND"));
    // The pay kind is kept as the combo's index (see setRefund and refund), so a Refund's kind
    // only matches while payKinds keeps its order.
    CentreCodes::fill(OUT_KIND, CentreCodes::payKinds());
    OUT_REASON->setObjectName(QStringLiteral("OUT_REASON"));
    OUT_REASON->setMaxLength(50);
    lblMember->setObjectName(QStringLiteral("lblMember"));
    lblLecture->setObjectName(QStringLiteral("lblLecture"));
    lblPaid->setObjectName(QStringLiteral("lblPaid"));
    auto *form = new QFormLayout;
    form->addRow(QStringLiteral("회원명"), lblMember);
    form->addRow(QStringLiteral("강좌명"), lblLecture);
    form->addRow(QStringLiteral("수강료"), lblPaid);
    form->addRow(QStringLiteral("환불일자"), OUT_DATE);
    form->addRow(QStringLiteral("환불금액"), OUT_PRICE);
    form->addRow(QStringLiteral("지급방법"), OUT_KIND);
    form->addRow(QStringLiteral("비고사항"), OUT_REASON);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(form);
    addSaveCancel(layout);
    // The field order here is the one refund() returns: date, price, kind, reason.
    setRefund({QDate::currentDate(), 0, CentreCodes::kPayCard, QString()});
}

void TfmLessonOut::showEnrolment(const Enrolment &enrolment, const Dataset &lectures)
{
    lblMember->setText(QStringLiteral("%1(%2)").arg(enrolment.cname, enrolment.ctel));
    // Every lecture row is scanned and the last one whose ID equals lecCode sets the label; with
    // no match the label keeps whatever text it had.
    for (int r = 0; r < lectures.recordCount(); ++r)
        if (lectures.value(r, QStringLiteral("ID")).toString() == enrolment.lecCode)
            lblLecture->setText(lectures.value(r, QStringLiteral("L_NAME")).toString());
    // The fee is formatted with the "#," pattern, and "원" is appended after it.
    lblPaid->setText(DisplayFormat::format(QStringLiteral("#,"), enrolment.lecPrice) + QStringLiteral("원"));
}

void TfmLessonOut::setRefund(const Refund &refund)
{
    // An invalid date, such as a default-constructed one, falls back to today rather than showing
    // a blank or minimum date.
    OUT_DATE->setDate(refund.date.isValid() ? refund.date : QDate::currentDate());
    OUT_PRICE->setValue(refund.price);
    OUT_KIND->setCurrentIndex(refund.kind);
    OUT_REASON->setText(refund.reason);
}

Refund TfmLessonOut::refund() const
{
    return {OUT_DATE->date(), OUT_PRICE->value(), OUT_KIND->currentIndex(), OUT_REASON->text()};
}
