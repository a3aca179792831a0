#pragma once

#include "LockerList.h"
#include "TfmDialogParent.h"

class DataGrid;
class Database;

// "락커조회": chooses an available locker for an enrolment.
class TfmLockerSelect : public TfmDialogParent {
    Q_OBJECT
public:
    explicit TfmLockerSelect(Database &db, QWidget *parent = nullptr);

    // The locker the enrolment holds now; the list opens on it. Set before showing.
    QString LockerNo;
    // The chosen locker's number (the focused row's) after OK.
    QString chosenNumber() const;
    DataGrid *grid() const { return gridLocker; }
    const Dataset &lockers() const { return m_list.LOCKER_DATA_SEL; }

    void btnSelectClick();

protected:
    void showEvent(QShowEvent *event) override;

private:
    Database &m_db;
    LockerList m_list;
    DataGrid *gridLocker;
};
