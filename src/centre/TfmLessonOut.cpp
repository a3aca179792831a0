#include "TfmLessonOut.h"

#include "CentreCodes.h"

#include <QComboBox>
#include <QDateEdit>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QVBoxLayout>

TfmLessonOut::TfmLessonOut(QWidget *parent)
    : TfmDialogParent(parent), OUT_DATE(new QDateEdit(this)), OUT_PRICE(new QDoubleSpinBox(this)),
      OUT_KIND(new QComboBox(this)), OUT_REASON(new QLineEdit(this))
{
    setObjectName(QStringLiteral("TfmLessonOut"));
    setWindowTitle(QStringLiteral("퇴강(환불처리)"));
    OUT_DATE->setObjectName(QStringLiteral("OUT_DATE"));
    OUT_DATE->setCalendarPopup(true);
    OUT_DATE->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
    OUT_PRICE->setObjectName(QStringLiteral("OUT_PRICE"));
    OUT_PRICE->setDecimals(0);
    OUT_PRICE->setRange(0, 1e12);
    OUT_PRICE->setGroupSeparatorShown(true);
    OUT_PRICE->setButtonSymbols(QAbstractSpinBox::NoButtons);
    OUT_PRICE->setAlignment(Qt::AlignRight);
    OUT_KIND->setObjectName(QStringLiteral("OUT_KIND"));
    CentreCodes::fill(OUT_KIND, CentreCodes::payKinds());
    OUT_REASON->setObjectName(QStringLiteral("OUT_REASON"));
    OUT_REASON->setMaxLength(50);
    auto *form = new QFormLayout;
    form->addRow(QStringLiteral("환불일자"), OUT_DATE);
    form->addRow(QStringLiteral("환불금액"), OUT_PRICE);
    form->addRow(QStringLiteral("지급방법"), OUT_KIND);
    form->addRow(QStringLiteral("비고사항"), OUT_REASON);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(form);
    addSaveCancel(layout);
    setRefund({QDate::currentDate(), 0, CentreCodes::kPayCard, QString()});
}

void TfmLessonOut::setRefund(const Refund &refund)
{
    OUT_DATE->setDate(refund.date.isValid() ? refund.date : QDate::currentDate());
    OUT_PRICE->setValue(refund.price);
    OUT_KIND->setCurrentIndex(refund.kind);
    OUT_REASON->setText(refund.reason);
}

Refund TfmLessonOut::refund() const
{
    return {OUT_DATE->date(), OUT_PRICE->value(), OUT_KIND->currentIndex(), OUT_REASON->text()};
}
