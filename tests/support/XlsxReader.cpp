/*
 * Reads an .xlsx back for tests. The constructor loads the whole file and walks the zip's central
 * directory, storing every entry's bytes in m_entries, either as stored or inflated. It then
 * resolves shared strings and fills m_cells and m_rows from the first worksheet. The reader is
 * invalid if the file cannot be opened or the directory does not parse; readSheet() runs only when
 * it is valid.
 */
#include "XlsxReader.h"

#include <QFile>
#include <QRegularExpression>
#include <QStringList>
#include <QXmlStreamReader>
#include <QtEndian>
#include <zlib.h>

namespace {

quint32 u32(const QByteArray &b, qsizetype at) { return qFromLittleEndian<quint32>(b.constData() + at); }
quint16 u16(const QByteArray &b, qsizetype at) { return qFromLittleEndian<quint16>(b.constData() + at); }

QByteArray inflateRaw(const QByteArray &data, qsizetype size)
{
    // The output buffer has the uncompressed size taken from the central directory; a single
    // inflate with Z_FINISH must end the stream exactly, otherwise the result is empty.
    QByteArray out(size, Qt::Uninitialized);
    z_stream z{};
    // Negative window bits select raw deflate with no zlib header, the form zip entries use.
    if (inflateInit2(&z, -MAX_WBITS) != Z_OK)
        return {};
    z.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(data.constData()));
    z.avail_in = uInt(data.size());
    z.next_out = reinterpret_cast<Bytef *>(out.data());
    z.avail_out = uInt(out.size());
    const int rc = inflate(&z, Z_FINISH);
    inflateEnd(&z);
    return rc == Z_STREAM_END ? out : QByteArray();
}

} // namespace

XlsxReader::XlsxReader(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return;
    m_valid = readZip(file.readAll());
    if (m_valid)
        readSheet();
}

bool XlsxReader::readZip(const QByteArray &zip)
{
    // The end of central directory record, 22 bytes at least; the entry count is at offset 10 and
    // the directory's offset at 16.
    const qsizetype end = zip.lastIndexOf(QByteArray("PK\x05\x06", 4));
    if (end < 0 || end + 22 > zip.size())
        return false;
    const int count = u16(zip, end + 10);
    qsizetype at = u32(zip, end + 16);
    for (int i = 0; i < count; ++i) {
        // Each central header is 46 fixed bytes and starts with its signature; anything else makes
        // the reader invalid.
        if (at + 46 > zip.size() || u32(zip, at) != 0x02014b50)
            return false;
        const int method = u16(zip, at + 10);
        const quint32 packed = u32(zip, at + 20), size = u32(zip, at + 24);
        const int nameLength = u16(zip, at + 28), extra = u16(zip, at + 30), comment = u16(zip, at + 32);
        const quint32 local = u32(zip, at + 42);
        const QString name = QString::fromUtf8(zip.mid(at + 46, nameLength));
        // The data follows the 30-byte local header plus the local name and extra lengths, which
        // can differ from the central header's.
        const qsizetype data = local + 30 + u16(zip, local + 26) + u16(zip, local + 28);
        const QByteArray raw = zip.mid(data, packed);
        // Method 0 is stored as is; any other method is inflated.
        m_entries.insert(name, method == 0 ? raw : inflateRaw(raw, size));
        at += 46 + nameLength + extra + comment;
    }
    return true;
}

void XlsxReader::readSheet()
{
    QStringList shared;
    QXmlStreamReader strings(m_entries.value(QStringLiteral("xl/sharedStrings.xml")));
    while (!strings.atEnd()) {
        strings.readNext();
        // Each si opens a new string, and every t inside it is appended, so rich-text runs join
        // into one.
        if (strings.isStartElement() && strings.name() == u"si")
            shared << QString();
        else if (strings.isStartElement() && strings.name() == u"t" && !shared.isEmpty())
            shared.last() += strings.readElementText();
    }
    QXmlStreamReader sheet(m_entries.value(QStringLiteral("xl/worksheets/sheet1.xml")));
    QString ref, type;
    while (!sheet.atEnd()) {
        sheet.readNext();
        if (!sheet.isStartElement())
            continue;
        if (sheet.name() == u"row") {
            // The row count is the highest r seen.
            m_rows = std::max(m_rows, sheet.attributes().value(QStringLiteral("r")).toInt());
        } else if (sheet.name() == u"c") {
            // ref and type persist until the next c, so each v is filed under the cell that
            // encloses it.
            ref = sheet.attributes().value(QStringLiteral("r")).toString();
            type = sheet.attributes().value(QStringLiteral("t")).toString();
        } else if (sheet.name() == u"v") {
            const QString v = sheet.readElementText();
            // With t="s" the value is an index into the shared strings, for example "3" gives
            // shared[3]; an index out of range gives an empty string.
            m_cells.insert(ref, type == u"s" ? shared.value(v.toInt()) : v);
        }
    }
}
