#pragma once

#include <QDialog>

class ConnectAttempt;

// "서버에 연결하는 중…": shown while a connection attempt runs on its worker thread, with
// a cancel button. Appears only when connecting takes longer than a moment.
class ConnectingWindow : public QDialog {
    Q_OBJECT
public:
    explicit ConnectingWindow(const QString &where, QWidget *parent = nullptr);

    // The connect-wait of the data layer (Database::setConnectWait): false when cancelled.
    static bool wait(ConnectAttempt &attempt);
};
