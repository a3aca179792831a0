#pragma once

#include <QByteArray>
#include <QImage>
#include <QList>

// Decodes JPEG bytes straight to thumbnail size: the JPEG decoder scales in the DCT
// (libjpeg's scaled decoding), so no full-size picture is ever decoded for a thumbnail.
namespace ThumbnailDecoder {
constexpr int kThumbnailSide = 160;
// Long side of the thumbnail stored beside each picture. The tallest strip cell is 185 px
// (posture windows, picker) and a picture on a report page previewed at screen size (A4 at
// 96 dpi, two pictures side by side) is about 360x480 px: both are drawn from it without
// enlarging, and on a high-density screen the strips still have 2.5 pixels per point. A
// posture photo's thumbnail at this size is some 20 to 40 KB.
constexpr int kStoredSide = 480;
QImage decode(const QByteArray &jpeg, int side = kThumbnailSide); // null image for bad bytes
QList<QImage> decodeAll(const QList<QByteArray> &jpegs, int side = kThumbnailSide); // on all cores

// The thumbnail stored with a picture: JPEG, long side at most kStoredSide, never enlarged.
// A picture that cannot be decoded gets the placeholder's JPEG, so it is not tried again;
// empty bytes give empty bytes.
QByteArray storedThumbnail(const QByteArray &jpeg);
// What a strip shows for a picture whose bytes cannot be decoded: a grey card with a cross.
QImage placeholder(int side = kThumbnailSide);
} // namespace ThumbnailDecoder
