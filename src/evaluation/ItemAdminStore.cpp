/*
 * Wraps the item administrators' reads and writes of the exercise catalogue and per-side
 * assignments in fixed SQL and stored-procedure calls. The connection is held by reference, so it
 * must outlive the store.
 */
#include "ItemAdminStore.h"

#include "Database.h"

namespace kinetrix::evaluation {

Dataset ItemAdminStore::assignments(int node, int side)
{
    // Sorted by exercise and then by row ID, so repeated assignments of one exercise keep their
    // insertion order.
    return m_db.select(QStringLiteral("select ID, RESULT_ID, PRACTICE_ID, DIRECTION_KIND from npractice_assign "
                                      "where result_id = ? and direction_kind = ? order by practice_id, id"),
                       {node, side});
}

void ItemAdminStore::assign(int node, int side, const QVector<int> &practiceIds)
{
    // The guard makes the inserts one unit: if any call throws, commit is never reached and no
    // assignment is kept.
    TransactionGuard transaction(m_db);
    for (int practice : practiceIds)
        m_db.execProc(QStringLiteral("NPRACTICE_ASSIGN_INS"), {node, practice, side});
    transaction.commit();
}

void ItemAdminStore::removeAssignment(int assignmentId)
{
    m_db.execProc(QStringLiteral("NPRACTICE_ASSIGN_DEL"), {assignmentId});
}

Dataset ItemAdminStore::exercises() { return m_db.select(QStringLiteral("select ID, P_NAME, P_DESC from NPRACTICE order by ID")); }

int ItemAdminStore::addExercise(const QString &name)
{
    // NPRACTICE_INS returns rows, so it is read through selectWritingProc, and the new ID comes
    // from the ID field of its first row.
    return m_db.selectWritingProc(QStringLiteral("NPRACTICE_INS"), {name}).value(0, QStringLiteral("ID")).toInt();
}

void ItemAdminStore::renameExercise(int id, const QString &name)
{
    m_db.execProc(QStringLiteral("NPRACTICE_UPD"), {id, name});
}

void ItemAdminStore::deleteExercise(int id) { m_db.execProc(QStringLiteral("NPRACTICE_DEL"), {id}); }

} // namespace kinetrix::evaluation
