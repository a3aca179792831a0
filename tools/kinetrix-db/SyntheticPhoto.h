#pragma once

#include <QByteArray>
#include <QImage>

// Photo-like test pictures: a lit studio wall and floor, a standing figure and sensor
// noise, so that JPEG sizes and decoding costs resemble real camera pictures.
namespace SyntheticPhoto {
QImage make(int width, int height, quint32 seed);
// JPEG at quality 80 with 300 dpi in the header, as the program stores pictures.
QByteArray jpeg(const QImage &image, int quality = 80);
} // namespace SyntheticPhoto
