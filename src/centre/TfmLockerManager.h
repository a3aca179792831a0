/*
 * Declares the locker management dialog, which holds the database it writes through and a
 * LockerList whose LOCKER_DATA_SEL rows feed the grid. grid() and lockers() expose the grid and
 * those rows. The click handlers are public, so they can be called directly.
 */
#pragma once

#include "LockerList.h"
#include "TfmDialogParent.h"

class DataGrid;
class Database;
class QComboBox;
class QLineEdit;
class QProgressBar;

// "락커관리": the lockers with bulk creation and status changes.
class TfmLockerManager : public TfmDialogParent {
    Q_OBJECT
public:
    explicit TfmLockerManager(Database &db, QWidget *parent = nullptr);

    DataGrid *grid() const { return gridLocker; }
    const Dataset &lockers() const { return m_list.LOCKER_DATA_SEL; }

    void btnCreateClick();
    void btnChangeClick();

protected:
    void showEvent(QShowEvent *event) override;

private:
    QWidget *buildCreateGroup();
    QWidget *buildStatusGroup();
    void refresh();

    Database &m_db;
    LockerList m_list;
    DataGrid *gridLocker;
    QLineEdit *edtStart;
    QLineEdit *edtEnd;
    QLineEdit *edtGroup;
    QProgressBar *prgCreate;
    QComboBox *cbbStatus;
    QLineEdit *edtBigo;
};
