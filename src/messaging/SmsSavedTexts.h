#pragma once

#include <QDateTime>
#include <QList>
#include <QString>

namespace kinetrix::messaging {

// A text kept for later messages ("전송내용저장").
struct SavedText {
    QDateTime saved;
    QString text;
};

// The saved texts of this workstation, newest first, in "SMS_TEXT.json" in the application folder.
namespace SmsSavedTexts {
QString fileName();
// A missing or damaged file reads as no texts.
QList<SavedText> load(const QString &appFolder);
bool save(const QString &appFolder, const QList<SavedText> &texts);
} // namespace SmsSavedTexts

} // namespace kinetrix::messaging
