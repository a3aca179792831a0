/*
 * The last id handed out is kept in g_last under g_mutex, so ids come out strictly increasing
 * across threads within a process.
 */
#include "RowId.h"

#include <QMutex>

namespace {
QMutex g_mutex;
QDateTime g_last;
} // namespace

QString newRowId(const QDateTime &now)
{
    QMutexLocker lock(&g_mutex);
    QDateTime next = now;
    // For example, two calls stamped .005 return .005 and then .006.
    if (g_last.isValid() && next <= g_last)
        next = g_last.addMSecs(1);
    g_last = next;
    return next.toString(QStringLiteral("yyyyMMddhhmmsszzz"));
}

QString newRowId() { return newRowId(QDateTime::currentDateTime()); }
