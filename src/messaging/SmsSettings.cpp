#include "SmsSettings.h"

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
} // namespace

SmsSettings SmsSettings::load(const QString &appFolder, SecretStore *secrets)
{
    SmsSettings s;
    s.account = Account::load(appFolder);
    if (secrets) {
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
