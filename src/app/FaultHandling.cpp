/*
 * Connects the termination signals, the statement deadline and the connect wait window to
 * Database, and closes the program the way a user would when a termination is requested.
 */
#include "FaultHandling.h"

#include "ConnectingWindow.h"
#include "Database.h"
#include "StatementWatchdog.h"
#include "TerminationSignals.h"

#include <QApplication>
#include <QDialog>

void closeProgramCleanly()
{
    for (QWidget *window : QApplication::topLevelWidgets()) {
        // Visible dialogs are rejected first so their exec() calls return as cancelled before the
        // windows are closed.
        if (auto *dialog = qobject_cast<QDialog *>(window); dialog && dialog->isVisible())
            dialog->reject();
    }
    QApplication::closeAllWindows();
    // Ends the loops of dialogs that are still running (their exec() returns) and the main loop.
    QCoreApplication::quit();
}

void installFaultHandling(std::chrono::milliseconds statementDeadline)
{
    Database::setDefaultStatementDeadline(statementDeadline);
    // The raw signal hook goes to StatementWatchdog, which cuts the statements still waiting on a
    // server.
    TerminationSignals::setSignalHook(&StatementWatchdog::terminationRequested);
    TerminationSignals &termination = TerminationSignals::instance();
    termination.install();
    QObject::connect(&termination, &TerminationSignals::terminationRequested, qApp, &closeProgramCleanly);
    // Installed again after every connect, because the database client library can put its own
    // handlers in place.
    Database::setAfterConnect([] { TerminationSignals::instance().install(); });
    Database::setConnectWait(&ConnectingWindow::wait);
}
