/*
 * Builds content page and video addresses from a ContentSource. The source is a checked http(s)
 * base URL from the settings file, else the application's content folder if it exists, else
 * nothing. under joins a fixed path to whichever is set, and gives an empty URL when neither is.
 * localFileFor maps a local-scheme URL back to a file path inside the folder.
 */
#include "ContentAddress.h"

#include "IniFile.h"

#include <QDir>
#include <QFileInfo>
#include <QUrlQuery>

namespace kinetrix::library {

namespace {
QUrl under(const ContentSource &source, const QString &path)
{
    if (!source.base.isEmpty()) {
        QString base = source.base.toString();
        while (base.endsWith(u'/'))
            base.chop(1);
        return QUrl(base + path);
    }
    if (source.localFolder.isEmpty())
        return {};
    QUrl url(kLocalScheme + QStringLiteral("://local") + path);
    return url;
}
} // namespace

ContentSource ContentSource::load(const QString &appFolder)
{
    ContentSource source;
    const IniFile ini(appFolder + settingsFileName());
    const QString base = ini.value(QStringLiteral("Content"), QStringLiteral("BaseUrl")).trimmed();
    const QUrl url(base, QUrl::StrictMode);
    // A base URL that is unparseable, not http or https, or without a host is ignored entirely.
    // The folder is only checked when no usable base URL exists.
    if (url.isValid() && (url.scheme() == u"http" || url.scheme() == u"https") && !url.host().isEmpty())
        source.base = url;
    else if (QFileInfo(appFolder + QStringLiteral("content")).isDir())
        source.localFolder = QDir(appFolder + QStringLiteral("content")).absolutePath() + u'/';
    return source;
}

QString howToPath(int id) { return QStringLiteral("/yoga/imageplayer.php?id=") + QString::number(id); }

QString practicePath(int id) { return QStringLiteral("/yoga/imageplayer2.php?id=") + QString::number(id); }

// The id is zero-padded to two digits: 7 gives "video_07.mp4", while 123 stays "video_123.mp4".
QString videoPath(int id) { return QStringLiteral("/yoga/video/video_%1.mp4").arg(id, 2, 10, QLatin1Char('0')); }

QUrl howToPage(const ContentSource &source, int id) { return under(source, howToPath(id)); }

QUrl practicePage(const ContentSource &source, int id) { return under(source, practicePath(id)); }

QUrl video(const ContentSource &source, int id)
{
    // The media player reads local files directly; only pages need the scheme.
    if (source.base.isEmpty() && !source.localFolder.isEmpty())
        return QUrl::fromLocalFile(source.localFolder + videoPath(id).mid(1));
    return under(source, videoPath(id));
}

QString localFileFor(const QString &folder, const QUrl &url)
{
    // cleanPath resolves "..", so "/a/../../x" becomes "../x". That path is rejected below along
    // with an empty one.
    QString relative = QDir::cleanPath(url.path());
    if (relative.startsWith(u'/'))
        relative.remove(0, 1);
    if (relative.isEmpty() || relative.startsWith(QStringLiteral("..")))
        return {};
    const QString id = QUrlQuery(url).queryItemValue(QStringLiteral("id"));
    if (!id.isEmpty()) {
        bool number = false;
        id.toInt(&number);
        if (!number)
            return {};
        // A numeric id turns the page into a file: "/yoga/imageplayer.php?id=7" maps to
        // "yoga/imageplayer.php/7.html". A non-numeric id gives an empty result.
        relative += u'/' + id + QStringLiteral(".html");
    }
    return QDir(folder).filePath(relative);
}

QString notSetText()
{
    return QStringLiteral("콘텐츠 서버 주소가 설정되어 있지 않습니다.\n"
                          "프로그램 폴더의 Content.ini [Content] BaseUrl에 주소를 적으세요.");
}

} // namespace kinetrix::library
