#pragma once

#include "MemberRecord.h"

#include <QDialog>
#include <functional>

class Dataset;
class NullableDateEdit;
class QComboBox;
class QLineEdit;

// "회원정보" short form: registers a walk-in from the member selection with only the
// basic columns (CUSTOMER_BASIC_INS).
class TfmMemberEditBasic : public QDialog {
    Q_OBJECT
public:
    explicit TfmMemberEditBasic(const Dataset &centres, QWidget *parent = nullptr);

    // The form's values; uid and company are left empty, an empty date stays null.
    MemberRecord record() const;
    // Runs on "저장"; the form closes only when it returns true.
    void setSaveAction(std::function<bool()> save) { m_save = std::move(save); }

private:
    std::function<bool()> m_save;
    NullableDateEdit *edtRegDate;
    QLineEdit *edtName, *edtJob, *edtTel, *edtEmail, *edtRemarks;
    QComboBox *cbbSex, *cbbCenter;
};
