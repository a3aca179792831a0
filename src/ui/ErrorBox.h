#pragma once

#include <QDialog>

class QPlainTextEdit;
class QPushButton;

// The error box: the message for the user, the original text behind "자세히", and
// "다시 시도" (connect again) and "취소" when reconnecting may help, else "확인".
class ErrorBox : public QDialog {
    Q_OBJECT
public:
    ErrorBox(const QString &text, const QString &detail, bool offerReconnect, QWidget *parent = nullptr);

    bool reconnectChosen() const { return m_reconnect; }
    bool detailVisible() const;

private:
    QPlainTextEdit *m_detail;
    bool m_reconnect = false;
};
