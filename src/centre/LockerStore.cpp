/*
 * Works on the locker table through server procedures. The list is read, ranges of numbered
 * lockers are created inside one transaction that skips numbers already present, and status and
 * remarks are updated.
 */
#include "LockerStore.h"

#include "CentreCodes.h"
#include "Database.h"

#include <QSet>

Dataset LockerStore::list() { return m_db.selectProc(QStringLiteral("LOCKER_DATA_SEL")); }

QString LockerStore::lockerNumber(const QString &prefix, int number)
{
    // "%.3d" pads to at least three digits and keeps any extra digits: ("B", 7) gives "B007" and
    // ("B", 1234) gives "B1234".
    return prefix + QString::asprintf("%.3d", number);
}

QStringList LockerStore::createRange(const QString &prefix, int start, int end,
                                     const std::function<void(int done, int total)> &progress)
{
    if (end < start)
        return {};
    TransactionGuard transaction(m_db);
    // The existing numbers are read inside the same transaction as the inserts.
    const Dataset current = list();
    QSet<QString> existing;
    for (int i = 0; i < current.recordCount(); ++i)
        existing.insert(current.value(i, QStringLiteral("LOCKER_NO")).toString());
    QStringList skipped;
    for (int n = start; n <= end; ++n) {
        const QString number = lockerNumber(prefix, n);
        if (existing.contains(number))
            skipped << number;
        else
            m_db.execProc(QStringLiteral("LOCKER_DATA_INS"), {QVariant(QMetaType(QMetaType::Int)), number,
                                                              CentreCodes::kLockerFree, QString(), QString()});
        if (progress)
            progress(n - start + 1, end - start + 1);
    }
    transaction.commit();
    return skipped;
}

void LockerStore::setStatus(int id, int status, const QString &remarks)
{
    // Remarks longer than 20 characters are cut to their first 20.
    m_db.execProc(QStringLiteral("LOCKER_DATA_STATUS_UPD"), {id, status, remarks.left(20)});
}
