/*
 * Declares the lecture catalogue store, which keeps only a reference to the Database it is given;
 * the Database must outlive it.
 */
#pragma once

#include "Dataset.h"

class Database;

// The lecture catalogue (LESSON).
class LectureStore {
public:
    explicit LectureStore(Database &db) : m_db(db) {}

    Dataset list();
    QString add(const QString &name, const QString &description, const QString &companyId);
    void edit(const QString &id, const QString &name, const QString &description);
    void remove(const QString &id);

private:
    Database &m_db;
};
