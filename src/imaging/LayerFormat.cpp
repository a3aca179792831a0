/*
 * Serialises a layer stack into tagged records and reads it back within fixed bounds. writeLayers
 * writes the header, then one record per layer (itself a list of field records) bottom first, then
 * the current index. readLayers walks the top-level records and hands each layer's payload to
 * readLayer, which sends every field through readField to a typed reader. Per-layer and total-size
 * limits are checked as it goes, and layers are collected in a local list so the target stack is
 * replaced only once everything has parsed.
 */
#include "imaging/LayerFormat.h"

#include "imaging/ByteRecords.h"
#include "imaging/Picture.h"

#include <cmath>

namespace kinetrix::imaging {

namespace {

using namespace records;

constexpr char kLayerMagic[4] = {'K', 'X', 'L', 'Y'};

// Bounds a hostile blob cannot push us past.
constexpr int kMaxLayers = 256;
// A place or size beyond a million canvas pixels, or below a thousandth of one, is no
// photograph anyone placed: the set is damaged.
constexpr double kMaxCoordinate = 1 << 20;
constexpr double kMinSide = 1e-3;
// Larger than any camera's photograph; the compositor shrinks from at most this.
constexpr int kMaxPictureSide = 16384;
constexpr double kMaxRotation = 360.0;
// Ten 12 MP photographs and more: a stack no user builds by hand.
constexpr qint64 kMaxTotalPixels = qint64(256) * 1024 * 1024;

enum StackTag : quint16 { TagLayer = 1, TagCurrent = 2 };
enum LayerField : quint16 {
    FieldPicture = 1,
    FieldRect = 2,
    FieldRotation = 3,
    FieldTransparency = 4,
    FieldVisible = 5,
    FieldMode = 6,
};

void writeLayer(Writer &w, const Layer &layer)
{
    // The picture is stored re-encoded as JPEG, so a layer read back holds the decoded pixels
    // rather than the image it was written from.
    w.record(FieldPicture, encodeJpeg(layer.image));
    w.record(FieldRect, [&](Writer &f) {
        f.f64(layer.rect.x());
        f.f64(layer.rect.y());
        f.f64(layer.rect.width());
        f.f64(layer.rect.height());
    });
    w.record(FieldRotation, [&](Writer &f) { f.f64(layer.rotation); });
    w.record(FieldTransparency, [&](Writer &f) { f.u8(quint8(layer.transparency)); });
    w.record(FieldVisible, [&](Writer &f) { f.u8(layer.visible ? 1 : 0); });
    w.record(FieldMode, [&](Writer &f) { f.u8(quint8(layer.mode)); });
}

std::optional<double> readDouble(Reader &in)
{
    const auto bits = in.number<quint64>();
    if (!bits)
        return std::nullopt;
    // Reinterprets the eight bytes as a double, then refuses NaN and infinities so that no later
    // bound check compares against them.
    const double v = std::bit_cast<double>(*bits);
    if (!std::isfinite(v))
        return std::nullopt;
    return v;
}

template<typename T>
std::optional<T> exact(QByteArrayView payload)
{
    Reader in(payload);
    const auto v = in.number<T>();
    if (!v || !in.atEnd())
        return std::nullopt;
    return v;
}

bool readRect(QByteArrayView payload, QRectF &rect)
{
    Reader in(payload);
    double v[4];
    for (double &d : v) {
        const auto x = readDouble(in);
        if (!x || std::abs(*x) > kMaxCoordinate)
            return false;
        d = *x;
    }
    // Width and height must each be at least kMinSide, so zero and negative sizes fail here, while
    // x and y may be negative within ±kMaxCoordinate.
    if (!in.atEnd() || v[2] < kMinSide || v[3] < kMinSide)
        return false;
    rect = QRectF(v[0], v[1], v[2], v[3]);
    return true;
}

bool readRotation(QByteArrayView payload, double &rotation)
{
    Reader in(payload);
    const auto v = readDouble(in);
    if (!v || !in.atEnd() || std::abs(*v) > kMaxRotation)
        return false;
    rotation = *v;
    return true;
}

bool readPicture(QByteArrayView payload, QImage &image)
{
    const auto picture = decodeJpeg(payload);
    // The size is checked on the decoded image, so a picture wider or taller than kMaxPictureSide
    // fails the layer.
    if (!picture || picture->image.width() > kMaxPictureSide || picture->image.height() > kMaxPictureSide)
        return false;
    image = picture->image;
    return true;
}

bool readField(quint16 tag, QByteArrayView payload, Layer &layer)
{
    switch (tag) {
    case FieldPicture: return readPicture(payload, layer.image);
    case FieldRect: return readRect(payload, layer.rect);
    case FieldRotation: return readRotation(payload, layer.rotation);
    case FieldTransparency: {
        const auto v = exact<quint8>(payload);
        // A bad payload leaves transparency 0, but the false return fails the whole read, so that
        // value is never kept.
        layer.transparency = v.value_or(0);
        return v.has_value();
    }
    case FieldVisible: {
        const auto v = exact<quint8>(payload);
        layer.visible = v == quint8(1);
        return v && *v <= 1;
    }
    case FieldMode: {
        const auto v = exact<quint8>(payload);
        if (!v || *v >= kBlendModeCount)
            return false;
        layer.mode = BlendMode(*v);
        return true;
    }
    default: return true; // written by a later version: skip
    }
}

bool readLayer(QByteArrayView payload, Layer &layer, QString *error)
{
    Reader in(payload);
    // Fields may come in any order, and a repeated field overwrites the earlier one. Fields that
    // are never sent keep Layer's defaults: rotation 0, transparency 255, visible, Normal.
    while (!in.atEnd()) {
        const auto rec = nextRecord(in);
        if (!rec)
            return fail(error, QStringLiteral("truncated layer"));
        if (!readField(rec->tag, rec->payload, layer))
            return fail(error, QStringLiteral("bad layer field %1").arg(rec->tag));
    }
    // The picture and the rectangle are the only required fields.
    if (layer.image.isNull() || layer.rect.isEmpty())
        return fail(error, QStringLiteral("layer without picture or place"));
    return true;
}

} // namespace

QByteArray writeLayers(const LayerStack &stack)
{
    Writer w;
    w.header(kLayerMagic, kLayerFormatVersion);
    for (const Layer &layer : stack.layers())
        w.record(TagLayer, [&](Writer &f) { writeLayer(f, layer); });
    // The current index follows all layers, but readLayers accepts it anywhere and keeps the last
    // one it sees.
    w.record(TagCurrent, [&](Writer &f) { f.u32(quint32(stack.current())); });
    return w.bytes();
}

bool readLayers(QByteArrayView bytes, LayerStack &out, QString *error)
{
    if (bytes.isEmpty()) {
        out.clear();
        return true;
    }
    Reader in(bytes);
    if (!readHeader(in, kLayerMagic, kLayerFormatVersion, error))
        return false;
    QList<Layer> layers;
    quint32 current = 0;
    qint64 pixels = 0;
    while (!in.atEnd()) {
        const auto rec = nextRecord(in);
        if (!rec)
            return fail(error, QStringLiteral("truncated layers"));
        if (rec->tag == TagCurrent) {
            const auto v = exact<quint32>(rec->payload);
            if (!v)
                return fail(error, QStringLiteral("bad current layer"));
            current = *v;
        } else if (rec->tag == TagLayer) {
            // The count is checked before parsing, so the 257th layer record fails without being
            // decoded.
            if (layers.size() >= kMaxLayers)
                return fail(error, QStringLiteral("too many layers"));
            Layer layer;
            if (!readLayer(rec->payload, layer, error))
                return false;
            // Pixels are summed in 64 bits across all layers. One 16384 × 16384 picture reaches
            // exactly kMaxTotalPixels, so any further picture fails.
            pixels += qint64(layer.image.width()) * layer.image.height();
            if (pixels > kMaxTotalPixels)
                return fail(error, QStringLiteral("layers too large"));
            layers.append(layer);
        }
    }
    // With no layers, any current index passes and setLayers clamps it to 0; otherwise it must
    // name an existing layer.
    if (!layers.isEmpty() && current >= quint32(layers.size()))
        return fail(error, QStringLiteral("current layer out of range"));
    // Reached only after every record has parsed, so out is never left half-replaced.
    out.setLayers(layers, int(current));
    return true;
}

} // namespace kinetrix::imaging
