#pragma once

#include <QObject>
#include <QString>
#include <functional>

class QLocalServer;

// The running copies of the program on this machine. Each copy listens on a local socket and
// leaves its name in a shared folder; an installer about to replace the program's files asks
// the others to close through their normal close path (sign-out included) instead of
// terminating them.
class RunningCopies : public QObject {
    Q_OBJECT
public:
    explicit RunningCopies(const QString &folder = defaultFolder(), QObject *parent = nullptr);
    ~RunningCopies() override;

    // Registers this copy; `closeRequested` runs (on the event loop) when another asks it to close.
    bool listen(std::function<void()> closeRequested);
    // Asks every other registered copy to close; returns how many confirmed. Names of copies
    // that no longer run are removed.
    int askOthersToClose();

    static QString defaultFolder();

private:
    void answer();

    QString m_folder;
    QString m_name;
    QLocalServer *m_server = nullptr;
    std::function<void()> m_closeRequested;
};
