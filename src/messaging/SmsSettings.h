#pragma once

#include "AppSettings.h"

class SecretStore;

namespace kinetrix::messaging {

// Everything a request to the SMS service needs: the account and service from
// "SMS_USER.ini", the two passwords from the OS keychain or, where none works, from a file
// only its owner may read ("SMS_SECRET.ini").
struct SmsSettings {
    AppSettings::SmsAccount account;
    QString password;     // sent as SenderID (sending) and ID (pages)
    QString pagePassword; // sent as PWD of the page requests

    static SmsSettings load(const QString &appFolder, SecretStore *secrets);
    static QString secretFileName();

    // Where a password went, from best to worst.
    enum class Kept { Keychain, File, Nowhere };
    struct Saved {
        bool file = false;            // "SMS_USER.ini" written
        Kept secrets = Kept::Nowhere; // the worse of the two passwords
    };
    Saved save(const QString &appFolder, SecretStore *secrets) const;
};

} // namespace kinetrix::messaging
