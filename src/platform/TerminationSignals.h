#pragma once

#include <QObject>

class QSocketNotifier;

// SIGTERM and SIGINT (on Windows: console close and Ctrl+C) as a Qt signal on the UI
// thread, so that the program closes its windows and ends cleanly. The handler only writes
// a byte to a pipe the UI thread watches. The Firebird client library installs handlers of
// its own on its first connection, which swallow these signals: install() again after
// connecting to put ours back.
class TerminationSignals : public QObject {
    Q_OBJECT
public:
    static TerminationSignals &instance();
    // (Re)installs the handlers; cheap, safe to call after every connection.
    void install();
    // Also called inside the signal handler itself, before the UI thread hears of it (which
    // may be busy waiting on a server): it must be async-signal-safe.
    static void setSignalHook(void (*hook)());

signals:
    void terminationRequested();

private:
    TerminationSignals();
    void readPipe();

    QSocketNotifier *m_notifier = nullptr;
};
