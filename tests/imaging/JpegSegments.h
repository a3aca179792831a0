#pragma once

// Real JPEG files with the header segments cameras write: Qt writes a JFIF APP0; these
// helpers take it out and put an EXIF APP1 in, as a camera or phone would.

#include <QByteArray>
#include <QList>
#include <QtEndian>

#include <optional>
#include <utility>

namespace kinetrix::imaging::test {

// The segment at offset 2 (right after SOI) when it is APP0, else nothing.
inline QByteArray withoutJfif(const QByteArray &jpeg)
{
    if (jpeg.size() < 6 || uchar(jpeg[2]) != 0xFF || uchar(jpeg[3]) != 0xE0)
        return jpeg;
    const int length = qFromBigEndian<quint16>(jpeg.constData() + 4);
    return jpeg.left(2) + jpeg.mid(2 + 2 + length);
}

inline QByteArray segment(quint8 marker, const QByteArray &payload)
{
    QByteArray bytes("\xFF", 1);
    bytes.append(char(marker));
    const quint16 length = quint16(payload.size() + 2);
    bytes.append(char(length >> 8)).append(char(length & 0xFF));
    return bytes + payload;
}

// Inserts a segment after SOI and the APP0 that may follow it.
inline QByteArray withSegment(const QByteArray &jpeg, const QByteArray &seg)
{
    qsizetype at = 2;
    if (jpeg.size() > 6 && uchar(jpeg[2]) == 0xFF && uchar(jpeg[3]) == 0xE0)
        at += 2 + qFromBigEndian<quint16>(jpeg.constData() + 4);
    return jpeg.left(at) + seg + jpeg.mid(at);
}

using Rational = std::pair<quint32, quint32>;

struct ExifFields {
    std::optional<Rational> x;
    std::optional<Rational> y;
    std::optional<quint16> unit; // 1 none, 2 inch, 3 cm; absent means inch
    bool bigEndian = false;
};

// The APP1 payload: "Exif\0\0", a TIFF header and IFD0 holding a Make tag (which readers
// skip) and the resolution tags given, their rationals after the directory.
inline QByteArray exifPayload(const ExifFields &f)
{
    QByteArray tiff;
    const auto put16 = [&](quint16 v) {
        char b[2];
        f.bigEndian ? qToBigEndian(v, b) : qToLittleEndian(v, b);
        tiff.append(b, 2);
    };
    const auto put32 = [&](quint32 v) {
        char b[4];
        f.bigEndian ? qToBigEndian(v, b) : qToLittleEndian(v, b);
        tiff.append(b, 4);
    };
    tiff.append(f.bigEndian ? "MM" : "II");
    put16(42);
    put32(8);
    const quint16 entries = quint16(1 + (f.x ? 1 : 0) + (f.y ? 1 : 0) + (f.unit ? 1 : 0));
    const quint32 dataStart = 8 + 2 + entries * 12 + 4;
    QList<Rational> rationals;
    put16(entries);
    put16(0x010F); // Make, ASCII, 4 bytes inline
    put16(2);
    put32(4);
    tiff.append("Cam", 4);
    for (const auto &[tag, value] : {std::pair{quint16(0x011A), f.x}, std::pair{quint16(0x011B), f.y}}) {
        if (!value)
            continue;
        put16(tag);
        put16(5); // RATIONAL
        put32(1);
        put32(dataStart + quint32(rationals.size()) * 8);
        rationals.append(*value);
    }
    if (f.unit) {
        put16(0x0128);
        put16(3); // SHORT
        put32(1);
        put16(*f.unit);
        put16(0);
    }
    put32(0); // no next IFD
    for (const Rational &r : rationals) {
        put32(r.first);
        put32(r.second);
    }
    return QByteArray("Exif\0\0", 6) + tiff;
}

inline QByteArray exifSegment(const ExifFields &f)
{
    return segment(0xE1, exifPayload(f));
}

} // namespace kinetrix::imaging::test
