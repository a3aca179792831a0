#pragma once

#include <QDate>
#include <QDialog>
#include <functional>

class QDateEdit;
class QPlainTextEdit;

// "개인기록 등록/수정": the date and text of one personal-record note.
class TfmHistoryEdit : public QDialog {
    Q_OBJECT
public:
    explicit TfmHistoryEdit(QWidget *parent = nullptr);

    void setNote(const QDate &date, const QString &text);
    QDate date() const;
    QString text() const;
    // Runs on "저장"; the dialog closes only when it returns true.
    void setSaveAction(std::function<bool()> save) { m_save = std::move(save); }

private:
    std::function<bool()> m_save;
    QDateEdit *edtDate;
    QPlainTextEdit *edtBigo;
};
