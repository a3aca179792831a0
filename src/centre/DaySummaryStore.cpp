#include "DaySummaryStore.h"

#include "Database.h"

namespace {
// The enrolment list of a period also holds every enrolment still attending in it; the
// day's summary counts only those registered on the day, so their fees are the day's.
Dataset registeredOn(const Dataset &enrolments, const QDate &day)
{
    const int regDate = enrolments.fieldIndex(QStringLiteral("REG_DATE"));
    QVector<Dataset::Row> rows;
    for (const Dataset::Row &row : enrolments.allRows())
        if (row.value(regDate).toDate() == day)
            rows << row;
    return Dataset(enrolments.fieldNames(), rows);
}
} // namespace

DaySummary DaySummaryStore::read(const QDate &day)
{
    DaySummary summary;
    summary.enrolments =
        registeredOn(m_db.selectProc(QStringLiteral("LESSON_CUSTOMER_MIXSEL"), {day, day}), day);
    summary.attendance = m_db.selectProc(QStringLiteral("LESSON_ATTENDANCE_SELDATE"), {day});
    summary.sales = m_db.selectProc(QStringLiteral("PRODUCT_SALE_SEL"), {day, day});
    summary.cash = m_db.selectProc(QStringLiteral("CASH_INOUT_SELDATE"), {day});
    return summary;
}
