#pragma once

#include <QString>

// Salted argon2id password hashes. A stored hash reads "argon2id$<ops>$<memKiB>$<salt>$<hash>"
// (salt and hash in hex); its first four fields are the "settings" the server hands out at
// login so that the client can derive the same hash from what the user typed.
namespace PasswordHash {
QString create(const QString &password);
QString settingsOf(const QString &stored);
// Derives the full stored form from settings and a password; empty for malformed settings.
QString derive(const QString &password, const QString &settings);
bool looksHashed(const QString &stored);
// Random bytes from the OS generator as lower-case hex (decoy salts, generated passwords).
QString randomHex(int bytes);
} // namespace PasswordHash
