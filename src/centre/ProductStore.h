#pragma once

#include "Dataset.h"

class Database;

// The products sold besides lectures. Products 1 to 3 are reserved: sold like any other,
// but hidden from the administration list and never deleted.
class ProductStore {
public:
    explicit ProductStore(Database &db) : m_db(db) {}

    static bool isReserved(int id) { return id >= 1 && id <= 3; }
    // The administration list's filter: the reserved products are not shown.
    static QString adminFilter() { return QStringLiteral("id > 3"); }

    Dataset products(); // ID, PRODUCT_NAME, PRODUCTS_BIGO
    Dataset lookup();   // ID, PRODUCT_NAME
    // Reads `lookup` (a product lookup shown by grids and lists) again in place.
    void refreshLookup(Dataset &lookup);
    void add(const QString &name, const QString &description);
    void edit(int id, const QString &name, const QString &description);
    void remove(int id);

private:
    Database &m_db;
};
