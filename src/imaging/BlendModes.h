#pragma once

#include <QRgb>
#include <QString>
#include <QStringList>

#include <array>

namespace kinetrix::imaging {

// The blend operations of a layer, in the order of the blend list; the number is stored
// with the layer, so append, never renumber.
enum class BlendMode : quint8 {
    Normal, Additive, Difference, Divide, Multiply, Or, And, Xor, Lighten, Darken, Average,
    Screen, Negation, Exclusion, Overlay, HardLight, SoftLight, XFader, ColorEdge, ColorBurn,
    InverseColorDodge, InverseColorBurn, SoftDodge, SoftBurn, Reflect, Glow, Freeze, Heat,
    Subtractive, Interpolation, Stamp, Red, Green,
};
inline constexpr int kBlendModeCount = 33;

// The captions of the blend list, by mode number.
const QStringList &blendModeCaptions();

// One function per mode over one 8-bit channel: t is the top (layer) value, b the bottom
// one. Integer division truncates; results are clamped to 0..255.
namespace blend {
quint8 normal(int t, int b);
quint8 additive(int t, int b);
quint8 difference(int t, int b);
quint8 divide(int t, int b);
quint8 multiply(int t, int b);
quint8 bitOr(int t, int b);
quint8 bitAnd(int t, int b);
quint8 bitXor(int t, int b);
quint8 lighten(int t, int b);
quint8 darken(int t, int b);
quint8 average(int t, int b);
quint8 screen(int t, int b);
quint8 negation(int t, int b);
quint8 exclusion(int t, int b);
quint8 overlay(int t, int b);
quint8 hardLight(int t, int b);
quint8 softLight(int t, int b);
quint8 xFader(int t, int b);
quint8 colorEdge(int t, int b);
quint8 colorBurn(int t, int b);
quint8 inverseColorDodge(int t, int b);
quint8 inverseColorBurn(int t, int b);
quint8 softDodge(int t, int b);
quint8 softBurn(int t, int b);
quint8 reflect(int t, int b);
quint8 glow(int t, int b);
quint8 freeze(int t, int b);
quint8 heat(int t, int b);
quint8 subtractive(int t, int b);
quint8 interpolation(int t, int b);
quint8 stamp(int t, int b);
quint8 keepBottom(int t, int b);
} // namespace blend

using ChannelBlend = quint8 (*)(int top, int bottom);
// The functions of a mode for the red, green and blue channel (the channel modes keep the
// bottom in the other two).
std::array<ChannelBlend, 3> channelBlends(BlendMode mode);

// The layer's transparency mix: m·α/255 + b·(255 − α)/255, rounded.
quint8 mixChannel(int blended, int bottom, int alpha);

// One pixel of a layer with transparency alpha (0..255) over an opaque bottom pixel.
QRgb blendPixel(BlendMode mode, QRgb top, QRgb bottom, int alpha);

// The 256×256 results of a mode's function for one channel, index (top << 8) | bottom:
// the fast path of the compositor. Built once per function on first use.
const quint8 *blendTable(ChannelBlend function);

} // namespace kinetrix::imaging
