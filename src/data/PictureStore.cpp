/*
 * Writes picture rows so that each stored photograph gets its thumbnail, made by ThumbnailDecoder,
 * in the same procedure call. It also fills in thumbnails for rows that have none and shrinks
 * oversized member face photos. The thumbnail fill selects a batch of IDs that match kMissing,
 * reads each photograph on its own, builds all of the batch's thumbnails, and then writes them in
 * one short transaction through writeMissing. The face-photo shrink walks CUSTOMER by UID one row
 * at a time. Both kinds of update carry a WHERE condition so that a row changed meanwhile is left
 * alone, and a database conflict is swallowed for that row only.
 */
#include "PictureStore.h"

#include "Database.h"
#include "DbError.h"
#include "ThumbnailDecoder.h"
#include "imaging/Picture.h"

#include <QBuffer>
#include <QImageReader>

namespace {
// Empty bytes become a QVariant that carries only the QByteArray type and no value, instead of a
// zero-length byte array, so an absent drawing or thumbnail is passed to the procedures as a typed
// null.
QVariant bytesOrNull(const QByteArray &bytes)
{
    return bytes.isEmpty() ? QVariant(QMetaType(QMetaType::QByteArray)) : QVariant(bytes);
}

// This is the shared FROM/WHERE tail for rows that have a photograph but no thumbnail; the count
// query and the batch query both append it.
const QString kMissing = QStringLiteral("from CUSTOMER_IMAGE3 where THUMB_DATA is null and IMAGE_DATA is not null");

// A bounded face photo is well under this; only larger ones are worth reading.
constexpr int kLargestBoundedPhoto = 64 * 1024;

// One short transaction for a batch's thumbnails, so no row stays locked while pictures are
// decoded. A row a workstation changed in that moment is left without, for the next batch.
int writeMissing(Database &db, const QList<QPair<QString, QByteArray>> &thumbnails)
{
    // Every update of the batch runs in one transaction, which commit ends; any exception other
    // than a conflict leaves before commit.
    int written = 0;
    TransactionGuard transaction(db);
    for (const auto &[id, thumbnail] : thumbnails) {
        try {
            // Only where still missing: a picture replaced meanwhile brought its own.
            written += db.exec(QStringLiteral("update CUSTOMER_IMAGE3 set THUMB_DATA = ? where ID = ? and THUMB_DATA is null"),
                               {thumbnail, id});
        } catch (const DbError &e) {
            // A conflict on one row skips only that row: its THUMB_DATA stays null, so it matches
            // kMissing again in a later batch.
            if (e.kind() != DbError::Kind::Conflict)
                throw;
        }
    }
    transaction.commit();
    // The count holds only the rows actually updated; a row that got its thumbnail meanwhile adds
    // 0.
    return written;
}
} // namespace

namespace PictureStore {

void insert(Database &db, const NewPicture &p)
{
    // The thumbnail is derived from the very jpeg bytes being stored, so the row cannot hold one
    // without the other.
    db.execProc(QStringLiteral("CUSTOMER_IMAGE3_INS"),
                {p.id, p.checkId, p.memberUid, p.index, p.taken, bytesOrNull(p.jpeg), bytesOrNull(p.drawing),
                 bytesOrNull(ThumbnailDecoder::storedThumbnail(p.jpeg))});
}

void replaceImage(Database &db, const QString &id, const QByteArray &jpeg)
{
    db.execProc(QStringLiteral("CUSTOMER_IMAGE3_IMAGE_UPD"),
                {id, bytesOrNull(jpeg), bytesOrNull(ThumbnailDecoder::storedThumbnail(jpeg))});
}

// The total is counted once up front. For example, with 20 rows missing and batchSize 8, progress
// sees (8,20), (16,20) and (20,20), and the next select returns nothing and ends the loop.
ThumbnailRun makeMissingThumbnails(Database &db, int batchSize, const std::function<bool(int, int)> &progress)
{
    const auto missing = [&db] {
        return db.select(QStringLiteral("select count(*) as N ") + kMissing).value(0, QStringLiteral("N")).toInt();
    };
    ThumbnailRun run;
    run.total = missing();
    for (;;) {
        const Dataset ids =
            db.select(QStringLiteral("select first ? ID ") + kMissing + QStringLiteral(" order by ID"), {std::max(1, batchSize)});
        if (ids.isEmpty())
            break;
        QList<QPair<QString, QByteArray>> made;
        for (int i = 0; i < ids.recordCount(); ++i) {
            const QString id = ids.value(i, QStringLiteral("ID")).toString();
            // Each photograph is fetched by its own procedure call, so only one full image is held
            // while the batch's thumbnails are built.
            const QByteArray jpeg = db.selectProc(QStringLiteral("CUSTOMER_IMAGE3_IMAGE_SEL"), {id})
                                        .value(0, QStringLiteral("IMAGE_DATA"))
                                        .toByteArray();
            // A zero-length photograph gets the placeholder too, or it would be chosen again.
            made.append({id, ThumbnailDecoder::storedThumbnail(jpeg.isEmpty() ? QByteArray(1, '\0') : jpeg)});
        }
        run.made += writeMissing(db, made);
        // When progress returns false, the loop stops after this batch has been committed, and the
        // rows already written stay written.
        if (progress && !progress(run.made, run.total))
            break;
    }
    // complete is recounted rather than taken from made, so rows skipped for a conflict or a stop
    // leave it false.
    run.complete = missing() == 0;
    return run;
}

QByteArray boundedFacePhoto(const QByteArray &jpeg)
{
    QBuffer buffer;
    buffer.setData(jpeg);
    buffer.open(QIODevice::ReadOnly);
    // QImageReader reads only the image header for the size; bytes that are no picture give an
    // invalid size and are returned unchanged.
    const QSize size = QImageReader(&buffer).size();
    if (!size.isValid() || (size.width() <= kFacePhotoSide && size.height() <= kFacePhotoSide))
        return jpeg;
    const auto picture = kinetrix::imaging::decodeJpeg(jpeg, nullptr, kFacePhotoSide);
    // If decoding fails, the original bytes are kept.
    return picture ? kinetrix::imaging::encodeJpeg(picture->image) : jpeg;
}

// This is a keyset walk: after holds the last UID read, so each query returns the next oversized
// row and a row left unchanged is never read again. Photos of kLargestBoundedPhoto bytes or fewer
// are never fetched.
FacePhotoRun shrinkOversizedFacePhotos(Database &db)
{
    FacePhotoRun run;
    QString after;
    for (;;) {
        const Dataset rows = db.select(
            QStringLiteral("select first 1 UID, PHOTO, octet_length(PHOTO) as LEN, hash(PHOTO) as H from CUSTOMER "
                           "where octet_length(PHOTO) > ? and UID > ? order by UID"),
            {kLargestBoundedPhoto, after});
        if (rows.isEmpty())
            return run;
        after = rows.value(0, QStringLiteral("UID")).toString();
        ++run.examined;
        const QByteArray photo = rows.value(0, QStringLiteral("PHOTO")).toByteArray();
        const QByteArray bounded = boundedFacePhoto(photo);
        // Only a real saving is written: a re-encoding that is as large as the original or larger
        // leaves the row as it was.
        if (bounded.size() >= photo.size())
            continue;
        try {
            // Only the photo that was read: one stored meanwhile is already bounded.
            run.shrunk += db.exec(QStringLiteral("update CUSTOMER set PHOTO = ? where UID = ? and "
                                                 "octet_length(PHOTO) = ? and hash(PHOTO) = ?"),
                                  {bounded, after, rows.value(0, QStringLiteral("LEN")), rows.value(0, QStringLiteral("H"))});
        } catch (const DbError &e) {
            // A conflict skips this member only; after has already moved past it.
            if (e.kind() != DbError::Kind::Conflict)
                throw;
        }
    }
}

} // namespace PictureStore
