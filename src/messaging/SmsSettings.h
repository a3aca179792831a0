#pragma once

#include "AppSettings.h"

class SecretStore;

namespace kinetrix::messaging {

// Everything a request to the SMS service needs: the account and service from
// "SMS_USER.ini", the two passwords from the OS keychain (empty where there is none).
struct SmsSettings {
    AppSettings::SmsAccount account;
    QString password;     // sent as SenderID (sending) and ID (pages)
    QString pagePassword; // sent as PWD of the page requests

    static SmsSettings load(const QString &appFolder, SecretStore *secrets);

    struct Saved {
        bool file = false;    // "SMS_USER.ini" written
        bool secrets = false; // both passwords kept in the keychain
    };
    Saved save(const QString &appFolder, SecretStore *secrets) const;
};

} // namespace kinetrix::messaging
