#pragma once

#include "CentreListWindow.h"
#include "Dataset.h"

#include <QSet>

class QSpinBox;

// "출석표": one row per member and a mark on each day of a month they attended.
class TfmAttendanceMonthly : public CentreListWindow {
    Q_OBJECT
public:
    explicit TfmAttendanceMonthly(TdmDBCommon &dm, QWidget *parent = nullptr);

    DataGrid *grid() const { return gridSheet; }
    Dataset &sheet() { return CUSTOMER_ATTENDANCE_SEL2; }
    // The grid column of day `day` (1 to 31).
    int dayColumn(int day) const;
    bool dayColumnShown(int day) const;

    void FormShow() override;

public slots:
    void btnApplyClick();
    void btnCancelClick();

protected:
    void requery() override;
    Dataset &listDataset() override { return CUSTOMER_ATTENDANCE_SEL2; }
    DataGrid *listGrid() const override { return gridSheet; }

private:
    QLayout *buildToolbar();
    void showDays(int from, int to);
    void colourDayHeaders(int year, int month);
    void refreshMemberNames(const Dataset &fresh);

    Dataset CUSTOMER_ATTENDANCE_SEL2;
    Dataset CUSTOMER_SEL_LOOK;
    QSet<QString> m_knownMembers; // the UIDs of CUSTOMER_SEL_LOOK
    QSpinBox *spnYear;
    QSpinBox *spnMonth;
    QSpinBox *spnFrom;
    QSpinBox *spnTo;
    DataGrid *gridSheet;
};
