#include "PictureStore.h"

#include "Database.h"
#include "ThumbnailDecoder.h"

namespace {
QVariant bytesOrNull(const QByteArray &bytes)
{
    return bytes.isEmpty() ? QVariant(QMetaType(QMetaType::QByteArray)) : QVariant(bytes);
}

const QString kMissing = QStringLiteral("from CUSTOMER_IMAGE3 where THUMB_DATA is null and IMAGE_DATA is not null");
} // namespace

namespace PictureStore {

void insert(Database &db, const NewPicture &p)
{
    db.execProc(QStringLiteral("CUSTOMER_IMAGE3_INS"),
                {p.id, p.checkId, p.memberUid, p.index, p.taken, bytesOrNull(p.jpeg), bytesOrNull(p.drawing),
                 bytesOrNull(ThumbnailDecoder::storedThumbnail(p.jpeg))});
}

void replaceImage(Database &db, const QString &id, const QByteArray &jpeg)
{
    db.execProc(QStringLiteral("CUSTOMER_IMAGE3_IMAGE_UPD"),
                {id, bytesOrNull(jpeg), bytesOrNull(ThumbnailDecoder::storedThumbnail(jpeg))});
}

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
        TransactionGuard transaction(db);
        for (int i = 0; i < ids.recordCount(); ++i) {
            const QString id = ids.value(i, QStringLiteral("ID")).toString();
            const QByteArray jpeg = db.selectProc(QStringLiteral("CUSTOMER_IMAGE3_IMAGE_SEL"), {id})
                                        .value(0, QStringLiteral("IMAGE_DATA"))
                                        .toByteArray();
            // A zero-length photograph gets the placeholder too, or it would be chosen again.
            const QByteArray thumbnail = jpeg.isEmpty() ? ThumbnailDecoder::storedThumbnail(QByteArray(1, '\0'))
                                                        : ThumbnailDecoder::storedThumbnail(jpeg);
            // Only where still missing: a picture replaced meanwhile brought its own.
            run.made += db.exec(QStringLiteral("update CUSTOMER_IMAGE3 set THUMB_DATA = ? where ID = ? and THUMB_DATA is null"),
                                {thumbnail, id});
        }
        transaction.commit();
        if (progress && !progress(run.made, run.total))
            break;
    }
    run.complete = missing() == 0;
    return run;
}

} // namespace PictureStore
