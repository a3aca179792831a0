#pragma once

#include "Enrolment.h"
#include "TfmDialogParent.h"

class Dataset;
class QComboBox;
class QDateEdit;
class QDoubleSpinBox;
class QLabel;
class QLineEdit;

// "퇴강(환불처리)": the date, amount, kind and remarks of a refund, under the enrolment it
// refunds (member, lecture, fee paid).
class TfmLessonOut : public TfmDialogParent {
    Q_OBJECT
public:
    explicit TfmLessonOut(QWidget *parent = nullptr);

    // The enrolment refunded, as the user reads it before typing the amount.
    void showEnrolment(const Enrolment &enrolment, const Dataset &lectures);
    void setRefund(const Refund &refund);
    Refund refund() const;

private:
    QLabel *lblMember;
    QLabel *lblLecture;
    QLabel *lblPaid;
    QDateEdit *OUT_DATE;
    QDoubleSpinBox *OUT_PRICE;
    QComboBox *OUT_KIND;
    QLineEdit *OUT_REASON;
};
