/*
 * Implements the watchdog with one lazily started background thread that polls every live Watch.
 * Each Watch registers a shared Entry with the Guard singleton and unregisters it in its
 * destructor. Holding the Guard mutex, the thread checks each entry's deadline and the termination
 * counter, escalating from fb_cancel_raise to fb_cancel_abort. A cut marks its server unresponsive
 * until markResponsive clears it. The signal handler only increments an atomic counter, which each
 * watch compares with the value it saw at start.
 */
#include "StatementWatchdog.h"

#include <QList>
#include <QSet>
#include <atomic>
#include <condition_variable>
#include <ibase.h>
#include <mutex>
#include <thread>

namespace {
using Clock = std::chrono::steady_clock;
using Ms = StatementWatchdog::Ms;

// Written by the signal handler: must stay lock-free.
std::atomic<int> g_terminations{0};
static_assert(std::atomic<int>::is_always_lock_free);
// The grace between raise and cut, in milliseconds; it is atomic because setCutGrace may run while
// the thread reads it.
std::atomic<long long> g_graceMs{1000};
} // namespace

struct StatementWatchdog::Watch::Entry {
    unsigned handle = 0;
    QString server;
    Watch::Kind kind = Watch::Kind::Statement;
    Clock::time_point deadline;
    Clock::time_point raisedAt;
    // A snapshot of g_terminations at construction; any later change means a termination was
    // requested during this call.
    int terminationsAtStart = 0;
    Outcome outcome = Outcome::InTime;
};

namespace {
using Entry = StatementWatchdog::Watch::Entry;

class Guard {
public:
    static Guard &instance()
    {
        static Guard *single = new Guard; // never destroyed: the thread outlives static destruction
        return *single;
    }

    void add(const std::shared_ptr<Entry> &entry)
    {
        std::lock_guard lock(mutex);
        // The thread starts with the first watch and then runs for the life of the process; it is
        // never joined.
        if (!thread.joinable())
            thread = std::thread([this] { run(); });
        entries.append(entry);
        // Wakes the thread, which may be in an untimed wait from when the list was empty.
        wake.notify_all();
    }

    void remove(const std::shared_ptr<Entry> &entry)
    {
        std::lock_guard lock(mutex);
        // Checks run under the same mutex, so once this returns the thread no longer looks at the
        // entry.
        entries.removeOne(entry);
    }

    bool unresponsive(const QString &server)
    {
        std::lock_guard lock(mutex);
        return unresponsiveServers.contains(server);
    }

    void responsive(const QString &server)
    {
        std::lock_guard lock(mutex);
        unresponsiveServers.remove(server);
    }

    void poke() { wake.notify_all(); }

    std::mutex mutex;
    std::condition_variable wake;
    QList<std::shared_ptr<Entry>> entries;
    QSet<QString> unresponsiveServers;
    std::thread thread;

private:
    static void cancel(Entry &e, int option)
    {
        ISC_STATUS_ARRAY status{};
        isc_db_handle handle = e.handle;
        // Works on a copy of the handle; the status vector is not inspected afterwards.
        fb_cancel_operation(status, &handle, ISC_USHORT(option));
    }

    void cut(Entry &e)
    {
        cancel(e, fb_cancel_abort);
        e.outcome = StatementWatchdog::Outcome::Cut;
        unresponsiveServers.insert(e.server);
    }

    // Called with the mutex held.
    void check(Entry &e, Clock::time_point now)
    {
        if (e.outcome == StatementWatchdog::Outcome::Cut)
            return;
        const bool signalled = g_terminations.load() != e.terminationsAtStart;
        const bool expired = now >= e.deadline;
        // A termination cuts any kind at once. A Detach is never raised: it is cut at its
        // deadline, or immediately when its server is already marked unresponsive.
        if (signalled || (e.kind == StatementWatchdog::Watch::Kind::Detach && (expired || unresponsiveServers.contains(e.server)))) {
            cut(e);
        } else if (e.outcome == StatementWatchdog::Outcome::InTime && expired) {
            cancel(e, fb_cancel_raise);
            e.outcome = StatementWatchdog::Outcome::Cancelled;
            e.raisedAt = now;
        } else if (e.outcome == StatementWatchdog::Outcome::Cancelled &&
                   now >= e.raisedAt + Ms(g_graceMs.load())) {
            cut(e);
        }
    }

    void run()
    {
        std::unique_lock lock(mutex);
        for (;;) {
            // With no entries it sleeps until add() notifies; otherwise it polls every 50 ms, so
            // deadlines are seen within that step.
            if (entries.isEmpty())
                wake.wait(lock);
            else
                wake.wait_for(lock, Ms(50)); // also notices a termination signal
            const auto now = Clock::now();
            for (const auto &e : entries)
                check(*e, now);
        }
    }
};
} // namespace

StatementWatchdog::Watch::Watch(unsigned handle, const QString &server, Ms deadline, Kind kind)
    : m_entry(std::make_shared<Entry>())
{
    m_entry->handle = handle;
    m_entry->server = server;
    m_entry->kind = kind;
    m_entry->terminationsAtStart = g_terminations.load();
    if (terminating())
        deadline = std::min(deadline, closingDeadline());
    m_entry->deadline = Clock::now() + deadline;
    Guard::instance().add(m_entry);
}

StatementWatchdog::Watch::~Watch() { Guard::instance().remove(m_entry); }

StatementWatchdog::Outcome StatementWatchdog::Watch::outcome() const
{
    // Read under the Guard mutex because the thread writes outcome while checking.
    std::lock_guard lock(Guard::instance().mutex);
    return m_entry->outcome;
}

void StatementWatchdog::setCutGrace(Ms grace) { g_graceMs = grace.count(); }

bool StatementWatchdog::isUnresponsive(const QString &server) { return Guard::instance().unresponsive(server); }

void StatementWatchdog::markResponsive(const QString &server) { Guard::instance().responsive(server); }

void StatementWatchdog::terminationRequested() { g_terminations.fetch_add(1); }

// Any request since start counts, since the counter is never reset.
bool StatementWatchdog::terminating() { return g_terminations.load() > 0; }
