#pragma once

#include <QDateEdit>

// The date box of every window: "yyyy-MM-dd", typed with or without separators
// ("20270614", "2027-06-14", "2027.06.14", "2027/06/14") over an empty box or a selected
// date, and a calendar that opens at the box's date, or at today's month while the box
// shows its lowest date (an empty box).
class DateEdit : public QDateEdit {
    Q_OBJECT
public:
    explicit DateEdit(QWidget *parent = nullptr);

    // The date a whole typed text stands for, or a null date.
    static QDate parseTyped(const QString &text);

protected:
    QDateTime dateTimeFromText(const QString &text) const override;
    void keyPressEvent(QKeyEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // Whether a key starts a whole date rather than edits one section.
    bool startsTyping() const;
    bool typeKey(QKeyEvent *event);
    void showTyped();
    // Takes the typed text as the date, or shows the date as it was.
    void finishTyping();

    // A whole date being typed: the sections would otherwise take each key for one section
    // and undo a text that is not yet a date.
    bool m_typing = false;
    QString m_typed;
};
