#pragma once

#include "CentreListWindow.h"
#include "Dataset.h"
#include "MemberChoice.h"

// "출석관리": the attendances of a period, with manual registration and deletion.
class TfmAttendance : public CentreListWindow {
    Q_OBJECT
public:
    explicit TfmAttendance(TdmDBCommon &dm, QWidget *parent = nullptr);

    // What the registration dialog's member button uses; empty keeps the member selection.
    MemberChooser chooseMember;

    DataGrid *grid() const { return gridAttendance; }
    Dataset &attendances() { return LESSON_ATTENDANCE_SEL; }

    void FormShow() override;

public slots:
    void btnAddClick();
    void btnDeleteClick();

protected:
    void requery() override;
    Dataset &listDataset() override { return LESSON_ATTENDANCE_SEL; }
    DataGrid *listGrid() const override { return gridAttendance; }

private:
    Dataset LESSON_ATTENDANCE_SEL;
    DataGrid *gridAttendance;
};
