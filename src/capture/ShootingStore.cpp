/*
 * Writes shootings and pictures through stored procedures and a few direct statements. Multi-row
 * actions open a TransactionGuard and commit only once every statement has run. Picture numbers
 * (IMAGE_IDX) come from firstFreeIndex over the indexes the shooting already uses. PIC_CNT is
 * recomputed on each add or delete, not incremented blindly.
 */
#include "ShootingStore.h"

#include "Database.h"
#include "PictureStore.h"
#include "RowId.h"

#include <QDateTime>

QString ShootingStore::addShooting(const QString &memberUid, const QDate &date)
{
    const QString uid = newRowId();
    m_db.execProc(QStringLiteral("PICTURE_DATA_INS"), {uid, memberUid, date, 0, 0});
    return uid;
}

QString ShootingStore::memberOf(const QString &checkId)
{
    const Dataset row = m_db.selectProc(QStringLiteral("PICTURE_DATA_MEMBER"), {checkId});
    return row.value(0, QStringLiteral("CUST_UID")).toString();
}

void ShootingStore::redateShooting(const QString &uid, const QDate &date)
{
    // The read and the update share one transaction, committed only after the update.
    TransactionGuard transaction(m_db);
    memberOf(uid);
    m_db.exec(QStringLiteral("Update Picture_data set picture_date = :p_date\nwhere UID = :uid;"), {date, uid});
    transaction.commit();
}

void ShootingStore::deleteShooting(const QString &uid)
{
    TransactionGuard transaction(m_db);
    memberOf(uid);
    // Bound, never the id's digits pasted into the statement.
    m_db.exec(QStringLiteral("DELETE FROM CUSTOMER_IMAGE3 WHERE CHECK_ID = ?"), {uid});
    // Pictures go first, then the shooting row they refer to.
    m_db.execProc(QStringLiteral("PICTURE_DATA_DEL"), {uid});
    transaction.commit();
}

QList<int> ShootingStore::indexesInUse(const QString &checkId)
{
    const Dataset rows = m_db.selectProc(QStringLiteral("CUSTOMER_IMAGE3_IDX_SEL"), {checkId});
    QList<int> used;
    for (int i = 0; i < rows.recordCount(); ++i)
        used << rows.value(i, QStringLiteral("IMAGE_IDX")).toInt();
    return used;
}

int ShootingStore::firstFreeIndex(const QList<int> &used)
{
    int index = 0;
    // Used {0, 1, 3} gives 2; an empty list gives 0.
    while (used.contains(index))
        ++index;
    return index;
}

int ShootingStore::addPicture(const QString &checkId, const QByteArray &jpeg, const FramePlace &place)
{
    TransactionGuard transaction(m_db);
    const QString memberUid = memberOf(checkId);
    // The indexes are read inside the transaction, so the number and the count below are both
    // based on the same read.
    const QList<int> used = indexesInUse(checkId);
    const int index = firstFreeIndex(used);
    const QString id = newRowId();
    PictureStore::insert(m_db, {id, checkId, memberUid, index, QDateTime::currentDateTime(), jpeg, {}});
    // An unknown place stores no place row; placeOf then reports it invalid.
    if (place.isValid())
        m_db.execProc(QStringLiteral("CUSTOMER_IMAGE3_PLACE_UPD"),
                      {id, place.area.x(), place.area.y(), place.area.width(), place.area.height(), place.frame.width(),
                       place.frame.height()});
    // The count is the pictures before plus the new one: three in use gives 4.
    m_db.execProc(QStringLiteral("PICTURE_DATA_UPD_COUNT"), {checkId, int(used.size()) + 1});
    transaction.commit();
    return index;
}

void ShootingStore::replacePicture(const QString &pictureId, const QByteArray &jpeg)
{
    PictureStore::replaceImage(m_db, pictureId, jpeg);
}

ShootingStore::FramePlace ShootingStore::placeOf(const QString &pictureId)
{
    const Dataset row = m_db.selectProc(QStringLiteral("CUSTOMER_IMAGE3_PLACE_SEL"), {pictureId});
    const auto number = [&row](const char *field) { return row.value(0, QString::fromLatin1(field)).toInt(); };
    // A missing row or a null FRAME_W means no place was stored, so an empty FramePlace is
    // returned.
    if (row.isEmpty() || row.value(0, QStringLiteral("FRAME_W")).isNull())
        return {};
    return {QRect(number("FRAME_X"), number("FRAME_Y"), number("FRAME_W"), number("FRAME_H")),
            QSize(number("SOURCE_W"), number("SOURCE_H"))};
}

int ShootingStore::deletePicture(const QString &checkId, const QString &pictureId)
{
    TransactionGuard transaction(m_db);
    m_db.execProc(QStringLiteral("CUSTOMER_IMAGE3_DEL"), {pictureId});
    // The count is re-read after the delete rather than decremented, so it matches whatever rows
    // remain.
    const int left = int(indexesInUse(checkId).size());
    m_db.execProc(QStringLiteral("PICTURE_DATA_UPD_COUNT"), {checkId, left});
    transaction.commit();
    return left;
}
