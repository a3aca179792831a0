#pragma once

#include "Dataset.h"

class DataGrid;
class Database;

// The locker list the administration window and the chooser share: the lockers, the
// member names of their users and the grid columns showing them.
class LockerList {
public:
    LockerList();

    void setUpGrid(DataGrid &grid);
    // Re-reads the member lookup and the lockers.
    void refresh(Database &db, DataGrid &grid);

    Dataset LOCKER_DATA_SEL;

private:
    Dataset m_members; // LOCKER_DATA_USERS_SEL: the lockers' users
    Dataset m_states;
};
