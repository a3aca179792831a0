#pragma once

#include <QString>

// One row of the SMS window's recipient list, as the member list hands it over.
struct SmsRecipient {
    SmsRecipient() = default;
    SmsRecipient(QString name, QString tel, QString sex_, QString job_, bool send = true)
        : cname(std::move(name)), ctel(std::move(tel)), sex(std::move(sex_)), job(std::move(job_)),
          check_send(send) {}

    QString cname;
    QString ctel;
    QString sex;
    QString job;
    bool check_send = true;
    // The member asked for no messages: listed, never ticked, never sent to.
    bool optedOut = false;
    // What the placeholders {강좌}, {종료일} and {남은횟수} become for this member.
    QString lecture;
    QString endDate;
    QString sessionsLeft;
};
