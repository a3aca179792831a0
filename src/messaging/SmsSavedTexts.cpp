/*
 * Stores the saved texts as an array of objects, each holding an ISO date and the text. The order
 * is kept as given, so keeping them newest first is up to the caller.
 */
#include "SmsSavedTexts.h"

#include "JsonArrayFile.h"

#include <QJsonObject>

namespace kinetrix::messaging {

namespace {
const QString kSaved = QStringLiteral("saved");
const QString kText = QStringLiteral("text");
} // namespace

QString SmsSavedTexts::fileName() { return QStringLiteral("SMS_TEXT.json"); }

QList<SavedText> SmsSavedTexts::load(const QString &appFolder)
{
    QList<SavedText> texts;
    const std::optional<QJsonArray> array = readJsonArray(appFolder + fileName());
    if (!array)
        return texts;
    for (const QJsonValue &value : *array) {
        const QJsonObject o = value.toObject();
        const QString text = o.value(kText).toString();
        // Entries without text are dropped. An unreadable date is kept as an invalid QDateTime, so
        // the text itself is not lost.
        if (!text.isEmpty())
            texts << SavedText{QDateTime::fromString(o.value(kSaved).toString(), Qt::ISODate), text};
    }
    return texts;
}

bool SmsSavedTexts::save(const QString &appFolder, const QList<SavedText> &texts)
{
    QJsonArray array;
    for (const SavedText &t : texts)
        array.append(QJsonObject{{kSaved, t.saved.toString(Qt::ISODate)}, {kText, t.text}});
    return writeJsonArray(appFolder + fileName(), array);
}

} // namespace kinetrix::messaging
