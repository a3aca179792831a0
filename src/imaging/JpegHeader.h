#pragma once

#include "imaging/Picture.h"

#include <QByteArrayView>

#include <optional>

namespace kinetrix::imaging {

// What the program reads from a JPEG's marker segments before decoding it. Every read is
// bounds-checked: damaged or hostile bytes give empty fields, never a read past the bytes.
struct JpegHeader {
    std::optional<Resolution> jfif; // APP0 "JFIF" density
    std::optional<Resolution> exif; // APP1 "Exif" IFD0 XResolution, YResolution, ResolutionUnit
    qsizetype scanStart = -1;       // offset of the first SOS marker; -1 when none was reached

    // The JFIF density when there is one, else the EXIF resolution.
    std::optional<Resolution> resolution() const { return jfif ? jfif : exif; }
};

JpegHeader readJpegHeader(QByteArrayView jpeg);

// Resolution from the payload of an APP1 segment ("Exif\0\0" and a TIFF structure); nullopt
// without one, with the unit "none", or with values no picture has.
std::optional<Resolution> exifResolution(QByteArrayView app1);

} // namespace kinetrix::imaging
