/*
 * Builds Korean messages about a failed file read or write, each headed by the file's native path
 * on its own line. The reason comes from checking the file and its folder in a fixed order, so the
 * first check that fails decides the message. A QFileDevice resource error is reported directly,
 * without that inspection.
 */
#include "FileErrors.h"

#include <QDir>
#include <QFileDevice>
#include <QFileInfo>
#include <QStorageInfo>

namespace {
QString named(const QString &path, const QString &text) { return QDir::toNativeSeparators(path) + u'\n' + text; }

QString reasonFor(const QString &path, bool writing)
{
    const QFileInfo file(path);
    const QFileInfo folder(file.absolutePath());
    if (!folder.exists())
        return QStringLiteral("폴더가 없습니다.");
    if (file.isDir())
        return QStringLiteral("같은 이름의 폴더가 있습니다.");
    if (!writing && !file.exists())
        return QStringLiteral("파일이 없습니다.");
    // For writing, an existing file must itself be writable, while a new file needs a writable
    // folder.
    if (writing && (file.exists() ? !file.isWritable() : !folder.isWritable()))
        return QStringLiteral("이 위치에 파일을 쓸 권한이 없습니다.");
    if (!writing && !file.isReadable())
        return QStringLiteral("이 파일을 읽을 권한이 없습니다.");
    if (writing && QStorageInfo(folder.absoluteFilePath()).bytesAvailable() == 0)
        return QStringLiteral("디스크에 남은 공간이 없습니다.");
    return writing ? QStringLiteral("파일을 저장하지 못했습니다. 다른 프로그램이 이 파일을 열고 있는지 확인하세요.")
                   : QStringLiteral("파일을 읽지 못했습니다. 다른 프로그램이 이 파일을 쓰고 있는지 확인하세요.");
}
} // namespace

QString fileProblemText(const QString &path, bool writing) { return named(path, reasonFor(path, writing)); }

QString fileErrorText(const QFileDevice &file, bool writing)
{
    if (file.error() == QFileDevice::ResourceError)
        return named(file.fileName(), QStringLiteral("디스크 공간이나 시스템 자원이 부족합니다."));
    return fileProblemText(file.fileName(), writing);
}
