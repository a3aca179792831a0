#include "SmsSettings.h"

#include "IniFile.h"
#include "SecretStore.h"

#include <algorithm>

namespace kinetrix::messaging {

namespace {
using Account = AppSettings::SmsAccount;

// Where no keychain answers, the passwords go to a file only its owner may read, so that
// sending still works; the user is warned that they are kept there.
const QString kSecretFile = QStringLiteral("SMS_SECRET.ini");
const QString kSecretSection = QStringLiteral("Secret");

bool keepInFile(const QString &appFolder, const QString &key, const QString &secret)
{
    IniFile file(appFolder + kSecretFile);
    if (file.value(kSecretSection, key) == secret)
        return true;
    file.setValue(kSecretSection, key, secret);
    return file.save(true);
}

QString fromFile(const QString &appFolder, const QString &key)
{
    return IniFile(appFolder + kSecretFile).value(kSecretSection, key);
}

// In the keychain when it takes it (and then nowhere else), otherwise in the owner-only file.
SmsSettings::Kept keep(const QString &appFolder, SecretStore *secrets, const QString &key, const QString &secret)
{
    if (secrets && (secret.isEmpty() ? (secrets->remove(key), true) : secrets->write(key, secret))) {
        keepInFile(appFolder, key, QString());
        return SmsSettings::Kept::Keychain;
    }
    return keepInFile(appFolder, key, secret) ? SmsSettings::Kept::File : SmsSettings::Kept::Nowhere;
}

QString secretOf(const QString &appFolder, SecretStore *secrets, const QString &key)
{
    const QString kept = secrets ? secrets->read(key) : QString();
    return kept.isEmpty() ? fromFile(appFolder, key) : kept;
}

// An older "SMS_USER.ini" kept the password in clear under LoginPW. It moves to the keychain
// or the owner-only file, and is blanked in SMS_USER.ini only once it is kept there.
void moveClearPassword(const QString &appFolder, SecretStore *secrets)
{
    IniFile ini(appFolder + Account::fileName());
    const QString key = QStringLiteral("LoginPW");
    const QString clear = ini.value(Account::section(), key);
    if (clear.isEmpty() || keep(appFolder, secrets, Account::smsPasswordSecret(), clear) == SmsSettings::Kept::Nowhere)
        return;
    ini.setValue(Account::section(), key, QString());
    ini.save();
}
} // namespace

QString SmsSettings::secretFileName() { return kSecretFile; }

SmsSettings SmsSettings::load(const QString &appFolder, SecretStore *secrets)
{
    SmsSettings s;
    s.account = Account::load(appFolder);
    moveClearPassword(appFolder, secrets);
    s.password = secretOf(appFolder, secrets, Account::smsPasswordSecret());
    s.pagePassword = secretOf(appFolder, secrets, Account::pagePasswordSecret());
    if (s.password.isEmpty()) // SMS_USER.ini could not be rewritten: it still holds the password
        s.password = IniFile(appFolder + Account::fileName()).value(Account::section(), QStringLiteral("LoginPW"));
    return s;
}

SmsSettings::Saved SmsSettings::save(const QString &appFolder, SecretStore *secrets) const
{
    Saved saved;
    saved.file = account.save(appFolder);
    const Kept password = keep(appFolder, secrets, Account::smsPasswordSecret(), this->password);
    const Kept page = keep(appFolder, secrets, Account::pagePasswordSecret(), pagePassword);
    saved.secrets = std::max(password, page);
    return saved;
}

} // namespace kinetrix::messaging
