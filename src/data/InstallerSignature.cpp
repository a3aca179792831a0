#include "InstallerSignature.h"

#include <sodium.h>

namespace InstallerSignature {

namespace {
QByteArray decodeKey(const QString &text, qsizetype size)
{
    const auto decoded = QByteArray::fromBase64Encoding(text.trimmed().toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
    return decoded && decoded.decoded.size() == size ? decoded.decoded : QByteArray();
}

const unsigned char *bytes(const QByteArray &b) { return reinterpret_cast<const unsigned char *>(b.constData()); }
} // namespace

KeyPair generateKeys()
{
    if (sodium_init() < 0)
        return {};
    QByteArray pk(crypto_sign_PUBLICKEYBYTES, '\0');
    QByteArray sk(crypto_sign_SECRETKEYBYTES, '\0');
    crypto_sign_keypair(reinterpret_cast<unsigned char *>(pk.data()), reinterpret_cast<unsigned char *>(sk.data()));
    KeyPair keys{QString::fromLatin1(pk.toBase64()), QString::fromLatin1(sk.toBase64())};
    sodium_memzero(sk.data(), size_t(sk.size()));
    return keys;
}

QByteArray sign(const QByteArray &file, const QString &secretKey)
{
    QByteArray sk = decodeKey(secretKey, crypto_sign_SECRETKEYBYTES);
    if (sk.isEmpty() || sodium_init() < 0)
        return {};
    QByteArray signature(crypto_sign_BYTES, '\0');
    crypto_sign_detached(reinterpret_cast<unsigned char *>(signature.data()), nullptr, bytes(file),
                         (unsigned long long)file.size(), bytes(sk));
    sodium_memzero(sk.data(), size_t(sk.size()));
    return signature;
}

bool verify(const QByteArray &file, const QByteArray &signature, const QString &publicKey)
{
    const QByteArray pk = decodeKey(publicKey, crypto_sign_PUBLICKEYBYTES);
    if (pk.isEmpty() || signature.size() != crypto_sign_BYTES || sodium_init() < 0)
        return false;
    return crypto_sign_verify_detached(bytes(signature), bytes(file), (unsigned long long)file.size(), bytes(pk)) == 0;
}

} // namespace InstallerSignature
