#pragma once

#include "MemberChoice.h"
#include "TfmDialogParent.h"

#include <QDate>

class QDateEdit;
class QLabel;
class QLineEdit;

// "출석등록": an attendance recorded by hand for a chosen member, day and time.
class TfmAttendanceIn : public TfmDialogParent {
    Q_OBJECT
public:
    explicit TfmAttendanceIn(QWidget *parent = nullptr);

    // "회원검색을 하세요" asks this; by default the member selection dialog.
    MemberChooser chooseMember = memberFromSelection;

    QDate date() const;
    QString time() const;
    QString memberUid() const { return m_memberUid; }

    void btnMemberClick();

protected:
    bool validate() override;

private:
    QDateEdit *dtpDate;
    QLineEdit *edtTime;
    QLabel *lblName;
    QLabel *lblTel;
    QString m_memberUid;
};
