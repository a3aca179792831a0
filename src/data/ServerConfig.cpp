/*
 * Reads the [Server] section of Server.ini into a ServerConfig and derives database paths from it.
 * load() finds the ini through AppFolders and rejects unreadable lines, foreign sections and
 * unknown keys. It then parses Mode, Host, Port and Root, each cleaned of inline comments and
 * whitespace, and every refusal is a ConfigError carrying a Korean message. The root always ends
 * in a separator, so the path helpers append file names to it directly. as() copies a loaded
 * config with an account attached, and isLocal() and describe() report where the files are.
 */
#include "ServerConfig.h"
#include "AppFolders.h"
#include <QFileInfo>

#include <QDir>
#include <QRegularExpression>
#include "IniFile.h"

#include <stdexcept>

namespace {
const QString kSection = QStringLiteral("Server");
const QString kServerRoot = QStringLiteral("D:\\fb_data\\PoseraYoga\\");

// Picks the separator the root already uses: one backslash anywhere gives '\', otherwise '/', so
// joined paths follow the root's own style.
QChar separatorOf(const QString &root) { return root.contains(u'\\') ? u'\\' : u'/'; }

QString withTrailingSeparator(QString root)
{
    if (!root.isEmpty() && !root.endsWith(u'/') && !root.endsWith(u'\\'))
        root += separatorOf(root);
    return root;
}
} // namespace

QString ServerConfig::cleanValue(const QString &raw)
{
    // Everything from the first ';' on is dropped, so a value can never contain a semicolon: "3051
    // ; test port" gives "3051".
    const qsizetype comment = raw.indexOf(u';');
    return (comment < 0 ? raw : raw.left(comment)).trimmed();
}

namespace {
QString setting(const IniFile &ini, const QString &key) { return ServerConfig::cleanValue(ini.value(kSection, key)); }

ServerConfig::Mode modeOf(const QString &text)
{
    // A missing or empty Mode means embedded, and case is ignored, so "Server" and "SERVER" both
    // select server mode.
    if (text.isEmpty() || text.compare(u"embedded", Qt::CaseInsensitive) == 0)
        return ServerConfig::Mode::Embedded;
    if (text.compare(u"server", Qt::CaseInsensitive) == 0)
        return ServerConfig::Mode::Server;
    throw ConfigError(QStringLiteral("Server.ini의 Mode 값 \"%1\"을(를) 알 수 없습니다.\n"
                                     "embedded 또는 server 중 하나로 지정하세요.")
                          .arg(text));
}

// Keys of a workstation's Server.ini; User and Password are read by nothing, left from older
// versions that kept the account there.
const QStringList kKnownKeys = {QStringLiteral("Mode"), QStringLiteral("Host"), QStringLiteral("Port"),
                                QStringLiteral("Root"), QStringLiteral("User"), QStringLiteral("Password")};

QString quotedList(const QStringList &items)
{
    QStringList quoted;
    for (const QString &item : items)
        quoted << u'"' + item + u'"';
    return quoted.join(QStringLiteral(", "));
}

// A misspelt key or section would silently open the embedded databases: refuse it instead.
void checkWritten(const IniFile &ini)
{
    // Any line IniFile could not parse stops loading, and all such lines are listed in one
    // message.
    if (!ini.unreadLines().isEmpty())
        throw ConfigError(QStringLiteral("Server.ini의 다음 줄을 읽을 수 없습니다: %1\n"
                                         "[Server] 아래에 \"키 = 값\" 형식으로 쓰세요.")
                              .arg(quotedList(ini.unreadLines())));
    QStringList unknown;
    // Section names and keys are both compared without case, so [server] and "port" are accepted;
    // every bad section and key is gathered into a single error.
    for (const QString &section : ini.sections())
        if (section.compare(kSection, Qt::CaseInsensitive) != 0)
            unknown << u'[' + section + u']';
    for (const QString &key : ini.keys(kSection))
        if (!kKnownKeys.contains(key, Qt::CaseInsensitive))
            unknown << key;
    if (!unknown.isEmpty())
        throw ConfigError(QStringLiteral("Server.ini에 알 수 없는 항목이 있습니다: %1\n"
                                         "[Server] 구역의 Mode, Host, Port, Root만 쓸 수 있습니다.")
                              .arg(quotedList(unknown)));
}

int portOf(const QString &text)
{
    // An empty Port falls back to 3050, the same default the struct holds.
    if (text.isEmpty())
        return 3050;
    bool ok = false;
    const int port = text.toInt(&ok);
    // Non-numeric text, 0 and anything above 65535 are refused: "70000" throws, while "8080" gives
    // 8080.
    if (!ok || port < 1 || port > 65535)
        throw ConfigError(QStringLiteral("Server.ini의 Port 값 \"%1\"이(가) 올바르지 않습니다.").arg(text));
    return port;
}
} // namespace

// Builds AppFolders from the single folder, using it for the first two members and leaving the
// third default.
ServerConfig ServerConfig::load(const QString &appFolder) { return load(AppFolders{appFolder, appFolder, {}}); }

ServerConfig ServerConfig::load(const AppFolders &folders)
{
    ServerConfig c;
    c.appFolder = folders.data;
    // settingsFile decides which Server.ini is read, and the chosen path is kept for describe().
    c.iniPath = folders.settingsFile(fileName());
    const IniFile ini(c.iniPath);
    // Validation runs before any value is parsed, so a misspelt key fails even when Mode, Host and
    // Port are valid.
    checkWritten(ini);
    c.mode = modeOf(setting(ini, QStringLiteral("Mode")));
    c.host = setting(ini, QStringLiteral("Host"));
    c.port = portOf(setting(ini, QStringLiteral("Port")));
    // Host is required only in server mode; an embedded config may still carry one, which
    // isLocal() ignores.
    if (c.mode == Mode::Server && c.host.isEmpty())
        throw ConfigError(QStringLiteral("Server.ini에 서버 주소(Host)가 없습니다."));
    // Without Root, server mode uses a fixed server-side folder, and embedded mode uses data/
    // under the data folder, e.g. "/opt/app/" gives "/opt/app/data/".
    const QString defaultRoot = c.mode == Mode::Server ? kServerRoot : folders.data + QStringLiteral("data/");
    const QString root = setting(ini, QStringLiteral("Root"));
    // An explicit Root replaces the default whole, and either way a missing trailing separator is
    // added.
    c.root = withTrailingSeparator(root.isEmpty() ? defaultRoot : root);
    return c;
}

ServerConfig ServerConfig::as(const QString &user, const QString &password, const QString &role) const
{
    // Host, port, root and paths are kept; only the account fields are replaced, so calling with
    // the default role clears any role the source had.
    ServerConfig c = *this;
    c.user = user;
    c.password = password;
    c.role = role;
    return c;
}

QString ServerConfig::userDatabasePath() const { return root + QStringLiteral("KINETRIX_USER.FDB"); }

bool ServerConfig::isValidCompanyId(const QString &compId)
{
    // Exactly 17 ASCII digits, anchored at both ends, so the id cannot bring separators or dots
    // into the folder path.
    static const QRegularExpression digits(QStringLiteral("^[0-9]{17}$"));
    return digits.match(compId).hasMatch();
}

QString ServerConfig::companyDatabasePath(const QString &compId) const
{
    if (!isValidCompanyId(compId))
        throw std::invalid_argument("company id must be 17 digits");
    // Root already ends in a separator; the one after the id is chosen to match it, giving "/db/"
    // + id + "/ALIGNSTANCE.FDB".
    return root + compId + separatorOf(root) + QStringLiteral("ALIGNSTANCE.FDB");
}

bool ServerConfig::isLocal() const
{
    // Only these forms count as loopback: a host written as ::1 or as the machine's own name is
    // treated as remote, and "localhost" is matched with case.
    return mode == Mode::Embedded || host.isEmpty() || host == u"localhost" || host.startsWith(u"127.");
}

QString ServerConfig::describe() const
{
    // Server mode shows "host:port root", e.g. "db1:3050 D:\data\"; embedded mode shows the root
    // alone.
    const QString where = mode == Mode::Server ? QStringLiteral("%1:%2 %3").arg(host).arg(port).arg(root) : root;
    // When no ini path was recorded, as with a config built by hand, the name beside appFolder is
    // shown instead.
    return QStringLiteral("%1 (%2)").arg(where, QDir::toNativeSeparators(iniPath.isEmpty() ? appFolder + fileName() : iniPath));
}
