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

signals:
    void terminationRequested();

private:
    TerminationSignals();
    void readPipe();

    QSocketNotifier *m_notifier = nullptr;
};
