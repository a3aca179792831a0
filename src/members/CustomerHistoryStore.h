#pragma once

#include "Dataset.h"

#include <QDate>

class Database;

// A member's personal record: dated free-text notes (CUSTOMER_HISTORY_* procedures).
class CustomerHistoryStore {
public:
    static constexpr int kMaxNoteLength = 8192;

    explicit CustomerHistoryStore(Database &db) : m_db(db) {}

    // ID, R_DATE, BIGO (text), CHANGE_NO of the member's notes, oldest first.
    Dataset select(const QString &customerId);
    void insert(const QString &customerId, const QDate &date, const QString &text);
    // Throws DbError StaleRow when the note changed since `changeNo` was read, MissingRow
    // when it is gone.
    void update(int id, const QDate &date, const QString &text, int changeNo);
    void remove(int id);

private:
    Database &m_db;
};
