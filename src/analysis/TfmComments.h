/*
 * Declares the comment dialog. Its text is cut to kMaxLength characters, and the caller supplies
 * its save step through setSaveAction.
 */
#pragma once

#include <QDialog>
#include <functional>

class QPlainTextEdit;

// "분석 코멘트": the overall comment of a picture.
class TfmComments : public QDialog {
    Q_OBJECT
public:
    static constexpr int kMaxLength = 1024;

    explicit TfmComments(QWidget *parent = nullptr);

    void setSaveAction(std::function<bool()> save) { m_save = std::move(save); }
    void setText(const QString &text);
    QString text() const;

private:
    QPlainTextEdit *Memo1;
    std::function<bool()> m_save;
};
