/*
 * Saves bytes through QSaveFile, so the target keeps its old contents unless every byte was
 * written and committed.
 */
#include "FileSaving.h"

#include "FileErrors.h"
#include "Prompt.h"

#include <QSaveFile>

bool saveBytesToFile(const QString &path, const QByteArray &bytes)
{
    QSaveFile file(path);
    if (file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() && file.commit())
        return true;
    Prompt::instance().message(fileErrorText(file, true), Prompt::Icon::Warning);
    return false;
}
