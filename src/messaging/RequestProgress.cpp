/*
 * A modal busy box that a request's wait hook runs on. wait() spins a local event loop until the
 * reply finishes, and rejecting the box aborts the reply in flight. The cancel is remembered, so
 * every later wait on the same box aborts its reply at once and returns false.
 */
#include "RequestProgress.h"

#include <QEventLoop>
#include <QLabel>
#include <QNetworkReply>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

namespace kinetrix::messaging {

RequestProgress::RequestProgress(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("fmRequestProgress"));
    setWindowTitle(QStringLiteral("문자전송"));
    // With no close button, only "취소" or Escape rejects the box.
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint & ~Qt::WindowCloseButtonHint);
    setWindowModality(Qt::ApplicationModal);
    auto *bar = new QProgressBar(this);
    bar->setRange(0, 0); // how long the service takes is unknown
    auto *btnCancel = new QPushButton(QStringLiteral("취소"), this);
    btnCancel->setObjectName(QStringLiteral("btnCancelRequest"));
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("문자 서비스에 요청하는 중입니다..."), this));
    layout->addWidget(bar);
    layout->addWidget(btnCancel, 0, Qt::AlignRight);
    connect(this, &QDialog::rejected, this, [this] {
        m_cancelled = true;
        if (m_reply)
            m_reply->abort();
    });
}

bool RequestProgress::wait(QNetworkReply &reply)
{
    if (m_cancelled) {
        reply.abort();
        return false;
    }
    m_reply = &reply;
    if (!isVisible())
        show();
    QEventLoop loop;
    connect(&reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    // A reply that had already finished would never signal again, so the loop runs only while it
    // is pending. abort() from the rejection ends the loop through finished.
    if (!reply.isFinished())
        loop.exec();
    m_reply = nullptr;
    if (m_cancelled)
        return false;
    return true;
}

} // namespace kinetrix::messaging
