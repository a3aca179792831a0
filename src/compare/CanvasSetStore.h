#pragma once

#include "Dataset.h"

#include <QByteArray>
#include <QString>

class Database;

// The before/after sets of a member (CUST_COMPARE_WIN2) with their canvases. A set and its
// canvas are written together or not at all.
class CanvasSetStore {
public:
    explicit CanvasSetStore(Database &db) : m_db(db) {}

    // ID, MEMBER_ID, MAKE_DATE, COMPARE_NAME, CHANGE_NO of the member's sets, oldest first.
    Dataset sets(const QString &memberId);
    // The new set's ID.
    QString addSet(const QString &memberId, const QString &name, const QByteArray &canvas);
    // changeNo is the counter read with the row: a stale one is refused.
    void saveSet(const QString &id, const QString &name, int changeNo, const QByteArray &canvas);
    void deleteSet(const QString &id);
    QByteArray canvas(const QString &id);

private:
    Database &m_db;
};
