#pragma once

#include "Dataset.h"

#include <QByteArray>
#include <QString>

class Database;

// The layer sets of a member (CUST_COMPARE_LAYER) and their layer data
// (CUST_COMPARE_LAYER_IMAGE, whose MEMBER_UID is the set's ID). A set and its data are
// written and deleted together or not at all.
class LayerSetStore {
public:
    explicit LayerSetStore(Database &db) : m_db(db) {}

    // The member's sets without their data, oldest first.
    Dataset sets(const QString &memberUid);
    // The new set's ID.
    QString addSet(const QString &memberUid, const QString &name, const QString &companyId, const QByteArray &layers);
    // changeNo is the counter read with the row: a stale one is refused.
    void saveSet(const QString &id, const QString &name, int changeNo, const QByteArray &layers);
    // The title alone, as the list edits it in place; refused like saveSet.
    void renameSet(const QString &id, const QString &name, int changeNo);
    void deleteSet(const QString &id);
    QByteArray layers(const QString &id);

private:
    Database &m_db;
};
