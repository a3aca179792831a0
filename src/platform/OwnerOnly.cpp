/*
 * Keeps the program's folders private. createPrivateFolder makes the missing folders and leaves a
 * marker file in each one it made. restrictToOwner tightens permissions only inside a folder
 * carrying that marker. isOwnFolder is the marker check.
 */
#include "OwnerOnly.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QStringList>

namespace {
constexpr QFile::Permissions kFolder = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner;
constexpr QFile::Permissions kFile = QFile::ReadOwner | QFile::WriteOwner;
// Left in every folder the program creates, so it never tightens a folder it only uses.
const QString kMark = QStringLiteral(".kinetrix-folder");

QString markOf(const QString &folder) { return QDir(folder).filePath(kMark); }
} // namespace

bool isOwnFolder(const QString &folder) { return QFileInfo(folder).isDir() && QFile::exists(markOf(folder)); }

bool createPrivateFolder(const QString &folder)
{
    QStringList missing;
    // Collects every missing ancestor, outermost first: for /a/b/c with only /a existing this
    // gives /a/b, then /a/b/c. The parent == path check stops at the filesystem root.
    for (QString path = QDir::cleanPath(QDir(folder).absolutePath()); !QFileInfo::exists(path);) {
        missing.prepend(path);
        const QString parent = QFileInfo(path).path();
        if (parent == path)
            break;
        path = parent;
    }
    bool ok = QDir().mkpath(folder);
    for (const QString &created : missing) {
        QFile mark(markOf(created));
        // The call comes before && ok, so every created folder gets its mark and permissions even
        // after an earlier step failed.
        ok = mark.open(QIODevice::WriteOnly) && ok;
        mark.close();
        ok = QFile::setPermissions(created, kFolder) && ok;
    }
    return ok;
}

bool restrictToOwner(const QString &folder)
{
    // An unmarked folder was not made by the program, so nothing is touched.
    if (!isOwnFolder(folder))
        return false;
    bool ok = QFile::setPermissions(folder, kFolder);
    QDirIterator it(folder, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        // Links are skipped, so whatever they point at keeps its permissions.
        if (it.fileInfo().isSymLink())
            continue;
        // Folders get rwx------ and files rw-------; a failure is remembered, but the walk carries
        // on.
        ok = QFile::setPermissions(path, it.fileInfo().isDir() ? kFolder : kFile) && ok;
    }
    return ok;
}
