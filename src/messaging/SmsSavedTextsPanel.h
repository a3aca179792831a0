#pragma once

#include "SmsSavedTexts.h"

#include <QGroupBox>

class QPushButton;
class QTableWidget;

// The SMS window's saved texts: "전송내용저장" keeps the current text, a double click on a
// row takes a text back into the message, "삭제" removes the selected one.
class SmsSavedTextsPanel : public QGroupBox {
    Q_OBJECT
public:
    SmsSavedTextsPanel(const QString &appFolder, QWidget *parent = nullptr);

    // Keeps `text` at the top of the list; false (and the user told why) when it was not kept.
    bool saveText(const QString &text);
    const QList<kinetrix::messaging::SavedText> &texts() const { return m_texts; }

signals:
    void saveRequested();
    void textChosen(const QString &text);

private:
    void fillGrid();
    void btnDeleteTextClick();
    bool store(const QList<kinetrix::messaging::SavedText> &texts);

    QString m_appFolder;
    QList<kinetrix::messaging::SavedText> m_texts;
    QTableWidget *gridSavedTexts;
    QPushButton *btnDeleteText;
};
