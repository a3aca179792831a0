/*
 * Passes the lecture catalogue's list, insert, update and delete straight to their server
 * procedures.
 */
#include "LectureStore.h"

#include "Database.h"
#include "RowId.h"

Dataset LectureStore::list() { return m_db.selectProc(QStringLiteral("LESSON_SEL")); }

QString LectureStore::add(const QString &name, const QString &description, const QString &companyId)
{
    // The ID is made on the client and returned, so the caller knows the new row's key without
    // reading it back.
    const QString id = newRowId();
    m_db.execProc(QStringLiteral("LESSON_INS"), {id, name, description, companyId});
    return id;
}

void LectureStore::edit(const QString &id, const QString &name, const QString &description)
{
    // The price is not the catalogue's concern: it stays empty.
    m_db.execProc(QStringLiteral("LESSON_UPD"), {id, name, QVariant(QMetaType(QMetaType::Double)), description});
}

void LectureStore::remove(const QString &id) { m_db.execProc(QStringLiteral("LESSON_DEL"), {id}); }
