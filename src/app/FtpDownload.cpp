/*
 * Downloads one file over FTP with libcurl into a QSaveFile, so the target is replaced only when
 * the whole transfer succeeds and the commit works. The write and progress callbacks share a
 * Transfer kept on fetch's stack; a short write or a progress callback returning false stops the
 * transfer. The libcurl result is then mapped to Done, Cancelled, ConnectFailed or Failed.
 */
#include "FtpDownload.h"

#include "FileErrors.h"

#include <QSaveFile>
#include <QUrl>
#include <curl/curl.h>
#include <memory>

namespace {
struct Transfer {
    QSaveFile *file;
    const FtpDownload::Progress *progress;
    bool writeFailed = false;
};

size_t writeChunk(char *data, size_t size, size_t count, void *user)
{
    auto *t = static_cast<Transfer *>(user);
    const qint64 bytes = qint64(size * count);
    // Returning 0 instead of the full size makes libcurl abort the transfer with a write error.
    if (t->file->write(data, bytes) != bytes) {
        t->writeFailed = true;
        return 0;
    }
    return size_t(bytes);
}

int progressed(void *user, curl_off_t total, curl_off_t received, curl_off_t, curl_off_t)
{
    auto *t = static_cast<Transfer *>(user);
    // An empty progress function lets the transfer go on; a non-zero return makes libcurl abort
    // with CURLE_ABORTED_BY_CALLBACK, which fetch reports as Cancelled.
    return (*t->progress && !(*t->progress)(qint64(received), qint64(total))) ? 1 : 0;
}

bool isConnectFailure(CURLcode code)
{
    return code == CURLE_COULDNT_CONNECT || code == CURLE_COULDNT_RESOLVE_HOST || code == CURLE_LOGIN_DENIED ||
           code == CURLE_FTP_WEIRD_SERVER_REPLY || code == CURLE_OPERATION_TIMEDOUT ||
           code == CURLE_FTP_ACCEPT_FAILED || code == CURLE_FTP_CANT_GET_HOST || code == CURLE_RECV_ERROR;
}

void initOnce()
{
    // A function-local static is initialised once even with concurrent callers, so the global init
    // runs a single time per process.
    static const bool done = curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK;
    Q_UNUSED(done);
}
} // namespace

FtpDownload::Result FtpDownload::fetch(const Source &source, const QString &target, const Progress &progress,
                                       QString *error)
{
    initOnce();
    QUrl url;
    url.setScheme(QStringLiteral("ftp"));
    url.setHost(source.host);
    url.setPort(source.port);
    url.setPath(source.remotePath);
    QSaveFile file(target);
    if (!file.open(QIODevice::WriteOnly)) {
        if (error)
            *error = fileErrorText(file, true);
        return Result::Failed;
    }
    std::unique_ptr<CURL, decltype(&curl_easy_cleanup)> curl(curl_easy_init(), curl_easy_cleanup);
    Transfer transfer{&file, &progress};
    const QByteArray address = url.toEncoded();
    const QByteArray user = source.user.toUtf8();
    const QByteArray password = source.password.toUtf8();
    CURL *c = curl.get();
    curl_easy_setopt(c, CURLOPT_URL, address.constData());
    // Credentials apart from the address, so they never show in an error text.
    curl_easy_setopt(c, CURLOPT_USERNAME, user.isEmpty() ? "anonymous" : user.constData());
    curl_easy_setopt(c, CURLOPT_PASSWORD, password.constData());
    // Only FTP and FTPS are allowed, so the transfer cannot be sent to another protocol.
    curl_easy_setopt(c, CURLOPT_PROTOCOLS_STR, "ftp,ftps");
    curl_easy_setopt(c, CURLOPT_CONNECTTIMEOUT, 15L);
    // No overall limit (a large installer on a slow line may take long), but a stalled one ends.
    curl_easy_setopt(c, CURLOPT_LOW_SPEED_LIMIT, 1L);
    curl_easy_setopt(c, CURLOPT_LOW_SPEED_TIME, 60L);
    curl_easy_setopt(c, CURLOPT_WRITEFUNCTION, writeChunk);
    curl_easy_setopt(c, CURLOPT_WRITEDATA, &transfer);
    curl_easy_setopt(c, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(c, CURLOPT_XFERINFOFUNCTION, progressed);
    curl_easy_setopt(c, CURLOPT_XFERINFODATA, &transfer);
    const CURLcode code = curl_easy_perform(c);
    if (code == CURLE_OK && file.commit())
        return Result::Done;
    // Drops the partly written data, so a file already at the target stays as it was.
    file.cancelWriting();
    if (error)
        *error = QString::fromUtf8(curl_easy_strerror(code));
    if (code == CURLE_ABORTED_BY_CALLBACK)
        return Result::Cancelled;
    return isConnectFailure(code) ? Result::ConnectFailed : Result::Failed;
}
