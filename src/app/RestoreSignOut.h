#pragma once

#include <QLabel>
#include <QMessageBox>
#include <QObject>
#include <QPointer>
#include <QTimer>
#include <chrono>

class QMainWindow;

// A restore on the server asks every workstation signed in to sign out. The user is told in a
// notice and in the status bar, with the time left; then the main window is closed as when the
// user closes it, which asks about unsaved work and signs out. A user who keeps the window
// open is asked again in the status bar; the restore waits for a while, then gives up.
class RestoreSignOut : public QObject {
    Q_OBJECT
public:
    explicit RestoreSignOut(QMainWindow &window, std::chrono::seconds grace = std::chrono::seconds(60));
    void serverEvent(const QString &name);

    bool isCounting() const { return m_timer.isActive(); }
    QString statusText() const { return m_status->text(); }
    QMessageBox *notice() const { return m_notice; }

private:
    void tick();
    QString countdownText() const;

    QMainWindow &m_window;
    QLabel *m_status;
    QPointer<QMessageBox> m_notice;
    QTimer m_timer;
    std::chrono::seconds m_grace;
    int m_left = 0;
};
