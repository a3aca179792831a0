#pragma once

#include "ServerConfig.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <stdexcept>

namespace kinetrix::backup {

// A service call of Firebird's services manager that failed; `detail` keeps the engine's text.
class ServiceError : public std::runtime_error {
public:
    ServiceError(const QString &detail) : std::runtime_error(detail.toStdString()), m_detail(detail) {}
    QString detail() const { return m_detail; }

private:
    QString m_detail;
};

// Firebird's services manager (fbclient: isc_service_attach / isc_service_start), on the
// embedded engine or on the server named by the config. Paths are as the engine sees them.
// While a service runs, `tick` is called about once a second; the services manager of
// Firebird 3 cannot stop a running nbackup, so the caller decides what to do afterwards.
class FirebirdService {
public:
    using Tick = std::function<void()>;

    explicit FirebirdService(const ServerConfig &config); // throws ServiceError
    ~FirebirdService();
    FirebirdService(const FirebirdService &) = delete;
    FirebirdService &operator=(const FirebirdService &) = delete;

    void nbackup(const QString &database, const QString &file, int level, const Tick &tick = {});
    // Builds `database` (which must not exist) from a level 0 file and its increments in order.
    void nrestore(const QString &database, const QStringList &files, const Tick &tick = {});
    // Online validation; returns the service's report lines.
    QStringList validate(const QString &database, const Tick &tick = {});
    // Full shutdown at once: whoever is still attached is cut off and nobody attaches until
    // the database is brought online again.
    void shutDown(const QString &database);
    void bringOnline(const QString &database);

private:
    QStringList run(const std::string &request, const Tick &tick);

    unsigned m_handle = 0;
};

} // namespace kinetrix::backup
