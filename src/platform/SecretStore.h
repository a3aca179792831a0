#pragma once

#include <QString>
#include <memory>

// Remembered secrets (the login password) live in the OS keychain, never in a file.
// Where no keychain answers, nothing is remembered.
class SecretStore {
public:
    virtual ~SecretStore() = default;
    virtual bool write(const QString &key, const QString &secret) = 0; // false: not remembered
    virtual QString read(const QString &key) = 0;                     // empty when unknown
    virtual void remove(const QString &key) = 0;

    // The OS keychain (Secret Service, Keychain, Windows Credential Store).
    static std::unique_ptr<SecretStore> createSystem();
};
