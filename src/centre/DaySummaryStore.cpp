#include "DaySummaryStore.h"

#include "Database.h"

DaySummary DaySummaryStore::read(const QDate &day)
{
    DaySummary summary;
    // Registered or refunded on the day, each with that day's fee or refund only.
    summary.enrolments = m_db.selectProc(QStringLiteral("LESSON_CUSTOMER_DAYSEL"), {day});
    summary.attendance = m_db.selectProc(QStringLiteral("LESSON_ATTENDANCE_SELDATE"), {day});
    summary.sales = m_db.selectProc(QStringLiteral("PRODUCT_SALE_SEL"), {day, day});
    summary.cash = m_db.selectProc(QStringLiteral("CASH_INOUT_SELDATE"), {day});
    return summary;
}
