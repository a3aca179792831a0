/*
 * Turns SIGTERM and SIGINT into a Qt signal. The handler runs the optional hook and writes one
 * byte into a nonblocking socket pair. A socket notifier watches the other end on the UI thread,
 * and readPipe emits terminationRequested.
 */
#include "TerminationSignals.h"

#include <QSocketNotifier>
#include <csignal>
#include <fcntl.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {
// Element 0 is written by the signal handler; element 1 is read through the notifier.
int g_pipe[2] = {-1, -1};
void (*volatile g_hook)() = nullptr;

extern "C" void onTerminationSignal(int)
{
    if (g_hook)
        g_hook();
    const char byte = 1;
    // Async-signal-safe; a full pipe already holds a pending request.
    [[maybe_unused]] const ssize_t written = ::write(g_pipe[0], &byte, 1);
}
} // namespace

TerminationSignals &TerminationSignals::instance()
{
    static TerminationSignals single;
    return single;
}

TerminationSignals::TerminationSignals()
{
    if (::socketpair(AF_UNIX, SOCK_STREAM, 0, g_pipe) != 0)
        return;
    // Nonblocking, so neither the handler's write nor the drain loop can hang; close-on-exec keeps
    // both ends out of child processes.
    for (int fd : g_pipe) {
        ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) | O_NONBLOCK);
        ::fcntl(fd, F_SETFD, FD_CLOEXEC);
    }
    m_notifier = new QSocketNotifier(g_pipe[1], QSocketNotifier::Read, this);
    connect(m_notifier, &QSocketNotifier::activated, this, &TerminationSignals::readPipe);
}

void TerminationSignals::setSignalHook(void (*hook)()) { g_hook = hook; }

void TerminationSignals::install()
{
    // If the socket pair could not be made there is nowhere to report a signal, so the default
    // handlers stay.
    if (!m_notifier)
        return;
    struct sigaction action = {};
    action.sa_handler = onTerminationSignal;
    sigemptyset(&action.sa_mask);
    // Interrupted system calls resume instead of failing with EINTR.
    action.sa_flags = SA_RESTART;
    sigaction(SIGTERM, &action, nullptr);
    sigaction(SIGINT, &action, nullptr);
}

void TerminationSignals::readPipe()
{
    char buffer[16];
    bool requested = false;
    // Drains every pending byte, so several signals in a row produce a single emission.
    while (::read(g_pipe[1], buffer, sizeof buffer) > 0)
        requested = true;
    if (requested)
        emit terminationRequested();
}
