/*
 * Creates libsodium Ed25519 key pairs and signs and verifies installers with the multi-part,
 * prehashed API. Keys travel as base64 and are decoded back to their exact byte size. sign and
 * verify feed the same heading and bytes through hashSigned, so a signature holds only for the
 * version text it was made with.
 */
#include "InstallerSignature.h"

#include <sodium.h>

namespace InstallerSignature {

namespace {
QByteArray decodeKey(const QString &text, qsizetype size)
{
    // Any non-base64 character fails the decoding. A key of the wrong length, such as 31 bytes for
    // a public key, also gives an empty result.
    const auto decoded = QByteArray::fromBase64Encoding(text.trimmed().toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
    return decoded && decoded.decoded.size() == size ? decoded.decoded : QByteArray();
}

const unsigned char *bytes(const QByteArray &b) { return reinterpret_cast<const unsigned char *>(b.constData()); }

// What is signed: the version the installer is published as, then its bytes (Ed25519ph, so
// a 40 MB installer is hashed in place, not copied).
void hashSigned(crypto_sign_state &state, const QString &version, const QByteArray &file)
{
    // The version is trimmed, so " 1.2 " and "1.2" sign alike. The newline after it keeps version
    // "1.2" with bytes "3abc" apart from version "1.23" with bytes "abc".
    const QByteArray head = "Kinetrix installer\n" + version.trimmed().toUtf8() + '\n';
    crypto_sign_init(&state);
    crypto_sign_update(&state, bytes(head), (unsigned long long)head.size());
    crypto_sign_update(&state, bytes(file), (unsigned long long)file.size());
}
} // namespace

KeyPair generateKeys()
{
    if (sodium_init() < 0)
        return {};
    QByteArray pk(crypto_sign_PUBLICKEYBYTES, '\0');
    QByteArray sk(crypto_sign_SECRETKEYBYTES, '\0');
    crypto_sign_keypair(reinterpret_cast<unsigned char *>(pk.data()), reinterpret_cast<unsigned char *>(sk.data()));
    KeyPair keys{QString::fromLatin1(pk.toBase64()), QString::fromLatin1(sk.toBase64())};
    // Only the binary secret key is wiped; its base64 copy leaves in the returned pair.
    sodium_memzero(sk.data(), size_t(sk.size()));
    return keys;
}

QByteArray sign(const QString &version, const QByteArray &file, const QString &secretKey)
{
    QByteArray sk = decodeKey(secretKey, crypto_sign_SECRETKEYBYTES);
    if (sk.isEmpty() || version.trimmed().isEmpty() || sodium_init() < 0)
        return {};
    crypto_sign_state state;
    hashSigned(state, version, file);
    QByteArray signature(crypto_sign_BYTES, '\0');
    crypto_sign_final_create(&state, reinterpret_cast<unsigned char *>(signature.data()), nullptr, bytes(sk));
    sodium_memzero(sk.data(), size_t(sk.size()));
    return signature;
}

bool verify(const QString &version, const QByteArray &file, const QByteArray &signature, const QString &publicKey)
{
    const QByteArray pk = decodeKey(publicKey, crypto_sign_PUBLICKEYBYTES);
    if (pk.isEmpty() || version.trimmed().isEmpty() || signature.size() != crypto_sign_BYTES || sodium_init() < 0)
        return false;
    crypto_sign_state state;
    hashSigned(state, version, file);
    QByteArray sig = signature;
    // Only a zero result from libsodium counts as a valid signature.
    return crypto_sign_final_verify(&state, reinterpret_cast<unsigned char *>(sig.data()), bytes(pk)) == 0;
}

} // namespace InstallerSignature
