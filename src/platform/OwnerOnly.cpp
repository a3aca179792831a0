#include "OwnerOnly.h"

#include <QDirIterator>
#include <QFile>
#include <QFileInfo>

namespace {
constexpr QFile::Permissions kFolder = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner;
constexpr QFile::Permissions kFile = QFile::ReadOwner | QFile::WriteOwner;
} // namespace

bool restrictToOwner(const QString &folder)
{
    if (!QFileInfo(folder).isDir())
        return false;
    bool ok = QFile::setPermissions(folder, kFolder);
    QDirIterator it(folder, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        if (it.fileInfo().isSymLink())
            continue;
        ok = QFile::setPermissions(path, it.fileInfo().isDir() ? kFolder : kFile) && ok;
    }
    return ok;
}
