/*
 * Maps send-group names to JSON files in one folder and back. nameProblem() decides which names
 * may become file names, fileOf() builds a path only for names it accepts, and save() and exists()
 * go through fileOf(). open() goes the other way: it takes a path the user picked only when
 * inFolder() resolves it to a direct child of the folder, then reads the members through the
 * shared JSON array helpers.
 */
#include "SmsGroups.h"

#include "JsonArrayFile.h"

#include <QDir>
#include <QFileInfo>
#include <QJsonObject>

namespace kinetrix::messaging {

namespace {
constexpr int kMaxNameLength = 40;
const QString kName = QStringLiteral("cname");
const QString kTel = QStringLiteral("ctel");
const QString kSex = QStringLiteral("sex");
const QString kJob = QStringLiteral("job");

// Names Windows keeps for devices, with or without an extension.
bool reservedOnWindows(const QString &name)
{
    static const QStringList devices{QStringLiteral("CON"), QStringLiteral("PRN"), QStringLiteral("AUX"),
                                     QStringLiteral("NUL")};
    const QString base = name.section(u'.', 0, 0).trimmed().toUpper();
    if (devices.contains(base))
        return true;
    // Catches COM0–COM9 and LPT0–LPT9 with any extension: "com1.json" has base "COM1" and is
    // refused, while "COMX" and "COM10" pass.
    return base.size() == 4 && (base.startsWith(u"COM") || base.startsWith(u"LPT")) && base[3].isDigit();
}

// The widths of the recipient list's fields.
SmsRecipient recipientOf(const QJsonObject &o)
{
    // Each field is cut to the list's width (30, 30, 10 and 20 characters), and every member read
    // back is ticked. A non-object entry reads as empty, so open() drops it for having no number.
    return {o.value(kName).toString().left(30), o.value(kTel).toString().left(30), o.value(kSex).toString().left(10),
            o.value(kJob).toString().left(20), true};
}
} // namespace

// The folder name is appended directly, so appFolder must already end with a separator.
SmsGroups::SmsGroups(const QString &appFolder) : m_folder(appFolder + QStringLiteral("SMS_GROUP/")) {}

QString SmsGroups::nameProblem(const QString &name)
{
    if (name.trimmed().isEmpty())
        return QStringLiteral("전송그룹 이름을 입력하세요.");
    if (name.size() > kMaxNameLength)
        return QStringLiteral("전송그룹 이름은 %1자까지 쓸 수 있습니다.").arg(kMaxNameLength);
    static const QString forbidden = QStringLiteral("\\/:*?\"<>|");
    for (const QChar c : name)
        if (c.category() == QChar::Other_Control || forbidden.contains(c))
            return QStringLiteral("전송그룹 이름에는 \\ / : * ? \" < > | 를 쓸 수 없습니다.");
    // Names with leading or trailing spaces or dots are refused, and so are device names.
    if (name != name.trimmed() || name.startsWith(u'.') || name.endsWith(u'.') || reservedOnWindows(name))
        return QStringLiteral("전송그룹 이름으로 쓸 수 없는 이름입니다: %1").arg(name);
    return {};
}

QString SmsGroups::fileOf(const QString &name) const
{
    return nameProblem(name).isEmpty() ? m_folder + name + suffix() : QString();
}

bool SmsGroups::exists(const QString &name) const
{
    const QString file = fileOf(name);
    return !file.isEmpty() && QFileInfo::exists(file);
}

bool SmsGroups::save(const QString &name, const QList<SmsRecipient> &members) const
{
    const QString file = fileOf(name);
    if (file.isEmpty() || !QDir().mkpath(m_folder))
        return false;
    QJsonArray array;
    for (const SmsRecipient &r : members)
        if (!r.ctel.isEmpty())
            array.append(QJsonObject{{kName, r.cname}, {kTel, r.ctel}, {kSex, r.sex}, {kJob, r.job}});
    return writeJsonArray(file, array);
}

bool SmsGroups::inFolder(const QString &path) const
{
    // Resolved, so that neither "..", nor a link inside the folder, leads out of it.
    const QFileInfo file(path);
    const QString folder = QFileInfo(m_folder).canonicalFilePath();
    // A folder that does not exist yet has no canonical path, so nothing is accepted before the
    // first save. Comparing the resolved parent also refuses files in subfolders.
    return !folder.isEmpty() && file.isFile() && file.fileName().endsWith(suffix()) &&
           QFileInfo(file.canonicalFilePath()).path() == folder;
}

std::optional<QList<SmsRecipient>> SmsGroups::open(const QString &path) const
{
    if (!inFolder(path))
        return std::nullopt;
    const std::optional<QJsonArray> array = readJsonArray(path);
    if (!array)
        return std::nullopt;
    QList<SmsRecipient> members;
    for (const QJsonValue &value : *array) {
        const SmsRecipient r = recipientOf(value.toObject());
        if (!r.ctel.isEmpty())
            members << r;
    }
    return members;
}

} // namespace kinetrix::messaging
