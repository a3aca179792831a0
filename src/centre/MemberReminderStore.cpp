/*
 * Reads the two reminder lists through server procedures and counts the distinct members in each.
 * It also formats the status-bar notice and keeps a per-login, per-workstation record of the last
 * day the notice was given, in an ini file.
 */
#include "MemberReminderStore.h"

#include "Database.h"
#include "IniFile.h"

#include <QDir>
#include <QSet>

namespace {
const QString kNoticeFile = QStringLiteral("MemberReminders.ini");
const QString kNoticeSection = QStringLiteral("Notice");

// UIDs are trimmed before they are counted, so padded copies of one UID collapse: three rows for
// two members give 2.
int distinctMembers(const Dataset &rows) {
    QSet<QString> members;
    for (int i = 0; i < rows.recordCount(); ++i)
        members.insert(rows.value(i, QStringLiteral("MEMBER_UID")).toString().trimmed());
    return int(members.size());
}
} // namespace

Dataset MemberReminderStore::expiring(const QDate &day, int days, int sessions) {
    return m_db.selectProc(QStringLiteral("MEMBER_REMIND_EXPIRING_SEL"), {day, days, sessions});
}

Dataset MemberReminderStore::absent(const QDate &day, int days) {
    return m_db.selectProc(QStringLiteral("MEMBER_REMIND_ABSENT_SEL"), {day, days});
}

// Each count runs its list's procedure again; the rows themselves are not kept.
MemberReminderStore::Counts MemberReminderStore::counts(const QDate &day, const ReminderLimits &limits) {
    return {distinctMembers(expiring(day, limits.expiringDays, limits.sessionsLeft)),
            distinctMembers(absent(day, limits.absentDays))};
}

QString reminderNoticeText(const MemberReminderStore::Counts &counts) {
    return QStringLiteral("종료 예정 회원 %1명, 장기 미출석 회원 %2명")
        .arg(counts.expiring)
        .arg(counts.absent);
}

bool firstSignInToday(const QString &folder, const QString &loginId, const QDate &today) {
    IniFile ini(QDir(folder).filePath(kNoticeFile));
    const QString day = today.toString(Qt::ISODate);
    // When the stored day for this login equals today's ISO text, the function returns false and
    // writes nothing.
    if (ini.value(kNoticeSection, loginId) == day)
        return false;
    // Today is written and saved before true is returned, so the next call on the same day says
    // false.
    ini.setValue(kNoticeSection, loginId, day);
    ini.save();
    return true;
}
