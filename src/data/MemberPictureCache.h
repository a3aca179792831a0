#pragma once

#include "Dataset.h"

#include <QHash>
#include <QSet>
#include <functional>

// The member picture cache (vtCustomerImage): every picture of one member with the seven
// picture columns, sorted by IMAGE_IDX and narrowed to one shooting by a filter. Rows arrive
// without their blobs; the first time anyone asks for the thumbnail or drawing of a picture,
// those of its whole shooting are fetched in one call, and a photograph (IMAGE_DATA) is
// fetched alone when it is asked for. A member switch thus waits only for the thumbnails it
// shows, and every reader gets the bytes the server holds.
class MemberPictureCache {
public:
    // ID, THUMB_DATA, DRAW_DATA and HAS_IMAGE of every picture of a shooting
    // (CUSTOMER_IMAGE3_THUMB_SEL).
    using FetchShooting = std::function<Dataset(const QString &checkId)>;
    // The photograph of one picture (CUSTOMER_IMAGE3_IMAGE_SEL).
    using FetchImage = std::function<QByteArray(const QString &id)>;

    // ID, CHECK_ID, CUST_UID, IMAGE_IDX, PICTURE_DATE, IMAGE_DATA, DRAW_DATA.
    static const QStringList &columns();

    MemberPictureCache(FetchShooting fetch, FetchImage fetchImage);

    // Replaces the pictures with `rows` (their blob columns are not read: blobs come on
    // demand); the filter stays as it was. Fetches nothing.
    void load(const Dataset &rows);
    void clear();
    // Shows only the pictures of one shooting ("check_id = "…"" until the next call).
    void narrow(const QString &checkId);
    QString filter() const { return m_rows.filter(); }
    bool filtered() const { return m_rows.filtered(); }

    // The visible rows, as a dataset walks them. Blob columns are fetched when missing.
    QStringList fieldNames() const { return m_rows.fieldNames(); }
    int recordCount() const { return m_rows.recordCount(); }
    bool isEmpty() const { return m_rows.isEmpty(); }
    int recNo() const { return m_rows.recNo(); }
    void first() { m_rows.first(); }
    bool locate(const QString &field, const QVariant &value) { return m_rows.locate(field, value); }
    QVariant value(const QString &field) const { return value(m_rows.recNo(), field); }
    QVariant value(int recNo, const QString &field) const;

    // Any picture of the member by its ID, shown or not; empty bytes when there is none.
    bool contains(const QString &id) const { return m_shootingOf.contains(id); }
    QString shootingOf(const QString &id) const { return m_shootingOf.value(id); }
    QByteArray image(const QString &id) const;
    // What a strip draws the picture from: its stored thumbnail, or its photograph while it
    // has none yet (stored before thumbnails were kept). Empty for a picture without image.
    QByteArray thumbnail(const QString &id) const;
    QByteArray drawing(const QString &id) const;
    // The pictures were replaced elsewhere: everything fetched is read again when next asked.
    void forgetFetched();
    // A drawing just saved on the server; false when the picture is not in the cache.
    bool setDrawing(const QString &id, const QByteArray &drawing);
    // A picture deleted on the server leaves the cache too, so no strip shows it again.
    bool remove(const QString &id);

private:
    struct Blobs {
        QByteArray thumbnail;
        QByteArray drawing;
        bool hasImage = false;
    };
    const Blobs &blobs(const QString &id) const;

    FetchShooting m_fetch;
    FetchImage m_fetchImage;
    mutable QHash<QString, QByteArray> m_images; // photographs asked for, by picture ID
    Dataset m_rows;                      // the blob columns stay empty here
    QHash<QString, QString> m_shootingOf; // picture ID -> CHECK_ID
    mutable QHash<QString, Blobs> m_blobs;
    mutable QSet<QString> m_fetched; // shootings whose blobs are in m_blobs
};
