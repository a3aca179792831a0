#pragma once

#include <QDialog>

class QPlainTextEdit;
class QPushButton;

// "평가자 의견": the evaluator's opinion of an evaluation; "저장" closes with OK when the
// text is not longer than the server stores.
class TfmCheckCommennts : public QDialog {
    Q_OBJECT
public:
    explicit TfmCheckCommennts(QWidget *parent = nullptr);
    void setText(const QString &text);
    QString text() const;
    QPlainTextEdit *editor() const { return memComments; }

private:
    void btnSaveClick();

    QPlainTextEdit *memComments;
    QPushButton *btnSave;
};
