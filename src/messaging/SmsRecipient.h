#pragma once

#include <QString>

// One row of the SMS window's recipient list, as the member list hands it over.
struct SmsRecipient {
    QString cname;
    QString ctel;
    QString sex;
    QString job;
    bool check_send = true;
};
