#pragma once

// The record framing shared by the stored byte forms (drawing, canvas, layers): a 4-byte
// magic, u16 format version, u16 oldest reader version, then records of u16 tag, u32
// payload length and payload, all integers little-endian. Reading never overruns.

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QtEndian>

#include <bit>
#include <cstring>
#include <optional>

namespace kinetrix::imaging::records {

class Writer
{
public:
    void raw(const void *data, qsizetype size) { m_bytes.append(static_cast<const char *>(data), size); }
    void u8(quint8 v) { m_bytes.append(char(v)); }
    void u16(quint16 v) { put(qToLittleEndian(v)); }
    void u32(quint32 v) { put(qToLittleEndian(v)); }
    void i32(qint32 v) { put(qToLittleEndian(v)); }
    void f64(double v) { put(qToLittleEndian(std::bit_cast<quint64>(v))); }
    void header(const char (&magic)[4], quint16 version)
    {
        raw(magic, 4);
        u16(version);
        u16(1); // oldest reader version that understands this blob
    }
    void record(quint16 tag, const QByteArray &payload)
    {
        u16(tag);
        u32(quint32(payload.size()));
        m_bytes.append(payload);
    }
    template<typename Fill>
    void record(quint16 tag, Fill fill)
    {
        Writer inner;
        fill(inner);
        record(tag, inner.bytes());
    }
    const QByteArray &bytes() const { return m_bytes; }

private:
    template<typename T>
    void put(T v) { raw(&v, sizeof v); }
    QByteArray m_bytes;
};

// Bounds-checked cursor over untrusted bytes; every read fails instead of overrunning.
class Reader
{
public:
    explicit Reader(QByteArrayView bytes) : m_bytes(bytes) {}
    bool atEnd() const { return m_pos >= m_bytes.size(); }
    qsizetype remaining() const { return m_bytes.size() - m_pos; }
    std::optional<QByteArrayView> take(qsizetype n)
    {
        if (n < 0 || n > remaining())
            return std::nullopt;
        const QByteArrayView v = m_bytes.sliced(m_pos, n);
        m_pos += n;
        return v;
    }
    template<typename T>
    std::optional<T> number()
    {
        const auto v = take(sizeof(T));
        if (!v)
            return std::nullopt;
        return qFromLittleEndian<T>(v->data());
    }

private:
    QByteArrayView m_bytes;
    qsizetype m_pos = 0;
};

struct Record {
    quint16 tag;
    QByteArrayView payload;
};

inline std::optional<Record> nextRecord(Reader &in)
{
    const auto tag = in.number<quint16>();
    const auto length = in.number<quint32>();
    if (!tag || !length)
        return std::nullopt;
    const auto payload = in.take(qsizetype(*length));
    if (!payload)
        return std::nullopt;
    return Record{*tag, *payload};
}

inline bool fail(QString *error, const QString &why)
{
    if (error)
        *error = why;
    return false;
}

// Checks magic and versions; leaves in positioned at the first record.
inline bool readHeader(Reader &in, const char (&magic)[4], quint16 ourVersion, QString *error)
{
    const auto m = in.take(4);
    if (!m || std::memcmp(m->data(), magic, 4) != 0)
        return fail(error, QStringLiteral("not a Kinetrix blob of this kind"));
    const auto version = in.number<quint16>();
    const auto oldestReader = in.number<quint16>();
    if (!version || !oldestReader)
        return fail(error, QStringLiteral("truncated header"));
    if (*oldestReader > ourVersion)
        return fail(error, QStringLiteral("written by a newer version (format %1)").arg(*version));
    return true;
}

// Whether the blob's header asks for a reader newer than ourVersion (the user is told to
// update rather than that the data is damaged).
inline bool needsNewerReader(QByteArrayView bytes, quint16 ourVersion)
{
    Reader in(bytes);
    const auto magic = in.take(4);
    const auto version = in.number<quint16>();
    const auto oldestReader = in.number<quint16>();
    return magic && version && oldestReader && *oldestReader > ourVersion;
}

} // namespace kinetrix::imaging::records
