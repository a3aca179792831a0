/*
 * Backs kinetrix-db's update commands: makes a key pair, writes a detached signature next to an
 * installer, or stores a signed installer in the user database. All failures become
 * std::runtime_error through `fail`, which main reports with exit code 1.
 */
#include "UpdateCommands.h"

#include "Database.h"
#include "InstallerSignature.h"
#include "Provisioning.h"
#include "UpdateStore.h"

#include <QFile>
#include <stdexcept>

namespace UpdateCommands {

namespace {
[[noreturn]] void fail(const QString &text) { throw std::runtime_error(text.toStdString()); }

QByteArray readAll(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        fail(QStringLiteral("cannot read %1: %2").arg(path, file.errorString()));
    return file.readAll();
}

QByteArray signatureOf(const QString &version, const QByteArray &installer, const QString &keyFile)
{
    // The key file is read as Latin-1 and trimmed, so a trailing newline does not spoil the key.
    // An empty signature is taken to mean the file holds no usable secret key.
    const QByteArray signature =
        InstallerSignature::sign(version, installer, QString::fromLatin1(readAll(keyFile).trimmed()));
    if (signature.isEmpty())
        fail(QStringLiteral("%1 holds no secret key made by update-keys").arg(keyFile));
    return signature;
}
} // namespace

QString generateKeys(const QString &keyFile)
{
    if (QFile::exists(keyFile))
        fail(QStringLiteral("%1 exists; a key is never overwritten").arg(keyFile));
    const InstallerSignature::KeyPair keys = InstallerSignature::generateKeys();
    QFile file(keyFile);
    // NewOnly makes the open fail even if the file appears after the existence check. Permissions
    // are narrowed before the secret is written, so it is never on disk readable by others.
    if (keys.secretKey.isEmpty() || !file.open(QIODevice::NewOnly | QIODevice::WriteOnly) ||
        !file.setPermissions(QFile::ReadOwner | QFile::WriteOwner) || file.write(keys.secretKey.toLatin1()) < 0)
        fail(QStringLiteral("cannot write %1: %2").arg(keyFile, file.errorString()));
    return keys.publicKey;
}

QString signInstaller(const QString &version, const QString &installer, const QString &keyFile)
{
    const QString target = installer + InstallerSignature::signatureSuffix();
    // Signing happens before the target is opened, so a bad key leaves any existing signature file
    // untouched. WriteOnly replaces an existing one.
    const QByteArray signature = signatureOf(version, readAll(installer), keyFile);
    QFile file(target);
    if (!file.open(QIODevice::WriteOnly) || file.write(signature) < 0)
        fail(QStringLiteral("cannot write %1: %2").arg(target, file.errorString()));
    return target;
}

void publish(const ServerConfig &config, const QString &version, const QString &installer, const QString &keyFile)
{
    const QByteArray file = readAll(installer);
    // The installer is signed before the database is opened, so a wrong key fails without touching
    // or upgrading the user database.
    const QByteArray signature = signatureOf(version, file, keyFile);
    Database users(config, config.userDatabasePath());
    // The schema is brought up to date first, so the store finds the tables it writes to.
    Provisioning::openAndUpgrade(users, SchemaManager::Kind::User);
    UpdateStore::publish(users, version, file, signature);
}

} // namespace UpdateCommands
