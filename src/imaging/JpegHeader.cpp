/*
 * Walks a JPEG's marker segments from SOI up to the first SOS and collects the resolution from the
 * first JFIF APP0 segment and the first EXIF APP1 segment. readJpegHeader checks each segment's
 * length against the bytes before slicing its payload and hands the payload to jfifResolution or
 * exifResolution. exifResolution reads the TIFF structure through TiffBytes, whose reads return
 * nullopt rather than leaving the bytes. Both readers pass their result through isPlausible and
 * drop values that fail it.
 */
#include "imaging/JpegHeader.h"

#include <QtEndian>

namespace kinetrix::imaging {

namespace {

constexpr quint8 kMarker = 0xFF;
constexpr quint8 kSoi = 0xD8;
constexpr quint8 kSos = 0xDA;
constexpr quint8 kApp0 = 0xE0;
constexpr quint8 kApp1 = 0xE1;

// No bounds check here: each caller has already checked that at lies inside bytes.
quint8 byteAt(QByteArrayView bytes, qsizetype at)
{
    return quint8(bytes[at]);
}

quint16 bigEndian16(QByteArrayView bytes, qsizetype at)
{
    return qFromBigEndian<quint16>(bytes.data() + at);
}

std::optional<Resolution> plausible(const Resolution &r)
{
    return isPlausible(r) ? std::optional(r) : std::nullopt;
}

// JFIF APP0: "JFIF\0", version (2), units (1), Xdensity (2), Ydensity (2), ...
std::optional<Resolution> jfifResolution(QByteArrayView segment)
{
    // Twelve bytes cover everything read below: identifier 0..4, version 5..6, units 7, X density
    // 8..9 and Y density 10..11.
    if (segment.size() < 12 || !segment.startsWith(QByteArrayView("JFIF\0", 5)))
        return std::nullopt;
    const quint8 units = byteAt(segment, 7);
    const double x = bigEndian16(segment, 8), y = bigEndian16(segment, 10);
    if (units == 1)
        return plausible({x, y, false});
    // e.g. 118 dots per centimetre is 299.72 per inch.
    if (units == 2) // dots per centimetre
        return plausible({x * 2.54, y * 2.54, false});
    return std::nullopt; // 0: aspect ratio only
}

// The TIFF structure inside an EXIF segment: byte order, then offsets from its own start.
// Every read answers nullopt when it would leave the bytes.
class TiffBytes
{
public:
    explicit TiffBytes(QByteArrayView bytes) : m_bytes(bytes)
    {
        // Eight bytes hold the byte order, the number 42 and the offset of IFD0; a shorter
        // structure stays invalid.
        if (bytes.size() < 8)
            return;
        const QByteArrayView order = bytes.first(2);
        // The byte order is set before u16(2) is called, so the check for 42 is read in the file's
        // own order.
        m_littleEndian = order == QByteArrayView("II");
        m_valid = (m_littleEndian || order == QByteArrayView("MM")) && u16(2) == 42;
    }

    bool isValid() const { return m_valid; }

    std::optional<quint16> u16(qint64 at) const
    {
        if (!fits(at, 2))
            return std::nullopt;
        const char *p = m_bytes.data() + at;
        return m_littleEndian ? qFromLittleEndian<quint16>(p) : qFromBigEndian<quint16>(p);
    }

    std::optional<quint32> u32(qint64 at) const
    {
        if (!fits(at, 4))
            return std::nullopt;
        const char *p = m_bytes.data() + at;
        return m_littleEndian ? qFromLittleEndian<quint32>(p) : qFromBigEndian<quint32>(p);
    }

private:
    // Written as at ≤ size − n rather than at + n ≤ size so a huge offset cannot overflow; e.g.
    // with 10 bytes, a u32 at offset 6 fits and one at 7 does not.
    bool fits(qint64 at, qint64 size) const { return at >= 0 && at <= qint64(m_bytes.size()) - size; }

    QByteArrayView m_bytes;
    bool m_littleEndian = false;
    bool m_valid = false;
};

// An IFD entry: tag (2), type (2), count (4), value or offset (4).
constexpr qint64 kEntrySize = 12;
constexpr quint16 kTagXResolution = 0x011A;
constexpr quint16 kTagYResolution = 0x011B;
constexpr quint16 kTagResolutionUnit = 0x0128;
constexpr quint16 kTypeShort = 3;
constexpr quint16 kTypeRational = 5;
constexpr quint16 kUnitInch = 2; // also the default when the tag is missing
constexpr quint16 kUnitCentimetre = 3;

// A RATIONAL entry's first value: numerator and denominator stored at the entry's offset.
std::optional<double> rationalValue(const TiffBytes &tiff, qint64 entry)
{
    const auto type = tiff.u16(entry + 2);
    const auto count = tiff.u32(entry + 4);
    const auto offset = tiff.u32(entry + 8);
    // Only a RATIONAL with at least one value counts; its offset is counted from the start of the
    // TIFF structure.
    if (type != kTypeRational || !count || *count < 1 || !offset)
        return std::nullopt;
    const auto numerator = tiff.u32(*offset);
    const auto denominator = tiff.u32(qint64(*offset) + 4);
    // A zero denominator gives no value rather than infinity.
    if (!numerator || !denominator || *denominator == 0)
        return std::nullopt;
    return double(*numerator) / double(*denominator);
}

// A SHORT entry's value sits in the first two bytes of its value field.
std::optional<quint16> shortValue(const TiffBytes &tiff, qint64 entry)
{
    if (tiff.u16(entry + 2) != kTypeShort)
        return std::nullopt;
    return tiff.u16(entry + 8);
}

} // namespace

std::optional<Resolution> exifResolution(QByteArrayView app1)
{
    const QByteArrayView exifId("Exif\0\0", 6);
    if (!app1.startsWith(exifId))
        return std::nullopt;
    const TiffBytes tiff(app1.sliced(exifId.size()));
    // IFD0's offset is the u32 at byte 4 of the TIFF structure; the directory begins with a
    // two-byte entry count.
    const auto ifd0 = tiff.isValid() ? tiff.u32(4) : std::nullopt;
    const auto entries = ifd0 ? tiff.u16(*ifd0) : std::nullopt;
    if (!entries)
        return std::nullopt;
    std::optional<double> x, y;
    quint16 unit = kUnitInch;
    for (qint64 i = 0; i < *entries; ++i) {
        // Entries follow the count: with IFD0 at 8, entry i starts at 10 + 12i, so at 10, 22, 34
        // and so on.
        const qint64 entry = qint64(*ifd0) + 2 + i * kEntrySize;
        const auto tag = tiff.u16(entry);
        // Reading the entry's last field checks that all twelve bytes fit; the walk stops at the
        // first entry that does not.
        if (!tag || !tiff.u32(entry + 8))
            break; // the directory runs past the segment
        if (*tag == kTagXResolution)
            x = rationalValue(tiff, entry);
        else if (*tag == kTagYResolution)
            y = rationalValue(tiff, entry);
        else if (*tag == kTagResolutionUnit)
            unit = shortValue(tiff, entry).value_or(0);
    }
    if (!x || !y)
        return std::nullopt;
    if (unit == kUnitInch)
        return plausible({*x, *y, false});
    if (unit == kUnitCentimetre)
        return plausible({*x * 2.54, *y * 2.54, false});
    return std::nullopt; // 1: no absolute unit
}

JpegHeader readJpegHeader(QByteArrayView jpeg)
{
    JpegHeader header;
    // Without SOI at the very start, the header stays empty and scanStart stays -1.
    if (jpeg.size() < 4 || byteAt(jpeg, 0) != kMarker || byteAt(jpeg, 1) != kSoi)
        return header;
    qsizetype pos = 2;
    // Four bytes are needed for a marker and its two-byte length.
    while (pos + 4 <= jpeg.size()) {
        if (byteAt(jpeg, pos) != kMarker)
            return header;
        const quint8 marker = byteAt(jpeg, pos + 1);
        // A second 0xFF is padding: step one byte and read the marker again.
        if (marker == kMarker) { // fill byte
            ++pos;
            continue;
        }
        if (marker == kSos) {
            // Scan data follows SOS, so the walk stops there and records where the scan begins.
            header.scanStart = pos;
            return header;
        }
        const quint16 length = bigEndian16(jpeg, pos + 2);
        // The length counts its own two bytes: length 16 at pos 2 gives a 14-byte payload starting
        // at 6, and the next marker at 20.
        if (length < 2 || pos + 2 + length > jpeg.size())
            return header;
        const QByteArrayView payload = jpeg.sliced(pos + 4, length - 2);
        // Only the first segment of each kind is used; later JFIF or EXIF segments are skipped.
        if (marker == kApp0 && !header.jfif)
            header.jfif = jfifResolution(payload);
        else if (marker == kApp1 && !header.exif)
            header.exif = exifResolution(payload);
        pos += 2 + length;
    }
    return header;
}

} // namespace kinetrix::imaging
