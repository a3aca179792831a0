#pragma once

#include <QDate>
#include <QString>
#include <QVariant>

// One enrolment as stored (LESSON_CUSTOMER with its member's name and telephone).
struct Enrolment {
    QString id;
    QDate regDate;
    QString memberUid;
    QDate startDate;
    QDate endDate; // null for a lifetime enrolment without end
    int lecMonth = 3;
    QString lecCode;
    int isDone = 0;
    int mKind = 0;
    QString lockerNo;
    int newOrRenew = 0;
    QString lecDesc;
    double lecPrice = 0;
    int payKind = 1;
    QString cname;
    QString ctel;
    QString outDate; // "yyyy-MM-dd" or empty
    QVariant outPrice;
    QVariant outKind;
    QString outReason;
    int usedCnt = 0;
    int centerId = 0;
    int changeNo = 0;
};

// What the refund dialog records.
struct Refund {
    QDate date;
    double price = 0;
    int kind = 1;
    QString reason;
};
