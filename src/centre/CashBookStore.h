#pragma once

#include "Dataset.h"

#include <QDate>
#include <QString>
#include <optional>

class Database;

// One cash-book entry as the entry dialog edits it.
struct CashEntry {
    QDate date;
    int account = 0; // K_CODE; 0 = none chosen
    QString text;
    double in = 0;
    double out = 0;
    int centre = 1;
    int changeNo = 0;
};

// The cash book and its accounts.
class CashBookStore {
public:
    explicit CashBookStore(Database &db) : m_db(db) {}

    // The balance listing of a period (CASH_INOUT_SEL, then CASH_INOUT_REST_SEL).
    Dataset listing(const QDate &from, const QDate &to);
    std::optional<CashEntry> read(const QString &id);
    QString add(const CashEntry &entry);
    void edit(const QString &id, const CashEntry &entry);
    void remove(const QString &id);

    Dataset accounts();
    Dataset accountLookup();
    void addAccount(const QString &name, const QString &companyId);
    void renameAccount(int id, const QString &name);
    void removeAccount(int id);
    // The refusal for the fixed accounts 1 to 3, or empty for any other.
    static QString fixedAccountMessage(int id, bool deleting);

private:
    Database &m_db;
};
