#pragma once

#include "Dataset.h"

#include <QDate>

class Database;

// What happened on one day: the enrolments registered or refunded, the attendances, the
// product sales and the cash-book entries.
struct DaySummary {
    Dataset enrolments; // LESSON_CUSTOMER_DAYSEL
    Dataset attendance; // LESSON_ATTENDANCE_SELDATE
    Dataset sales;      // PRODUCT_SALE_SEL
    Dataset cash;       // CASH_INOUT_SELDATE
};

class DaySummaryStore {
public:
    explicit DaySummaryStore(Database &db) : m_db(db) {}

    DaySummary read(const QDate &day);

private:
    Database &m_db;
};
