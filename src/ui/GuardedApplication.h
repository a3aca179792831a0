#pragma once

#include <QApplication>

// The application object with the last safety net: an exception that a window's event
// handler or slot let through is shown in the standard error box (in Korean) and the
// program keeps running, instead of ending with the user's unsaved work.
class GuardedApplication : public QApplication {
    Q_OBJECT
public:
    GuardedApplication(int &argc, char **argv);
    bool notify(QObject *receiver, QEvent *event) override;
};
