#pragma once

#include "DialogRunner.h"
#include "Enrolment.h"
#include "MemberChoice.h"
#include "TfmDialogParent.h"

#include <optional>

class Database;
class Dataset;
class NullableDateEdit;
class QComboBox;
class QDateEdit;
class QDoubleSpinBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QSpinBox;

// "수강등록/수정": one member's enrolment in a lecture.
class TfmLectureCustomerRegist : public TfmDialogParent {
    Q_OBJECT
public:
    using Member = ChosenMember;
    using MemberChooser = ::MemberChooser;

    TfmLectureCustomerRegist(Database &db, const Dataset &lectures, QWidget *parent = nullptr);

    // "회원선택" asks this; by default the member selection dialog.
    MemberChooser chooseMember;
    // Shows the locker chooser (tests fill it instead).
    DialogRunner runDialog = execDialog;

    // Edit mode: the fields from the stored enrolment, the member fixed.
    void setEnrolment(const Enrolment &stored);
    // The dialog's values over the enrolment it started from.
    Enrolment values() const;
    bool IsEditMode = false;

    void btnMemberClick();
    void btnLockerClick();

protected:
    bool validate() override;

private:
    void buildForm();
    void showMember();
    void proposeEndDate();

    Database &m_db;
    const Dataset &m_lectures;
    Enrolment m_start;
    QString memberUID, memberName, memberTel;
    QDate m_proposedEnd; // the end date last proposed, while the user has not typed another
    bool m_loading = false;

    QDateEdit *REG_DATE;
    QLineEdit *edtMember;
    QPushButton *btnMember;
    QLabel *lblHint;
    QComboBox *edtLectureName;
    NullableDateEdit *s_date;
    QSpinBox *M_MONTH;
    NullableDateEdit *e_date;
    QComboBox *M_KIND;
    QComboBox *NEW_OR_RENEW;
    QLineEdit *LOCKER_NO;
    QComboBox *PAY_KIND;
    QComboBox *IS_DONE;
    QDoubleSpinBox *LEC_PRICE;
    QPlainTextEdit *mmoLEC_DESC;
};
