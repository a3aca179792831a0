/*
 * Holds one member's picture rows without their blobs and fetches blobs lazily through the two
 * callbacks given at construction. load fills the rows and the picture-to-shooting map and drops
 * everything fetched before. Thumbnails and drawings come through blobs, which fetches a whole
 * shooting once. Photographs come through image, which fetches and keeps one at a time. setDrawing
 * and remove bring the cache in line after the server changed.
 */
#include "MemberPictureCache.h"

namespace {
const QString kId = QStringLiteral("ID");
const QString kCheckId = QStringLiteral("CHECK_ID");
const QString kImage = QStringLiteral("IMAGE_DATA");
const QString kDraw = QStringLiteral("DRAW_DATA");

bool isBlob(const QString &field)
{
    // Matched case-insensitively, so "image_data" is served like "IMAGE_DATA".
    return field.compare(kImage, Qt::CaseInsensitive) == 0 || field.compare(kDraw, Qt::CaseInsensitive) == 0;
}
} // namespace

const QStringList &MemberPictureCache::columns()
{
    static const QStringList list = {kId,
                                     kCheckId,
                                     QStringLiteral("CUST_UID"),
                                     QStringLiteral("IMAGE_IDX"),
                                     QStringLiteral("PICTURE_DATE"),
                                     kImage,
                                     kDraw};
    return list;
}

MemberPictureCache::MemberPictureCache(FetchShooting fetch, FetchImage fetchImage)
    : m_fetch(std::move(fetch)), m_fetchImage(std::move(fetchImage)), m_rows(columns(), {})
{
}

void MemberPictureCache::load(const Dataset &rows)
{
    QVector<Dataset::Row> heads;
    heads.reserve(rows.recordCount());
    m_shootingOf.clear();
    for (int i = 0; i < rows.recordCount(); ++i) {
        Dataset::Row row;
        // Cells follow columns() order, so at(0) is ID and at(1) CHECK_ID; blob cells stay null.
        for (const QString &column : columns())
            row << (isBlob(column) ? QVariant() : rows.value(i, column));
        m_shootingOf.insert(row.at(0).toString(), row.at(1).toString());
        heads << row;
    }
    // Cleared before the new rows go in, so no blob of the former member answers for the new one.
    forgetFetched();
    const QString keepFilter = m_rows.filter();
    const bool keepFiltered = m_rows.filtered();
    m_rows = Dataset(columns(), heads);
    m_rows.sortBy(QStringLiteral("IMAGE_IDX"));
    // A narrowed cache stays narrowed to the same shooting across loads.
    m_rows.setFilter(keepFilter);
    m_rows.setFiltered(keepFiltered);
}

void MemberPictureCache::clear() { load(Dataset(columns(), {})); }

void MemberPictureCache::narrow(const QString &checkId)
{
    QString literal = checkId;
    // Quotes are doubled: shooting a"b gives the filter check_id = "a""b".
    literal.replace(u'"', QStringLiteral("\"\""));
    m_rows.setFilter(QStringLiteral("check_id = \"%1\"").arg(literal));
    m_rows.setFiltered(true);
}

QVariant MemberPictureCache::value(int recNo, const QString &field) const
{
    if (!isBlob(field))
        return m_rows.value(recNo, field);
    // Out-of-range rows give null rather than triggering a fetch.
    if (recNo < 0 || recNo >= recordCount())
        return {};
    const QString id = m_rows.value(recNo, kId).toString();
    return field.compare(kImage, Qt::CaseInsensitive) == 0 ? image(id) : blobs(id).drawing;
}

QByteArray MemberPictureCache::image(const QString &id) const
{
    if (!contains(id))
        return {};
    const auto found = m_images.constFind(id);
    if (found != m_images.constEnd())
        return *found;
    // Even an empty result is kept, so a picture without a photograph is not fetched again until
    // forgetFetched.
    const QByteArray bytes = m_fetchImage ? m_fetchImage(id) : QByteArray();
    m_images.insert(id, bytes);
    return bytes;
}

QByteArray MemberPictureCache::thumbnail(const QString &id) const
{
    if (!contains(id))
        return {};
    const Blobs &b = blobs(id);
    // A stored thumbnail wins. Without one, a picture flagged HAS_IMAGE falls back to its full
    // photograph; a picture without an image gets the empty thumbnail.
    if (!b.thumbnail.isEmpty() || !b.hasImage)
        return b.thumbnail;
    return image(id);
}

void MemberPictureCache::forgetFetched()
{
    // Drawings saved here were saved on the server too: reading them again loses nothing.
    m_blobs.clear();
    m_fetched.clear();
    m_images.clear();
}

QByteArray MemberPictureCache::drawing(const QString &id) const
{
    return contains(id) ? blobs(id).drawing : QByteArray();
}

bool MemberPictureCache::setDrawing(const QString &id, const QByteArray &drawing)
{
    if (!contains(id))
        return false;
    blobs(id); // fetched first, so a later fetch cannot bring back the old drawing
    m_blobs[id].drawing = drawing;
    return true;
}

bool MemberPictureCache::remove(const QString &id)
{
    if (!contains(id))
        return false;
    // Searched among all rows: the picture may lie outside the shown shooting.
    const bool wasFiltered = m_rows.filtered();
    // locate on a filtered dataset would miss rows of other shootings.
    m_rows.setFiltered(false);
    if (m_rows.locate(kId, id))
        m_rows.removeCurrent();
    m_rows.setFiltered(wasFiltered);
    m_shootingOf.remove(id);
    m_blobs.remove(id);
    m_images.remove(id);
    return true;
}

const MemberPictureCache::Blobs &MemberPictureCache::blobs(const QString &id) const
{
    const QString checkId = m_shootingOf.value(id);
    // Without a fetch callback nothing is fetched, and every picture reads as empty blobs.
    if (!m_fetched.contains(checkId) && m_fetch) {
        const Dataset fetched = m_fetch(checkId);
        for (int i = 0; i < fetched.recordCount(); ++i) {
            const QString picture = fetched.value(i, kId).toString();
            // Fetched rows whose ID is not among this member's pictures are dropped.
            if (m_shootingOf.contains(picture))
                m_blobs.insert(picture, {fetched.value(i, QStringLiteral("THUMB_DATA")).toByteArray(),
                                         fetched.value(i, kDraw).toByteArray(),
                                         fetched.value(i, QStringLiteral("HAS_IMAGE")).toInt() != 0});
        }
        // Marked even when the fetch returned no rows, so each shooting is asked for once until
        // forgetFetched.
        m_fetched.insert(checkId);
    }
    // Unknown IDs share this empty value.
    static const Blobs none;
    const auto found = m_blobs.constFind(id);
    return found == m_blobs.constEnd() ? none : *found;
}
