/*
 * Turns lists of drawing objects and whole canvases into tagged little-endian record streams and
 * back, using the records Writer, Reader and nextRecord helpers. Writing nests records: each
 * object becomes one top-level record whose payload holds one record per attribute, produced by
 * writeObject. Reading goes the other way: ObjectDecoder checks each attribute against size and
 * range limits, and readDrawing drops objects of unknown kind. Both readers build into locals and
 * assign the caller's output only after the whole stream has parsed, so a failure leaves it as it
 * was. The MIME helpers only place or fetch drawing bytes under one type.
 */
#include "imaging/DrawingFormat.h"

#include "imaging/ByteRecords.h"
#include "imaging/Picture.h"

#include <QBuffer>
#include <QImageReader>
#include <QImageWriter>
#include <QMimeData>
#include <QtEndian>

#include <algorithm>
#include <cstring>
#include <optional>

namespace kinetrix::imaging {

namespace {

using namespace records;

constexpr char kDrawingMagic[4] = {'K', 'X', 'D', 'W'};
constexpr char kCanvasMagic[4] = {'K', 'X', 'C', 'V'};

// Bounds a hostile blob cannot push us past.
constexpr int kMaxObjects = 100000;
// 1 << 20 is 1,048,576 bytes per name, font face or text attribute, counted in UTF-8 bytes, not
// characters.
constexpr qsizetype kMaxTextBytes = 1 << 20;
constexpr qsizetype kMaxPoints = 1 << 20;
// Points and rectangle corners must lie within ±16,777,216 on each axis.
constexpr int kMaxCoordinate = 1 << 24;
constexpr int kMaxPenWidth = 10000;
constexpr int kMaxFontHeight = 10000;
constexpr int kMaxBitmapSide = 20000;
// 67,108,864 pixels, so a 20000 x 4000 bitmap (80,000,000 pixels) is refused even though both
// sides pass kMaxBitmapSide.
constexpr qint64 kMaxBitmapPixels = qint64(64) * 1024 * 1024;
// 65,536 pixels: an opaque image of 256 x 256 or more is written as JPEG.
constexpr qint64 kJpegBitmapPixels = 256 * 256;

// Tag values only need to be unique within one stream, so drawing and canvas top-level records can
// both use 1.
enum DrawingTag : quint16 { TagObject = 1 };
enum CanvasTag : quint16 { TagBackground = 1, TagDrawing = 2 };

// Attribute tags inside an object's payload; they are stored in the bytes, so an existing number
// must keep its meaning.
enum FieldTag : quint16 {
    FieldKind = 1,
    FieldName = 2,
    FieldRect = 3,
    FieldPenColor = 4,
    FieldPenStyle = 5,
    FieldPenWidth = 6,
    FieldFillColor = 7,
    FieldFillStyle = 8,
    FieldBeginShape = 9,
    FieldEndShape = 10,
    FieldTransparency = 11,
    FieldFontFace = 12,
    FieldFontHeight = 13,
    FieldFontStyle = 14,
    FieldFontColor = 15,
    FieldText = 16,
    FieldTextAlign = 17,
    FieldTextAutoSize = 18,
    FieldFlags = 19,
    FieldRulerUnit = 20,
    FieldRulerType = 21,
    FieldPoints = 22,
    FieldBitmap = 23,
    FieldBitmapJpeg = 24, // opaque photographs: a tenth of the PNG's size and time
};

// Bits of the font-style byte; the writer and the reader combine and test them with these same
// masks.
enum FontStyleBit : quint8 { Bold = 1, Italic = 2, Underline = 4, StrikeOut = 8 };

quint32 argbOf(const QColor &c)
{
    return c.rgba();
}

QByteArray utf8(const QString &s)
{
    return s.toUtf8();
}

QByteArray encodePng(const QImage &image)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "png");
    writer.setCompression(1); // speed over size: region copies of large photos
    writer.write(image);
    return bytes;
}

// Icons and region copies keep every pixel (PNG); large opaque pictures such as the
// photographs of a before/after canvas are stored as JPEG.
bool isPhotograph(const QImage &image)
{
    // Example: an opaque 300 x 300 image has 90,000 pixels and counts as a photograph; a 200 x 200
    // one (40,000) does not, and an image with an alpha channel never does, since JPEG cannot hold
    // transparency.
    return !image.hasAlphaChannel() && qint64(image.width()) * image.height() >= kJpegBitmapPixels;
}

// Emits one record per attribute in tag order, each payload built by its lambda into a nested
// writer; strings go as their UTF-8 bytes.
void writeObject(Writer &w, const DrawObject &o)
{
    w.record(FieldKind, [&](Writer &f) { f.u8(quint8(o.kind)); });
    w.record(FieldName, utf8(o.name));
    w.record(FieldRect, [&](Writer &f) {
        f.i32(o.left);
        f.i32(o.top);
        f.i32(o.right);
        f.i32(o.bottom);
    });
    w.record(FieldPenColor, [&](Writer &f) { f.u32(argbOf(o.penColor)); });
    w.record(FieldPenStyle, [&](Writer &f) { f.u8(quint8(o.penStyle)); });
    w.record(FieldPenWidth, [&](Writer &f) { f.i32(o.penWidth); });
    w.record(FieldFillColor, [&](Writer &f) { f.u32(argbOf(o.fillColor)); });
    w.record(FieldFillStyle, [&](Writer &f) { f.u8(quint8(o.fillStyle)); });
    w.record(FieldBeginShape, [&](Writer &f) { f.u8(quint8(o.beginShape)); });
    w.record(FieldEndShape, [&](Writer &f) { f.u8(quint8(o.endShape)); });
    // Transparency is kept to one byte, so values outside 0..255 are clamped; for example, 300 is
    // stored as 255.
    w.record(FieldTransparency, [&](Writer &f) { f.u8(quint8(std::clamp(o.transparency, 0, 255))); });
    w.record(FieldFontFace, utf8(o.font.face));
    w.record(FieldFontHeight, [&](Writer &f) { f.i32(o.font.height); });
    w.record(FieldFontStyle, [&](Writer &f) {
        f.u8(quint8((o.font.bold ? Bold : 0) | (o.font.italic ? Italic : 0)
                    | (o.font.underline ? Underline : 0) | (o.font.strikeOut ? StrikeOut : 0)));
    });
    w.record(FieldFontColor, [&](Writer &f) { f.u32(argbOf(o.font.color)); });
    w.record(FieldText, utf8(o.text));
    w.record(FieldTextAlign, [&](Writer &f) { f.u8(quint8(o.textAlign)); });
    w.record(FieldTextAutoSize, [&](Writer &f) { f.u8(o.textAutoSize ? 1 : 0); });
    w.record(FieldFlags, [&](Writer &f) { f.u8(o.flags); });
    w.record(FieldRulerUnit, [&](Writer &f) { f.u8(quint8(o.rulerUnit)); });
    w.record(FieldRulerType, [&](Writer &f) { f.u8(quint8(o.rulerType)); });
    // Empty point lists and null bitmaps produce no record, so on reading the object keeps its
    // defaults for them.
    if (!o.points.isEmpty()) {
        w.record(FieldPoints, [&](Writer &f) {
            f.u32(quint32(o.points.size()));
            for (const QPoint &p : o.points) {
                f.i32(p.x());
                f.i32(p.y());
            }
        });
    }
    if (o.bitmap.isNull())
        return;
    if (isPhotograph(o.bitmap))
        w.record(FieldBitmapJpeg, encodeJpeg(o.bitmap));
    else
        w.record(FieldBitmap, encodePng(o.bitmap));
}

// Decoding of one object's attribute records. Each reader returns false on corrupt data.
class ObjectDecoder
{
public:
    // Walks the object's attribute records, stopping at the first truncated or corrupt one. A
    // later record with the same tag overwrites an earlier one, and the kind record is the only
    // one that must be present.
    bool decode(QByteArrayView payload, QString *error)
    {
        Reader in(payload);
        while (!in.atEnd()) {
            const auto rec = nextRecord(in);
            if (!rec)
                return fail(error, QStringLiteral("truncated object attribute"));
            if (!field(rec->tag, rec->payload))
                return fail(error, QStringLiteral("corrupt object attribute %1").arg(rec->tag));
        }
        if (!m_hasKind)
            return fail(error, QStringLiteral("object without kind"));
        return true;
    }
    // False when the kind byte is 0 or above kLastObjectKind; readDrawing then drops the object
    // but still accepts the stream.
    bool knownKind() const { return m_knownKind; }
    const DrawObject &object() const { return m_object; }

private:
    template<typename T>
    static std::optional<T> exact(QByteArrayView p)
    {
        // Only a payload of exactly sizeof(T) bytes is accepted, so a 4-byte colour field of 3 or
        // 5 bytes is corrupt rather than padded or cut.
        if (p.size() != qsizetype(sizeof(T)))
            return std::nullopt;
        return qFromLittleEndian<T>(p.data());
    }

    template<typename Enum>
    static bool enumField(QByteArrayView p, quint8 last, Enum &target)
    {
        const auto v = exact<quint8>(p);
        // last is inclusive and 0 is allowed: with last 3, bytes 0..3 are accepted and 4 fails the
        // object.
        if (!v || *v > last)
            return false;
        target = Enum(*v);
        return true;
    }

    static bool text(QByteArrayView p, QString &target)
    {
        // Longer payloads fail the object; bytes that are not valid UTF-8 are not rejected here
        // and are converted by fromUtf8.
        if (p.size() > kMaxTextBytes)
            return false;
        target = QString::fromUtf8(p);
        return true;
    }

    static bool color(QByteArrayView p, QColor &target)
    {
        const auto v = exact<quint32>(p);
        if (!v)
            return false;
        target = QColor::fromRgba(*v);
        return true;
    }

    static bool bounded(QByteArrayView p, int low, int high, int &target)
    {
        const auto v = exact<qint32>(p);
        // Both bounds are inclusive; font heights may be negative, down to -10000.
        if (!v || *v < low || *v > high)
            return false;
        target = *v;
        return true;
    }

    static bool coordinate(std::optional<qint32> v) { return v && *v >= -kMaxCoordinate && *v <= kMaxCoordinate; }

    bool kind(QByteArrayView p)
    {
        const auto v = exact<quint8>(p);
        if (!v)
            return false;
        m_hasKind = true;
        // An out-of-range kind still counts as present, so the object decodes fully and is only
        // dropped afterwards, with its kind field left at the default.
        m_knownKind = *v >= 1 && *v <= kLastObjectKind;
        if (m_knownKind)
            m_object.kind = ObjectKind(*v);
        return true;
    }

    bool rect(QByteArrayView p)
    {
        // Four 32-bit corners take exactly 16 bytes, which also guarantees that the four reads
        // below succeed.
        if (p.size() != 16)
            return false;
        Reader in(p);
        const auto l = in.number<qint32>(), t = in.number<qint32>(), r = in.number<qint32>(),
                   b = in.number<qint32>();
        if (!coordinate(l) || !coordinate(t) || !coordinate(r) || !coordinate(b))
            return false;
        m_object.setStartEnd(QPoint(*l, *t), QPoint(*r, *b));
        return true;
    }

    bool fontStyle(QByteArrayView p)
    {
        const auto v = exact<quint8>(p);
        if (!v)
            return false;
        // Each bit maps to one bool: a byte of 5 (Bold | Underline) sets only bold and underline,
        // and bits above StrikeOut are ignored.
        m_object.font.bold = *v & Bold;
        m_object.font.italic = *v & Italic;
        m_object.font.underline = *v & Underline;
        m_object.font.strikeOut = *v & StrikeOut;
        return true;
    }

    bool flag(QByteArrayView p, bool &target)
    {
        const auto v = exact<quint8>(p);
        // Only 0 and 1 are valid; 2 fails the object rather than reading as true.
        if (!v || *v > 1)
            return false;
        target = *v == 1;
        return true;
    }

    bool styleFlags(QByteArrayView p)
    {
        const auto v = exact<quint8>(p);
        if (!v)
            return false;
        m_object.flags = quint8(*v & kAllStyleFlags); // bits of later versions are dropped
        return true;
    }

    bool transparency(QByteArrayView p)
    {
        const auto v = exact<quint8>(p);
        if (!v)
            return false;
        // Any byte value is accepted, which matches the clamp applied on writing.
        m_object.transparency = *v;
        return true;
    }

    bool pointList(QByteArrayView p)
    {
        Reader in(p);
        const auto n = in.number<quint32>();
        // The count must match the remaining bytes exactly, so 3 points need 24 bytes after the
        // count. A count of 0 with nothing after it passes and yields an empty list.
        if (!n || qsizetype(*n) > kMaxPoints || in.remaining() != qsizetype(*n) * 8)
            return false;
        QList<QPoint> pts;
        pts.reserve(qsizetype(*n));
        for (quint32 i = 0; i < *n; ++i) {
            const auto x = in.number<qint32>(), y = in.number<qint32>();
            if (!coordinate(x) || !coordinate(y))
                return false;
            pts.append(QPoint(*x, *y));
        }
        m_object.points = pts;
        return true;
    }

    bool bitmap(QByteArrayView p)
    {
        // The payload is copied because QBuffer reads from a QByteArray.
        QByteArray bytes = p.toByteArray();
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::ReadOnly);
        QImageReader reader(&buffer, "png");
        // The size comes from the PNG header before any pixels are decoded, so an oversized image
        // is refused without allocating it; an unreadable header gives an invalid size and fails.
        const QSize size = reader.size();
        if (!size.isValid() || size.width() > kMaxBitmapSide || size.height() > kMaxBitmapSide
            || qint64(size.width()) * size.height() > kMaxBitmapPixels)
            return false;
        QImage image;
        if (!reader.read(&image) || image.isNull())
            return false;
        m_object.bitmap = image;
        return true;
    }

    bool bitmapJpeg(QByteArrayView p)
    {
        const auto picture = decodeJpeg(p);
        // Unlike the PNG path, these limits are checked on the already decoded image.
        if (!picture || picture->image.width() > kMaxBitmapSide || picture->image.height() > kMaxBitmapSide
            || qint64(picture->image.width()) * picture->image.height() > kMaxBitmapPixels)
            return false;
        m_object.bitmap = picture->image;
        return true;
    }

    bool field(quint16 tag, QByteArrayView p)
    {
        DrawObject &o = m_object;
        // One case per FieldTag; a reader returning false makes decode fail the whole object.
        switch (tag) {
        case FieldKind: return kind(p);
        case FieldName: return text(p, o.name);
        case FieldRect: return rect(p);
        case FieldPenColor: return color(p, o.penColor);
        case FieldPenStyle: return enumField(p, kLastPenStyle, o.penStyle);
        case FieldPenWidth: return bounded(p, 0, kMaxPenWidth, o.penWidth);
        case FieldFillColor: return color(p, o.fillColor);
        case FieldFillStyle: return enumField(p, kLastFillStyle, o.fillStyle);
        case FieldBeginShape: return enumField(p, kLastLineShape, o.beginShape);
        case FieldEndShape: return enumField(p, kLastLineShape, o.endShape);
        case FieldTransparency: return transparency(p);
        case FieldFontFace: return text(p, o.font.face);
        case FieldFontHeight: return bounded(p, -kMaxFontHeight, kMaxFontHeight, o.font.height);
        case FieldFontStyle: return fontStyle(p);
        case FieldFontColor: return color(p, o.font.color);
        case FieldText: return text(p, o.text);
        case FieldTextAlign: return enumField(p, kLastTextAlign, o.textAlign);
        case FieldTextAutoSize: return flag(p, o.textAutoSize);
        case FieldFlags: return styleFlags(p);
        case FieldRulerUnit: return enumField(p, kLastRulerUnit, o.rulerUnit);
        case FieldRulerType: return enumField(p, kLastRulerType, o.rulerType);
        case FieldPoints: return pointList(p);
        case FieldBitmap: return bitmap(p);
        case FieldBitmapJpeg: return bitmapJpeg(p);
        default: return true; // written by a later version: skip
        }
    }

    DrawObject m_object;
    bool m_hasKind = false;
    bool m_knownKind = false;
};

} // namespace

QByteArray writeDrawing(const QList<DrawObject> &objects)
{
    Writer w;
    // The header carries the magic and the format version; each object is then wrapped in a
    // TagObject record whose payload writeObject fills.
    w.header(kDrawingMagic, kDrawingFormatVersion);
    for (const DrawObject &o : objects)
        w.record(TagObject, [&](Writer &f) { writeObject(f, o); });
    return w.bytes();
}

bool readDrawing(QByteArrayView bytes, QList<DrawObject> &out, QString *error)
{
    // Empty input is a valid empty drawing and clears out, unlike a failure, which leaves out
    // unchanged.
    if (bytes.isEmpty()) {
        out.clear();
        return true;
    }
    Reader in(bytes);
    if (!readHeader(in, kDrawingMagic, kDrawingFormatVersion, error))
        return false;
    QList<DrawObject> objects;
    while (!in.atEnd()) {
        const auto rec = nextRecord(in);
        if (!rec)
            return fail(error, QStringLiteral("truncated drawing"));
        // Top-level records with any other tag are skipped rather than rejected.
        if (rec->tag != TagObject)
            continue;
        // Checked before decoding, and it counts only the objects kept so far.
        if (objects.size() >= kMaxObjects)
            return fail(error, QStringLiteral("too many objects"));
        ObjectDecoder decoder;
        // One corrupt object fails the whole read, with decode's reason in error.
        if (!decoder.decode(rec->payload, error))
            return false;
        if (decoder.knownKind())
            objects.append(decoder.object());
    }
    // out is assigned only here, after every record has parsed.
    out = std::move(objects);
    return true;
}

QByteArray writeCanvas(const Canvas &canvas)
{
    Writer w;
    w.header(kCanvasMagic, kDrawingFormatVersion);
    // A null background writes no record and so reads back as a null image.
    if (!canvas.background.isNull())
        w.record(TagBackground, encodeJpeg(canvas.background));
    // The drawing is embedded as complete drawing bytes, header included, so readCanvas can pass
    // the payload straight to readDrawing.
    w.record(TagDrawing, writeDrawing(canvas.objects));
    return w.bytes();
}

bool readCanvas(QByteArrayView bytes, Canvas &out, QString *error)
{
    if (bytes.isEmpty()) {
        // Empty input resets out to a canvas with no background and no objects.
        out = {};
        return true;
    }
    Reader in(bytes);
    if (!readHeader(in, kCanvasMagic, kDrawingFormatVersion, error))
        return false;
    Canvas canvas;
    while (!in.atEnd()) {
        const auto rec = nextRecord(in);
        if (!rec)
            return fail(error, QStringLiteral("truncated canvas"));
        // A repeated background or drawing record replaces the earlier one; other tags are
        // ignored.
        if (rec->tag == TagBackground) {
            const auto picture = decodeJpeg(rec->payload);
            if (!picture)
                return fail(error, QStringLiteral("unreadable background picture"));
            canvas.background = picture->image;
        } else if (rec->tag == TagDrawing) {
            // Reads into the local canvas, so a corrupt drawing leaves out unchanged.
            if (!readDrawing(rec->payload, canvas.objects, error))
                return false;
        }
    }
    out = std::move(canvas);
    return true;
}

QString drawingMimeType()
{
    return QStringLiteral("application/x-kinetrix-drawing");
}

void putObjectsInMimeData(QMimeData &mime, const QByteArray &drawingBytes)
{
    mime.setData(drawingMimeType(), drawingBytes);
}

QByteArray objectsFromMimeData(const QMimeData &mime)
{
    // Empty when the type is absent, and readDrawing reads empty bytes as a drawing with no
    // objects.
    return mime.data(drawingMimeType());
}

} // namespace kinetrix::imaging
