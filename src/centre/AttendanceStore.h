#pragma once

#include "Dataset.h"
#include "RowId.h"

#include <QDate>
#include <QDateTime>
#include <QSet>
#include <QString>

class Database;

// Attendances: the reception's check-in by four telephone digits, manual registration,
// and the lists the attendance windows read.
class AttendanceStore {
public:
    explicit AttendanceStore(Database &db) : m_db(db) {}

    // The enrolments offered for the last four digits of a telephone number (CUSTOMER_TEL_SEL).
    Dataset matches(const QString &lastFour);
    // Members with those digits whose enrolments have all ended, and the last end date.
    struct Ended {
        int members = 0;
        QDate lastEnd;
    };
    Ended ended(const QString &lastFour);
    // Checks the member of enrolment `enrolmentId` in at `when`; a count-based enrolment uses
    // one session with it. False when the member has an attendance on that day already:
    // the server decides that and records at most one check-in, whichever workstation asks.
    // `attendanceId` is the new attendance's id (newRowId()). Never repeated by itself after
    // a broken connection: recorded() tells afterwards whether it was stored.
    bool checkIn(const QString &attendanceId, const QString &enrolmentId, const QDateTime &when,
                 const QString &companyId);
    bool checkIn(const QString &enrolmentId, const QDateTime &when, const QString &companyId)
    {
        return checkIn(newRowId(), enrolmentId, when, companyId);
    }
    // Whether the attendance `attendanceId` of day `date` is stored.
    bool recorded(const QString &attendanceId, const QDate &date);
    // An attendance recorded by hand: no lecture, no once-a-day rule, no session used.
    QString addManual(const QDate &date, const QString &time, const QString &memberUid, const QString &companyId);
    void remove(const QString &id);

    Dataset list(const QDate &from, const QDate &to);
    Dataset monthlySheet(int year, int month);
    // The days of the month on which the member attended.
    QSet<int> attendedDays(const QString &memberUid, int year, int month);

    // "hh:nn", the form arrival times are kept in.
    static QString timeText(const QTime &time);

private:
    Database &m_db;
};
