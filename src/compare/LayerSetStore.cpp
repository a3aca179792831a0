/*
 * Stores layer sets in two tables. CUST_COMPARE_LAYER holds the title row, and
 * CUST_COMPARE_LAYER_IMAGE holds the layer data, whose MEMBER_UID column carries the set's ID.
 * addSet, saveSet and deleteSet run both statements under one TransactionGuard and commit only
 * after both have run, so a failure in either one skips the commit.
 */
#include "LayerSetStore.h"

#include "Database.h"
#include "DbError.h"
#include "FirebirdErrors.h"
#include "RowId.h"

#include <QDate>

Dataset LayerSetStore::sets(const QString &memberUid)
{
    return m_db.select(QStringLiteral("select * from cust_compare_layer\nwhere member_uid = ?\norder by id"),
                       {memberUid});
}

QString LayerSetStore::addSet(const QString &memberUid, const QString &name, const QString &companyId,
                              const QByteArray &layers)
{
    const QString id = newRowId();
    TransactionGuard transaction(m_db);
    m_db.exec(QStringLiteral("insert into CUST_COMPARE_LAYER (ID, MEMBER_UID, MAKE_DATE, COMPARE_NAME, COMPANY_ID) "
                             "VALUES (?, ?, ?, ?, ?)"),
              {id, memberUid, QDate::currentDate(), name, companyId});
    // The data row gets its own new ID and is linked to the set by passing the set's ID as
    // MEMBER_UID.
    m_db.exec(QStringLiteral("insert into CUST_COMPARE_LAYER_IMAGE (ID, MEMBER_UID, LAYER_DATA) VALUES (?, ?, ?)"),
              {newRowId(), id, layers});
    transaction.commit();
    return id;
}

void LayerSetStore::saveSet(const QString &id, const QString &name, int changeNo, const QByteArray &layers)
{
    TransactionGuard transaction(m_db);
    // renameSet throws on a stale or missing set before the layer data is written, so commit is
    // never reached.
    renameSet(id, name, changeNo);
    m_db.exec(QStringLiteral("update CUST_COMPARE_LAYER_IMAGE set LAYER_DATA = ? where MEMBER_UID = ?"), {layers, id});
    transaction.commit();
}

void LayerSetStore::renameSet(const QString &id, const QString &name, int changeNo)
{
    // Only a row still at the counter read with it is changed; otherwise it was changed
    // elsewhere (or is gone) and nothing is written.
    if (m_db.exec(QStringLiteral("update CUST_COMPARE_LAYER set COMPARE_NAME = ? where ID = ? and CHANGE_NO = ?"),
                  {name, id, changeNo})
        == 0) {
        // A second read tells a deleted set (MissingRow) from one whose counter has moved on
        // (StaleRow).
        const bool gone =
            m_db.select(QStringLiteral("select ID from CUST_COMPARE_LAYER where ID = ?"), {id}).isEmpty();
        const auto kind = gone ? DbError::Kind::MissingRow : DbError::Kind::StaleRow;
        throw DbError(kind, FirebirdErrors::userText(kind), QString());
    }
}

void LayerSetStore::deleteSet(const QString &id)
{
    TransactionGuard transaction(m_db);
    // The data rows go first, then the title row. Zero deleted rows is not checked, so deleting a
    // missing set raises no error.
    m_db.exec(QStringLiteral("delete from CUST_COMPARE_LAYER_IMAGE where MEMBER_UID = ?"), {id});
    m_db.exec(QStringLiteral("DELETE FROM CUST_COMPARE_LAYER WHERE ID = ?"), {id});
    transaction.commit();
}

QByteArray LayerSetStore::layers(const QString &id)
{
    const Dataset row =
        m_db.select(QStringLiteral("select * from cust_compare_layer_image\nwhere member_uid = ?"), {id});
    // Only the first matching row is read; with no row, the layers are empty.
    return row.isEmpty() ? QByteArray() : row.value(0, QStringLiteral("LAYER_DATA")).toByteArray();
}
