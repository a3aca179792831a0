#pragma once

#include <QByteArray>
#include <QImage>
#include <QList>

// Decodes JPEG bytes straight to thumbnail size: the JPEG decoder scales in the DCT
// (libjpeg's scaled decoding), so no full-size picture is ever decoded for a thumbnail.
namespace ThumbnailDecoder {
constexpr int kThumbnailSide = 160;
QImage decode(const QByteArray &jpeg, int side = kThumbnailSide); // null image for bad bytes
QList<QImage> decodeAll(const QList<QByteArray> &jpegs, int side = kThumbnailSide); // on all cores
} // namespace ThumbnailDecoder
