#pragma once

#include <QByteArray>
#include <QString>

// Detached Ed25519 signatures of installers, over the version they are published as and
// their bytes: an older signed installer cannot be offered again as a newer version. The
// publisher keeps the secret key; every workstation has the public key in its settings and
// runs only what verifies against it. Keys travel as base64 text.
namespace InstallerSignature {

struct KeyPair {
    QString publicKey; // base64 of 32 bytes
    QString secretKey; // base64 of 64 bytes
};

KeyPair generateKeys();
// Empty when the secret key is malformed or the version empty.
QByteArray sign(const QString &version, const QByteArray &file, const QString &secretKey);
// False for a missing, malformed or wrong signature, another version and a malformed key.
bool verify(const QString &version, const QByteArray &file, const QByteArray &signature, const QString &publicKey);

// Where the signature of a downloaded installer lives: beside it, with this suffix.
inline QString signatureSuffix() { return QStringLiteral(".sig"); }

} // namespace InstallerSignature
