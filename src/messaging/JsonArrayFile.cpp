#include "JsonArrayFile.h"

#include <QFile>
#include <QJsonDocument>
#include <QSaveFile>

namespace kinetrix::messaging {

namespace {
// Far more than any list of texts or members needs; a bigger file is not ours.
constexpr qint64 kMaxBytes = 8 * 1024 * 1024;
} // namespace

std::optional<QJsonArray> readJsonArray(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly) || file.size() > kMaxBytes)
        return std::nullopt;
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(file.readAll(), &error);
    if (error.error != QJsonParseError::NoError || !document.isArray())
        return std::nullopt;
    return document.array();
}

bool writeJsonArray(const QString &path, const QJsonArray &array)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    const QByteArray bytes = QJsonDocument(array).toJson(QJsonDocument::Indented);
    return file.write(bytes) == bytes.size() && file.commit();
}

} // namespace kinetrix::messaging
