/*
 * Hashes passwords with libsodium's Argon2id into the text "argon2id$ops$memKiB$saltHex$hashHex".
 * create draws a fresh salt and uses the interactive cost. derive recomputes the hash from the
 * first four fields, which settingsOf cuts from a stored value, so derive(password,
 * settingsOf(stored)) reproduces stored for the same password.
 */
#include "PasswordHash.h"

#include <QByteArray>
#include <QStringList>
#include <sodium.h>

namespace {
constexpr unsigned long long kOps = crypto_pwhash_OPSLIMIT_INTERACTIVE;
constexpr size_t kMemKiB = crypto_pwhash_MEMLIMIT_INTERACTIVE / 1024;
constexpr int kSaltBytes = crypto_pwhash_SALTBYTES;
constexpr int kHashBytes = 32;
constexpr qulonglong kMinOps = kOps;
constexpr qulonglong kMaxOps = 4;
constexpr qulonglong kMinMemKiB = kMemKiB;
constexpr qulonglong kMaxMemKiB = 256 * 1024;

bool ensureSodium()
{
    // The static runs sodium_init once per process and keeps its result.
    static const bool ok = sodium_init() >= 0;
    return ok;
}
} // namespace

namespace PasswordHash {

QString create(const QString &password)
{
    ensureSodium();
    // The memory field is in KiB, and the salt is hex, twice kSaltBytes characters long.
    const QString settings = QStringLiteral("argon2id$%1$%2$%3").arg(kOps).arg(kMemKiB).arg(randomHex(kSaltBytes));
    return derive(password, settings);
}

// Keeps fields 0 to 3: "a$1$2$s$h" gives "a$1$2$s".
QString settingsOf(const QString &stored) { return stored.section(u'$', 0, 3); }

QString derive(const QString &password, const QString &settings)
{
    if (!ensureSodium())
        return {};
    const QStringList parts = settings.split(u'$');
    if (parts.size() != 4 || parts[0] != u"argon2id")
        return {};
    bool okOps = false, okMem = false;
    // ops must lie between the interactive default and 4, memory between its default and 262144
    // KiB (256 MiB), and the salt must be exactly kSaltBytes long.
    const qulonglong ops = parts[1].toULongLong(&okOps);
    const qulonglong memKiB = parts[2].toULongLong(&okMem);
    const QByteArray salt = QByteArray::fromHex(parts[3].toLatin1());
    // Bounds keep a hostile server from asking for absurd work or memory, or for settings
    // so cheap that the hash it gets back could be cracked quickly.
    if (!okOps || !okMem || salt.size() != kSaltBytes || ops < kMinOps || ops > kMaxOps || memKiB < kMinMemKiB ||
        memKiB > kMaxMemKiB)
        return {};
    const QByteArray pw = password.toUtf8();
    QByteArray out(kHashBytes, '\0');
    if (crypto_pwhash(reinterpret_cast<unsigned char *>(out.data()), size_t(out.size()), pw.constData(),
                      size_t(pw.size()), reinterpret_cast<const unsigned char *>(salt.constData()), ops,
                      size_t(memKiB) * 1024, crypto_pwhash_ALG_ARGON2ID13) != 0)
        return {};
    // The 32-byte hash is appended as 64 hex characters.
    return settings + u'$' + QString::fromLatin1(out.toHex());
}

QString randomHex(int bytes)
{
    ensureSodium();
    QByteArray buffer(bytes, '\0');
    randombytes_buf(buffer.data(), size_t(buffer.size()));
    return QString::fromLatin1(buffer.toHex());
}

// Checks only the shape (the prefix and exactly four '$'), not whether the fields parse.
bool looksHashed(const QString &stored) { return stored.startsWith(u"argon2id$") && stored.count(u'$') == 4; }

} // namespace PasswordHash
