/*
 * Reads and writes schedule rows through Database, filtered by or stamped with the store's company
 * id. Rows become ScheduleEvent in fromRow and go back through fieldValues, whose order must match
 * the column lists of kInsert and kUpdate. Update and remove lock the row first, inside the
 * caller's transaction or one of their own. Insert takes its id from the generator before writing.
 * Insert and update both end by reading the row back, so callers get the values as stored.
 */
#include "EventStore.h"

#include "Database.h"
#include "FirebirdErrors.h"

#include <optional>

namespace kinetrix::schedule {

namespace {

// The reads and deletes filter by company id as well as by ID or PARENTID.
const QString kSelect = QStringLiteral("select * from SCHEDULERTABLE\nwhere company_id = :company_id");
const QString kRefresh = QStringLiteral("select * from SCHEDULERTABLE where ID = ? and company_id = ?");
const QString kChildren =
    QStringLiteral("select * from SCHEDULERTABLE where PARENTID = ? and company_id = ? order by ID");
// Takes the next id before the insert, so the new row can be read back by that id.
const QString kNextId = QStringLiteral("select gen_id(GEN_SCHEDULERTABLE, 1) from RDB$DATABASE");
// Twenty columns in the order fieldValues produces them, with ID last because insert appends it.
const QString kInsert = QStringLiteral(
    "insert into SCHEDULERTABLE (PARENTID, TYPE, EVENT_START, FINISH, OPTIONS, CAPTION, RECURRENCEINDEX, "
    "RECURRENCEINFO, RESOURCEID, LOCATION, MESSAGE, REMINDERDATE, REMINDERMINUTES, STATE, LABELCOLOR, "
    "ACTUALSTART, ACTUALFINISH, SYNCIDFIELD, COMPANY_ID, ID) "
    "values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
// fieldValues fills the first nineteen placeholders; update appends CHANGE_NO and then the ID for
// the where clause.
const QString kUpdate = QStringLiteral(
    "update SCHEDULERTABLE set PARENTID = ?, TYPE = ?, EVENT_START = ?, FINISH = ?, OPTIONS = ?, CAPTION = ?, "
    "RECURRENCEINDEX = ?, RECURRENCEINFO = ?, RESOURCEID = ?, LOCATION = ?, MESSAGE = ?, REMINDERDATE = ?, "
    "REMINDERMINUTES = ?, STATE = ?, LABELCOLOR = ?, ACTUALSTART = ?, ACTUALFINISH = ?, SYNCIDFIELD = ?, "
    "COMPANY_ID = ?, CHANGE_NO = ? where ID = ?");
const QString kDeleteChildren = QStringLiteral("delete from SCHEDULERTABLE where PARENTID = ? and company_id = ?");
const QString kDelete = QStringLiteral("delete from SCHEDULERTABLE where ID = ? and company_id = ?");

// A zero id is written as a typed null, meaning no parent, rather than as 0.
QVariant nullableId(int value)
{
    return value == 0 ? QVariant(QMetaType(QMetaType::Int)) : QVariant(value);
}

// Empty recurrence text is written as a typed null blob.
QVariant nullableBlob(const QByteArray &bytes)
{
    return bytes.isEmpty() ? QVariant(QMetaType(QMetaType::QByteArray)) : QVariant(bytes);
}

// A transaction of its own unless the caller's is open.
class OwnTransaction {
public:
    // Opens a guarded transaction only when none is running; otherwise the writes join the
    // caller's transaction and committing is left to the caller.
    explicit OwnTransaction(Database &db)
    {
        if (!db.inTransaction())
            m_guard.emplace(db);
    }
    // Commits only a transaction this object opened.
    void commit()
    {
        if (m_guard)
            m_guard->commit();
    }

private:
    std::optional<TransactionGuard> m_guard;
};

// The error that read() throws for a row that is gone, carrying the user text for that kind.
DbError missingRow()
{
    return DbError(DbError::Kind::MissingRow, FirebirdErrors::userText(DbError::Kind::MissingRow), QString());
}

} // namespace

// Maps one record by column name. A null RECURRENCEINDEX becomes -1, the same marker that
// fieldValues writes back as null.
ScheduleEvent EventStore::fromRow(const Dataset &rows, int r)
{
    auto v = [&](const char *field) { return rows.value(r, QString::fromLatin1(field)); };
    ScheduleEvent e;
    e.id = v("ID").toInt();
    e.parentId = v("PARENTID").toInt();
    e.type = EventType(v("TYPE").toInt());
    e.start = v("EVENT_START").toDateTime();
    e.finish = v("FINISH").toDateTime();
    e.options = v("OPTIONS").toInt();
    e.caption = v("CAPTION").toString();
    e.recurrenceIndex = v("RECURRENCEINDEX").isNull() ? -1 : v("RECURRENCEINDEX").toInt();
    e.recurrenceInfo = v("RECURRENCEINFO").toByteArray();
    e.resourceId = v("RESOURCEID").toInt();
    e.location = v("LOCATION").toString();
    e.message = v("MESSAGE").toString();
    e.reminderDate = v("REMINDERDATE").toDateTime();
    e.reminderMinutes = v("REMINDERMINUTES").toInt();
    e.state = v("STATE").toInt();
    e.labelColor = v("LABELCOLOR").toInt();
    e.actualStart = v("ACTUALSTART").toInt();
    e.actualFinish = v("ACTUALFINISH").toInt();
    e.syncId = v("SYNCIDFIELD").toString();
    e.companyId = v("COMPANY_ID").toString();
    e.changeNo = v("CHANGE_NO").toInt();
    return e;
}

// All rows of the company, in the order the select returns them, since it has no order by.
QVector<ScheduleEvent> EventStore::load()
{
    const Dataset rows = m_db.select(kSelect, {m_companyId});
    QVector<ScheduleEvent> events;
    events.reserve(rows.recordCount());
    for (int r = 0; r < rows.recordCount(); ++r)
        events.append(fromRow(rows, r));
    return events;
}

// Like find(), but throws instead of giving an empty result.
ScheduleEvent EventStore::read(int id)
{
    const std::optional<ScheduleEvent> found = find(id);
    if (!found)
        throw missingRow();
    return *found;
}

std::optional<ScheduleEvent> EventStore::find(int id)
{
    const Dataset rows = m_db.select(kRefresh, {id, m_companyId});
    if (rows.isEmpty())
        return std::nullopt;
    return fromRow(rows, 0);
}

QVector<ScheduleEvent> EventStore::children(int patternId)
{
    const Dataset rows = m_db.select(kChildren, {patternId, m_companyId});
    QVector<ScheduleEvent> events;
    for (int r = 0; r < rows.recordCount(); ++r)
        events.append(fromRow(rows, r));
    return events;
}

// Must follow the column order of kInsert and kUpdate; a recurrenceIndex below 0 is written as
// null.
QVariantList EventStore::fieldValues(const ScheduleEvent &e) const
{
    return {nullableId(e.parentId),
            int(e.type),
            e.start,
            e.finish,
            e.options,
            e.caption,
            e.recurrenceIndex < 0 ? QVariant(QMetaType(QMetaType::Int)) : QVariant(e.recurrenceIndex),
            nullableBlob(e.recurrenceInfo),
            e.resourceId,
            e.location,
            e.message,
            e.reminderDate,
            e.reminderMinutes,
            e.state,
            e.labelColor,
            e.actualStart,
            e.actualFinish,
            e.syncId,
            m_companyId};
}

ScheduleEvent EventStore::insert(ScheduleEvent event)
{
    // The reserved id becomes the last parameter, matching ID at the end of kInsert.
    const int id = m_db.select(kNextId).cellAt(0, 0).toInt();
    QVariantList values = fieldValues(event);
    values << id;
    m_db.exec(kInsert, values);
    // Read back so the caller also gets columns the insert does not set, such as CHANGE_NO.
    return read(id);
}

void EventStore::lock(int id, const QVariant &changeNo)
{
    m_db.execProc(QStringLiteral("SCHEDULERTABLE_LOCK"), {id, changeNo});
}

// The inner block ends the transaction before read(), so when this call opened the transaction,
// the read-back sees the committed row.
ScheduleEvent EventStore::update(const ScheduleEvent &event)
{
    {
        OwnTransaction transaction(m_db);
        // Locking comes before the write, so a stale change counter refuses the update before
        // anything is written.
        lock(event.id, event.changeNo);
        QVariantList values = fieldValues(event);
        values << event.changeNo << event.id;
        m_db.exec(kUpdate, values);
        transaction.commit();
    }
    return read(event.id);
}

void EventStore::remove(int id)
{
    OwnTransaction transaction(m_db);
    lock(id, QVariant(QMetaType(QMetaType::Int)));
    // The changed occurrences pointing at this row are deleted first and the row itself second,
    // within one transaction.
    m_db.exec(kDeleteChildren, {id, m_companyId});
    m_db.exec(kDelete, {id, m_companyId});
    transaction.commit();
}

} // namespace kinetrix::schedule
