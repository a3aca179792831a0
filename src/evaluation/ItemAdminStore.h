#pragma once

#include "Dataset.h"

#include <QString>
#include <QVector>

class Database;

namespace kinetrix::evaluation {

// The exercise catalogue and the exercises assigned to each catalogue finding per side, as
// the item administrators keep them.
class ItemAdminStore {
public:
    explicit ItemAdminStore(Database &db) : m_db(db) {}

    // ID, RESULT_ID, PRACTICE_ID, DIRECTION_KIND of the node and side, by exercise.
    Dataset assignments(int node, int side);
    // Assigns the exercises in the given order, all or none.
    void assign(int node, int side, const QVector<int> &practiceIds);
    void removeAssignment(int assignmentId);

    // ID, P_NAME, P_DESC by ID.
    Dataset exercises();
    // A new exercise under a free ID; returns the ID.
    int addExercise(const QString &name);
    void renameExercise(int id, const QString &name);
    void deleteExercise(int id);

private:
    Database &m_db;
};

} // namespace kinetrix::evaluation
