#include "GuardedApplication.h"

#include "Prompt.h"

GuardedApplication::GuardedApplication(int &argc, char **argv) : QApplication(argc, argv) {}

bool GuardedApplication::notify(QObject *receiver, QEvent *event)
{
    bool handled = false;
    // The event stops where it failed; whatever the handler had done before stays done.
    runGuarded([&] { handled = QApplication::notify(receiver, event); });
    return handled;
}
