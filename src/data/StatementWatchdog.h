#pragma once

#include <QString>
#include <chrono>
#include <memory>

// Keeps calls to a database server within a deadline. A watched call that outlives it is
// cancelled from a thread of its own (fb_cancel_operation, raise): a server that is merely
// busy stops the statement and keeps the connection. A server that does not answer even
// that (stopped, or the network gone) has the connection cut on the client side a moment
// later, which ends the waiting call at once; its server then counts as unresponsive, so
// that closing its other connections does not wait on it either.
//
// A termination signal cuts every call that is running at once, and later calls (the
// sign-out and the detaches on the way out) get only a short deadline.
class StatementWatchdog {
public:
    using Ms = std::chrono::milliseconds;

    // How a watched call ended, as far as the watchdog is concerned.
    enum class Outcome { InTime, Cancelled, Cut };

    // Watches one call on the connection `handle` (an isc_db_handle) while it lives.
    class Watch {
    public:
        enum class Kind {
            Statement, // raise at the deadline, cut a moment later
            Detach,    // only cutting ends a detach; at once when the server is unresponsive
        };
        Watch(unsigned handle, const QString &server, Ms deadline, Kind kind = Kind::Statement);
        ~Watch();
        Watch(const Watch &) = delete;
        Watch &operator=(const Watch &) = delete;
        Outcome outcome() const;
        struct Entry;

    private:
        std::shared_ptr<Entry> m_entry;
    };

    // How long after the raise a call still waiting is cut.
    static void setCutGrace(Ms grace);
    // Whether a call to `server` was cut for not answering since the last good connect.
    static bool isUnresponsive(const QString &server);
    static void markResponsive(const QString &server);

    // Async-signal-safe: called from the termination signal handler.
    static void terminationRequested();
    // The deadline of calls made after a termination request.
    static Ms closingDeadline() { return Ms(1500); }
    static bool terminating();
};
