/*
 * Tracks the drawing of one picture as a window loaded it, and saves a new drawing without wiping
 * objects stored meanwhile. loaded records the raw bytes and their parsed objects, and unsaved
 * compares the view's objects against them. save rereads the stored drawing inside a transaction
 * and refuses when it holds an object that was neither loaded nor is being saved.
 * settleUnsavedWork asks the user to save, drop or stay before unsaved work is lost.
 */
#include "PictureDrawing.h"

#include "CommonTexts.h"
#include "Database.h"
#include "Prompt.h"
#include "imaging/Drawing.h"
#include "imaging/DrawingFormat.h"

using kinetrix::imaging::DrawObject;

namespace {
const QString kRefused = QStringLiteral("다른 창이나 다른 자리에서 이 사진의 그림을 먼저 저장했습니다.\n"
                                        "사진을 다시 열어 그 그림을 확인한 뒤 저장하세요.");

// The returned list is whatever readDrawing left in it, whether or not the bytes parsed; readable
// reports which case it was.
QList<DrawObject> objectsOf(const QByteArray &bytes, bool *readable = nullptr)
{
    QList<DrawObject> objects;
    const bool ok = kinetrix::imaging::readDrawing(bytes, objects);
    if (readable)
        *readable = ok;
    return objects;
}

// Every stored object is one the window loaded (and may have removed) or one it saves now.
bool keepsStoredObjects(const QByteArray &stored, const QList<DrawObject> &loaded, const QByteArray &drawing)
{
    bool readable = false;
    const QList<DrawObject> storedObjects = objectsOf(stored, &readable);
    // Stored bytes that cannot be read count as foreign, so the save is refused.
    if (!readable)
        return false;
    const QList<DrawObject> saved = objectsOf(drawing);
    // Example: loaded {A,B}, saving {A,C}, stored {A,B,D}: D is in neither list, so the result is
    // false. A stored {B} passes, because B was loaded and this save may drop it.
    for (const DrawObject &object : storedObjects)
        if (!loaded.contains(object) && !saved.contains(object))
            return false;
    return true;
}
} // namespace

void PictureDrawing::loaded(const QString &imageId, const QByteArray &drawing)
{
    m_imageId = imageId;
    m_bytes = drawing;
    // Keeping the parsed objects lets unsaved and save compare object by object instead of byte by
    // byte.
    m_objects = objectsOf(drawing);
}

bool PictureDrawing::unsaved(const kinetrix::imaging::Drawing &shown) const
{
    // With no picture loaded there is nothing to lose, whatever the view shows.
    return !m_imageId.isEmpty() && shown.objects() != m_objects;
}

void PictureDrawing::save(Database &db, const QByteArray &drawing)
{
    // The read and the update share one transaction. If either throws, the guard goes out of scope
    // without reaching commit.
    TransactionGuard transaction(db);
    const Dataset row = db.selectProc(QStringLiteral("NCUSTOMER_DRAW_SEL"), {m_imageId});
    // No row: the update below raises the server's "deleted elsewhere".
    if (!row.isEmpty()) {
        const QByteArray now = row.value(0, QStringLiteral("DRAW_DATA")).toByteArray();
        // Bytes equal to those loaded skip the object check. Different bytes pass only when every
        // stored object is accounted for.
        if (now != m_bytes && !keepsStoredObjects(now, m_objects, drawing))
            throw DbError(DbError::Kind::StaleRow, kRefused, QString());
    }
    db.execProc(QStringLiteral("NCUSTOMER_DRAW_UPD"), {m_imageId, drawing});
    transaction.commit();
    // The saved drawing becomes the new baseline: the view stops counting as unsaved, and the next
    // save compares against it.
    loaded(m_imageId, drawing);
}

QByteArray PictureDrawing::stored(Database &db) const
{
    return db.selectProc(QStringLiteral("NCUSTOMER_DRAW_SEL"), {m_imageId}).value(0, QStringLiteral("DRAW_DATA")).toByteArray();
}

bool settleUnsavedDrawing(bool unsaved, const std::function<bool()> &save)
{
    return settleUnsavedWork(unsaved, save, CommonTexts::unsavedDrawing, QStringLiteral("그림 저장"));
}

bool settleUnsavedWork(bool unsaved, const std::function<bool()> &save, const QString &question,
                       const QString &caption)
{
    if (!unsaved)
        return true;
    // Only Save runs the callback, and its result decides, so a failed save keeps the window where
    // it is. Cancel falls through to false.
    switch (Prompt::instance().askSaveDiscardCancel(question, caption)) {
    case Prompt::Choice::Save:
        return save();
    case Prompt::Choice::Discard:
        return true;
    case Prompt::Choice::Cancel:
        break;
    }
    return false;
}
