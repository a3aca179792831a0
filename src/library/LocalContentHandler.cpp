/*
 * Serves files from a local folder to web views under the local scheme. registerScheme declares
 * the scheme once per process before any view exists. install attaches a handler for one folder to
 * the default profile and swaps it only when the folder changes. requestStarted maps each request
 * URL to a file through localFileFor and replies with the file's bytes.
 */
#include "LocalContentHandler.h"

#include "ContentAddress.h"
#include "WebEngineStart.h"

#include <QBuffer>
#include <QFile>
#include <QMimeDatabase>
#include <QWebEngineProfile>
#include <QWebEngineUrlRequestJob>
#include <QWebEngineUrlScheme>

namespace kinetrix::library {

LocalContentHandler::LocalContentHandler(QString folder, QObject *parent)
    : QWebEngineUrlSchemeHandler(parent), m_folder(std::move(folder))
{
}

void LocalContentHandler::registerScheme()
{
    // The static flag makes later calls do nothing.
    static bool registered = false;
    if (registered)
        return;
    // The sandbox setting must be in place before the web engine starts, and registering the
    // scheme is part of that start.
    prepareWebEngine();
    QWebEngineUrlScheme scheme(kLocalScheme.toLatin1());
    scheme.setSyntax(QWebEngineUrlScheme::Syntax::Host);
    // SecureScheme lets the pages count as a secure context, and LocalAccessAllowed lets them load
    // local resources.
    scheme.setFlags(QWebEngineUrlScheme::SecureScheme | QWebEngineUrlScheme::LocalAccessAllowed);
    QWebEngineUrlScheme::registerScheme(scheme);
    registered = true;
}

void LocalContentHandler::install(const QString &folder)
{
    prepareWebEngine();
    QWebEngineProfile *profile = QWebEngineProfile::defaultProfile();
    const QByteArray scheme = kLocalScheme.toLatin1();
    // The handler already on the scheme is taken to be a LocalContentHandler. For the same folder
    // it is kept; otherwise it is removed and a new one, owned by the profile, is installed.
    if (const QWebEngineUrlSchemeHandler *old = profile->urlSchemeHandler(scheme)) {
        if (static_cast<const LocalContentHandler *>(old)->m_folder == folder)
            return;
        profile->removeUrlScheme(scheme);
    }
    profile->installUrlSchemeHandler(scheme, new LocalContentHandler(folder, profile));
}

void LocalContentHandler::requestStarted(QWebEngineUrlRequestJob *job)
{
    const QString path = localFileFor(m_folder, job->requestUrl());
    QFile file(path);
    // An empty path means localFileFor mapped the URL to nothing. That case and an unreadable file
    // both answer UrlNotFound.
    if (path.isEmpty() || !file.open(QIODevice::ReadOnly)) {
        job->fail(QWebEngineUrlRequestJob::UrlNotFound);
        return;
    }
    // The buffer is parented to the job, so it is freed together with the job.
    auto *body = new QBuffer(job);
    body->setData(file.readAll());
    // The MIME type comes from the file extension only, for example ".html" gives text/html and
    // ".png" gives image/png.
    const QString mime = QMimeDatabase().mimeTypeForFile(path, QMimeDatabase::MatchExtension).name();
    job->reply(mime.toLatin1(), body);
}

} // namespace kinetrix::library
