/*
 * Turns the server's restore event into a countdown. serverEvent starts a one-second timer and
 * shows a status label and a non-modal notice; tick counts down and, at zero, closes the notice
 * and the main window. The label is a child of the window and this object is parented to it, so
 * both are destroyed with the window.
 */
#include "RestoreSignOut.h"

#include "BackupEngine.h"

#include <QMainWindow>
#include <QStatusBar>

RestoreSignOut::RestoreSignOut(QMainWindow &window, std::chrono::seconds grace)
    : QObject(&window), m_window(window), m_status(new QLabel(&window)), m_grace(grace)
{
    m_status->setObjectName(QStringLiteral("lblRestoreSignOut"));
    m_status->setStyleSheet(QStringLiteral("color: #c00000; font-weight: bold;"));
    m_status->hide();
    window.statusBar()->addPermanentWidget(m_status);
    m_timer.setInterval(1000);
    connect(&m_timer, &QTimer::timeout, this, &RestoreSignOut::tick);
}

QString RestoreSignOut::countdownText() const
{
    return QStringLiteral("서버에서 백업 복원을 시작합니다. 작업을 저장하세요. %1초 뒤 프로그램을 닫습니다.").arg(m_left);
}

void RestoreSignOut::serverEvent(const QString &name)
{
    // Other events are ignored, and so are repeats while a countdown runs, so a second event does
    // not restart the time.
    if (name != kinetrix::backup::restoreSignOutEvent() || isCounting())
        return;
    m_left = int(m_grace.count());
    m_status->setText(countdownText());
    m_status->show();
    // The notice deletes itself on close and the QPointer then reads null, so a new one is built
    // only when none is alive; a reused notice keeps the seconds text from when it was built.
    if (!m_notice) {
        // Not modal: the user finishes and saves what is open while the time runs.
        m_notice = new QMessageBox(QMessageBox::Information, QStringLiteral("백업 복원"),
                                   QStringLiteral("관리자가 서버에서 백업 복원을 시작합니다.\n"
                                                  "작업을 저장하고 프로그램을 닫으세요. %1초 뒤에 프로그램이 닫힙니다.")
                                       .arg(m_left),
                                   QMessageBox::Ok, &m_window);
        m_notice->setAttribute(Qt::WA_DeleteOnClose);
        m_notice->setWindowModality(Qt::NonModal);
    }
    m_notice->show();
    m_timer.start();
}

void RestoreSignOut::tick()
{
    // With the default 60 seconds, the label shows 59 down to 1 and the 60th tick closes the
    // window; a grace of 0 or 1 closes it on the first tick.
    if (--m_left > 0) {
        m_status->setText(countdownText());
        return;
    }
    m_timer.stop();
    if (m_notice)
        m_notice->close();
    // If the window refuses to close, this label keeps asking; the timer is already stopped, so
    // only a new event starts another countdown.
    m_status->setText(QStringLiteral("서버에서 백업 복원을 기다리고 있습니다. 작업을 저장하고 프로그램을 닫으세요."));
    m_window.close();
}
