#include "ServerConfig.h"

#include <QDir>
#include <QRegularExpression>
#include "IniFile.h"

#include <stdexcept>

namespace {
const QString kSection = QStringLiteral("Server");
const QString kServerRoot = QStringLiteral("D:\\fb_data\\PoseraYoga\\");

QChar separatorOf(const QString &root) { return root.contains(u'\\') ? u'\\' : u'/'; }

QString withTrailingSeparator(QString root)
{
    if (!root.isEmpty() && !root.endsWith(u'/') && !root.endsWith(u'\\'))
        root += separatorOf(root);
    return root;
}
} // namespace

ServerConfig ServerConfig::load(const QString &appFolder)
{
    ServerConfig c;
    c.appFolder = appFolder;
    const IniFile ini(appFolder + fileName());
    const QString mode = ini.value(kSection, QStringLiteral("Mode"), QStringLiteral("embedded"));
    c.mode = mode.compare(u"server", Qt::CaseInsensitive) == 0 ? Mode::Server : Mode::Embedded;
    c.host = ini.value(kSection, QStringLiteral("Host"));
    c.port = ini.value(kSection, QStringLiteral("Port"), QStringLiteral("3050")).toInt();
    c.user = ini.value(kSection, QStringLiteral("User"), QStringLiteral("SYSDBA"));
    c.password = ini.value(kSection, QStringLiteral("Password"));
    const QString defaultRoot = c.mode == Mode::Server ? kServerRoot : appFolder + QStringLiteral("data/");
    const QString root = ini.value(kSection, QStringLiteral("Root"));
    c.root = withTrailingSeparator(root.isEmpty() ? defaultRoot : root);
    return c;
}

void ServerConfig::save() const
{
    IniFile ini(appFolder + fileName());
    ini.setValue(kSection, QStringLiteral("Mode"), mode == Mode::Server ? QStringLiteral("server") : QStringLiteral("embedded"));
    ini.setValue(kSection, QStringLiteral("Host"), host);
    ini.setValue(kSection, QStringLiteral("Port"), QString::number(port));
    ini.setValue(kSection, QStringLiteral("Root"), root);
    ini.setValue(kSection, QStringLiteral("User"), user);
    ini.setValue(kSection, QStringLiteral("Password"), password);
    ini.save();
}

QString ServerConfig::userDatabasePath() const { return root + QStringLiteral("KINETRIX_USER.FDB"); }

bool ServerConfig::isValidCompanyId(const QString &compId)
{
    static const QRegularExpression digits(QStringLiteral("^[0-9]{17}$"));
    return digits.match(compId).hasMatch();
}

QString ServerConfig::companyDatabasePath(const QString &compId) const
{
    if (!isValidCompanyId(compId))
        throw std::invalid_argument("company id must be 17 digits");
    return root + compId + separatorOf(root) + QStringLiteral("ALIGNSTANCE.FDB");
}

bool ServerConfig::isLocal() const
{
    return mode == Mode::Embedded || host.isEmpty() || host == u"localhost" || host.startsWith(u"127.");
}

QString ServerConfig::describe() const
{
    const QString where = mode == Mode::Server ? QStringLiteral("%1:%2 %3").arg(host).arg(port).arg(root) : root;
    return QStringLiteral("%1 (%2)").arg(where, QDir::toNativeSeparators(appFolder + fileName()));
}
