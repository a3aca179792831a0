#include "DemoContent.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QPainter>
#include <QSaveFile>

namespace kinetrix::library::DemoContent {

namespace {
bool writeFile(const QString &path, const QByteArray &bytes, QString *error)
{
    // The target folder must exist before the save file can open, so parent folders are made
    // first; if that fails, the open below fails and reports it.
    QDir().mkpath(QFileInfo(path).absolutePath());
    // QSaveFile writes to a temporary file and only replaces the target on commit, so a failed
    // write leaves no partial file at path.
    QSaveFile file(path);
    if (file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() && file.commit())
        return true;
    // error may be null, and then the false return is the only report.
    if (error)
        *error = path + QStringLiteral(": ") + file.errorString();
    return false;
}

// A simple figure standing in for the centre's own pictures.
QByteArray picture(QColor tone)
{
    // The 480 by 320 size matches the width and height the page gives its img tag.
    QImage image(480, 320, QImage::Format_RGB32);
    image.fill(QColor(248, 250, 252));
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(tone, 8, Qt::SolidLine, Qt::RoundCap));
    p.drawEllipse(QPointF(240, 70), 28, 28);
    p.drawLine(240, 98, 240, 200);
    p.drawLine(240, 130, 180, 170);
    p.drawLine(240, 130, 300, 170);
    p.drawLine(240, 200, 200, 280);
    p.drawLine(240, 200, 280, 280);
    p.end(); // no text: kinetrix-db runs without a GUI application, and the page has the title
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

QByteArray page(const QString &title, const QString &kind, const QString &imagePath)
{
    const QString escaped = title.toHtmlEscaped();
    return QStringLiteral("<!DOCTYPE html><html lang=\"ko\"><head><meta charset=\"utf-8\"><title>%1</title></head>"
                          "<body style=\"font-family: sans-serif; margin: 24px\"><h2>%2 - %1</h2>"
                          "<img src=\"%3\" alt=\"%1\" width=\"480\" height=\"320\">"
                          "<p>센터의 콘텐츠 서버가 설정되면 이 자리에 실제 안내 페이지가 나옵니다.</p></body></html>")
        .arg(escaped, kind, imagePath)
        .toUtf8();
}

bool writePages(const QString &folder, const Pages &pages, const QString &script, const QString &kind,
                QColor tone, QString *error)
{
    for (const auto &[id, title] : pages) {
        // Example: script "imageplayer" and ID 7 give "/yoga/images/imageplayer_7.png". The page
        // keeps the leading slash for its img src, while mid(1) drops it to form the file path
        // under folder.
        const QString image = QStringLiteral("/yoga/images/%1_%2.png").arg(script).arg(id);
        // The || short-circuits, so a page is not written when its picture fails. The first
        // failure leaves the loop with error already set by writeFile.
        if (!writeFile(folder + image.mid(1), picture(tone), error)
            || !writeFile(folder + QStringLiteral("yoga/%1.php/%2.html").arg(script).arg(id), page(title, kind, image),
                          error))
            return false;
    }
    return true;
}
} // namespace

QByteArray sampleVideo()
{
    QFile file(QStringLiteral(":/kinetrix/library/exercise.mp4"));
    // When the resource cannot be opened the result is empty, and write then still writes
    // zero-byte video files.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

bool write(const QString &folder, const Pages &howTo, const Pages &exercises, QString *error)
{
    // The root ends in a slash so the relative paths below can be appended directly.
    const QString root = QDir(folder).absolutePath() + u'/';
    if (!writePages(root, howTo, QStringLiteral("imageplayer"), QStringLiteral("측정방법"), QColor(31, 78, 156), error)
        || !writePages(root, exercises, QStringLiteral("imageplayer2"), QStringLiteral("운동처방"), QColor(0, 128, 96),
                       error))
        return false;
    // The video is read once and the same bytes are written for every exercise.
    const QByteArray video = sampleVideo();
    // IDs are padded to at least two digits: ID 5 gives "yoga/video/video_05.mp4", and ID 123
    // gives "video_123.mp4".
    for (const auto &entry : exercises)
        if (!writeFile(root + QStringLiteral("yoga/video/video_%1.mp4").arg(entry.first, 2, 10, QLatin1Char('0')),
                       video, error))
            return false;
    return true;
}

} // namespace kinetrix::library::DemoContent
