/*
 * Drives Firebird's services manager through the fbclient C API. The constructor attaches with a
 * parameter buffer. Each public action encodes a request of tagged values and hands it to run,
 * which starts the service and polls its output until it ends. Every failure reaches the caller as
 * a ServiceError thrown by check, and the attach handle lives until the destructor detaches it.
 */
#include "FirebirdServices.h"

#include "FirebirdStatus.h"

#include <ibase.h>

namespace kinetrix::backup {

namespace {
// Appends the tag, a length and the UTF-8 bytes. The attach buffer takes a one-byte length; action
// requests take a two-byte little-endian one, so 300 bytes are written as 0x2C then 0x01.
void addString(std::string &spb, char tag, const QString &value, bool shortLength)
{
    const QByteArray bytes = value.toUtf8();
    spb += tag;
    if (shortLength) {
        spb += char(bytes.size() & 0xff);
    } else {
        spb += char(bytes.size() & 0xff);
        spb += char((bytes.size() >> 8) & 0xff);
    }
    spb.append(bytes.constData(), size_t(bytes.size()));
}

// Four bytes, least significant first: 1 becomes 01 00 00 00.
void addInt(std::string &spb, char tag, quint32 value)
{
    spb += tag;
    for (int i = 0; i < 4; ++i)
        spb += char((value >> (8 * i)) & 0xff);
}

// A status vector whose first two entries are 1 and nonzero describes an error, and the client's
// text for it becomes the ServiceError detail.
void check(const ISC_STATUS *status)
{
    if (status[0] == 1 && status[1] != 0)
        throw ServiceError(firebirdStatusText(status));
}

void addByte(std::string &spb, char tag, char value)
{
    spb += tag;
    spb += value;
}

int readLength(const char *p) { return int(quint8(p[0])) | (int(quint8(p[1])) << 8); }
} // namespace

FirebirdService::FirebirdService(const ServerConfig &config)
{
    const bool remote = config.mode == ServerConfig::Mode::Server;
    // A remote server is reached as "host/port:service_mgr", e.g. "db1/3050:service_mgr"; the
    // embedded engine by the bare name.
    const QString name = remote ? QStringLiteral("%1/%2:service_mgr").arg(config.host).arg(config.port)
                                : QStringLiteral("service_mgr");
    std::string spb;
    spb += char(isc_spb_version);
    spb += char(isc_spb_current_version);
    // With no user in the config SYSDBA is used, and the password is added only when one is set.
    addString(spb, char(isc_spb_user_name), config.user.isEmpty() ? QStringLiteral("SYSDBA") : config.user, true);
    if (!config.password.isEmpty())
        addString(spb, char(isc_spb_password), config.password, true);
    spb += char(isc_spb_utf8_filename);
    spb += char(0);
    ISC_STATUS_ARRAY status{};
    const QByteArray service = name.toUtf8();
    isc_service_attach(status, 0, service.constData(), &m_handle, static_cast<unsigned short>(spb.size()), spb.data());
    // A failed attach throws here, so no object exists and the destructor does not run for it.
    check(status);
}

FirebirdService::~FirebirdService()
{
    // Zero means nothing to release; a failed detach is ignored.
    if (m_handle) {
        ISC_STATUS_ARRAY status{};
        isc_service_detach(status, &m_handle);
    }
}

void FirebirdService::nbackup(const QString &database, const QString &file, int level, const Tick &tick)
{
    std::string request(1, char(isc_action_svc_nbak));
    addString(request, char(isc_spb_dbname), database, false);
    addString(request, char(isc_spb_nbk_file), file, false);
    addInt(request, char(isc_spb_nbk_level), quint32(level));
    run(request, tick);
}

void FirebirdService::nrestore(const QString &database, const QStringList &files, const Tick &tick)
{
    std::string request(1, char(isc_action_svc_nrest));
    addString(request, char(isc_spb_dbname), database, false);
    // One file tag per file in the order given, so the level 0 file has to come first.
    for (const QString &file : files)
        addString(request, char(isc_spb_nbk_file), file, false);
    run(request, tick);
}

QStringList FirebirdService::validate(const QString &database, const Tick &tick)
{
    std::string request(1, char(isc_action_svc_validate));
    addString(request, char(isc_spb_dbname), database, false);
    return run(request, tick);
}

void FirebirdService::shutDown(const QString &database)
{
    std::string request(1, char(isc_action_svc_properties));
    addString(request, char(isc_spb_dbname), database, false);
    addByte(request, char(isc_spb_prp_shutdown_mode), char(isc_spb_prp_sm_full));
    // Full shutdown with a zero timeout cuts attachments off without waiting.
    addInt(request, char(isc_spb_prp_force_shutdown), 0);
    run(request, {});
}

void FirebirdService::bringOnline(const QString &database)
{
    std::string request(1, char(isc_action_svc_properties));
    addString(request, char(isc_spb_dbname), database, false);
    addByte(request, char(isc_spb_prp_online_mode), char(isc_spb_prp_sm_normal));
    run(request, {});
}

QStringList FirebirdService::run(const std::string &request, const Tick &tick)
{
    ISC_STATUS_ARRAY status{};
    // Starting only launches the action; its output and end are seen through the query loop below.
    isc_service_start(status, &m_handle, nullptr, static_cast<unsigned short>(request.size()), request.data());
    check(status);

    // Reads the report line by line; waiting at most a second lets the caller tick.
    std::string wait;
    addInt(wait, char(isc_info_svc_timeout), 1);
    const char items[] = {char(isc_info_svc_line)};
    QStringList lines;
    for (;;) {
        char buffer[8192];
        isc_service_query(status, &m_handle, nullptr, static_cast<unsigned short>(wait.size()), wait.data(),
                          sizeof(items), items, sizeof(buffer), buffer);
        check(status);
        bool timedOut = false;
        bool gotLine = false;
        const char *p = buffer;
        const char *end = buffer + sizeof(buffer);
        // The reply is a run of tagged items ending at isc_info_end; each output line carries a
        // two-byte length before its text.
        while (p < end && *p != char(isc_info_end)) {
            const char tag = *p++;
            if (tag == char(isc_info_svc_line)) {
                const int length = readLength(p);
                p += 2;
                if (length > 0) {
                    lines << QString::fromUtf8(p, length);
                    gotLine = true;
                }
                p += length;
            } else if (tag == char(isc_info_svc_timeout) || tag == char(isc_info_data_not_ready)) {
                // The service is still working but has no output yet, so the loop keeps polling.
                timedOut = true;
            } else if (tag == char(isc_info_truncated)) {
                // The buffer filled up and more output is waiting, so another query follows at
                // once.
                gotLine = true;
                break;
            } else {
                break;
            }
        }
        // A reply with neither a line nor a timeout means the service has finished; a line of
        // length 0 does not count as output.
        if (!gotLine && !timedOut)
            return lines;
        // Runs after every query, so about once a second while the service has nothing to report.
        if (tick)
            tick();
    }
}

} // namespace kinetrix::backup
