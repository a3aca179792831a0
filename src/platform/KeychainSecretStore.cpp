/*
 * Implements the secret store with qtkeychain, turning each asynchronous job into a blocking call
 * by running a local event loop until the job finishes. All entries share one service name and are
 * told apart by key.
 */
#include "SecretStore.h"

#include <QEventLoop>
#include <qt6keychain/keychain.h>

namespace {
const QString kService = QStringLiteral("Kinetrix");

// qtkeychain works asynchronously; the login needs the answer before going on.
template <typename Job> bool runJob(Job &job)
{
    QEventLoop loop;
    // The job lives on the caller's stack, so it must not delete itself when done.
    job.setAutoDelete(false);
    job.setInsecureFallback(false); // never a plain-text file instead of a keychain
    // Connected before start() so that the finish is not missed.
    QObject::connect(&job, &QKeychain::Job::finished, &loop, &QEventLoop::quit);
    job.start();
    loop.exec();
    return job.error() == QKeychain::NoError;
}

class KeychainSecretStore final : public SecretStore {
public:
    bool write(const QString &key, const QString &secret) override
    {
        QKeychain::WritePasswordJob job(kService);
        job.setKey(key);
        job.setTextData(secret);
        return runJob(job);
    }
    QString read(const QString &key) override
    {
        QKeychain::ReadPasswordJob job(kService);
        job.setKey(key);
        // Any keychain error, an unknown key included, yields an empty string.
        return runJob(job) ? job.textData() : QString();
    }
    void remove(const QString &key) override
    {
        QKeychain::DeletePasswordJob job(kService);
        job.setKey(key);
        // Whether the removal succeeded is not reported to the caller.
        runJob(job);
    }
};
} // namespace

std::unique_ptr<SecretStore> SecretStore::createSystem() { return std::make_unique<KeychainSecretStore>(); }
