/*
 * Thin wrappers over the product stored procedures: reads return the procedure's rows as a
 * Dataset, and writes pass their arguments in procedure order after cutting text to fixed widths.
 */
#include "ProductStore.h"

#include "Database.h"

Dataset ProductStore::products() { return m_db.selectProc(QStringLiteral("PRODUCTS_SEL")); }

Dataset ProductStore::lookup() { return m_db.selectProc(QStringLiteral("PRODUCTS_SEL_LOOK")); }

void ProductStore::refreshLookup(Dataset &lookup) { lookup.replaceRows(this->lookup(), QStringLiteral("ID")); }

void ProductStore::add(const QString &name, const QString &description)
{
    // The name is cut to 30 characters and the description to 50, the same limits edit uses.
    m_db.execProc(QStringLiteral("PRODUCTS_INS"), {name.left(30), description.left(50)});
}

void ProductStore::edit(int id, const QString &name, const QString &description)
{
    m_db.execProc(QStringLiteral("PRODUCTS_UPD"), {id, name.left(30), description.left(50)});
}

void ProductStore::remove(int id) { m_db.execProc(QStringLiteral("PRODUCTS_DEL"), {id}); }
