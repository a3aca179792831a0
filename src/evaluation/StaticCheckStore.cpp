#include "StaticCheckStore.h"

#include "Database.h"
#include "DbError.h"
#include "FirebirdErrors.h"
#include "EvaluationTexts.h"

namespace kinetrix::evaluation {

namespace {
const QString kFindingColumns =
    QStringLiteral("select ID, DATA_ID, ITEM_MAIN, RESULT_VALUE, RESULT_LEVEL, DIRECTION_KIND from NSTATIC_CHECK_RESULT ");
const QString kEvaluationColumns =
    QStringLiteral("select ID, CUSTOMER_UID, C_DATE, C_IDX, C_COMMENTS, CHANGE_NO from NSTATIC_CHECK_DATA ");

constexpr int kCommentsLength = 10240;

int intOf(const Dataset &rows, const QString &field) { return rows.isEmpty() ? 0 : rows.value(0, field).toInt(); }

[[noreturn]] void missingRow() { throw DbError(DbError::Kind::MissingRow, FirebirdErrors::userText(DbError::Kind::MissingRow), QString()); }
} // namespace

int StaticCheckStore::nextId(const char *generator)
{
    return m_db.select(QStringLiteral("select gen_id(%1, 1) as ID from RDB$DATABASE").arg(QLatin1String(generator)))
        .value(0, QStringLiteral("ID"))
        .toInt();
}

Dataset StaticCheckStore::evaluations(const QString &memberUid)
{
    return m_db.select(kEvaluationColumns + QStringLiteral("where CUSTOMER_UID = ? order by ID"), {memberUid});
}

int StaticCheckStore::addEvaluation(const QString &memberUid, int previousIdx, const QDate &date)
{
    const int id = nextId("GEN_NSTATIC_CHECK_DATA");
    m_db.exec(QStringLiteral("INSERT INTO NSTATIC_CHECK_DATA (ID, CUSTOMER_UID, C_DATE, C_IDX, C_COMMENTS) "
                             "values (?, ?, ?, ?, ?)"),
              {id, memberUid, EvaluationTexts::dateText(date), previousIdx + 1, QString()});
    return id;
}

Dataset StaticCheckStore::evaluation(int dataId)
{
    return m_db.select(kEvaluationColumns + QStringLiteral("where ID = ?"), {dataId});
}

void StaticCheckStore::saveComments(int dataId, const QString &comments, int changeNo)
{
    m_db.execProc(QStringLiteral("NSTATIC_CHECK_DATA_UPD"), {dataId, comments.left(kCommentsLength), changeNo});
}

Dataset StaticCheckStore::findings(int dataId)
{
    return m_db.select(kFindingColumns + QStringLiteral("where DATA_ID = ? order by ID"), {dataId});
}

Dataset StaticCheckStore::finding(int findingId)
{
    Dataset row = m_db.select(kFindingColumns + QStringLiteral("where ID = ?"), {findingId});
    if (row.isEmpty())
        missingRow();
    return row;
}

int StaticCheckStore::addFinding(int dataId, int nodeId, int bodyId, int grade)
{
    const int id = nextId("GEN_NSTATIC_CHECK_RESULT");
    m_db.exec(QStringLiteral("INSERT INTO NSTATIC_CHECK_RESULT (ID, DATA_ID, ITEM_MAIN, RESULT_VALUE, PRACTICE_ID, "
                             "RESULT_LEVEL, DIRECTION_KIND) values (?, ?, ?, ?, ?, ?, 0)"),
              {id, dataId, bodyId, nodeId, QString(), grade});
    return id;
}

int StaticCheckStore::toggleSide(int findingId, int side)
{
    const int current = intOf(finding(findingId), QStringLiteral("DIRECTION_KIND"));
    const int next = current == side ? 0 : side;
    m_db.execProc(QStringLiteral("NSTATIC_CHECK_RESULT_UPD"), {findingId, next});
    return next;
}

int StaticCheckStore::cycleGrade(int findingId)
{
    const int current = intOf(finding(findingId), QStringLiteral("RESULT_LEVEL"));
    const int next = current < 3 ? current + 1 : 1;
    m_db.exec(QStringLiteral("UPDATE NSTATIC_CHECK_RESULT SET RESULT_LEVEL = ? WHERE ID = ?"), {next, findingId});
    return next;
}

void StaticCheckStore::rebuildPrescription(int findingId)
{
    const Dataset row = finding(findingId);
    const int node = intOf(row, QStringLiteral("RESULT_VALUE"));
    const int side = intOf(row, QStringLiteral("DIRECTION_KIND"));
    const int dataId = intOf(row, QStringLiteral("DATA_ID"));
    TransactionGuard transaction(m_db);
    m_db.execProc(QStringLiteral("NSTATIC_RESULT_PRACTICE_DEL"), {findingId});
    const Dataset assigned = m_db.selectProc(QStringLiteral("NPRACTICE_ASSIGN_SEL"), {node, side});
    for (int i = 0; i < assigned.recordCount(); ++i)
        m_db.execProc(QStringLiteral("NSTATIC_RESULT_PRACTICE_INS"),
                      {findingId, assigned.value(i, QStringLiteral("PRACTICE_ID")), dataId, 1});
    transaction.commit();
}

Dataset StaticCheckStore::prescriptions(int findingId)
{
    return m_db.selectProc(QStringLiteral("NSTATIC_RESULT_PRACTICE_SEL"), {findingId});
}

void StaticCheckStore::toggleSelected(int findingId, int prescriptionId)
{
    Dataset rows = prescriptions(findingId);
    if (!rows.locate(QStringLiteral("ID"), prescriptionId))
        missingRow();
    const int selected = rows.value(QStringLiteral("IS_SELECTED")).toInt() == 0 ? 1 : 0;
    m_db.execProc(QStringLiteral("NSTATIC_RESULT_PRACTICE_UPD"), {prescriptionId, selected});
}

int StaticCheckStore::pictureId(int findingId)
{
    return intOf(m_db.select(QStringLiteral("select ID from NSTATIC_CHECK_RESULTIMG where RESULT_ID = ?"), {findingId}),
                 QStringLiteral("ID"));
}

void StaticCheckStore::storePicture(int findingId, const QByteArray &jpeg)
{
    m_db.execProc(QStringLiteral("NSTATIC_CHECK_RESULTIMG_IU"), {pictureId(findingId), findingId, jpeg});
}

QByteArray StaticCheckStore::picture(int findingId)
{
    const Dataset rows = m_db.selectProc(QStringLiteral("NSTATIC_CHECK_RESULTIMG_SEL"), {findingId});
    return rows.isEmpty() ? QByteArray() : rows.value(0, QStringLiteral("RESULT_IMG")).toByteArray();
}

Dataset StaticCheckStore::previousFindings(int dataId)
{
    const Dataset previous = m_db.select(
        QStringLiteral("select first 1 p.ID from NSTATIC_CHECK_DATA c join NSTATIC_CHECK_DATA p "
                       "on p.CUSTOMER_UID = c.CUSTOMER_UID and p.ID <> c.ID "
                       "where c.ID = ? and (p.C_IDX < c.C_IDX or (p.C_IDX = c.C_IDX and p.ID < c.ID)) "
                       "order by p.C_IDX desc, p.ID desc"),
        {dataId});
    return previous.isEmpty() ? Dataset() : findings(intOf(previous, QStringLiteral("ID")));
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
