#include "SmsSettings.h"

#include "IniFile.h"
#include "SecretStore.h"

namespace kinetrix::messaging {

namespace {
using Account = AppSettings::SmsAccount;

bool keep(SecretStore *secrets, const QString &key, const QString &secret)
{
    if (secret.isEmpty()) {
        if (secrets)
            secrets->remove(key);
        return true;
    }
    return secrets && secrets->write(key, secret);
}


// An older "SMS_USER.ini" kept the password in clear under LoginPW: it moves to the
// keychain (or, without one, is used this once) and is blanked in the file either way.
QString takeClearPassword(const QString &appFolder, SecretStore *secrets)
{
    IniFile ini(appFolder + Account::fileName());
    const QString key = QStringLiteral("LoginPW");
    const QString clear = ini.value(Account::section(), key);
    if (clear.isEmpty())
        return {};
    if (secrets)
        secrets->write(Account::smsPasswordSecret(), clear);
    ini.setValue(Account::section(), key, QString());
    ini.save();
    return clear;
}
} // namespace

SmsSettings SmsSettings::load(const QString &appFolder, SecretStore *secrets)
{
    SmsSettings s;
    s.account = Account::load(appFolder);
    s.password = takeClearPassword(appFolder, secrets);
    if (secrets) {
        if (s.password.isEmpty())
            s.password = secrets->read(Account::smsPasswordSecret());
        s.pagePassword = secrets->read(Account::pagePasswordSecret());
    }
    return s;
}

SmsSettings::Saved SmsSettings::save(const QString &appFolder, SecretStore *secrets) const
{
    Saved saved;
    saved.file = account.save(appFolder);
    const bool password = keep(secrets, Account::smsPasswordSecret(), this->password);
    const bool page = keep(secrets, Account::pagePasswordSecret(), pagePassword);
    saved.secrets = password && page;
    return saved;
}

} // namespace kinetrix::messaging
