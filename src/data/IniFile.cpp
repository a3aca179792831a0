/*
 * Parses an ini file into an ordered list of sections, each an ordered list of key/value pairs,
 * and writes that list back. The constructor decodes the bytes and sorts every trimmed line into
 * comment, section header, entry or unread line. Lookups match section and key names
 * case-insensitively against the list, and save rebuilds the whole text from it.
 */
#include "IniFile.h"

#include <QFile>
#include <QSaveFile>
#include <QStringConverter>
#include <QStringList>
#include <optional>

namespace {
// The text of an ini file in whatever form Notepad saved it: UTF-8 with or without a
// byte-order mark, or UTF-16 (little or big endian) with one.
QString decoded(const QByteArray &bytes)
{
    // encodingForData finds a byte-order mark; bytes without one are read as UTF-8.
    const std::optional<QStringConverter::Encoding> bom = QStringConverter::encodingForData(bytes);
    QStringDecoder decoder(bom.value_or(QStringConverter::Utf8));
    QString text = decoder(bytes);
    // A mark left as the first character would otherwise become part of the first section name or
    // key.
    if (text.startsWith(QChar::ByteOrderMark))
        text.remove(0, 1);
    return text;
}

bool isComment(const QString &line) { return line.startsWith(u';') || line.startsWith(u'#'); }

// "[ Name ]" with an optional "; comment" behind it; empty when the line is no section line.
QString sectionName(const QString &line)
{
    if (!line.startsWith(u'['))
        return {};
    const qsizetype close = line.indexOf(u']');
    if (close < 0)
        return {};
    const QString rest = line.mid(close + 1).trimmed();
    // "[Main] ; note" yields "Main", but "[Main] x" is no section line and ends among the unread
    // lines.
    if (!rest.isEmpty() && !isComment(rest))
        return {};
    return line.mid(1, close - 1).trimmed();
}

// "Key=Value"; a line without '=' may use ':' instead ("Mode : server").
qsizetype separatorOf(const QString &line)
{
    const qsizetype eq = line.indexOf(u'=');
    return eq >= 0 ? eq : line.indexOf(u':');
}
} // namespace

IniFile::IniFile(const QString &path) : m_path(path)
{
    QFile file(path);
    // A missing or unreadable file leaves the object empty, and save can still create the file.
    if (!file.open(QIODevice::ReadOnly))
        return;
    Section *current = nullptr;
    for (const QString &raw : decoded(file.readAll()).split(u'\n')) {
        // trimmed also drops the '\r' of CRLF line ends.
        const QString line = raw.trimmed();
        if (line.isEmpty() || isComment(line))
            continue;
        const QString name = sectionName(line);
        if (!name.isEmpty()) {
            // A repeated header continues the first section of that name, whatever its case.
            current = find(name);
            if (!current) {
                m_sections.append({name, {}});
                current = &m_sections.last();
            }
            continue;
        }
        const qsizetype separator = separatorOf(line);
        // The key must be non-empty, so "=x" goes to the unread lines, as does an entry before any
        // section. The value is not trimmed: "Key = v" reads as " v".
        if (current && separator > 0)
            current->entries.append({line.left(separator).trimmed(), line.mid(separator + 1)});
        else
            m_unreadLines << line;
    }
}

QStringList IniFile::sections() const
{
    QStringList names;
    for (const Section &s : m_sections)
        names << s.name;
    return names;
}

IniFile::Section *IniFile::find(const QString &section)
{
    for (Section &s : m_sections)
        if (s.name.compare(section, Qt::CaseInsensitive) == 0)
            return &s;
    return nullptr;
}

const IniFile::Section *IniFile::find(const QString &section) const
{
    return const_cast<IniFile *>(this)->find(section);
}

bool IniFile::contains(const QString &section, const QString &key) const
{
    const Section *s = find(section);
    if (!s)
        return false;
    // Duplicate keys are kept; contains, value and setValue all act on the first match.
    for (const auto &e : s->entries)
        if (e.first.compare(key, Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

QString IniFile::value(const QString &section, const QString &key, const QString &fallback) const
{
    if (const Section *s = find(section))
        for (const auto &e : s->entries)
            if (e.first.compare(key, Qt::CaseInsensitive) == 0)
                return e.second;
    return fallback;
}

void IniFile::setValue(const QString &section, const QString &key, const QString &value)
{
    Section *s = find(section);
    if (!s) {
        m_sections.append({section, {}});
        s = &m_sections.last();
    }
    for (auto &e : s->entries) {
        if (e.first.compare(key, Qt::CaseInsensitive) == 0) {
            e.second = value;
            return;
        }
    }
    s->entries.append({key, value});
}

QStringList IniFile::keys(const QString &section) const
{
    QStringList list;
    if (const Section *s = find(section))
        for (const auto &e : s->entries)
            list << e.first;
    return list;
}

bool IniFile::save(bool ownerOnly) const
{
    QString text;
    for (const Section &s : m_sections) {
        text += u'[' + s.name + QStringLiteral("]\r\n");
        // Line breaks are stripped from values so that one value cannot start a new line. Unread
        // lines are not written.
        for (const auto &e : s.entries)
            text += e.first + u'=' + QString(e.second).remove(u'\r').remove(u'\n') + QStringLiteral("\r\n");
        text += QStringLiteral("\r\n");
    }
    QSaveFile file(m_path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    // Permissions go on the temporary file before any byte is written; on failure the existing
    // file stays untouched.
    if (ownerOnly && !file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner)) {
        file.cancelWriting();
        return false;
    }
    file.write(text.toUtf8());
    // The old file is replaced only when every write succeeded.
    return file.commit();
}
