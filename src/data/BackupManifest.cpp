/*
 * Turns a backup catalogue into JSON and back, and answers lookups on its entries. toJson writes a
 * root holding a format tag, a version, the key, the company name and one object per entry.
 * fromJson returns nullopt for the whole manifest, never a partial one, when the tag, version or
 * key is off or any entry fails its checks. chain follows each entry's base name through find()
 * back to a full backup, and the two newest-verified scans pick by creation time.
 */
#include "BackupManifest.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace kinetrix::backup {

namespace {
// fromJson refuses any file whose tag or version differs from these, so changing either makes
// every existing manifest unreadable.
const QString kFormat = QStringLiteral("kinetrix-backup");
constexpr int kVersion = 1;

QJsonObject contentsJson(const Contents &c)
{
    // An invalid lastPayment is written as an empty string; contentsFrom parses that back to an
    // invalid QDate, so the round trip keeps it invalid.
    return {{QStringLiteral("members"), c.members},
            {QStringLiteral("pictures"), c.pictures},
            {QStringLiteral("pictureBytes"), c.pictureBytes},
            {QStringLiteral("payments"), c.payments},
            {QStringLiteral("lastPayment"), c.lastPayment.isValid() ? c.lastPayment.toString(Qt::ISODate) : QString()},
            {QStringLiteral("accounts"), c.accounts}};
}

Contents contentsFrom(const QJsonObject &o)
{
    Contents c;
    // toInteger() yields 0 for a missing or non-numeric field, so an entry without contents reads
    // back as all zero counts.
    c.members = o.value(QStringLiteral("members")).toInteger();
    c.pictures = o.value(QStringLiteral("pictures")).toInteger();
    c.pictureBytes = o.value(QStringLiteral("pictureBytes")).toInteger();
    c.payments = o.value(QStringLiteral("payments")).toInteger();
    c.lastPayment = QDate::fromString(o.value(QStringLiteral("lastPayment")).toString(), Qt::ISODate);
    c.accounts = o.value(QStringLiteral("accounts")).toInteger();
    return c;
}
} // namespace

// The pointer points into entries and dangles once the list is changed; with duplicate names the
// first match wins.
const BackupEntry *BackupManifest::find(const QString &file) const
{
    for (const BackupEntry &e : entries)
        if (e.file == file)
            return &e;
    return nullptr;
}

// Returns the files oldest first, e.g. full F, I1 based on F, I2 based on I1: chain(I2) gives [F,
// I1, I2]. It returns an empty list when a base is missing, when the walk would go past 11 files
// (which also ends a loop of bases), or when the last file reached is not level 0.
QStringList BackupManifest::chain(const BackupEntry &entry) const
{
    QStringList files{entry.file};
    const BackupEntry *current = &entry;
    while (!current->base.isEmpty()) {
        current = find(current->base);
        if (!current || files.size() > 10)
            return {};
        files.prepend(current->file);
    }
    return current->level == 0 ? files : QStringList{};
}

std::optional<BackupEntry> BackupManifest::newestVerified() const
{
    std::optional<BackupEntry> best;
    // The strict comparison keeps the earlier entry in the list when two have the same creation
    // time.
    for (const BackupEntry &e : entries)
        if (e.verified && (!best || e.created > best->created))
            best = e;
    return best;
}

std::optional<BackupEntry> BackupManifest::newestVerifiedFull() const
{
    std::optional<BackupEntry> best;
    for (const BackupEntry &e : entries)
        if (e.verified && e.level == 0 && (!best || e.created > best->created))
            best = e;
    return best;
}

QByteArray BackupManifest::toJson() const
{
    QJsonArray list;
    for (const BackupEntry &e : entries)
        list.append(QJsonObject{{QStringLiteral("file"), e.file},
                                {QStringLiteral("created"), e.created.toString(Qt::ISODate)},
                                {QStringLiteral("level"), e.level},
                                {QStringLiteral("base"), e.base},
                                {QStringLiteral("size"), e.size},
                                {QStringLiteral("sha256"), e.sha256},
                                {QStringLiteral("databaseSize"), e.databaseSize},
                                {QStringLiteral("verified"), e.verified},
                                {QStringLiteral("problem"), e.problem},
                                {QStringLiteral("contents"), contentsJson(e.contents)}});
    const QJsonObject root{{QStringLiteral("format"), kFormat},
                           {QStringLiteral("version"), kVersion},
                           {QStringLiteral("key"), key},
                           {QStringLiteral("companyName"), companyName},
                           {QStringLiteral("entries"), list}};
    // Qt's default indented JSON format.
    return QJsonDocument(root).toJson();
}

std::optional<BackupManifest> BackupManifest::fromJson(const QByteArray &bytes)
{
    QJsonParseError error{};
    const QJsonDocument doc = QJsonDocument::fromJson(bytes, &error);
    // Bytes that do not parse, or a top-level array instead of an object, give no manifest.
    if (error.error != QJsonParseError::NoError || !doc.isObject())
        return std::nullopt;
    const QJsonObject root = doc.object();
    if (root.value(QStringLiteral("format")).toString() != kFormat || root.value(QStringLiteral("version")).toInt() != kVersion
        || root.value(QStringLiteral("key")).toString().isEmpty())
        return std::nullopt;
    BackupManifest m;
    m.key = root.value(QStringLiteral("key")).toString();
    m.companyName = root.value(QStringLiteral("companyName")).toString();
    // A missing or non-array entries field reads as an empty list, giving a valid manifest with no
    // backups.
    for (const QJsonValue &v : root.value(QStringLiteral("entries")).toArray()) {
        const QJsonObject o = v.toObject();
        BackupEntry e;
        e.file = o.value(QStringLiteral("file")).toString();
        // A creation time that is not ISO text parses as invalid, and the check below then refuses
        // the whole manifest.
        e.created = QDateTime::fromString(o.value(QStringLiteral("created")).toString(), Qt::ISODate);
        e.level = o.value(QStringLiteral("level")).toInt();
        e.base = o.value(QStringLiteral("base")).toString();
        e.size = o.value(QStringLiteral("size")).toInteger();
        e.sha256 = o.value(QStringLiteral("sha256")).toString();
        e.databaseSize = o.value(QStringLiteral("databaseSize")).toInteger();
        e.verified = o.value(QStringLiteral("verified")).toBool();
        e.problem = o.value(QStringLiteral("problem")).toString();
        e.contents = contentsFrom(o.value(QStringLiteral("contents")).toObject());
        // a name with a path in it would let a manifest reach outside its folder
        if (e.file.isEmpty() || e.file.contains(u'/') || e.file.contains(u'\\') || e.base.contains(u'/')
            || e.base.contains(u'\\') || !e.created.isValid())
            return std::nullopt;
        m.entries << e;
    }
    return m;
}

} // namespace kinetrix::backup
