#pragma once

#include "imaging/DrawObject.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <QString>

class QMimeData;

namespace kinetrix::imaging {

// The drawing's byte form, version 1:
//   "KXDW", u16 format version, u16 oldest reader version that can read it, then records.
//   A record is u16 tag, u32 payload length, payload (all integers little-endian).
//   Top-level tag 1 is an object; an object's payload is again records, one per attribute.
//   Readers skip records whose tag they do not know, and objects of unknown kind.
//   A bitmap is PNG (field 23), or JPEG (field 24) when it is a large opaque picture.
inline constexpr quint16 kDrawingFormatVersion = 1;

QByteArray writeDrawing(const QList<DrawObject> &objects);
// Reads every object or nothing: on failure out is untouched and error says why.
// Empty bytes are an empty drawing.
bool readDrawing(QByteArrayView bytes, QList<DrawObject> &out, QString *error = nullptr);

// A whole canvas: background picture (JPEG) and its objects, one blob
// ("KXCV", u16 version, u16 oldest reader, records: 1 background JPEG, 2 drawing bytes).
struct Canvas {
    QImage background;
    QList<DrawObject> objects;
};
QByteArray writeCanvas(const Canvas &canvas);
bool readCanvas(QByteArrayView bytes, Canvas &out, QString *error = nullptr);

// Objects on the system clipboard travel as drawing bytes under this MIME type.
QString drawingMimeType();
void putObjectsInMimeData(QMimeData &mime, const QByteArray &drawingBytes);
QByteArray objectsFromMimeData(const QMimeData &mime); // empty when it holds none

} // namespace kinetrix::imaging
