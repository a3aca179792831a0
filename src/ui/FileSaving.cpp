#include "FileSaving.h"

#include "Prompt.h"

#include <QSaveFile>

QString fileErrorText(QFileDevice::FileError error, const QString &path)
{
    QString why;
    switch (error) {
    case QFileDevice::PermissionsError: why = QStringLiteral("이 위치에 파일을 쓸 권한이 없습니다."); break;
    case QFileDevice::ResourceError: why = QStringLiteral("디스크 공간이 부족합니다."); break;
    case QFileDevice::OpenError: why = QStringLiteral("파일을 만들 수 없습니다. 폴더가 있는지 확인하세요."); break;
    default: why = QStringLiteral("파일을 쓰는 중에 오류가 났습니다."); break;
    }
    return QStringLiteral("파일을 저장하지 못했습니다.\n%1\n%2").arg(path, why);
}

bool saveBytesToFile(const QString &path, const QByteArray &bytes)
{
    QSaveFile file(path);
    if (file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() && file.commit())
        return true;
    // QSaveFile reports a refused folder as an open error; say what it is.
    Prompt::instance().message(fileErrorText(file.error(), path), Prompt::Icon::Warning);
    return false;
}
