#pragma once

#include "Dataset.h"
#include "ProductSale.h"

#include <optional>

class Database;

// Product sales with their cash-book postings: a sale paid in cash has one entry of the
// sales account carrying the sale's ID. Each action writes the sale and its posting in
// one transaction.
class SaleStore {
public:
    explicit SaleStore(Database &db) : m_db(db) {}

    Dataset journal(const QDate &from, const QDate &to);
    std::optional<ProductSale> read(const QString &id);
    // Stores a new sale and returns its ID.
    QString add(const ProductSale &sale);
    // Rewrites the sale `id`; `sale.changeNo` is the counter the edit started from.
    void edit(const QString &id, const ProductSale &sale);
    void remove(const QString &id);

private:
    void postCash(const QString &saleId, const ProductSale &sale);

    Database &m_db;
};
