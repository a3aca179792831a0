#pragma once

#include "SoapClient.h"

#include <QDialog>

class QNetworkReply;

namespace kinetrix::messaging {

// Shown while one user action waits on the SMS service: a modal box with "취소", so the
// window never freezes for the whole timeout and the user can stop waiting.
class RequestProgress : public QDialog {
    Q_OBJECT
public:
    explicit RequestProgress(QWidget *parent);

    // Waits for the reply with the box shown; false when "취소" aborted it.
    bool wait(QNetworkReply &reply);
    // wait() as the service client takes it.
    SoapClient::Wait waiter()
    {
        return [this](QNetworkReply &reply) { return wait(reply); };
    }

private:
    QNetworkReply *m_reply = nullptr;
    bool m_cancelled = false;
};

} // namespace kinetrix::messaging
