#pragma once

#include "Dataset.h"

#include <QDate>
#include <QString>

class Database;

// The limits of the two reminder lists, as the window opens with them.
struct ReminderLimits {
    int expiringDays = 7; // enrolments ending today up to this many days ahead
    int sessionsLeft = 2; // count-based enrolments with at most this many sessions left
    int absentDays = 14;  // members without a check-in for this many days
};

// The reminder lists on the company database: enrolments about to end and members who
// stopped coming, both read by server procedures. Every call throws DbError on failure.
class MemberReminderStore {
public:
    explicit MemberReminderStore(Database &db) : m_db(db) {}

    // MEMBER_REMIND_EXPIRING_SEL: one row per enrolment, with RENEWED and SMS_OPT_OUT.
    Dataset expiring(const QDate &day, int days, int sessions);
    // MEMBER_REMIND_ABSENT_SEL: one row per member, with LAST_DATE (null when never) and ABSENT_DAYS.
    Dataset absent(const QDate &day, int days);

    // Members in each list (a member with two ending enrolments counts once).
    struct Counts {
        int expiring = 0;
        int absent = 0;
    };
    Counts counts(const QDate &day, const ReminderLimits &limits = {});

private:
    Database &m_db;
};

// What the status bar says about the lists: "종료 예정 회원 n명, 장기 미출석 회원 m명".
QString reminderNoticeText(const MemberReminderStore::Counts &counts);

// True the first time on `today` that `loginId` asks on this workstation; remembered in
// "MemberReminders.ini" in `folder`, so a second sign-in that day says false.
bool firstSignInToday(const QString &folder, const QString &loginId, const QDate &today);
