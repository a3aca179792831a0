/*
 * Reads and writes the compare window's sets in CUST_COMPARE_WIN with a change counter. saveSet
 * and renameSet update a row only while its CHANGE_NO still matches the value read, and they bump
 * it. requireOneRow turns zero changed rows into StaleRow or MissingRow, depending on whether the
 * ID still exists. picture and drawing read a stored picture and its current drawing.
 */
#include "CompareWinStore.h"

#include "Database.h"
#include "FirebirdErrors.h"
#include "RowId.h"

namespace {
// Pads or cuts to four slots. {"a"} becomes {"a", "", "", ""}, and a fifth ID is dropped, because
// QStringList::value gives an empty string past the end.
QVariantList slotValues(const QStringList &imageIds)
{
    QVariantList values;
    for (int i = 0; i < CompareWinStore::kSlotCount; ++i)
        values << imageIds.value(i); // empty string, never null: the set says the slot was empty
    return values;
}
} // namespace

Dataset CompareWinStore::sets(const QString &memberId)
{
    return m_db.select(QStringLiteral("select * from CUST_COMPARE_WIN\nwhere member_id = ?\norder by ID"), {memberId});
}

QString CompareWinStore::addSet(const QString &memberId, const QString &companyId, const QString &name,
                                const QStringList &imageIds, const QDate &today)
{
    const QString id = newRowId();
    m_db.exec(QStringLiteral("INSERT INTO CUST_COMPARE_WIN "
                             "(ID, MEMBER_ID, MAKE_DATE, COMPARE_NAME, COMPANY_ID, IMAGE1_ID, IMAGE2_ID, IMAGE3_ID, "
                             "IMAGE4_ID) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)"),
              QVariantList{id, memberId, today, name, companyId} + slotValues(imageIds));
    return id;
}

void CompareWinStore::saveSet(const QString &id, const QString &name, const QStringList &imageIds, int changeNo)
{
    const QString sql = QStringLiteral("UPDATE CUST_COMPARE_WIN "
                                       "SET COMPARE_NAME=?, IMAGE1_ID=?, IMAGE2_ID=?, IMAGE3_ID=?, IMAGE4_ID=?, "
                                       "CHANGE_NO = CHANGE_NO + 1 WHERE ID = ? AND CHANGE_NO = ?");
    // The bound values follow the placeholders: the name, the four slot IDs, then the ID and the
    // counter of the WHERE clause.
    requireOneRow(m_db.exec(sql, QVariantList{name} + slotValues(imageIds) + QVariantList{id, changeNo}), id, sql);
}

void CompareWinStore::renameSet(const QString &id, const QString &name, int changeNo)
{
    const QString sql = QStringLiteral("UPDATE CUST_COMPARE_WIN SET COMPARE_NAME=?, CHANGE_NO = CHANGE_NO + 1 "
                                       "WHERE ID = ? AND CHANGE_NO = ?");
    requireOneRow(m_db.exec(sql, {name, id, changeNo}), id, sql);
}

void CompareWinStore::deleteSet(const QString &id)
{
    const QString sql = QStringLiteral("DELETE FROM CUST_COMPARE_WIN WHERE ID = ?");
    // Deleting has no counter check; zero deleted rows only means the set is already gone.
    if (m_db.exec(sql, {id}) == 0)
        throw DbError(DbError::Kind::MissingRow, FirebirdErrors::userText(DbError::Kind::MissingRow), QString(), sql);
}

void CompareWinStore::requireOneRow(int changed, const QString &id, const QString &statement)
{
    if (changed > 0)
        return;
    // A second read tells the two refusals apart. If the row still exists, its counter moved on
    // (StaleRow); otherwise it was deleted (MissingRow).
    const bool exists = !m_db.select(QStringLiteral("select ID from CUST_COMPARE_WIN where ID = ?"), {id}).isEmpty();
    const DbError::Kind kind = exists ? DbError::Kind::StaleRow : DbError::Kind::MissingRow;
    throw DbError(kind, FirebirdErrors::userText(kind), QString(), statement);
}

Dataset CompareWinStore::picture(const QString &imageId)
{
    return m_db.select(QStringLiteral("select PICTURE_DATE, image_data, draw_data from CUSTOMER_IMAGE3 where id = ?"),
                       {imageId});
}

QByteArray CompareWinStore::drawing(const QString &imageId)
{
    const Dataset row = m_db.selectProc(QStringLiteral("NCUSTOMER_DRAW_SEL"), {imageId});
    // A procedure with no result row gives an empty drawing.
    return row.isEmpty() ? QByteArray() : row.value(0, QStringLiteral("DRAW_DATA")).toByteArray();
}
