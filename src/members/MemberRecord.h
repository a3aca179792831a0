#pragma once

#include <QByteArray>
#include <QDate>
#include <QString>
#include <QVariant>

class Dataset;

// One row of CUSTOMER as the member dialogs show and store it.
struct MemberRecord {
    QString uid;
    QString cname;
    QString sex = QStringLiteral("여");
    QString cage;
    QString ctel;
    QString cemail;
    QString cbigo;
    QDate regDate; // null date is stored as null
    QString jobkind;
    QString hobby;
    QString howToCome;
    QString howToComeEtc;
    QString purpose;
    QString purposeDesc;
    QString purposeEtc;
    QString blood;
    QString bloodPressure;
    QString bodyStatus;
    QString foodKind;
    QString foodHowMuch;
    QString foodHowOften;
    QString companyId;
    QVariant isActive; // centre ID; null when no centre is chosen
    bool smsOptOut = false; // "문자 수신 거부": kept by its own procedure, not by CUSTOMER_UPD
    int changeNo = 0;  // the row's change counter as read: CUSTOMER_UPD refuses a stale one

    // Reads the current row of any dataset carrying CUSTOMER columns; missing ones stay empty.
    static MemberRecord fromCurrentRow(const Dataset &rows);
};
