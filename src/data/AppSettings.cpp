/*
 * Reads and writes the application's ini files through IniFile. Each load or save opens appFolder
 * + fileName() afresh, and appFolder is joined without adding a separator, so it must end with
 * one. Loads fall back to the struct defaults where a value is missing or unusable. Saves set
 * their own keys and return what IniFile::save reports.
 */
#include "AppSettings.h"
#include "BackupSettings.h"

#include "IniFile.h"

#include <QFile>

namespace AppSettings {

namespace {
const QString kReport = QStringLiteral("Report");
const QString kWidthKey = QStringLiteral("DefaultWidth");

// Shared by both width keys. An empty value gives the default silently. Text that is not a number
// gives the default and, only when problems is non-null, one message naming the file, section, key
// and text.
int readWidth(const IniFile &ini, const QString &section, QStringList *problems)
{
    const QString text = ini.value(section, kWidthKey).trimmed();
    if (text.isEmpty())
        return ReportInfo::kDefaultWidth;
    bool ok = false;
    const int width = text.toInt(&ok);
    if (!ok) {
        if (problems)
            *problems << QStringLiteral("%1 파일의 [%2] %3 값 \"%4\"이(가) 정수가 아닙니다. 기본값 %5을(를) 사용합니다.")
                             .arg(ini.path(), section, kWidthKey, text)
                             .arg(ReportInfo::kDefaultWidth);
        return ReportInfo::kDefaultWidth;
    }
    // Numbers are clamped to 200..800: 1000 reads as 800, 50 as 200 and 450 as 450.
    return qBound(ReportInfo::kMinWidth, width, ReportInfo::kMaxWidth);
}
} // namespace

// Only the file's existence counts here; an empty file still passes.
bool ReportInfo::exists(const QString &appFolder) { return QFile::exists(appFolder + fileName()); }

namespace MarkerSettings {
namespace {
const QString kSection = QStringLiteral("Marker");
const QString kColourKey = QStringLiteral("Colour");
} // namespace

unsigned colour(const QString &appFolder)
{
    // The value is not trimmed before parsing.
    const QString text = IniFile(appFolder + fileName()).value(kSection, kColourKey);
    bool ok = false;
    // Only "#" followed by six characters that parse as hex is accepted: "#ff8000" gives 0xff8000,
    // while "ff8000", "#f80" and "#gg0000" give kDefaultColour.
    const unsigned rgb = text.startsWith(u'#') && text.size() == 7 ? text.mid(1).toUInt(&ok, 16) : 0;
    return ok ? rgb : kDefaultColour;
}

bool setColour(const QString &appFolder, unsigned rgb)
{
    IniFile ini(appFolder + fileName());
    // Only the low 24 bits are written, zero-padded to six hex digits: 0x0000ff becomes "#0000ff"
    // and 0x12345678 becomes "#345678".
    ini.setValue(kSection, kColourKey, QStringLiteral("#%1").arg(rgb & 0xffffff, 6, 16, QLatin1Char('0')));
    return ini.save();
}
} // namespace MarkerSettings

ReportInfo ReportInfo::load(const QString &appFolder, QStringList *problems)
{
    // The header strings are taken as stored. Only the two widths are checked, each under its own
    // section with the shared DefaultWidth key.
    const IniFile ini(appFolder + fileName());
    ReportInfo r;
    r.compName = ini.value(kReport, QStringLiteral("CompName"));
    r.tel1 = ini.value(kReport, QStringLiteral("Tel1"));
    r.tel2 = ini.value(kReport, QStringLiteral("Tel2"));
    r.address1 = ini.value(kReport, QStringLiteral("Address1"));
    r.address2 = ini.value(kReport, QStringLiteral("Address2"));
    r.analysisWidth = readWidth(ini, analysisSection(), problems);
    r.compareWidth = readWidth(ini, compareSection(), problems);
    return r;
}

bool ReportInfo::save(const QString &appFolder) const
{
    IniFile ini(appFolder + fileName());
    ini.setValue(kReport, QStringLiteral("CompName"), compName);
    ini.setValue(kReport, QStringLiteral("Tel1"), tel1);
    ini.setValue(kReport, QStringLiteral("Tel2"), tel2);
    ini.setValue(kReport, QStringLiteral("Address1"), address1);
    ini.setValue(kReport, QStringLiteral("Address2"), address2);
    // Widths are written as plain numbers, so the next load reads them back, clamped if they fall
    // outside 200..800.
    ini.setValue(analysisSection(), kWidthKey, QString::number(analysisWidth));
    ini.setValue(compareSection(), kWidthKey, QString::number(compareWidth));
    return ini.save();
}

// Writes one width with no clamping; the value is clamped only when load reads it back.
bool ReportInfo::saveWidth(const QString &appFolder, const QString &section, int width)
{
    IniFile ini(appFolder + fileName());
    ini.setValue(section, kWidthKey, QString::number(width));
    return ini.save();
}

SmsAccount SmsAccount::load(const QString &appFolder)
{
    const IniFile ini(appFolder + fileName());
    // The login id and sender number come from [User], the service address and cert key from
    // [Service], in the order of the struct's fields.
    return {ini.value(section(), QStringLiteral("LoginID")), ini.value(section(), QStringLiteral("SenderNo")),
            ini.value(serviceSection(), QStringLiteral("Address")), ini.value(serviceSection(), QStringLiteral("CertKey"))};
}

bool SmsAccount::save(const QString &appFolder) const
{
    IniFile ini(appFolder + fileName());
    ini.setValue(section(), QStringLiteral("LoginID"), loginId);
    ini.setValue(section(), QStringLiteral("SenderNo"), senderNo);
    ini.setValue(serviceSection(), QStringLiteral("Address"), serviceAddress);
    ini.setValue(serviceSection(), QStringLiteral("CertKey"), certKey);
    return ini.save();
}

UpdateSettings UpdateSettings::load(const QString &appFolder)
{
    const IniFile ini(appFolder + fileName());
    const QString ftp = QStringLiteral("Ftp");
    UpdateSettings s;
    s.publisherKey = ini.value(QStringLiteral("Update"), QStringLiteral("PublisherKey"));
    s.ftpHost = ini.value(ftp, QStringLiteral("Host"));
    bool ok = false;
    // The port stays at 21 unless the value is an integer from 1 to 65535: "0", "70000" and "abc"
    // all leave 21.
    const int port = ini.value(ftp, QStringLiteral("Port")).toInt(&ok);
    if (ok && port > 0 && port < 65536)
        s.ftpPort = port;
    s.ftpUser = ini.value(ftp, QStringLiteral("User"));
    const QString folder = ini.value(ftp, QStringLiteral("Folder"));
    // An empty Folder keeps "/Kinetrix/". Any other value gets a trailing slash if it lacks one:
    // "updates" becomes "updates/".
    if (!folder.isEmpty())
        s.ftpFolder = folder.endsWith(u'/') ? folder : folder + u'/';
    return s;
}

bool UpdateSettings::save(const QString &appFolder) const
{
    IniFile ini(appFolder + fileName());
    const QString ftp = QStringLiteral("Ftp");
    ini.setValue(QStringLiteral("Update"), QStringLiteral("PublisherKey"), publisherKey);
    ini.setValue(ftp, QStringLiteral("Host"), ftpHost);
    // The port is written even when it is the default.
    ini.setValue(ftp, QStringLiteral("Port"), QString::number(ftpPort));
    ini.setValue(ftp, QStringLiteral("User"), ftpUser);
    ini.setValue(ftp, QStringLiteral("Folder"), ftpFolder);
    return ini.save();
}

bool CameraSettings::syntheticCamera(const QString &appFolder)
{
    // Only a value equal to "1" turns this on; "true" or "yes" read as off.
    return IniFile(appFolder + fileName()).value(QStringLiteral("Camera"), QStringLiteral("SyntheticCamera")) == u"1";
}

BackupSettings BackupSettings::load(const QString &appFolder)
{
    // The folder is trimmed on load, and save trims it again.
    return {IniFile(appFolder + fileName()).value(QStringLiteral("Backup"), QStringLiteral("Folder")).trimmed()};
}

bool BackupSettings::save(const QString &appFolder) const
{
    IniFile ini(appFolder + fileName());
    ini.setValue(QStringLiteral("Backup"), QStringLiteral("Folder"), folder.trimmed());
    return ini.save();
}

QString BackupSettings::effectiveFolder(const QString &appFolder) const
{
    // When isDefault() holds, this is the "backup" folder inside appFolder (joined with no
    // separator). Otherwise it is the trimmed configured folder.
    return isDefault() ? appFolder + QStringLiteral("backup") : folder.trimmed();
}

} // namespace AppSettings
