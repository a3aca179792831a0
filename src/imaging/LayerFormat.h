#pragma once

#include "imaging/LayerStack.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

namespace kinetrix::imaging {

// The stored form of a layer stack, version 1 ("KXLY" framing of ByteRecords.h):
//   record 1 per layer, bottom first: fields 1 picture (JPEG), 2 rectangle (4 × f64
//   x, y, width, height), 3 rotation (f64 degrees), 4 transparency (u8), 5 visible (u8 0/1),
//   6 blend mode (u8); record 2 the current layer (u32).
// Unknown records and fields are skipped.
inline constexpr quint16 kLayerFormatVersion = 1;

QByteArray writeLayers(const LayerStack &stack);
// Reads every layer or nothing: on failure out is untouched and error says why. Empty
// bytes are an empty stack.
bool readLayers(QByteArrayView bytes, LayerStack &out, QString *error = nullptr);

} // namespace kinetrix::imaging
