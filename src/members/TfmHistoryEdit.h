#pragma once

#include <QDate>
#include <QDialog>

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

private:
    QDateEdit *edtDate;
    QPlainTextEdit *edtBigo;
};
