/*
 * Storage for a member's before/after sets. Each set is a header row and an image row that share
 * one ID, and stored procedures read and write them.
 */
#include "CanvasSetStore.h"

#include "Database.h"
#include "RowId.h"

#include <QDate>

Dataset CanvasSetStore::sets(const QString &memberId)
{
    return m_db.selectProc(QStringLiteral("CUST_COMPARE_WIN2_SEL"), {memberId});
}

QString CanvasSetStore::addSet(const QString &memberId, const QString &name, const QByteArray &canvas)
{
    // The ID is made before the transaction so both inserts use it. commit is reached only after
    // both calls.
    const QString id = newRowId();
    TransactionGuard transaction(m_db);
    // MAKE_DATE is the client's current date.
    m_db.execProc(QStringLiteral("CUST_COMPARE_WIN2_INS"), {id, memberId, QDate::currentDate(), name});
    m_db.execProc(QStringLiteral("CUST_COMPARE_WIN2_IMAGE_INS"), {id, canvas});
    transaction.commit();
    return id;
}

void CanvasSetStore::saveSet(const QString &id, const QString &name, int changeNo, const QByteArray &canvas)
{
    TransactionGuard transaction(m_db);
    m_db.execProc(QStringLiteral("CUST_COMPARE_WIN2_UPD"), {id, name, changeNo});
    m_db.execProc(QStringLiteral("CUST_COMPARE_WIN2_IMAGE_UPD"), {id, canvas});
    transaction.commit();
}

void CanvasSetStore::deleteSet(const QString &id)
{
    TransactionGuard transaction(m_db);
    // The image row is removed before its header row.
    m_db.execProc(QStringLiteral("CUST_COMPARE_WIN2_IMAGE_DEL"), {id});
    m_db.execProc(QStringLiteral("CUST_COMPARE_WIN2_DEL"), {id});
    transaction.commit();
}

QByteArray CanvasSetStore::canvas(const QString &id)
{
    const Dataset row = m_db.selectProc(QStringLiteral("CUST_COMPARE_WIN2_IMAGE_SEL"), {id});
    // An unknown ID gives empty bytes, the same form that toBytes gives for an empty canvas.
    return row.isEmpty() ? QByteArray() : row.value(0, QStringLiteral("COMPARE_IMAGE")).toByteArray();
}
