#pragma once

#include "Enrolment.h"

#include <QString>
#include <optional>

class Database;

// Enrolments with their cash-book postings and lockers. Every user action that writes
// several rows (enrolment, postings, lockers) commits them together or not at all, and
// starts from the enrolment as stored, read by its key.
class EnrolmentStore {
public:
    explicit EnrolmentStore(Database &db) : m_db(db) {}

    std::optional<Enrolment> read(const QString &id);

    // Stores a new enrolment (state 0) of `values` and returns its ID.
    QString add(const Enrolment &values, const QString &companyId);
    // Rewrites the enrolment `values.id` (its member stays); `values.changeNo` is the counter
    // the edit started from.
    void edit(const Enrolment &values);
    void remove(const QString &id);
    void refund(const QString &id, const Refund &refund);
    void cancelRefund(const QString &id);

    enum class Step { Done, NotCountKind, UsedUp, AtZero, Missing };
    // "1회추가" (up) or "1회차감" on a count-based enrolment.
    Step stepCount(const QString &id, bool up);

    // "yyyy-MM-dd", the form refund dates are kept in.
    static QString dateText(const QDate &date);
    static QDate dateFromText(const QString &text);
    static QString feeText(const QString &name, const QString &tel);
    static QString refundText(const QString &name, const QString &tel);

private:
    void postFee(const QString &id, const QDate &date, double fee, const QString &name, const QString &tel);
    void postCash(const QString &lessonId, const QDate &date, const QString &text, double in, double out);
    void setLocker(const QString &lockerNo, int status, const QString &user);

    Database &m_db;
};
