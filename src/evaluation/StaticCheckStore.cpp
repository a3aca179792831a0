/*
 * Reads and writes static evaluations through the shared Database, using plain selects for lists
 * and server procedures for changes. Procedures that report a new value are called through
 * selectWritingProc, and one field of the first returned row becomes the result; intOf gives 0
 * when nothing came back. addFindings runs several addFinding calls inside one transaction.
 * Lookups that must find a row throw a DbError of the MissingRow kind through missingRow.
 */
#include "StaticCheckStore.h"

#include "Database.h"
#include "DbError.h"
#include "FirebirdErrors.h"
#include "EvaluationTexts.h"

namespace kinetrix::evaluation {

namespace {
// Callers append the where clause directly, which is why both column lists end with a space.
const QString kFindingColumns =
    QStringLiteral("select ID, DATA_ID, ITEM_MAIN, RESULT_VALUE, RESULT_LEVEL, DIRECTION_KIND from NSTATIC_CHECK_RESULT ");
const QString kEvaluationColumns =
    QStringLiteral("select ID, CUSTOMER_UID, C_DATE, C_IDX, C_COMMENTS, CHANGE_NO from NSTATIC_CHECK_DATA ");
const QString kId = QStringLiteral("ID");

// Only the first row counts. An empty result gives 0, which callers cannot tell apart from a
// stored 0.
int intOf(const Dataset &rows, const QString &field) { return rows.isEmpty() ? 0 : rows.value(0, field).toInt(); }

// Throws with the user-facing text for a missing row and an empty detail.
[[noreturn]] void missingRow() { throw DbError(DbError::Kind::MissingRow, FirebirdErrors::userText(DbError::Kind::MissingRow), QString()); }
} // namespace

Dataset StaticCheckStore::evaluations(const QString &memberUid)
{
    // Ordering by date, then ID, keeps evaluations made on the same day in creation order, the
    // same order previousFindings follows.
    return m_db.select(kEvaluationColumns + QStringLiteral("where CUSTOMER_UID = ? order by C_DATE, ID"), {memberUid});
}

int StaticCheckStore::addEvaluation(const QString &memberUid, const QDate &date)
{
    // The date goes to the procedure as text formatted by EvaluationTexts::dateText; the result is
    // the ID of the returned row, or 0 when there is none.
    return intOf(m_db.selectWritingProc(QStringLiteral("NSTATIC_CHECK_DATA_ADD"), {memberUid, EvaluationTexts::dateText(date)}),
                 kId);
}

Dataset StaticCheckStore::evaluation(int dataId)
{
    return m_db.select(kEvaluationColumns + QStringLiteral("where ID = ?"), {dataId});
}

void StaticCheckStore::saveComments(int dataId, const QString &comments, int changeNo)
{
    m_db.execProc(QStringLiteral("NSTATIC_CHECK_DATA_UPD"), {dataId, comments, changeNo});
}

Dataset StaticCheckStore::findings(int dataId)
{
    return m_db.select(kFindingColumns + QStringLiteral("where DATA_ID = ? order by ID"), {dataId});
}

Dataset StaticCheckStore::finding(int findingId)
{
    // Unlike findings, a lookup that finds nothing throws instead of returning an empty dataset.
    Dataset row = m_db.select(kFindingColumns + QStringLiteral("where ID = ?"), {findingId});
    if (row.isEmpty())
        missingRow();
    return row;
}

int StaticCheckStore::addFinding(int dataId, int nodeId, int grade)
{
    return intOf(m_db.selectWritingProc(QStringLiteral("NSTATIC_FINDING_ADD"), {dataId, nodeId, grade}), kId);
}

QList<int> StaticCheckStore::addFindings(int dataId, const QList<int> &nodeIds, int grade)
{
    // commit runs only after every addFinding has returned, so an exception from any of them
    // leaves commit unreached.
    TransactionGuard transaction(m_db);
    QList<int> ids;
    for (int node : nodeIds)
        ids << addFinding(dataId, node, grade);
    transaction.commit();
    return ids;
}

int StaticCheckStore::toggleSide(int findingId, int side)
{
    // The procedure returns the finding's stored side, and that side is the result.
    return intOf(m_db.selectWritingProc(QStringLiteral("NSTATIC_FINDING_SIDE"), {findingId, side}),
                 QStringLiteral("DIRECTION_KIND"));
}

int StaticCheckStore::cycleGrade(int findingId)
{
    return intOf(m_db.selectWritingProc(QStringLiteral("NSTATIC_FINDING_GRADE"), {findingId}), QStringLiteral("RESULT_LEVEL"));
}

Dataset StaticCheckStore::prescriptions(int findingId)
{
    return m_db.selectProc(QStringLiteral("NSTATIC_RESULT_PRACTICE_SEL"), {findingId});
}

void StaticCheckStore::toggleSelected(int findingId, int prescriptionId)
{
    // The prescription is re-read to get the current IS_SELECTED value. An ID that is not among
    // this finding's prescriptions throws as a missing row.
    Dataset rows = prescriptions(findingId);
    if (!rows.locate(QStringLiteral("ID"), prescriptionId))
        missingRow();
    // Flips the flag: 0 becomes 1 and any other value becomes 0.
    const int selected = rows.value(QStringLiteral("IS_SELECTED")).toInt() == 0 ? 1 : 0;
    m_db.execProc(QStringLiteral("NSTATIC_RESULT_PRACTICE_UPD"), {prescriptionId, selected});
}

int StaticCheckStore::pictureId(int findingId)
{
    // A finding without a picture row gives 0.
    return intOf(m_db.select(QStringLiteral("select ID from NSTATIC_CHECK_RESULTIMG where RESULT_ID = ?"), {findingId}),
                 QStringLiteral("ID"));
}

void StaticCheckStore::storePicture(int findingId, const QByteArray &jpeg)
{
    // The current picture ID goes to the procedure with the finding's ID and the bytes; it is 0
    // when the finding has no picture yet.
    m_db.execProc(QStringLiteral("NSTATIC_CHECK_RESULTIMG_IU"), {pictureId(findingId), findingId, jpeg});
}

QByteArray StaticCheckStore::picture(int findingId)
{
    const Dataset rows = m_db.selectProc(QStringLiteral("NSTATIC_CHECK_RESULTIMG_SEL"), {findingId});
    // An empty array when the procedure returns no row.
    return rows.isEmpty() ? QByteArray() : rows.value(0, QStringLiteral("RESULT_IMG")).toByteArray();
}

Dataset StaticCheckStore::previousFindings(int dataId)
{
    // The self-join picks the same member's latest evaluation strictly before this one, with the
    // ID breaking ties between equal dates. Example: IDs 4 (day 1), 7 (day 2) and 9 (day 2) give 7
    // as the previous evaluation of 9 and 4 as the previous one of 7.
    const Dataset previous = m_db.select(
        QStringLiteral("select first 1 p.ID from NSTATIC_CHECK_DATA c join NSTATIC_CHECK_DATA p "
                       "on p.CUSTOMER_UID = c.CUSTOMER_UID and p.ID <> c.ID "
                       "where c.ID = ? and (p.C_DATE < c.C_DATE or (p.C_DATE = c.C_DATE and p.ID < c.ID)) "
                       "order by p.C_DATE desc, p.ID desc"),
        {dataId});
    // With no earlier evaluation the result is an empty Dataset, and no findings query runs.
    return previous.isEmpty() ? Dataset() : findings(intOf(previous, kId));
}

Dataset StaticCheckStore::catalogue() { return m_db.select(QStringLiteral("select * from check_item_tree order by id")); }

Dataset StaticCheckStore::bodyNames() { return m_db.selectProc(QStringLiteral("CHECK_ITEM_TREE_BODY_SEL")); }

Dataset StaticCheckStore::resultNames() { return m_db.selectProc(QStringLiteral("CHECK_ITEM_TREE_RESULT_SEL")); }

Dataset StaticCheckStore::exercises()
{
    // The picture column stays out of the list (blobs come with every row read).
    return m_db.select(QStringLiteral("select ID, P_NAME, P_DESC from NPRACTICE order by ID"));
}

} // namespace kinetrix::evaluation
