/*
 * Attendance persistence built on stored procedures: each method passes its arguments to one
 * procedure through the shared Database and returns the dataset or a flag. Check-in uses a writing
 * select whose RESULT row reports success. recorded() re-reads one day's list to learn whether an
 * attendance id was stored, and attendedDays reduces a member's month to day numbers.
 */
#include "AttendanceStore.h"

#include "Database.h"
#include "RowId.h"

Dataset AttendanceStore::matches(const QString &lastFour)
{
    return m_db.selectProc(QStringLiteral("CUSTOMER_TEL_SEL"), {lastFour});
}

AttendanceStore::Ended AttendanceStore::ended(const QString &lastFour)
{
    const Dataset row = m_db.selectProc(QStringLiteral("CUSTOMER_TEL_ENDED_SEL"), {lastFour});
    // Only the first row is read: the member count comes from MEMBER_CNT and the end date from
    // LAST_END.
    return {row.value(0, QStringLiteral("MEMBER_CNT")).toInt(), row.value(0, QStringLiteral("LAST_END")).toDate()};
}

bool AttendanceStore::checkIn(const QString &attendanceId, const QString &enrolmentId, const QDateTime &when,
                              const QString &companyId)
{
    const Dataset result = m_db.selectWritingProc(
        QStringLiteral("LESSON_ATTENDANCE_CHECKIN"), {attendanceId, when.date(), timeText(when.time()), enrolmentId, companyId});
    // Only a RESULT of 1 counts as a check-in; any other value is reported as false.
    return result.value(0, QStringLiteral("RESULT")).toInt() == 1;
}

bool AttendanceStore::recorded(const QString &attendanceId, const QDate &date)
{
    Dataset day = list(date, date);
    // Reads the whole day's list and searches it for the id, so the cost grows with that day's
    // attendances.
    return day.locate(QStringLiteral("ID"), attendanceId);
}

QString AttendanceStore::addManual(const QDate &date, const QString &time, const QString &memberUid,
                                   const QString &companyId)
{
    const QString id = newRowId();
    m_db.execProc(QStringLiteral("LESSON_ATTENDANCE_INS"), {id, date, QString(), memberUid, time, companyId});
    return id;
}

void AttendanceStore::remove(const QString &id) { m_db.execProc(QStringLiteral("LESSON_ATTENDANCE_DEL"), {id}); }

Dataset AttendanceStore::list(const QDate &from, const QDate &to)
{
    return m_db.selectProc(QStringLiteral("LESSON_ATTENDANCE_SEL"), {from, to});
}

Dataset AttendanceStore::monthlySheet(int year, int month)
{
    return m_db.selectProc(QStringLiteral("CUSTOMER_ATTENDANCE_SEL2"), {year, month});
}

QSet<int> AttendanceStore::attendedDays(const QString &memberUid, int year, int month)
{
    const Dataset rows = m_db.selectProc(QStringLiteral("LESSON_ATTENDANCE_SEL_MONTHLY"), {memberUid, year, month});
    QSet<int> days;
    for (int r = 0; r < rows.recordCount(); ++r)
        days.insert(rows.value(r, QStringLiteral("ATT_DATE")).toDate().day());
    return days;
}

QString AttendanceStore::timeText(const QTime &time) { return time.toString(QStringLiteral("HH:mm")); }
