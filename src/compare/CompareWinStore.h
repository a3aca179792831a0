#pragma once

#include "Dataset.h"

#include <QDate>
#include <QString>
#include <QStringList>

class Database;

// The compare window's saved sets (CUST_COMPARE_WIN) and the pictures it shows, through the
// window's own statements with bound values. A set names up to four pictures by slot; an
// empty slot is stored as an empty string.
class CompareWinStore {
public:
    static constexpr int kSlotCount = 4;

    explicit CompareWinStore(Database &db) : m_db(db) {}

    // Every column of the member's sets (q_compare_win), oldest first.
    Dataset sets(const QString &memberId);
    // A new set made now; returns its 17-character ID. imageIds holds slot 1 … 4.
    QString addSet(const QString &memberId, const QString &companyId, const QString &name,
                   const QStringList &imageIds, const QDate &today = QDate::currentDate());
    // New title and pictures for the set read with `changeNo`; a set changed or deleted
    // elsewhere since is refused (DbError StaleRow / MissingRow).
    void saveSet(const QString &id, const QString &name, const QStringList &imageIds, int changeNo);
    // The title alone, as the list edits it in place.
    void renameSet(const QString &id, const QString &name, int changeNo);
    void deleteSet(const QString &id);

    // PICTURE_DATE, IMAGE_DATA, DRAW_DATA of one stored picture; no row when it is gone.
    Dataset picture(const QString &imageId);
    // The picture's drawing as stored now (NCUSTOMER_DRAW_SEL); empty without one.
    QByteArray drawing(const QString &imageId);

private:
    // One changed row, or the error saying why none was.
    void requireOneRow(int changed, const QString &id, const QString &statement);

    Database &m_db;
};
