#pragma once

#include "CentreListWindow.h"
#include "Dataset.h"
#include "MemberWindowHooks.h"
#include "TfmLectureCustomerRegist.h"

class QCheckBox;
class QSpinBox;

// "강의/수강": the enrolments of a period with the enrolment operations.
class TfmLecture : public CentreListWindow {
    Q_OBJECT
public:
    explicit TfmLecture(TdmDBCommon &dm, QWidget *parent = nullptr);
    ~TfmLecture() override;

    // What the enrolment dialog's "회원선택" uses; empty keeps the member selection dialog.
    TfmLectureCustomerRegist::MemberChooser chooseMember;

    DataGrid *grid() const { return gridLecture; }
    Dataset &enrolments() { return LESSON_CUSTOMER_MIXSEL; }
    // Whether the row is drawn as ending: its end date lies within the day count of `today`.
    static bool endsSoon(const QVariant &endDate, const QDate &today, int days);

    void FormShow() override;

public slots:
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

protected:
    void requery() override;
    Dataset &listDataset() override { return LESSON_CUSTOMER_MIXSEL; }
    DataGrid *listGrid() const override { return gridLecture; }

private:
    void buildControls();
    QLayout *buildToolbar();
    void focusId(const QString &id);
    QString focusedId() const;
    QString focusedIdOrAsk() const;
    void openEnrolmentDialog(TfmLectureCustomerRegist &dialog, const std::function<void()> &save);
    void reloadEnrolment(TfmLectureCustomerRegist &dialog);
    // What the refund dialog shows for an enrolment: its refund, or a fresh one of today.
    static Refund refundShown(const Enrolment &stored);
    void stepCount(bool up);

    Dataset LESSON_CUSTOMER_MIXSEL;
    Dataset m_kinds, m_states, m_pays, m_newOrRenew;
    QSpinBox *edtEndDays;
    QCheckBox *chkFilter;
    DataGrid *gridLecture;
};
