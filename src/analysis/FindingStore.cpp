/*
 * Stores a picture's numbered findings and each finding's captured image, all through stored
 * procedures keyed by ID. capture and picture both return an image and drawing pair, empty when no
 * row comes back. storeCapture sends the finding, its picture and both blobs in one call, and
 * picture reads the stored picture row for the editor to open.
 */
#include "FindingStore.h"

#include "Database.h"

Dataset FindingStore::findings(const QString &imageId)
{
    return m_db.selectProc(QStringLiteral("CUSTOMER_IMAGE_DESCRIPT2_SEL"), {imageId});
}

void FindingStore::add(const QString &imageId, int number, const QString &name)
{
    // The server gives the key: the ID input stays empty.
    m_db.execProc(QStringLiteral("CUSTOMER_IMAGE_DESCRIPT2_INS"), {QVariant(), imageId, number, name});
}

void FindingStore::update(int id, int number, const QString &name)
{
    // Unlike add, the second input is left null here; the finding is named by its ID alone.
    m_db.execProc(QStringLiteral("CUSTOMER_IMAGE_DESCRIPT2_UPD"), {id, QVariant(), number, name});
}

void FindingStore::remove(int id) { m_db.execProc(QStringLiteral("CUSTOMER_IMAGE_DESCRIPT2_DEL"), {id}); }

FindingStore::Capture FindingStore::capture(int findingId)
{
    // Only the first row is used; no row gives an empty pair, which means no capture.
    const Dataset rows = m_db.selectProc(QStringLiteral("CUSTOMER_DESCRIPT_IMAGE2_SEL"), {findingId});
    if (rows.isEmpty())
        return {};
    return {rows.value(0, QStringLiteral("DESC_IMAGE")).toByteArray(),
            rows.value(0, QStringLiteral("DESC_DRAW")).toByteArray()};
}

void FindingStore::storeCapture(int findingId, const QString &imageId, const Capture &capture)
{
    // Both blobs are sent as given, so an empty drawing is stored empty rather than kept from
    // before.
    m_db.execProc(QStringLiteral("CUSTOMER_DESCRIPT_IMAGE2_IU"), {findingId, imageId, capture.image, capture.drawing});
}

FindingStore::Capture FindingStore::picture(const QString &imageId)
{
    const Dataset rows = m_db.selectProc(QStringLiteral("CUSTOMER_IMAGE3_SEL_UID"), {imageId});
    if (rows.isEmpty())
        return {};
    return {rows.value(0, QStringLiteral("IMAGE_DATA")).toByteArray(),
            rows.value(0, QStringLiteral("DRAW_DATA")).toByteArray()};
}
