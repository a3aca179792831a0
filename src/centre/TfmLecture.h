#pragma once

#include "Dataset.h"
#include "DialogRunner.h"
#include "MemberWindowHooks.h"
#include "TfmLectureCustomerRegist.h"

#include <QWidget>

class DataGrid;
class QCheckBox;
class QComboBox;
class QDateEdit;
class QSpinBox;
class TdmDBCommon;

// "강의/수강": the enrolments of a period with the enrolment operations.
class TfmLecture : public QWidget {
    Q_OBJECT
public:
    explicit TfmLecture(TdmDBCommon &dm, QWidget *parent = nullptr);
    ~TfmLecture() override;

    // Set before this window's own write so that its echo is not a second re-query.
    bool IsMyAction = false;

    // Shows this window's dialogs (tests fill them instead).
    DialogRunner runDialog = execDialog;
    // What the enrolment dialog's "회원선택" uses; empty keeps the member selection dialog.
    TfmLectureCustomerRegist::MemberChooser chooseMember;
    // "인적사항" and "개인기록".
    MemberWindowHooks memberHooks;

    DataGrid *grid() const { return gridLecture; }
    Dataset &enrolments() { return LESSON_CUSTOMER_MIXSEL; }
    // Whether the row is drawn as ending: its end date lies within the day count of `today`.
    static bool endsSoon(const QVariant &endDate, const QDate &today, int days);

    void FormShow();

public slots:
    void btnSearchClick();
    void btnLectureClick();
    void btnMemberInfoClick();
    void btnHistoryClick();
    void btnAddClick();
    void btnEditClick();
    void btnDeleteClick();
    void btnRefundClick();
    void btnRefundCancelClick();
    void btnCountDownClick();
    void btnCountUpClick();
    void btnExcelClick();
    void centerClosed();

signals:
    void listRefreshed();

protected:
    void showEvent(QShowEvent *event) override;

private:
    void buildControls();
    QLayout *buildToolbar();
    void onServerEvent(const QString &name);
    void requery();
    void focusId(const QString &id);
    QString focusedId() const;
    QString focusedIdOrAsk() const;
    // Runs an own write: the echo is expected, and no longer when the write failed.
    bool ownWrite(const std::function<void()> &write);
    void openEnrolmentDialog(TfmLectureCustomerRegist &dialog, const std::function<void()> &save);
    void stepCount(bool up);

    TdmDBCommon &m_dm;
    Dataset LESSON_CUSTOMER_MIXSEL;
    Dataset m_kinds, m_states, m_pays, m_newOrRenew;
    bool m_shown = false;
    QDateEdit *dtpStart;
    QDateEdit *dtpEnd;
    QComboBox *cbbCenter;
    QSpinBox *edtEndDays;
    QCheckBox *chkFilter;
    DataGrid *gridLecture;
};
