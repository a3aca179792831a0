#pragma once

#include "Enrolment.h"

#include <QString>
#include <optional>

class Database;

// Enrolments with their cash-book postings and lockers. Every user action that writes
// several rows (enrolment, postings, lockers) commits them together or not at all, and
// starts from the enrolment as stored, read by its key. An enrolment has at most one fee
// posting and one refund posting; each action replaces or removes only its own.
class EnrolmentStore {
public:
    explicit EnrolmentStore(Database &db) : m_db(db) {}

    std::optional<Enrolment> read(const QString &id);

    // Stores a new enrolment (state 0) of `values` and returns its ID.
    QString add(const Enrolment &values, const QString &companyId);
    // Rewrites the enrolment `values.id` (its member stays); `values.changeNo` is the counter
    // the edit started from.
    void edit(const Enrolment &values);
    // Deletes the enrolment with its postings; its locker goes back.
    void remove(const QString &id);
    // `changeNo` is the counter the refund dialog or the list started from: a refund or a
    // cancel on top of another workstation's change is refused (DbError StaleRow).
    void refund(const QString &id, int changeNo, const Refund &refund);
    void cancelRefund(const QString &id, int changeNo);

    enum class Step { Done, NotCountKind, UsedUp, AtZero };
    // "1회추가" (up) or "1회차감" on a count-based enrolment, stepped by the server.
    Step stepCount(const QString &id, bool up);

    // "yyyy-MM-dd", the form refund dates are kept in.
    static QString dateText(const QDate &date);
    static QDate dateFromText(const QString &text);
    static QString feeText(const QString &name, const QString &tel);
    static QString refundText(const QString &name, const QString &tel);

private:
    void postFee(const QString &id, const QDate &date, double fee, const QString &name, const QString &tel);
    void postCash(const QString &lessonId, const QDate &date, const QString &text, double in, double out);
    enum class Part { Fee = 0, Refund = 1 };
    void removePosting(const QString &id, Part part);
    // The enrolment holds `lockerNo` (none when empty); `chosen` when the user just chose it.
    void holdLocker(const QString &id, const QString &lockerNo, bool chosen);
    void writeRefund(const QString &id, int changeNo, int state, const Refund &refund);

    Database &m_db;
};
