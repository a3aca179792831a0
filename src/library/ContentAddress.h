#pragma once

#include <QString>
#include <QUrl>

// Where the instructional pages and videos are: the content server's base address (scheme
// and host, from "Content.ini" [Content] BaseUrl), or the local content folder that
// "kinetrix-db demo" writes, shown under the same paths. The paths and the query key "id"
// are fixed by the content server.
namespace kinetrix::library {

struct ContentSource {
    QUrl base;          // http(s) base address; empty when none is set
    QString localFolder; // "<application folder>/content/" when used instead

    bool isSet() const { return !base.isEmpty() || !localFolder.isEmpty(); }
    // "Content.ini" [Content] BaseUrl, else the content folder when it exists.
    static ContentSource load(const QString &appFolder);
    static QString settingsFileName() { return QStringLiteral("Content.ini"); }
};

// The scheme the web view shows local content under.
inline const QString kLocalScheme = QStringLiteral("kinetrix-content");

QString howToPath(int id);      // "/yoga/imageplayer.php?id=7"
QString practicePath(int id);   // "/yoga/imageplayer2.php?id=7"
QString videoPath(int id);      // "/yoga/video/video_07.mp4"

QUrl howToPage(const ContentSource &source, int id);
QUrl practicePage(const ContentSource &source, int id);
QUrl video(const ContentSource &source, int id);

// The local file that answers a path of the local scheme (pages: "<path>/<id>.html"); empty
// when the path leaves the folder.
QString localFileFor(const QString &folder, const QUrl &url);

// What the windows say instead of a blank page when no content address is set.
QString notSetText();

} // namespace kinetrix::library
