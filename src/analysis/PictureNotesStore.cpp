/*
 * Reads and writes one picture's legend and comment through stored procedures on the shared
 * Database, and deletes a picture together with a recount of its shooting. No method catches
 * errors itself; the callers guard the calls.
 */
#include "PictureNotesStore.h"

#include "Database.h"

namespace {
const QString kId = QStringLiteral("ID");
}

Dataset PictureNotesStore::legend(const QString &imageId)
{
    return m_db.selectProc(QStringLiteral("CUSTOMER_IMAGE_DESCRIPT_SEL"), {imageId});
}

void PictureNotesStore::addLegend(const QString &imageId, int number, int descriptId)
{
    m_db.execProc(QStringLiteral("CUSTOMER_IMAGE_DESCRIPT_INS"), {imageId, number, descriptId});
}

void PictureNotesStore::updateLegend(int id, int number, int descriptId)
{
    m_db.execProc(QStringLiteral("CUSTOMER_IMAGE_DESCRIPT_UPD"), {id, number, descriptId});
}

PictureNotesStore::Comment PictureNotesStore::comment(const QString &imageId)
{
    const Dataset rows = m_db.selectProc(QStringLiteral("CUSTOMER_IMAGE_COMMENT_SEL"), {imageId});
    // A picture without a comment gets the default Comment with id 0, which makes saveComment
    // insert instead of update.
    if (rows.isEmpty())
        return {};
    return {rows.value(0, kId).toInt(), rows.value(0, QStringLiteral("IMAGE_COMMET")).toString(),
            rows.value(0, QStringLiteral("CHANGE_NO")).toInt()};
}

void PictureNotesStore::saveComment(const QString &imageId, const Comment &read, const QString &text)
{
    // An update passes the change number from the read, so the procedure can reject a row changed
    // since then. An insert needs only the picture and the text.
    if (read.id > 0)
        m_db.execProc(QStringLiteral("CUSTOMER_IMAGE_COMMENT_UPD"), {read.id, text, read.changeNo});
    else
        m_db.execProc(QStringLiteral("CUSTOMER_IMAGE_COMMENT_INS"), {imageId, text});
}

void PictureNotesStore::deletePicture(const QString &imageId, const QString &shootingId)
{
    // The delete and the recount share one transaction; if either fails, commit is never reached.
    TransactionGuard transaction(m_db);
    m_db.execProc(QStringLiteral("CUSTOMER_IMAGE3_DEL"), {imageId});
    // The recount runs through selectProc, and its result is not used.
    m_db.selectProc(QStringLiteral("PICTURE_DATA_RECOUNT"), {shootingId});
    transaction.commit();
}
