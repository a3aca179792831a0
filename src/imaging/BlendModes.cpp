#include "imaging/BlendModes.h"

#include <QtMath>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <mutex>
#include <unordered_map>

namespace kinetrix::imaging {

namespace {
quint8 clamp8(int v)
{
    return quint8(std::clamp(v, 0, 255));
}
} // namespace

const QStringList &blendModeCaptions()
{
    static const QStringList captions{
        QStringLiteral("Normal"), QStringLiteral("Add (Additive)"), QStringLiteral("Sub (Difference)"),
        QStringLiteral("Div"), QStringLiteral("Mul"), QStringLiteral("OR"), QStringLiteral("AND"),
        QStringLiteral("XOR"), QStringLiteral("MAX (Lighten)"), QStringLiteral("MIN (Darken)"),
        QStringLiteral("Average"), QStringLiteral("Screen"), QStringLiteral("Negation"),
        QStringLiteral("Exclusion"), QStringLiteral("Overlay"), QStringLiteral("HardLight"),
        QStringLiteral("SoftLight"), QStringLiteral("XFader"), QStringLiteral("ColorEdge"),
        QStringLiteral("ColorBurn"), QStringLiteral("InverseColorDodge"), QStringLiteral("InverseColorBurn"),
        QStringLiteral("SoftDodge"), QStringLiteral("SoftBurn"), QStringLiteral("Reflect"),
        QStringLiteral("Glow"), QStringLiteral("Freeze"), QStringLiteral("Eat"), QStringLiteral("Subtractive"),
        QStringLiteral("Interpolation"), QStringLiteral("Stamp"), QStringLiteral("Red"), QStringLiteral("Green"),
    };
    return captions;
}

namespace blend {

// f = t
quint8 normal(int t, int) { return clamp8(t); }
// f = min(255, t + b)
quint8 additive(int t, int b) { return clamp8(t + b); }
// f = |t − b|
quint8 difference(int t, int b) { return clamp8(std::abs(t - b)); }
// f = min(255, b·256 / (t + 1))
quint8 divide(int t, int b) { return clamp8(b * 256 / (t + 1)); }
// f = t·b / 255
quint8 multiply(int t, int b) { return clamp8(t * b / 255); }
// f = t | b
quint8 bitOr(int t, int b) { return clamp8(t | b); }
// f = t & b
quint8 bitAnd(int t, int b) { return clamp8(t & b); }
// f = t ^ b
quint8 bitXor(int t, int b) { return clamp8(t ^ b); }
// f = max(t, b)
quint8 lighten(int t, int b) { return clamp8(std::max(t, b)); }
// f = min(t, b)
quint8 darken(int t, int b) { return clamp8(std::min(t, b)); }
// f = (t + b) / 2
quint8 average(int t, int b) { return clamp8((t + b) / 2); }
// f = 255 − (255 − t)(255 − b) / 255
quint8 screen(int t, int b) { return clamp8(255 - (255 - t) * (255 - b) / 255); }
// f = 255 − |255 − t − b|
quint8 negation(int t, int b) { return clamp8(255 - std::abs(255 - t - b)); }
// f = t + b − 2tb / 255
quint8 exclusion(int t, int b) { return clamp8(t + b - 2 * t * b / 255); }
// f = b < 128 ? 2tb / 255 : 255 − 2(255 − t)(255 − b) / 255
quint8 overlay(int t, int b) { return b < 128 ? clamp8(2 * t * b / 255) : clamp8(255 - 2 * (255 - t) * (255 - b) / 255); }
// f = t < 128 ? 2tb / 255 : 255 − 2(255 − t)(255 − b) / 255
quint8 hardLight(int t, int b) { return overlay(b, t); }
// f = ((255 − b)·c + b·s) / 255 with c = tb / 255 (multiply) and s = screen(t, b)
quint8 softLight(int t, int b) { return clamp8(((255 - b) * (t * b / 255) + b * screen(t, b)) / 255); }
// f = t: the layer's transparency is the fader between the two pictures
quint8 xFader(int t, int) { return clamp8(t); }
// colour dodge: f = t = 255 ? 255 : min(255, b·255 / (255 − t))
quint8 colorEdge(int t, int b) { return t == 255 ? 255 : clamp8(b * 255 / (255 - t)); }
// f = t = 0 ? 0 : max(0, 255 − (255 − b)·255 / t)
quint8 colorBurn(int t, int b) { return t == 0 ? 0 : clamp8(255 - (255 - b) * 255 / t); }
// f = b = 255 ? 255 : min(255, t·255 / (255 − b))
quint8 inverseColorDodge(int t, int b) { return colorEdge(b, t); }
// f = b = 0 ? 0 : max(0, 255 − (255 − t)·255 / b)
quint8 inverseColorBurn(int t, int b) { return colorBurn(b, t); }
// f = t + b < 256 ? (t = 255 ? 255 : b·128 / (255 − t)) : 255 − (255 − t)·128 / b
quint8 softDodge(int t, int b)
{
    if (t + b < 256)
        return t == 255 ? 255 : clamp8(b * 128 / (255 - t));
    return clamp8(255 - (255 - t) * 128 / b);
}
// f = t + b < 256 ? (b = 255 ? 255 : t·128 / (255 − b)) : 255 − (255 − b)·128 / t
quint8 softBurn(int t, int b) { return softDodge(b, t); }
// f = t = 255 ? 255 : min(255, b² / (255 − t))
quint8 reflect(int t, int b) { return t == 255 ? 255 : clamp8(b * b / (255 - t)); }
// f = b = 255 ? 255 : min(255, t² / (255 − b))
quint8 glow(int t, int b) { return reflect(b, t); }
// f = t = 0 ? 0 : max(0, 255 − (255 − b)² / t)
quint8 freeze(int t, int b) { return t == 0 ? 0 : clamp8(255 - (255 - b) * (255 - b) / t); }
// f = b = 0 ? 0 : max(0, 255 − (255 − t)² / b)
quint8 heat(int t, int b) { return freeze(b, t); }
// f = max(0, t + b − 255)
quint8 subtractive(int t, int b) { return clamp8(t + b - 255); }
// f = round(128 − 64·cos(π·t / 255) − 64·cos(π·b / 255))
quint8 interpolation(int t, int b)
{
    return clamp8(int(std::lround(128.0 - 64.0 * std::cos(M_PI * t / 255.0) - 64.0 * std::cos(M_PI * b / 255.0))));
}
// f = b + 2t − 256
quint8 stamp(int t, int b) { return clamp8(b + 2 * t - 256); }
// f = b: the channel of a channel mode that the layer leaves alone
quint8 keepBottom(int, int b) { return clamp8(b); }

} // namespace blend

std::array<ChannelBlend, 3> channelBlends(BlendMode mode)
{
    using namespace blend;
    static constexpr ChannelBlend byMode[kBlendModeCount] = {
        normal, additive, difference, divide, multiply, bitOr, bitAnd, bitXor, lighten, darken, average,
        screen, negation, exclusion, overlay, hardLight, softLight, xFader, colorEdge, colorBurn,
        inverseColorDodge, inverseColorBurn, softDodge, softBurn, reflect, glow, freeze, heat,
        subtractive, interpolation, stamp, nullptr, nullptr,
    };
    switch (mode) {
    case BlendMode::Red: return {normal, keepBottom, keepBottom};
    case BlendMode::Green: return {keepBottom, normal, keepBottom};
    default: {
        const int index = std::clamp(int(mode), 0, int(BlendMode::Stamp));
        const ChannelBlend f = byMode[index];
        return {f, f, f};
    }
    }
}

quint8 mixChannel(int blended, int bottom, int alpha)
{
    return quint8((blended * alpha + bottom * (255 - alpha) + 127) / 255);
}

QRgb blendPixel(BlendMode mode, QRgb top, QRgb bottom, int alpha)
{
    const auto f = channelBlends(mode);
    const int r = mixChannel(f[0](qRed(top), qRed(bottom)), qRed(bottom), alpha);
    const int g = mixChannel(f[1](qGreen(top), qGreen(bottom)), qGreen(bottom), alpha);
    const int b = mixChannel(f[2](qBlue(top), qBlue(bottom)), qBlue(bottom), alpha);
    return qRgb(r, g, b);
}

const quint8 *blendTable(ChannelBlend function)
{
    using Table = std::array<quint8, 256 * 256>;
    static std::mutex lock;
    static std::unordered_map<ChannelBlend, std::unique_ptr<Table>> tables;
    const std::lock_guard<std::mutex> guard(lock);
    auto &table = tables[function];
    if (!table) {
        table = std::make_unique<Table>();
        for (int t = 0; t < 256; ++t)
            for (int b = 0; b < 256; ++b)
                (*table)[std::size_t((t << 8) | b)] = function(t, b);
    }
    return table->data();
}

} // namespace kinetrix::imaging
