#pragma once

#include "Enrolment.h"
#include "TfmDialogParent.h"

class QComboBox;
class QDateEdit;
class QDoubleSpinBox;
class QLineEdit;

// "퇴강(환불처리)": the date, amount, kind and remarks of a refund.
class TfmLessonOut : public TfmDialogParent {
    Q_OBJECT
public:
    explicit TfmLessonOut(QWidget *parent = nullptr);

    void setRefund(const Refund &refund);
    Refund refund() const;

private:
    QDateEdit *OUT_DATE;
    QDoubleSpinBox *OUT_PRICE;
    QComboBox *OUT_KIND;
    QLineEdit *OUT_REASON;
};
