/*
 * Offers a blocking wait on a ConnectAttempt, with a modal window that appears only after a delay
 * and can cancel the wait. wait returns at once for a finished attempt. Otherwise it runs a local
 * event loop until the attempt finishes or the window is rejected.
 */
#include "ConnectingWindow.h"

#include "ConnectAttempt.h"

#include <QApplication>
#include <QEventLoop>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace {
// A connection on the local network answers well within this; no window flashes for it.
constexpr int kShowAfterMs = 300;
} // namespace

ConnectingWindow::ConnectingWindow(const QString &where, QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("ConnectingWindow"));
    setWindowTitle(QApplication::applicationDisplayName());
    setModal(true);
    auto *text = new QLabel(QStringLiteral("서버에 연결하는 중…\n%1").arg(where), this);
    text->setObjectName(QStringLiteral("lblConnecting"));
    text->setAlignment(Qt::AlignCenter);
    auto *cancel = new QPushButton(QStringLiteral("취소"), this);
    cancel->setObjectName(QStringLiteral("btnCancel"));
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(text);
    layout->addWidget(cancel, 0, Qt::AlignHCenter);
    setMinimumWidth(320);
}

bool ConnectingWindow::wait(ConnectAttempt &attempt)
{
    if (attempt.isFinished())
        return true;
    // Parented to the active window so the modal dialog sits over it. The window lives on the
    // stack and goes away when wait returns.
    ConnectingWindow window(attempt.where(), QApplication::activeWindow());
    QEventLoop loop;
    bool cancelled = false;
    connect(&attempt, &ConnectAttempt::finished, &loop, &QEventLoop::quit);
    // The cancel button, Escape and closing the window all reject the dialog, which stops the loop
    // and makes wait return false.
    connect(&window, &QDialog::rejected, &loop, [&] {
        cancelled = true;
        loop.quit();
    });
    // The timer is tied to the window, so it cannot fire after wait has returned and the window is
    // gone.
    QTimer::singleShot(kShowAfterMs, &window, [&window] { window.show(); });
    loop.exec();
    // An attempt that finishes after the window was already shown still returns true.
    return !cancelled;
}
