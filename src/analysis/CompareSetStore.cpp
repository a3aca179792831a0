/*
 * Reads and writes comparison sets and their pictures through stored procedures. Set reads run a
 * plain select ordered by ID; adding a set returns the key the procedure gives back. A rename
 * passes the change counter the caller read. Adding a picture first reads the picture's header row
 * so that its date goes in with it.
 */
#include "CompareSetStore.h"

#include "Database.h"

Dataset CompareSetStore::sets(const QString &memberId)
{
    return m_db.select(QStringLiteral("select * from cust_compare_multi_data\nwhere member_id = ?\norder by id;"),
                       {memberId});
}

int CompareSetStore::addSet(const QString &memberId, const QString &name)
{
    const Dataset row = m_db.selectWritingProc(QStringLiteral("CUST_COMPARE_MULTI_DATA_INS"), {memberId, name});
    // The ID comes from the first row the procedure returns.
    return row.value(0, QStringLiteral("ID")).toInt();
}

void CompareSetStore::renameSet(int id, const QString &name, int changeNo)
{
    m_db.execProc(QStringLiteral("CUST_COMPARE_MULTI_DATA_UPD"), {id, name, changeNo});
}

void CompareSetStore::deleteSet(int id) { m_db.execProc(QStringLiteral("CUST_COMPARE_MULTI_DATA_DEL"), {id}); }

void CompareSetStore::addPicture(int setId, const QString &imageId)
{
    // Only the header row is read here, for its PICTURE_DATE; the full row with blobs comes from
    // picture().
    const Dataset row = m_db.selectProc(QStringLiteral("CUSTOMER_IMAGE3_SEL_UID_HEAD"), {imageId});
    // A picture deleted meanwhile: the server refuses it and says so.
    m_db.execProc(QStringLiteral("CUST_COMPARE_MULTI_INS"),
                  {setId, imageId, row.isEmpty() ? QVariant() : row.value(0, QStringLiteral("PICTURE_DATE"))});
}

Dataset CompareSetStore::pictures(int setId)
{
    return m_db.selectProc(QStringLiteral("CUST_COMPARE_MULTI_SEL"), {setId});
}

Dataset CompareSetStore::picture(const QString &imageId)
{
    return m_db.selectProc(QStringLiteral("CUSTOMER_IMAGE3_SEL_UID"), {imageId});
}
