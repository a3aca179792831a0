#include "CustomerHistoryStore.h"

#include "BoundValues.h"
#include "Database.h"

namespace {
const QString kBigo = QStringLiteral("BIGO");

// Text blobs are bound as UTF-8 bytes; longer notes are cut at the record's limit.
QVariant noteBytes(const QString &text) { return text.left(CustomerHistoryStore::kMaxNoteLength).toUtf8(); }
} // namespace

Dataset CustomerHistoryStore::select(const QString &customerId)
{
    Dataset notes = m_db.selectProc(QStringLiteral("CUSTOMER_HISTORY_SEL"), {customerId});
    // The driver hands text blobs over as bytes.
    for (notes.first(); !notes.eof(); notes.next())
        notes.setValue(kBigo, QString::fromUtf8(notes.value(kBigo).toByteArray()));
    notes.first();
    return notes;
}

void CustomerHistoryStore::insert(const QString &customerId, const QDate &date, const QString &text)
{
    m_db.execProc(QStringLiteral("CUSTOMER_HISTORY_INS"), {customerId, BoundValues::dateOrNull(date), noteBytes(text)});
}

void CustomerHistoryStore::update(int id, const QDate &date, const QString &text, int changeNo)
{
    m_db.execProc(QStringLiteral("CUSTOMER_HISTORY_UPD"),
                  {id, BoundValues::dateOrNull(date), noteBytes(text), changeNo});
}

void CustomerHistoryStore::remove(int id) { m_db.execProc(QStringLiteral("CUSTOMER_HISTORY_DEL"), {id}); }
